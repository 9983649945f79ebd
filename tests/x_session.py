# SPDX-License-Identifier: GPL-3.0-or-later
"""A private X display, optionally with the openbox window manager, and what
xprop, xwininfo and xdotool tell about the windows on it.

Shared by the desktop check (tests/desktop/desktop_check.py), the screen
reader check (tests/accessibility/atspi_check.py) and the cost measurement
(bench/desktop_cost.py).
"""
import os
import re
import shutil
import subprocess
import sys
import time

SKIPPED = 77
# Debian packages of the tools, for the message when one is missing.
PACKAGES = {"Xvfb": "xvfb", "openbox": "openbox", "xprop": "x11-utils", "xwininfo": "x11-utils",
            "xdotool": "xdotool", "dbus-run-session": "dbus"}


class CheckFailed(Exception):
    pass


def skip(reason):
    print(f"SKIPPED: {reason}")
    sys.exit(SKIPPED)


def expect(condition, what):
    if not condition:
        raise CheckFailed(what)
    print(f"ok: {what}")


def missing_tools(tools):
    """The tools not on PATH, each with its Debian package."""
    return [f"{tool} (Debian package {PACKAGES[tool]})" for tool in tools if shutil.which(tool) is None]


def wait_for(probe, seconds, what, interval=0.05):
    """Polls probe() until it returns something true; fails after `seconds`."""
    deadline = time.monotonic() + seconds
    while True:
        try:
            value = probe()
        except Exception:  # windows come and go under us
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise CheckFailed(f"timed out waiting for {what}")
        time.sleep(interval)


def start_xvfb(size="1280x1024"):
    """Starts Xvfb on a display it picks itself; returns (process, ':N')."""
    read_end, write_end = os.pipe()
    # -noreset: an X server without a window manager resets whenever its last
    # client leaves (an xdotool or xprop call), and a program connecting
    # during that reset is refused ("cannot open the display").
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{size}x24", "-nolisten", "tcp",
                             "-noreset"],
                            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as pipe:
        number = pipe.readline().strip()
    if not number:
        xvfb.kill()
        raise CheckFailed("Xvfb did not start")
    return xvfb, ":" + number


class Desktop:
    """Xvfb with openbox on it, for as long as the `with` block runs."""

    def __init__(self, size="1280x1024"):
        self.size = tuple(int(n) for n in size.split("x"))
        self.xvfb, self.display = start_xvfb(size)
        self.env = dict(os.environ, DISPLAY=self.display, QT_QPA_PLATFORM="xcb")
        self.env.pop("WAYLAND_DISPLAY", None)
        self.wm = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        wait_for(lambda: "window id" in self.xprop("-root", "_NET_SUPPORTING_WM_CHECK"), 30, "openbox to start")

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        for process in (self.wm, self.xvfb):
            process.terminate()
            process.wait()

    def run(self, *command):
        return subprocess.run(command, env=self.env, capture_output=True, text=True, timeout=30).stdout

    def xprop(self, *args):
        return self.run("xprop", *args)

    def xdotool(self, *args):
        return self.run("xdotool", *args)

    def clients(self):
        """The managed windows, bottom to top."""
        return [int(w, 16) for w in re.findall(r"0x[0-9a-f]+", self.xprop("-root", "_NET_CLIENT_LIST_STACKING"))]

    def net_wm_state(self, window):
        return set(re.findall(r"_NET_WM_STATE_\w+", self.xprop("-id", str(window), "_NET_WM_STATE")))

    def mapped(self, window):
        return "IsViewable" in self.run("xwininfo", "-id", str(window))

    def frame(self, window):
        """(left, top, width, height) of the window with its frame."""
        info = self.run("xwininfo", "-id", str(window))
        x, y, w, h = (int(re.search(rf"{key}:\s+(-?\d+)", info).group(1))
                      for key in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height"))
        extents = re.findall(r"\d+", self.xprop("-id", str(window), "_NET_FRAME_EXTENTS").split("=")[-1])
        left, right, top, bottom = (int(n) for n in extents) if len(extents) == 4 else (0, 0, 0, 0)
        return x - left, y - top, w + left + right, h + top + bottom

    def window_named(self, title):
        """The first window whose title is exactly `title`, or None."""
        found = self.xdotool("search", "--name", f"^{re.escape(title)}$").split()
        return int(found[0]) if found else None

    def open_study_sheet(self, launcher, path):
        """As a user opens a sheet file in the program whose launcher is
        `launcher`: Ctrl+Shift+L there, Ctrl+O in the study sheet, the path
        typed into the file dialog. Returns the sheet window, once its title
        names the file."""
        self.xdotool("windowactivate", "--sync", str(launcher))
        self.xdotool("key", "--clearmodifiers", "ctrl+shift+l")
        sheet = wait_for(lambda: self.window_named("Study sheet \u2013 untitled"), 10, "the study sheet window")
        self.xdotool("windowactivate", "--sync", str(sheet))
        self.xdotool("key", "--clearmodifiers", "ctrl+o")
        dialog = wait_for(lambda: self.window_named("Open study sheet"), 10, "the file dialog")
        self.xdotool("windowactivate", "--sync", str(dialog))
        self.xdotool("type", "--delay", "20", path)
        self.xdotool("key", "--clearmodifiers", "Return")
        title = "Study sheet \u2013 " + os.path.basename(path)
        return wait_for(lambda: self.window_named(title), 10, f"the study sheet titled {title}")

    def click(self, window, x, y):
        """Activates `window` and clicks at (x, y) of its client area."""
        self.xdotool("windowactivate", "--sync", str(window))
        self.xdotool("mousemove", "--window", str(window), str(x), str(y), "click", "1")
