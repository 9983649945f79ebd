#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the program costs on a desktop, beside a bare Qt Widgets program.

Usage: desktop_cost.py QUILLMARK BARE_QT_WINDOW [--seconds N] [--runs N]
(scripts/desktop-cost builds both and runs this.)

Under Xvfb with the openbox window manager:
- start-up: the time from starting the program to its first window mapped
  on the screen, median of RUNS (10) starts of each program, alternating;
- idle: with every window open (the launcher and its twelve calculators,
  opened from the keyboard as a user would, and the standard effect sizes
  of the last one opened, by Ctrl+I from its first field) and nothing
  typed, the CPU time
  the process takes over SECONDS (120; at least two minutes, so that where
  the kernel keeps no schedstat its 10 ms accounting ticks do not
  dominate), as a share of one core,
  and its peak resident memory; measured the same way, the program started
  afresh with its study sheet open holding 200 rows (Ctrl+Shift+L in the
  launcher, then Ctrl+O and the file's path typed into the file dialog), and
  the bare program with its one window.
The program runs with a data folder of its own (XDG_DATA_HOME), so that no
kept study sheet of the user's is offered at its start.
"""
import argparse
import ctypes
import os
import select
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tests"))
from x_session import Desktop, missing_tools, wait_for  # noqa: E402

MAP_NOTIFY = 19
SUBSTRUCTURE_NOTIFY_MASK = 1 << 19
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
# Past the ten seconds after which text cursors stop blinking.
SETTLE_SECONDS = 15


class RootWatch:
    """A connection of our own that sees every window mapped on the root."""

    def __init__(self, display):
        self.xlib = ctypes.CDLL("libX11.so.6")
        self.xlib.XOpenDisplay.restype = ctypes.c_void_p
        self.xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.xlib.XDefaultRootWindow.restype = ctypes.c_ulong
        self.xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.xlib.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        for name in ("XFlush", "XPending", "XConnectionNumber", "XCloseDisplay"):
            getattr(self.xlib, name).argtypes = [ctypes.c_void_p]
        self.xlib.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        self.display = self.xlib.XOpenDisplay(display.encode())
        self.xlib.XSelectInput(self.display, self.xlib.XDefaultRootWindow(self.display), SUBSTRUCTURE_NOTIFY_MASK)
        self.xlib.XFlush(self.display)
        self.event = ctypes.create_string_buffer(192)  # sizeof(XEvent)

    def drain(self):
        while self.xlib.XPending(self.display):
            self.xlib.XNextEvent(self.display, self.event)

    def wait_for_map(self, timeout=30):
        deadline = time.monotonic() + timeout
        fd = self.xlib.XConnectionNumber(self.display)
        while time.monotonic() < deadline:
            while self.xlib.XPending(self.display):
                self.xlib.XNextEvent(self.display, self.event)
                if int.from_bytes(self.event.raw[:4], sys.byteorder) == MAP_NOTIFY:
                    return time.perf_counter()
            select.select([fd], [], [], 0.1)
        raise RuntimeError("no window was mapped")


def stop(process):
    process.terminate()
    try:
        process.wait(5)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


def start_up_ms(desktop, watch, program):
    """Milliseconds to the first window mapped: (wall clock, CPU of the program)."""
    watch.drain()
    started = time.perf_counter()
    process = subprocess.Popen([program], env=desktop.env, stderr=subprocess.DEVNULL)
    try:
        mapped = watch.wait_for_map()
    finally:
        # Killed at once, so its CPU time is that of its start-up alone.
        process.kill()
        _, status, usage = os.wait4(process.pid, 0)
        process.returncode = status
    time.sleep(0.2)  # the window manager forgets the window
    return (mapped - started) * 1000, (usage.ru_utime + usage.ru_stime) * 1000


def cpu_seconds(pid):
    """The CPU time of all the process's threads, to the nanosecond where the
    kernel keeps schedstat, else in its 10 ms accounting ticks."""
    try:
        total = 0
        for task in os.listdir(f"/proc/{pid}/task"):
            with open(f"/proc/{pid}/task/{task}/schedstat") as schedstat:
                total += int(schedstat.read().split()[0])
        return total / 1e9
    except (OSError, ValueError, IndexError):
        with open(f"/proc/{pid}/stat") as stat:
            fields = stat.read().rsplit(")", 1)[1].split()
        return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS  # utime, stime


def peak_rss_mb(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmHWM:"):
                return int(line.split()[1]) / 1024
    return float("nan")


def open_every_calculator(desktop, launcher):
    """From the keyboard: Space on Button1, then Tab and Space down the rest,
    and the standard effect sizes of the last one."""
    def active():
        return int(desktop.xprop("-root", "_NET_ACTIVE_WINDOW").split()[-1], 16)

    for index in range(12):
        desktop.xdotool("windowactivate", "--sync", str(launcher))
        wait_for(lambda: active() == launcher, 10, "the launcher active")
        desktop.xdotool("key", "--clearmodifiers", *(["Tab"] if index else []), "space")
        wait_for(lambda: len(desktop.clients()) == index + 2, 10, f"calculator {index + 1}")
        # The new window takes the focus; only then is the launcher's turn.
        wait_for(lambda: active() == desktop.clients()[-1], 10, f"calculator {index + 1} active")
    # The focus from the last one's mode buttons into its first field, and
    # from there its standard effect sizes.
    desktop.xdotool("key", "--clearmodifiers", "Tab")
    desktop.xdotool("key", "--clearmodifiers", "ctrl+i")
    wait_for(lambda: len(desktop.clients()) == 14, 10, "the standard effect sizes window")


def write_sheet(folder, rows):
    """A study sheet of `rows` two-group studies, as the program saves one."""
    path = os.path.join(folder, f"sheet-{rows}-rows.csv")
    with open(path, "w", newline="") as sheet:
        sheet.write("study,calculator,mode,m1,s1,m2,s2,n1,n2\r\n")
        for row in range(rows):
            sheet.write(f"Study {row + 1},two-groups,different,5.{row % 10},1.3,6.1,1.5,{20 + row % 30},20\r\n")
    return path


def idle(desktop, program, seconds, prepare=None):
    """(windows, CPU seconds, peak RSS in MB) of `program` over `seconds`,
    after prepare(desktop, its first window) and the settling."""
    process = subprocess.Popen([program], env=desktop.env, stderr=subprocess.DEVNULL)
    try:
        window = int(wait_for(lambda: desktop.xdotool("search", "--pid", str(process.pid)).split()[0], 30,
                              "the first window"))
        wait_for(lambda: desktop.clients(), 10, "the window managed")
        if prepare:
            prepare(desktop, window)
        time.sleep(SETTLE_SECONDS)
        before = cpu_seconds(process.pid)
        time.sleep(seconds)
        used = cpu_seconds(process.pid) - before
        return len(desktop.clients()), used, peak_rss_mb(process.pid)
    finally:
        stop(process)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("quillmark")
    parser.add_argument("bare")
    parser.add_argument("--seconds", type=float, default=120)
    parser.add_argument("--runs", type=int, default=10)
    args = parser.parse_args()
    missing = missing_tools(("Xvfb", "openbox", "xprop", "xwininfo", "xdotool"))
    if missing:
        sys.exit("not installed: " + ", ".join(missing))

    with Desktop() as desktop, tempfile.TemporaryDirectory() as folder:
        desktop.env["XDG_DATA_HOME"] = os.path.join(folder, "data")
        sheet = write_sheet(folder, 200)
        watch = RootWatch(desktop.display)
        times = {"quillmark": [], "bare": []}
        for _ in range(args.runs):
            times["quillmark"].append(start_up_ms(desktop, watch, args.quillmark))
            times["bare"].append(start_up_ms(desktop, watch, args.bare))
        print(f"start-up to the first window mapped, median of {args.runs} (wall clock; CPU time of the program):")
        medians = {}
        for key, name in (("quillmark", "quillmark"), ("bare", "bare Qt window")):
            wall, cpu = (statistics.median(run[i] for run in times[key]) for i in (0, 1))
            medians[key] = (wall, cpu)
            runs = ", ".join(f"{run[0]:.0f}" for run in times[key])
            print(f"  {name:16} {wall:7.1f} ms  CPU {cpu:6.1f} ms   (wall clock of each run: {runs})")
        print(f"  difference       {medians['quillmark'][0] - medians['bare'][0]:7.1f} ms  "
              f"CPU {medians['quillmark'][1] - medians['bare'][1]:6.1f} ms   (target: at most 50 ms)")
        print(f"  load average while measuring: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")

        print(f"idle, {args.seconds:.0f} s after {SETTLE_SECONDS} s of settling, nothing typed:")
        for name, program, prepare in (
                ("quillmark", args.quillmark, open_every_calculator),
                ("quillmark sheet", args.quillmark, lambda desktop, window: desktop.open_study_sheet(window, sheet)),
                ("bare Qt window", args.bare, None)):
            windows, used, rss = idle(desktop, program, args.seconds, prepare)
            share = 100 * used / args.seconds
            print(f"  {name:16} {windows:2} windows  CPU {used * 1000:6.0f} ms = {share:.3f} % of one core"
                  f"  peak RSS {rss:.1f} MB")
        print("  targets: quillmark at most 0.05 % of one core and 40 MB; "
              "quillmark sheet (200 rows) at most 0.05 % of one core")
        print(f"  load average while measuring: {os.getloadavg()[0]:.1f} on {os.cpu_count()} cores")


if __name__ == "__main__":
    main()
