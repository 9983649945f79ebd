#!/usr/bin/env python3
"""Reads the running program as a screen reader does, over AT-SPI.

Usage: atspi_check.py PATH/TO/quillmark

Starts Xvfb on a free display and a private D-Bus session with the AT-SPI
bus, runs the program there with its accessibility bridge on, and then, as an
AT-SPI client: lists the launcher's buttons, presses one, reads the names of
the calculator's fields, types into them and reads the result back, and
checks that a mode change renames a field. Exits 77 (skipped) with the reason
when Xvfb, D-Bus, the AT-SPI services or pyatspi are not installed.
"""
import importlib.util
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from x_session import CheckFailed, expect, missing_tools, skip, start_xvfb, wait_for  # noqa: E402
INNER = "QUILLMARK_ATSPI_SESSION"
BUS_LAUNCHERS = ("/usr/libexec/at-spi-bus-launcher", "/usr/lib/at-spi2-core/at-spi-bus-launcher")

LAUNCHER_BUTTONS = [
    "Effect sizes for comparison of two independent groups",
    "Effect size for difference between two correlations",
    "Effect sizes for mean differences of two groups with unequal sample size within a pre-post-control design",
    " Effect sizes for repeated measures designs",
    "Effect size from the F-value of ANOVA with two distinct groups",
    "Effect sizes from ANOVAs with multiple groups (I)",
    "Effect sizes from ANOVAs with multiple groups (II)",
    "Effect sizes from the t-test statistics of dependent and independent variables",
    "Effect sizes from Chi-square and z statistics",
    "Effect size from standardized \u03b2 weights in multiple regression analysis",
    "Effect sizes for non-parametric statistical tests: Mann-Whitney U, Wilcoxon W and Kruskal-Wallis H",
    "Effect sizes: Risk Ratio, Odds Ratio and Risk Difference",
]


def ensure_prerequisites():
    if importlib.util.find_spec("pyatspi") is None:
        # pyatspi comes with the system's Python; another python3 first on
        # PATH (a virtual environment, say) does not see it.
        system_python = "/usr/bin/python3"
        if os.path.exists(system_python) and os.path.realpath(system_python) != os.path.realpath(sys.executable):
            os.execv(system_python, [system_python, *sys.argv])
        skip("pyatspi is not installed (Debian package python3-pyatspi)")
    missing = missing_tools(("Xvfb", "dbus-run-session"))
    if not any(os.access(path, os.X_OK) for path in BUS_LAUNCHERS):
        missing.append("at-spi-bus-launcher (Debian package at-spi2-core)")
    if missing:
        skip("not installed: " + ", ".join(missing))


def outer(program):
    """Runs this script again inside its own display and D-Bus session."""
    xvfb, display = start_xvfb()
    try:
        env = dict(os.environ, DISPLAY=display, **{INNER: "1"})
        env.pop("WAYLAND_DISPLAY", None)
        return subprocess.run(["dbus-run-session", "--", sys.executable, os.path.abspath(__file__), program],
                              env=env, timeout=100).returncode
    finally:
        xvfb.terminate()
        xvfb.wait()


def children(accessible):
    return [accessible.getChildAtIndex(i) for i in range(accessible.childCount)]


def descendants(accessible, role_names):
    found = []
    for child in children(accessible):
        if child.getRoleName() in role_names:
            found.append(child)
        found.extend(descendants(child, role_names))
    return found


def text_of(accessible):
    return accessible.queryText().getText(0, -1)


def press(accessible):
    action = accessible.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    action.doAction(names.index("Press"))


def labelled_by(accessible, pyatspi):
    return [relation.getTarget(i).name.strip()
            for relation in accessible.getRelationSet()
            if relation.getRelationType() == pyatspi.RELATION_LABELLED_BY
            for i in range(relation.getNTargets())]


def check(pyatspi):
    desktop = pyatspi.Registry.getDesktop(0)

    def window(name):
        for application in children(desktop):
            for frame in children(application):
                if frame.name == name:
                    return frame
        return None

    launcher = wait_for(lambda: window("Quillmark 1.0"), 30, "the launcher on the AT-SPI bus")
    buttons = descendants(launcher, ("push button",))
    print("launcher buttons:", *(f"  {b.name!r}" for b in buttons), sep="\n")
    expect(sorted(b.name for b in buttons) == sorted(LAUNCHER_BUTTONS), "the launcher lists its twelve buttons")

    by_name = {b.name: b for b in buttons}
    press(by_name["Effect size for difference between two correlations"])
    correlations = wait_for(lambda: window("Effect size for difference between two correlations"), 10,
                            "the two-correlations window")
    fields = descendants(correlations, ("text", "entry"))
    print("fields:", [f.name for f in fields])
    expect([f.name for f in fields] == ["Correlation r1:", "Correlation r2:", "Cohen's effect size q:"],
           "each field is named by its caption")
    expect(all(labelled_by(f, pyatspi) == [f.name] for f in fields), "each field is labelled by its caption label")

    r1, r2, q = fields
    r1.queryEditableText().setTextContents("0.5")
    r2.queryEditableText().setTextContents("0.3")
    wait_for(lambda: text_of(q) == "0.239786520600319", 5, "Cohen's q 0.239786520600319 in its result field")
    print("ok: typed inputs give Cohen's q 0.239786520600319 in the result field")

    press(by_name["Effect sizes for comparison of two independent groups"])
    groups = wait_for(lambda: window("Effect sizes for difference comparison of two independent groups"), 10,
                      "the two-groups window")
    names = [f.name for f in descendants(groups, ("text", "entry"))]
    print("fields:", names)
    expect("Mean (m): Group 2" in names and "Glass effect size \u0394:" in names,
           "fields under column heads and a result field are named")
    different = next(b for b in descendants(groups, ("radio button",)) if b.name.startswith("With different"))
    different.queryAction().doAction(0)
    wait_for(lambda: "Hedges' effect size g:" in [f.name for f in descendants(groups, ("text", "entry"))], 5,
             "the result field renamed to Hedges' effect size g:")
    print("ok: a mode change renames the recaptioned field")


def inner(program):
    launcher_path = next(path for path in BUS_LAUNCHERS if os.access(path, os.X_OK))
    bus = subprocess.Popen([launcher_path, "--launch-immediately"], stdout=subprocess.DEVNULL)
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb")
    app = None
    try:
        time.sleep(0.5)
        app = subprocess.Popen([program], env=env)
        import pyatspi  # only now: it connects to the session's AT-SPI bus

        check(pyatspi)
        print("all AT-SPI checks passed")
        return 0
    except CheckFailed as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        for process in (app, bus):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        return 2
    program = os.path.abspath(sys.argv[1])
    if os.environ.get(INNER):
        return inner(program)
    ensure_prerequisites()
    try:
        return outer(program)
    except CheckFailed as failure:
        print(f"FAILED: {failure}")
        return 1


if __name__ == "__main__":
    sys.exit(main())
