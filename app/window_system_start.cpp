// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_system_start.h"

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <string>
#include <vector>

namespace quillmark {
namespace {

// Holds Qt's messages back while the window system starts, then replays them or ends the program
// with one line. The constructor resets the shared state and installs HoldOrFail, which stores
// each message there. A fatal one prints FailureLine and exits instead. Opened restores the
// previous handler and replays what was held; the destructor calls it too, in case it was not
// called before.
struct HeldMessage {
    QtMsgType type;
    const char* file;
    int line;
    const char* function;
    const char* category;
    QString text;
};

// The message handler is a plain function, so what it needs lives here for
// the guard's lifetime.
struct StartState {
    bool active = false;
    std::string program;
    QtMessageHandler previous = nullptr;
    std::vector<HeldMessage> held;
    std::deque<std::string> contextStrings;  // stable, for the held contexts' pointers
};

StartState& State() {
    static StartState state;
    return state;
}

std::string BaseName(const char* path) {
    const std::string text = path ? path : "";
    const auto slash = text.find_last_of('/');
    const std::string name = slash == std::string::npos ? text : text.substr(slash + 1);
    // A null or empty path, or one ending in a slash, falls back to "quillmark"; "/usr/bin/qm"
    // gives "qm".
    return name.empty() ? "quillmark" : name;
}

std::string Environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// What could not be opened, in the user's terms: the display named by the
// environment, or the platform the user asked Qt for.
std::string FailureLine(const std::string& program) {
    const std::string platform = Environment("QT_QPA_PLATFORM");
    // The xcb and wayland platforms need a display, so their failure is told by the display below.
    if (!platform.empty() && platform != "xcb" && platform != "wayland")
        return program + ": cannot start the window system \"" + platform + "\" named by QT_QPA_PLATFORM.";
    const std::string x11 = Environment("DISPLAY");
    const std::string wayland = Environment("WAYLAND_DISPLAY");
    if (x11.empty() && wayland.empty())
        return program + ": cannot open a display: DISPLAY is not set; start it from a graphical session.";
    const std::string display = x11.empty() ? wayland : x11;
    return program + ": cannot open the display \"" + display + "\"; start it from a graphical session.";
}

void HoldOrFail(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartState& state = State();
    if (type == QtFatalMsg) {
        const std::string line = FailureLine(state.program) + "\n";
        std::fputs(line.c_str(), stderr);
        std::fflush(stderr);
        // Ends at once, without destructors or exit handlers; returning would let Qt abort.
        std::_Exit(1);
    }
    // Copies of the context's strings, kept for the replay.
    auto keep = [&state](const char* s) -> const char* {
        if (!s) return nullptr;
        // A deque keeps its elements in place when it grows at the end, so pointers given out
        // earlier stay valid.
        state.contextStrings.emplace_back(s);
        return state.contextStrings.back().c_str();
    };
    state.held.push_back(
        {type, keep(context.file), context.line, keep(context.function), keep(context.category), text});
}

}  // namespace

WindowSystemStart::WindowSystemStart(const char* programPath) {
    StartState& state = State();
    state.active = true;
    state.program = BaseName(programPath);
    state.held.clear();
    state.contextStrings.clear();
    state.previous = qInstallMessageHandler(HoldOrFail);
}

WindowSystemStart::~WindowSystemStart() { Opened(); }

void WindowSystemStart::Opened() {
    StartState& state = State();
    if (!state.active) return;
    // Makes a second call, such as the destructor's, do nothing.
    state.active = false;
    // Must come before the replay, or the messages would land in HoldOrFail again.
    qInstallMessageHandler(state.previous);
    std::vector<HeldMessage> held;
    held.swap(state.held);
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(message.file, message.line, message.function, message.category);
        qt_message_output(message.type, context, message.text);
    }
    // Only now, since the replayed contexts point into these strings.
    state.contextStrings.clear();
}

}  // namespace quillmark
