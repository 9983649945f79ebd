#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The core's libraries link one way (cmake/core-libraries.cmake); a header of a
# higher library included from a lower one would build today and tie the two
# together tomorrow. Also: no Qt anywhere in the core, and Boost only in
# standard/, which wraps the distributions for everyone above it.
#   include_direction_test.sh SOURCE_DIR
set -euo pipefail
cd "$1"

# Each folder with the folders it may include from (itself included).
declare -A allowed=(
  [numtext]="numtext"
  [calculators]="numtext calculators"
  [catalogue]="numtext calculators catalogue"
  [standard]="numtext calculators catalogue standard"
  [picture]="numtext calculators catalogue standard picture"
  [forms]="numtext calculators catalogue forms"
  [sheet]="numtext calculators catalogue standard picture sheet"
)
core_folders="numtext calculators catalogue standard picture forms sheet"

failures=0
for folder in "${!allowed[@]}"; do
  [ -d "$folder" ] || continue
  while IFS= read -r line; do
    file=${line%%:*}
    included=$(sed -E 's/.*#include "([^"]+)".*/\1/' <<<"$line")
    target=${included%%/*}
    [ "$target" = "$included" ] && continue  # a file beside it
    case " $core_folders " in *" $target "*) ;; *) continue ;; esac
    case " ${allowed[$folder]} " in
      *" $target "*) ;;
      *) echo "$file includes $included: $folder/ may include only ${allowed[$folder]}"; failures=$((failures + 1)) ;;
    esac
  done < <(grep -HE '^#include "' "$folder"/*.h "$folder"/*.cpp 2>/dev/null || true)
  if grep -lE '^#include <Q' "$folder"/*.h "$folder"/*.cpp 2>/dev/null; then
    echo "^ $folder/ includes Qt; the core has none"; failures=$((failures + 1))
  fi
  if [ "$folder" != standard ] && grep -lE '^#include <boost/' "$folder"/*.h "$folder"/*.cpp 2>/dev/null; then
    echo "^ $folder/ includes Boost; only standard/ does"; failures=$((failures + 1))
  fi
done
if ((failures)); then
  echo "$failures include(s) against the libraries' direction"
  exit 1
fi
echo "The core's includes follow numtext <- calculators <- catalogue <- standard <- picture <- sheet, forms on catalogue"
