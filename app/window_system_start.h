// SPDX-License-Identifier: GPL-3.0-or-later
// Starting the window system without Qt's abort when it cannot be opened.
#pragma once

namespace quillmark {

// Lives from before the QApplication is made until Opened() is called after.
// In between, Qt's messages are held back. When the window system cannot be
// opened (no DISPLAY, a display that does not answer, an unknown platform),
// Qt would print several lines of plugin advice and abort; instead the held
// messages are dropped, one line names what could not be opened, and the
// program exits with status 1. Once opened, the held messages are passed on
// unchanged. One guard at a time.
//   DISPLAY=:99, no server there ->
//   quillmark: cannot open the display ":99"; start it from a graphical session.   (exit 1)
class WindowSystemStart {
public:
    explicit WindowSystemStart(const char* programPath);
    ~WindowSystemStart();
    WindowSystemStart(const WindowSystemStart&) = delete;
    WindowSystemStart& operator=(const WindowSystemStart&) = delete;

    void Opened();
};

}  // namespace quillmark
