#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Checks the program as a window manager sees it, under Xvfb with openbox.

Usage: desktop_check.py PATH/TO/quillmark

What only a real window manager shows: the calculators ask for no taskbar
or pager entry and show an empty title bar; they are no transients of the
launcher, so either may lie in front; windows are centred by their frame;
a calculator's window of standard effect sizes (Ctrl+I) asks for no taskbar
entry, is titled with the calculator's name and lies wholly on the screen
beside a calculator at the screen's bottom edge; minimising the launcher
takes the shown calculators and that window with it and restoring it brings
back exactly those; a launcher button restores a calculator that was
minimised alone; closing the launcher ends the program. Exits 77 (skipped)
when Xvfb, openbox, xprop, xwininfo or xdotool is not installed.
"""
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from x_session import CheckFailed, Desktop, expect, missing_tools, skip, wait_for  # noqa: E402

# Client-area points of launcher buttons (Button1 at top 40, Button2 at 72).
BUTTON1 = (300, 52)
BUTTON2 = (300, 84)
SKIP_HINTS = {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}


def centred(desktop, window):
    left, top, width, height = desktop.frame(window)
    screen_width, screen_height = desktop.size
    return (left, top) == (max(0, (screen_width - width) // 2), max(0, (screen_height - height) // 2))


def stacked_above(desktop, upper, lower):
    order = desktop.clients()
    return order.index(upper) > order.index(lower)


def open_calculator(desktop, launcher, button):
    """Clicks a launcher button; returns the window it brought up."""
    before = set(desktop.clients())
    desktop.click(launcher, *button)
    new = wait_for(lambda: set(desktop.clients()) - before, 10, "a calculator window")
    return new.pop()


def on_screen(desktop, window):
    left, top, width, height = desktop.frame(window)
    screen_width, screen_height = desktop.size
    return left >= 0 and top >= 0 and left + width <= screen_width and top + height <= screen_height


def open_standard_effect_sizes(desktop, calculator):
    """Ctrl+I in a calculator moved to the screen's bottom edge; returns the window it opens."""
    # Moved by its client area's place, then by what its frame's bottom still lacks.
    _, _, _, height = desktop.frame(calculator)
    y = desktop.size[1] - height
    desktop.xdotool("windowmove", "--sync", str(calculator), "0", str(y))
    _, top, _, _ = desktop.frame(calculator)
    desktop.xdotool("windowmove", "--sync", str(calculator), "0", str(y + desktop.size[1] - height - top))
    expect(wait_for(lambda: sum(desktop.frame(calculator)[1::2]) == desktop.size[1], 5, "the calculator at the bottom"),
           "the calculator lies at the screen's bottom edge")
    before = set(desktop.clients())
    desktop.xdotool("windowactivate", "--sync", str(calculator))
    desktop.xdotool("key", "--clearmodifiers", "ctrl+i")
    standard = wait_for(lambda: set(desktop.clients()) - before, 10, "the standard effect sizes window").pop()
    wait_for(lambda: desktop.mapped(standard), 5, "the standard effect sizes window mapped")
    expect(SKIP_HINTS <= desktop.net_wm_state(standard), "the standard effect sizes window asks for no taskbar entry")
    title = desktop.xprop("-id", str(standard), "_NET_WM_NAME").split("=", 1)[-1].strip()
    expect(title == '"Standard effect sizes: difference between two correlations"',
           "it is titled with its calculator's name: " + title)
    expect(wait_for(lambda: on_screen(desktop, standard), 5, "the window on the screen"),
           "it lies wholly on the screen: " + str(desktop.frame(standard)))
    left, _, _, _ = desktop.frame(standard)
    calculator_left, _, calculator_width, _ = desktop.frame(calculator)
    expect(left >= calculator_left + calculator_width, "right of its calculator")
    return standard


