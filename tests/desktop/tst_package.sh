#!/usr/bin/env bash
# Builds the .deb from a built tree, unpacks it into a temporary root as dpkg would install it,
# and checks what a user's system gets: a valid menu entry that starts the installed program with
# the installed icon, a valid AppStream record, and the run-time packages the program needs.
# Usage: tst_package.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1 source=$2
id=org.kveldor.KveldorPuzzle
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -G DEB -B "$tmp/out" >/dev/null
debs=("$tmp"/out/*.deb)
((${#debs[@]} == 1)) || fail "expected one .deb, got: ${debs[*]}"
deb=${debs[0]}
dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
appstreamcli validate --no-net "$metainfo" || fail "appstreamcli rejects the installed record"

# The entry starts the packaged program and names an icon the package installs at 1x and 2x.
exe=$(sed -n 's/^Exec=//p' "$desktop")
[ -x "$root/usr/bin/$exe" ] || fail "Exec=$exe is not an executable in /usr/bin"
icon=$(sed -n 's/^Icon=//p' "$desktop")
for side in 32 64; do
  png=$root/usr/share/icons/hicolor/${side}x${side}/apps/$icon.png
  [ -f "$png" ] || fail "no ${side}x${side} icon named $icon"
  # A PNG's width and height are the big-endian words at bytes 16 and 20.
  read -r w h < <(od -An -tu1 -j16 -N8 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w $h" = "$side $side" ] || fail "the ${side}x${side} icon is ${w}x${h}"
done
grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" ||
  fail "the AppStream record does not launch $id.desktop"

# Every shared library the program loads comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
declare -A wanted=([fonts-liberation2]=1)
cache=$(ldconfig -p)
while read -r lib; do
  path=$(awk -v lib="$lib" '$1 == lib && /x86-64/ { print $NF }' <<<"$cache" | head -n1)
  [ -n "$path" ] || fail "cannot find $lib on this system"
  # dpkg knows a library by the path its package installed it at: /lib or /usr/lib.
  real=$(readlink -f "$path")
  owner=$(dpkg -S "$path" "$real" "${real#/usr}" 2>/dev/null | head -n1) ||
    true
  [ -n "$owner" ] || fail "no package owns $path"
  wanted[${owner%%:*}]=1
done < <(objdump -p "$root/usr/bin/$exe" | awk '$1 == "NEEDED" { print $2 }')
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for package in "${!wanted[@]}"; do
  grep -qxF "$package" <<<"$depends_names" || fail "Depends lacks $package: $depends"
done

# With the project's web address configured, the record lists the two screenshots; example.org
# is the address reserved for examples and tests.
cmake -DTEMPLATE="$source/packaging/$id.metainfo.xml.in" -DOUTPUT="$tmp/with-web.xml" \
  -DPROJECT_VERSION=1.0.0 -DKVELDOR_HOMEPAGE_URL=https://example.org/kveldor-puzzle/ \
  -P "$source/packaging/metainfo.cmake"
appstreamcli validate --no-net "$tmp/with-web.xml" || fail "appstreamcli rejects the record with screenshots"
for page in conditions-page solution-page; do
  grep -q "<image>https://example.org/kveldor-puzzle/docs/$page.png</image>" "$tmp/with-web.xml" ||
    fail "no screenshot $page"
  [ -f "$source/docs/$page.png" ] || fail "docs/$page.png, named in the record, is missing"
done
echo "PASS: $(basename "$deb") installs a valid menu entry, record and icons; Depends: $depends"
