// SPDX-License-Identifier: GPL-3.0-or-later
// How the program's windows meet the desktop: one taskbar entry (the
// launcher's), windows that go and come back with the launcher, placement,
// and the launcher's keyboard use.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QAbstractButton;
class QWidget;

namespace quillmark {

// Marks every window but the launcher (the calculators, the help window, the
// standard effect sizes window). Call once, before the window is first shown.
// From then on, each time it is shown:
// - it asks the window manager for no taskbar or pager entry of its own, as
//   the launcher's entry stands for the whole program (some desktops then
//   also leave it out of Alt+Tab; its launcher button brings it back);
// - an empty title stays empty in the title bar (Qt would show the
//   application name there);
// and it hides while the launcher is minimised (see FollowLauncher).
// Its stacking stays free: it is no transient of the launcher, so it may lie
// behind it. On a platform other than X11 only the hiding applies.
void MakeSecondaryWindow(QWidget* window);

// Minimising `launcher` hides every shown secondary window that is not
// minimised itself; restoring it shows exactly those again, where they were.
void FollowLauncher(QWidget* launcher);

// What a launcher button does to its window: a hidden one is shown in front
// and activated (centred the first time, where it was left after that); a
// minimised one is restored, raised and activated, since it has no taskbar
// entry to come back from; a shown one is left as it is.
void ShowFromLauncher(QWidget* window);
// As ShowFromLauncher, and a window that is shown already is raised and
// activated too: for a window the user calls up by a key (F1, Ctrl+I).
void BringForward(QWidget* window);

// Places a window that has not been shown yet at the centre of the primary
// screen, never at a negative position. Its frame is known only once the
// window manager has framed it, so right after its first exposure the window
// is moved once more to centre the frame rather than the client area.
//   a 308 × 216 window, 1280 × 1024 screen, 1-pixel border, 20-pixel title:
//   frame left (1280 − 310) / 2 = 485, top (1024 − 238) / 2 = 393
void CentreOnScreen(QWidget* window);

// Where a window's frame of size `frame` goes beside the frame `beside`,
// wholly on `screen`: right of it where it fits, else left of it, else moved
// sideways until it is on the screen; level with its top, moved up as far as
// the screen's bottom edge asks.
//   beside (0, 700) 400 × 300, frame 640 × 640, screen 1280 × 1024 -> (400, 384)
//   beside (800, 0) 400 × 300, frame 640 × 640, screen 1280 × 1024 -> (160, 0)
QPoint BesidePlace(const QRect& beside, const QSize& frame, const QRect& screen);
// Places a window that has not been shown yet by BesidePlace, beside
// `beside` on its screen; like CentreOnScreen, once more when its own frame is
// known. A secondary window so placed is not centred at its first show.
void PlaceBeside(QWidget* window, const QWidget* beside);

// After `seconds` without a key press or mouse click, text cursors stop
// blinking until the next one, as on desktops that time their blinking out:
// a blinking cursor redraws its field twice a second for as long as the
// program is left open. Call once, with the application running.
void StopCaretBlinkingWhenIdle(int seconds = 10);

// Return and keypad Enter click the button while it has the focus, as Space
// does. It stays no default button: Return elsewhere does not click it.
void ClickOnReturn(QAbstractButton* button);

}  // namespace quillmark
