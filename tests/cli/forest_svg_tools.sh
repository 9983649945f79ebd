#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Forest plots of a few sheets (two rows; 250 rows in subgroups with long
# names; odds ratios on a log axis) checked by xmllint and drawn by
# rsvg-convert, neither of which may say anything.
#   forest_svg_tools.sh QUILLMARK_CALC
set -euo pipefail
calc=$1
command -v xmllint >/dev/null && command -v rsvg-convert >/dev/null || { echo "xmllint or rsvg-convert missing"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

printf 'study,calculator,es,se,scale\nA,estimate,0.5,0.2,smd\nB,estimate,0.1,0.22,smd\n' >"$work/two.csv"
{
  echo 'study,outcome,calculator,es,se,scale,group'
  for i in $(seq 1 250); do
    echo "Längsschnittstudie <$i> & \"Welle\" $i of a very long programme,outcome $i,estimate,0.$((i % 9)),0.$((i % 5 + 1)),smd,group $((i % 4))"
  done
} >"$work/many.csv"
{
  echo 'study,calculator,a,b,c,d'
  for i in $(seq 1 12); do echo "Trial $i,risk-ratios,$((i + 2)),$((40 - i)),$((i % 5 + 1)),$((30 + i))"; done
} >"$work/ratios.csv"

run() {
  local name=$1; shift
  "$calc" sheet "$@" --pool --forest "$work/$name.svg" >/dev/null 2>"$work/$name.err" || { cat "$work/$name.err"; exit 1; }
  local messages
  messages=$(xmllint --noout "$work/$name.svg" 2>&1; rsvg-convert "$work/$name.svg" -o "$work/$name.png" 2>&1)
  if [ -n "$messages" ]; then echo "$name: $messages"; exit 1; fi
  [ -s "$work/$name.png" ] || { echo "$name: nothing drawn"; exit 1; }
}
run two --csv "$work/two.csv"
run many --by group --csv "$work/many.csv"
run ratios --metric log-or --method pm --test knha --csv "$work/ratios.csv"
echo "xmllint and rsvg-convert take every forest plot"