def check(desktop, program):
    launcher = int(wait_for(lambda: desktop.xdotool("search", "--name", "^Quillmark 1.0$").split()[0], 30,
                            "the launcher").strip())
    expect(not desktop.net_wm_state(launcher) & SKIP_HINTS, "the launcher keeps its taskbar entry")
    expect(wait_for(lambda: centred(desktop, launcher), 5, "the launcher centred"), "the launcher's frame is centred")

    correlations = open_calculator(desktop, launcher, BUTTON2)
    wait_for(lambda: desktop.mapped(correlations), 5, "the calculator mapped")
    expect(SKIP_HINTS <= desktop.net_wm_state(correlations), "a calculator asks for no taskbar or pager entry")
    expect("not found" in desktop.xprop("-id", str(correlations), "WM_TRANSIENT_FOR"),
           "a calculator is no transient of the launcher")
    names = desktop.xprop("-id", str(correlations), "_NET_WM_NAME", "WM_NAME")
    # xprop shows an empty name as nothing after "=" (a missing one as "not found").
    expect([line.rstrip() for line in names.splitlines()] == ["_NET_WM_NAME(UTF8_STRING) =", "WM_NAME(STRING) ="],
           "a calculator's title bar is empty: " + " ".join(names.split()))
    expect(wait_for(lambda: centred(desktop, correlations), 5, "the calculator centred"),
           "a calculator's frame is centred the first time")

    desktop.xdotool("windowactivate", "--sync", str(launcher))
    expect(wait_for(lambda: stacked_above(desktop, launcher, correlations), 5, "the launcher in front"),
           "the launcher can lie in front of a calculator")
    desktop.xdotool("windowactivate", "--sync", str(correlations))
    expect(wait_for(lambda: stacked_above(desktop, correlations, launcher), 5, "the calculator in front"),
           "and a calculator in front of the launcher")

    standard = open_standard_effect_sizes(desktop, correlations)

    groups = open_calculator(desktop, launcher, BUTTON1)
    wait_for(lambda: desktop.mapped(groups), 5, "the second calculator mapped")
    desktop.xdotool("windowminimize", "--sync", str(groups))
    place = desktop.frame(correlations)
    launcher_place = desktop.frame(launcher)

    desktop.xdotool("windowminimize", "--sync", str(launcher))
    expect(wait_for(lambda: not desktop.mapped(correlations) and not desktop.mapped(standard), 5,
                    "the calculator and its standard effect sizes to go"),
           "minimising the launcher takes the shown calculator and its standard effect sizes with it")
    desktop.xdotool("windowactivate", "--sync", str(launcher))
    expect(wait_for(lambda: desktop.mapped(correlations) and desktop.mapped(standard), 5, "the calculator back"),
           "restoring the launcher brings them back")
    expect(desktop.frame(correlations) == place, "where it was")
    # openbox slides a restored frame in from its icon for a moment: a click
    # before it has arrived lands beside the button.
    expect(wait_for(lambda: desktop.frame(launcher) == launcher_place, 5, "the launcher back in its place"),
           "the launcher comes back where it was")
    expect(not desktop.mapped(groups) and "_NET_WM_STATE_HIDDEN" in desktop.net_wm_state(groups),
           "a calculator minimised alone stays minimised")

    desktop.click(launcher, *BUTTON1)
    expect(wait_for(lambda: desktop.mapped(groups), 5, "the minimised calculator restored"),
           "its launcher button restores a calculator minimised alone")
    expect(wait_for(lambda: desktop.clients()[-1] == groups, 5, "it in front"), "and raises it")

    desktop.xdotool("windowactivate", "--sync", str(launcher))
    desktop.xdotool("key", "--clearmodifiers", "alt+F4")
    expect(wait_for(lambda: program.poll() is not None, 10, "the program to end"),
           "closing the launcher ends the program")


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    missing = missing_tools(("Xvfb", "openbox", "xprop", "xwininfo", "xdotool"))
    if missing:
        skip("not installed: " + ", ".join(missing))
    with Desktop() as desktop:
        program = subprocess.Popen([os.path.abspath(sys.argv[1])], env=dict(desktop.env, LC_ALL="C.UTF-8"),
                                   stderr=subprocess.DEVNULL)
        try:
            check(desktop, program)
            print("all desktop checks passed")
            return 0
        except CheckFailed as failure:
            print(f"FAILED: {failure}")
            return 1
        finally:
            if program.poll() is None:
                program.kill()
            program.wait()


if __name__ == "__main__":
    sys.exit(main())
