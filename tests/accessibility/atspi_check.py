#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Reads the running program as a screen reader does, over AT-SPI.

Usage: atspi_check.py PATH/TO/quillmark

Starts Xvfb on a free display and a private D-Bus session with the AT-SPI
bus, runs the program there with its accessibility bridge on, and then, as an
AT-SPI client: lists the launcher's buttons, presses one, reads the names of
the calculator's fields, types into them and reads the result back, hears
the events of a typed key and of a paste (one insert each, the caret where
it is), opens
the companion window of standard effect sizes with Ctrl+I and reads its
table and fields, checks that a mode change renames a field, and adds the
two-groups case to the study sheet with Ctrl+Return and reads the sheet's
table. Exits 77
(skipped) with the reason when Xvfb, D-Bus, the AT-SPI services, pyatspi or
xdotool are not installed.
"""
import importlib.util
import os
import shutil
import subprocess
import sys
import tempfile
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
    missing = missing_tools(("Xvfb", "dbus-run-session", "xdotool"))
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


def all_descendants(accessible):
    found = []
    for child in children(accessible):
        found.append(child)
        found.extend(all_descendants(child))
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
    check_text_events(r1, r2, pyatspi)
    r1.queryEditableText().setTextContents("0.5")
    r2.queryEditableText().setTextContents("0.3")
    wait_for(lambda: text_of(q) == "0.239786520600319", 5, "Cohen's q 0.239786520600319 in its result field")
    print("ok: typed inputs give Cohen's q 0.239786520600319 in the result field")

    check_standard_effect_sizes(r1, window)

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

    check_effect_picture(groups, desktop)
    check_study_sheet(groups, window)


def check_study_sheet(groups, window):
    """Ctrl+Return adds the two-groups case to the study sheet, read as a table."""
    field = next(f for f in descendants(groups, ("text", "entry")) if f.name == "Mean (m): Group 1")
    # The effect picture's window took the keyboard when it opened; a field of
    # an inactive window takes no focus, so the calculator gets it back first.
    import pyatspi  # connected by main() already

    x, y, width, height = field.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    subprocess.run(["xdotool", "mousemove", str(x + width // 2), str(y + height // 2), "click", "1"], check=True)
    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi_state_focused), 5, "the first mean focused")
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+Return"], check=True)
    sheet = wait_for(lambda: window("Study sheet \u2013 untitled*"), 10, "the study sheet window, marked unsaved")
    table = wait_for(lambda: next(iter(descendants(sheet, ("table",))), None), 5, "its table")
    expect(table.name == "Study sheet rows", "the table is named")
    headers = [table.queryTable().getColumnDescription(c) for c in range(table.queryTable().nColumns)]
    print("sheet columns:", headers)
    expect(headers[:6] == ["Study", "Outcome", "Form", "Inputs", "Sign", "yi"], "the sheet's columns are named")
    expect(table_cell(table, 0, 2) == "two-groups different", "the row names its calculator and mode")
    expect(table_cell(table, 0, 5) != "", "the row has its yi")
    # Qt gives a combo box its current text as its name; its caption reaches
    # a screen reader as the label it is labelled by.
    def labels(box):
        return [r.getTarget(i).name for r in box.getRelationSet()
                if r.getRelationType() == pyatspi.RELATION_LABELLED_BY for i in range(r.getNTargets())]

    boxes = descendants(sheet, ("combo box",))
    expect(any("Metric:" in labels(b) for b in boxes), "the metric box is labelled by its caption")
    print("ok: the case added with Ctrl+Return is read as the sheet's first row")


def check_effect_picture(groups, desktop):
    """The effect picture of the two-groups d is described by its sentence."""
    fields = {f.name: f for f in descendants(groups, ("text", "entry"))}
    for name, text in (("Mean (m): Group 1", "10"), ("Mean (m): Group 2", "12"),
                       ("Standard deviation (s): Group 1", "2"), ("Standard deviation (s): Group 2", "2"),
                       ("Sample size of groups 1 (n1):", "20"), ("Sample size of groups 2 (n2):", "20")):
        fields[name].queryEditableText().setTextContents(text)
    field = fields["Mean (m): Group 1"]
    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi_state_focused), 5, "the first mean focused")
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+i"], check=True)

    # The two-correlations calculator's is still open beside it.
    def picture():
        for application in children(desktop):
            for frame in children(application):
                if frame.name != "Standard effect sizes: two independent groups":
                    continue
                for node in all_descendants(frame):
                    if node.name == "Effect picture" and node.description.startswith("d = 1.00: 84 % of group 2"):
                        return node
        return None

    node = wait_for(picture, 10, "the effect picture described by its sentence")
    print("effect picture:", repr(node.description))
    print("ok: the effect picture is read as its sentence")


def focus(field):
    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi_state_focused), 5, f"{field.name} focused")


def heard(pyatspi, events, source, seconds=1.0):
    """The text events from `source` heard within `seconds`, as (type, offset, length, text)."""
    from gi.repository import GLib

    context = GLib.MainContext.default()
    deadline = time.monotonic() + seconds
    while time.monotonic() < deadline:
        while context.pending():
            context.iteration(False)
        time.sleep(0.02)
    found = [(e.type, e.detail1, e.detail2, e.any_data if e.type.startswith("object:text-changed") else None)
             for e in events if e.source.name == source.name]
    events.clear()
    return found


def check_text_events(r1, r2, pyatspi):
    """A typed key is one insert of that character where it was typed, and the
    caret is reported where it is; a paste is one insert of the pasted text."""
    events = []
    listen = events.append
    pyatspi.Registry.registerEventListener(listen, "object:text-changed", "object:text-caret-moved")
    try:
        # r2 holds no number, so the results stay blank and no impossible r1 brings up a box.
        r2.queryEditableText().setTextContents("abc")
        r1.queryEditableText().setTextContents("12.5")
        focus(r1)
        r1.queryText().setCaretOffset(4)
        heard(pyatspi, events, r1)
        subprocess.run(["xdotool", "type", "7"], check=True)
        typed = heard(pyatspi, events, r1)
        print("typing 7 at the end of 12.5:", typed)
        expect([e for e in typed if e[0].startswith("object:text-changed")] == [("object:text-changed:insert", 4, 1, "7")],
               "a typed key is one insert of that character at its offset")
        carets = [e[1] for e in typed if e[0] == "object:text-caret-moved"]
        expect(carets and carets[-1] == 5 and all(c == 5 for c in carets), "the caret is reported where it is")

        focus(r2)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+a", "ctrl+c"], check=True)
        focus(r1)
        r1.queryText().setCaretOffset(2)
        heard(pyatspi, events, r1)
        subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+v"], check=True)
        pasted = heard(pyatspi, events, r1)
        print("pasting abc into 12.57 after 12:", pasted)
        expect([e for e in pasted if e[0].startswith("object:text-changed")] == [("object:text-changed:insert", 2, 3, "abc")],
               "a paste is one insert of the pasted text")
        expect(text_of(r1) == "12abc.57", "the field holds the pasted text")
    finally:
        pyatspi.Registry.deregisterEventListener(listen, "object:text-changed", "object:text-caret-moved")


def table_cell(table, row, column):
    return table.queryTable().getAccessibleAt(row, column).name


def check_standard_effect_sizes(field, window):
    """Ctrl+I in a calculator opens its standard effect sizes, read as a table."""
    field.queryComponent().grabFocus()
    wait_for(lambda: field.getState().contains(pyatspi_state_focused), 5, "the r1 field focused")
    subprocess.run(["xdotool", "key", "--clearmodifiers", "ctrl+i"], check=True)
    standard = wait_for(lambda: window("Standard effect sizes: difference between two correlations"), 10,
                        "the standard effect sizes window")
    table = wait_for(lambda: next(iter(descendants(standard, ("table",))), None), 5, "its table")
    expect(table.name == "Standard effect sizes", "the table is named")
    headers = [table.queryTable().getColumnDescription(c) for c in range(table.queryTable().nColumns)]
    expect(headers == ["Index", "Value", "95% interval", "Variance", "Reference"], "the table's columns are named")
    expect(table_cell(table, 0, 0) == "Cohen's q" and table_cell(table, 0, 1) == "0.24", "the row reads q = 0.24")
    fields = {f.name: f for f in descendants(standard, ("text", "entry"))}
    print("fields:", list(fields))
    n1 = fields.get("Sample size of the first correlation (n1):")
    n2 = fields.get("Sample size of the second correlation (n2):")
    expect(n1 is not None and n2 is not None, "its own fields are named by their captions")
    buttons = sorted(b.name for b in descendants(standard, ("push button",)))
    expect(buttons == ["Copy", "Copy as text"], "its buttons are named")
    n1.queryEditableText().setTextContents("50")
    n2.queryEditableText().setTextContents("60")
    wait_for(lambda: table_cell(table, 0, 2) == "[-0.15, 0.63]", 5, "the interval of q on the next tick")
    print("ok: the sample sizes typed into its own fields give the interval of q")
    notes = [label.name for label in descendants(standard, ("label",))]
    expect("No picture: Cohen's q compares two correlations, not two groups on one scale." in notes,
           "the reason for no effect picture is read")


def inner(program):
    launcher_path = next(path for path in BUS_LAUNCHERS if os.access(path, os.X_OK))
    bus = subprocess.Popen([launcher_path, "--launch-immediately"], stdout=subprocess.DEVNULL)
    # A data folder of its own: the program is ended by a signal here, and
    # its study sheet's recovery file must not be offered to the user's.
    data_home = tempfile.mkdtemp(prefix="quillmark-atspi-")
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_QPA_PLATFORM="xcb", XDG_DATA_HOME=data_home)
    app = None
    try:
        time.sleep(0.5)
        app = subprocess.Popen([program], env=env)
        import pyatspi  # only now: it connects to the session's AT-SPI bus

        global pyatspi_state_focused
        pyatspi_state_focused = pyatspi.STATE_FOCUSED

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
        shutil.rmtree(data_home, ignore_errors=True)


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
