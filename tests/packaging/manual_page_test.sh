#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quillmark-calc's manual page: groff sets it without a warning, and every
# example prints what the page shows (standard output and error together).
#   manual_page_test.sh PAGE QUILLMARK_CALC
page=$(realpath "$1") calc=$(realpath "$2")
# shellcheck source=tests/packaging/check_support.sh
source "$(dirname "$0")/check_support.sh"
require_tools man=man-db

warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
[[ -z $warnings ]] || fail "groff warns: $warnings"

# Every option the program's help names has its entry under OPTIONS.
options=$(sed -n '/^\.SH OPTIONS/,/^\.SH [^O]/p' "$page")
for option in $("$calc" --help | grep -o -- '--[a-z][a-z-]*' | sort -u); do
  grep -q -- "^\.[A-Z]* *${option//-/\\\\-}" <<<"$options" || fail "OPTIONS describes no $option"
done

put_on_path "$calc"
printf 'study,m1,s1,m2,s2,n1,n2\nAmes 2019,5.2,1.3,6.1,1.5,30,20\n' >"$workdir/studies.csv"

# An example is an .EX block: "$ COMMAND", then what it prints.
examples=0
command='' expected=''
run_example() {
  local got
  got=$(cd "$workdir" && PATH=$workdir/bin:$PATH bash -c "$command" 2>&1)
  [[ $got == "$expected" ]] || fail "'$command' prints '$got', the page shows '$expected'"
  examples=$((examples + 1))
}
in_example=''
while IFS= read -r line; do
  line=${line//\\-/-}
  case $line in
  .EX) in_example=1 command='' expected='' ;;
  .EE) run_example; in_example='' ;;
  *)
    [[ -n $in_example ]] || continue
    if [[ -z $command ]]; then
      command=${line#\$ }
    else
      expected+=${expected:+$'\n'}$line
    fi
    ;;
  esac
done <"$page"
((examples > 0)) || fail "no examples found"

finish "manual page: no warnings, $examples examples as shown"
