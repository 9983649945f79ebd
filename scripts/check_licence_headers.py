# SPDX-License-Identifier: GPL-3.0-or-later
"""Lists the project's source files whose first lines lack the licence tag

    SPDX-License-Identifier: GPL-3.0-or-later

and exits 1 if there are any. With --fix, adds the tag as a comment of the
file's own kind (after a #! line, an XML declaration or a doctype, which must
stay first) and lists what it changed.

Source files are code, build files, scripts and manual page sources, tracked
or new (ignored files are left out); data such as fuzz seeds, pictures,
Markdown and metadata are not.
    scripts/check-licence-headers [--fix]   (which installs Python first)
"""
import os
import subprocess
import sys

TAG = "SPDX-License-Identifier: GPL-3.0-or-later"
# How far down a file the tag may sit: below a #! line and a short title.
HEAD_LINES = 5

SLASHES = ("// ", "")
HASH = ("# ", "")
COMMENT_STYLES = {
    ".c": SLASHES, ".cc": SLASHES, ".cpp": SLASHES, ".h": SLASHES, ".hpp": SLASHES,
    ".js": SLASHES, ".mjs": SLASHES, ".cjs": SLASHES, ".ts": SLASHES,
    ".css": ("/* ", " */"),
    ".html": ("<!-- ", " -->"),
    ".cmake": HASH, ".py": HASH, ".sh": HASH, ".bash": HASH, ".R": HASH, ".supp": HASH,
    ".1": ('.\\" ', ""),
}
# Lines that must stay first in a file of their kind.
FIRST_LINE_MARKS = (b"#!", b"<?xml", b"<!DOCTYPE", b"<!doctype")
DATA_FOLDERS = ("fuzz/corpus/",)


def comment_style(path, head):
    name = os.path.basename(path)
    if name == "CMakeLists.txt":
        return HASH
    if name.endswith(".in"):  # a template takes the comments of what it makes
        name = name[: -len(".in")]
    style = COMMENT_STYLES.get(os.path.splitext(name)[1])
    if style:
        return style
    if "." not in name and head.startswith(b"#!"):
        return HASH
    return None


def project_files():
    listed = subprocess.run(["git", "ls-files", "--cached", "--others", "--exclude-standard", "-z"],
                            check=True, capture_output=True).stdout
    return sorted({p for p in listed.decode().split("\0") if p and not p.startswith(DATA_FOLDERS)})


def add_tag(path, content, style):
    lines = content.splitlines(keepends=True)
    at = 1 if lines and lines[0].startswith(FIRST_LINE_MARKS) else 0
    newline = b"\r\n" if lines and lines[0].endswith(b"\r\n") else b"\n"
    line = (style[0] + TAG + style[1]).encode() + newline
    lines.insert(at, line)
    with open(path, "wb") as out:
        out.write(b"".join(lines))


def main(argv):
    fix = argv[1:] == ["--fix"]
    if argv[1:] and not fix:
        sys.stderr.write(__doc__)
        return 2
    os.chdir(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    lacking = []
    for path in project_files():
        if not os.path.isfile(path):  # deleted but not yet committed
            continue
        with open(path, "rb") as source:
            content = source.read()
        style = comment_style(path, content[:64])
        if style is None:
            continue
        if TAG.encode() in b"".join(content.splitlines(keepends=True)[:HEAD_LINES]):
            continue
        lacking.append(path)
        if fix:
            add_tag(path, content, style)
    if fix:
        for path in lacking:
            print(f"tagged {path}")
        return 0
    for path in lacking:
        print(f"{path}: no '{TAG}' in its first {HEAD_LINES} lines")
    if lacking:
        print(f"{len(lacking)} files lack the licence tag; scripts/check-licence-headers --fix adds it",
              file=sys.stderr)
    return 1 if lacking else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
