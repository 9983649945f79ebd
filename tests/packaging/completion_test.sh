#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# quillmark-calc's bash completion: a table of command lines and what Tab
# offers at their end, every offered calculator, mode and input set accepted
# by the real program, and one completion typed into an interactive bash.
#   completion_test.sh COMPLETION_SCRIPT QUILLMARK_CALC
completion=$(realpath "$1") calc=$(realpath "$2")
# shellcheck source=tests/packaging/check_support.sh
source "$(dirname "$0")/check_support.sh"

# shellcheck disable=SC1090 # the completion the build wrote
source "$completion"
# compopt works only while bash itself completes; the interactive part below
# exercises it.
compopt() { :; }

# What Tab offers at the end of LINE, sorted, one line. Bash hands the
# function the part after the last blank, '=' or ':' as the word to replace.
offers() {
  COMP_LINE=$1
  COMP_POINT=${#1}
  COMPREPLY=()
  _quillmark_calc quillmark-calc "${1##*[[:space:]=:]}" ""
  printf '%s\n' "${COMPREPLY[@]}" | sort | paste -sd' '
}

cd "$workdir" && : >studies.csv && mkdir stuff

cases=(
  "a calculator|quillmark-calc two-c|two-correlations"
  "the program's own options|quillmark-calc --l|--list"
  "the modes of the calculator|quillmark-calc t-test --mode |dependent independent"
  "a mode after --mode=|quillmark-calc two-groups --mode=d|different"
  "the default mode's inputs not yet given|quillmark-calc two-groups m1=1 s|s1= s2="
  "the chosen mode's inputs|quillmark-calc two-groups --mode different n|n1= n2="
  "the inputs of a mode chosen by --mode=|quillmark-calc t-test --mode=independent n|n1= n2="
  "a mode chosen after inputs|quillmark-calc chi-square-z z=1 --mode z |n="
  "an option|quillmark-calc two-groups --d|--decimal-separator"
  "no --mode for a calculator without modes|quillmark-calc beta-weight --m|"
  "no option twice|quillmark-calc two-groups --mode equal --m|"
  "no --csv beside inputs|quillmark-calc two-groups m1=1 --c|"
  "nothing for a value|quillmark-calc two-groups m1=|"
  "nothing for the decimal separator|quillmark-calc two-groups --decimal-separator |"
  "nothing after an unknown calculator|quillmark-calc nosuch |"
  "files after --csv|quillmark-calc two-groups --csv stu|studies.csv stuff"
  "files after --csv=|quillmark-calc two-groups --csv=stud|studies.csv"
  "no inputs beside --csv|quillmark-calc two-groups --csv studies.csv |"
  "sheet's options|quillmark-calc sheet --m|--method --metric"
  "the metrics|quillmark-calc sheet --metric log|log-or log-rr"
  "the exports|quillmark-calc sheet --export |metafor revman"
  "the pooling methods|quillmark-calc sheet --pool --method |dl ee pm reml"
  "files after sheet's --csv|quillmark-calc sheet --csv stu|studies.csv stuff"
)
for row in "${cases[@]}"; do
  IFS='|' read -r name line expected <<<"$row"
  got=$(offers "$line")
  [[ $got == "$expected" ]] || fail "$name: '$line' offers '$got', not '$expected'"
done

# The options are those the program's help names for a calculator, and --help.
helped=$({ echo --help; "$calc" two-groups --help | grep -o -- '--[a-z][a-z-]*'; } | sort -u | paste -sd' ')
[[ $(offers "quillmark-calc two-groups --") == "$helped" ]] || fail "the options offered are not those of --help: $helped"

# The calculators are the program's, and each offered mode with its offered
# inputs is a command the program takes (a fault of the values, status 1, is
# fine; status 2 is a missing, unknown or unreadable input or mode).
listed=$("$calc" --list | cut -f1 | sort | paste -sd' ')
[[ $(offers "quillmark-calc ") == "$listed" ]] || fail "the calculators offered are not those of --list: $listed"
for calculator in $(offers "quillmark-calc "); do
  [[ $calculator == sheet ]] && continue  # it reads a file, not NAME=VALUE
  modes=$(offers "quillmark-calc $calculator --mode ")
  for mode in ${modes:-""}; do
    args=(${mode:+--mode "$mode"})
    for input in $(offers "quillmark-calc $calculator ${mode:+--mode $mode }"); do args+=("${input}1"); done
    "$calc" "$calculator" "${args[@]}" >/dev/null 2>"$workdir/err"
    (($? != 2)) || fail "$calculator ${args[*]}: $(cat "$workdir/err")"
  done
done

# A real Tab in an interactive bash, which also carries out compopt: the
# calculator is completed with a blank after it, an input with none.
put_on_path "$calc"
PATH=$workdir/bin:$PATH COMPLETION=$completion expect -f - <<'EXPECT' || fail "interactive completion"
set timeout 10
log_user 0
spawn env INPUTRC=/dev/null bash --norc --noprofile -i
send "PS1='> '; source \"\$COMPLETION\"; complete -p quillmark-calc\r"
expect "complete -F _quillmark_calc quillmark-calc" {} timeout { exit 1 }
send "quillmark-calc two-corr\tr1\t"
expect "quillmark-calc two-correlations r1=" {} timeout { exit 1 }
send "0.5 r2=0.3\r"
expect "q\t0.239786520600319" {} timeout { exit 1 }
send "exit\r"
expect eof
EXPECT

finish "completion: all cases passed"
