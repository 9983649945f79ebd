#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as the README builds it: lintian reports nothing, not
# even an informational tag; the AppStream metadata and the desktop entry
# validate without an error or warning; everything lies under /usr whatever
# prefix the build has; and the package holds the programs, their manual
# pages, completion, licence, changelog, manual, desktop entry and metadata,
# under one id and one version.
#   package_test.sh CPACK BUILD_FOLDER
cpack=$1 build=$(realpath "$2")
# shellcheck source=tests/packaging/check_support.sh
source "$(dirname "$0")/check_support.sh"
require_tools dpkg-shlibdeps=dpkg-dev file=file lintian=lintian appstreamcli=appstream \
  desktop-file-validate=desktop-file-utils

if ! "$cpack" --config "$build/CPackConfig.cmake" -B "$workdir" >"$workdir/cpack.log" 2>&1; then
  cat "$workdir/cpack.log"
  exit 1
fi
deb=$(echo "$workdir"/*.deb)

tags=$(lintian -I "$deb" 2>&1 | grep -v "running with root privileges is not recommended")
[[ -z $tags ]] || fail "lintian reports:"$'\n'"$tags"

root=$workdir/root
dpkg-deb -x "$deb" "$root"
id=org.quillmark.Quillmark
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
report=$(appstreamcli validate --no-net "$metainfo" 2>&1) || fail "appstreamcli validate: $report"
grep -q "^[EWI]:" <<<"$report" && fail "appstreamcli validate: $report"

# The entry sits in two main categories, Education and Science, on purpose:
# desktop-file-validate's hint about that is the one thing it may say.
report=$(desktop-file-validate "$root/usr/share/applications/$id.desktop" 2>&1) || fail "desktop-file-validate: $report"
grep -v "contains more than one main category" <<<"$report" | grep -q . && fail "desktop-file-validate: $report"

outside=$(cd "$root" && find . -mindepth 1 -not -path ./usr -not -path "./usr/*")
[[ -z $outside ]] || fail "installed outside /usr: $outside"
[[ ! -e $root/usr/local ]] || fail "installed under /usr/local"
for file in usr/bin/quillmark usr/bin/quillmark-calc \
  usr/share/man/man1/quillmark.1.gz usr/share/man/man1/quillmark-calc.1.gz \
  usr/share/bash-completion/completions/quillmark-calc \
  usr/share/doc/quillmark/copyright usr/share/doc/quillmark/changelog.gz usr/share/quillmark/manual.md \
  "usr/share/applications/$id.desktop" "usr/share/metainfo/$id.metainfo.xml"; do
  [[ -f $root/$file ]] || fail "no $file"
done

# The id names the desktop entry, the metadata and the program's own link
# to its entry.
grep -q "<id>$id</id>" "$metainfo" || fail "the metadata's id is not $id"
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "the metadata launches no $id.desktop"
grep -aq "$id" "$root/usr/bin/quillmark" || fail "quillmark does not name its desktop entry $id"

# One version everywhere a user reads it.
version=$(dpkg-deb -f "$deb" Version)
zcat "$root/usr/share/doc/quillmark/changelog.gz" | head -1 | grep -q "^quillmark ($version)" ||
  fail "the changelog's latest entry is not version $version"
grep -q "<release version=\"$version\"" "$metainfo" || fail "the metadata's latest release is not $version"
for page in "$root"/usr/share/man/man1/*.gz; do
  zcat "$page" | grep -q "^\.TH .* \"Quillmark $version\"" || fail "$(basename "$page") is not of Quillmark $version"
done
[[ $("$root/usr/bin/quillmark-calc" --version) == "quillmark-calc $version" ]] ||
  fail "quillmark-calc --version is not $version"

finish "package: lintian and appstreamcli clean, $(dpkg-deb -c "$deb" | grep -vc '/$') files under /usr"
