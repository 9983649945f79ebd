#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The figure quillmark-calc --plot writes opens in Chromium as an SVG document:
# Chromium's XML parser reports a fault as a <parsererror> element in the
# page, so the dumped DOM must hold the <svg> root and no such element.
#   plot_in_chromium.sh QUILLMARK_CALC
set -euo pipefail
calc=$1
command -v chromium >/dev/null || { echo "chromium is not installed"; exit 77; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$calc" risk-ratios --standard --plot "$work/figure.svg" a=0 b=10 c=5 d=5 >/dev/null
HOME="$work" chromium --headless --no-sandbox --disable-gpu --user-data-dir="$work/profile" \
  --dump-dom "file://$work/figure.svg" >"$work/dom.txt" 2>/dev/null
grep -q '<svg xmlns="http://www.w3.org/2000/svg"' "$work/dom.txt" || { echo "no SVG root in Chromium's DOM"; exit 1; }
if grep -q parsererror "$work/dom.txt"; then
  grep -o 'error on line[^<]*' "$work/dom.txt"
  exit 1
fi
grep -q 'NNT from d (Kraemer &amp; Kupfer, 2006)' "$work/dom.txt" || { echo "the numbers are missing"; exit 1; }
echo "Chromium reads the figure"
