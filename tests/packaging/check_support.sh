# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the packaging checks: failures counted and listed, a scratch
# folder $workdir removed at exit, and the program under test on a PATH.
set -uo pipefail
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

workdir=$(mktemp -d)
trap 'rm -rf "$workdir"' EXIT

# Puts PROGRAM on $workdir/bin as quillmark-calc, for commands typed as a
# user types them.
put_on_path() {
  mkdir -p "$workdir/bin" && ln -sf "$(realpath "$1")" "$workdir/bin/quillmark-calc"
}

# Skips the check (exit 77, CTest's skip code here) naming every TOOL of the
# TOOL=PACKAGE pairs that is not installed: a machine without them is not a
# fault of the program. The test command installs them all.
require_tools() {
  local pair missing=()
  for pair in "$@"; do
    command -v "${pair%%=*}" >/dev/null || missing+=("${pair%%=*} (Debian package ${pair#*=})")
  done
  ((${#missing[@]} == 0)) && return
  echo "skipped, not installed: ${missing[*]}"
  exit 77
}

# Exits 1 after any failure, else prints SUMMARY.
finish() {
  ((failures == 0)) || {
    echo "$failures failures"
    exit 1
  }
  echo "$1"
}
