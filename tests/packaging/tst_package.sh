#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the .deb and the .rpm from a built tree, unpacks the .deb into a temporary root as dpkg
# would install it, and checks what a user's system gets: a valid menu entry that starts the
# installed program with the installed icon, a valid AppStream record, a manual page, the licence,
# and the run-time packages the program needs. Then lintian on the .deb and rpmlint on the .rpm,
# and the .rpm's files, requirements and header.
# Usage: tst_package.sh BUILD-DIR SOURCE-DIR
set -euo pipefail
build=$1 source=$2
id=org.kveldor.KveldorPuzzle
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# Installing writes into its destination only: nothing in the build tree but CMake's own list of
# installed files (CTest's own logs under Testing/ are no part of it; the test runs alone, so no
# other test writes there meanwhile).
touch "$tmp/before-install"
sleep 1
cmake --install "$build" --prefix "$tmp/install" >"$tmp/install.log" 2>&1 ||
  { cat "$tmp/install.log"; fail "cmake --install failed"; }
written=$(find "$build" -path "$build/Testing" -prune -o -newer "$tmp/before-install" ! -type d \
  ! -name install_manifest.txt -print)
[ -z "$written" ] || fail "installing wrote into the build tree: $written"

cpack --config "$build/CPackConfig.cmake" -G "DEB;RPM" -B "$tmp/out" >"$tmp/cpack.log" 2>&1 ||
  { cat "$tmp/cpack.log"; fail "cpack failed"; }
debs=("$tmp"/out/*.deb) rpms=("$tmp"/out/*.rpm)
((${#debs[@]} == 1)) || fail "expected one .deb, got: ${debs[*]}"
((${#rpms[@]} == 1)) || fail "expected one .rpm, got: ${rpms[*]}"
deb=${debs[0]} rpm=${rpms[0]}
dpkg-deb -x "$deb" "$tmp/root"
root=$tmp/root
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml

desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $id.desktop"
# AppStream 1.0 (Debian 13) warns of a record without a homepage (url-homepage-missing), which
# this one has only when the project's address is configured (KVELDOR_HOMEPAGE_URL; it has none
# yet). That warning is let pass when the record has no homepage; any other, or any error, fails.
# (1.0 also tells, as information only, that developer_name is deprecated for <developer>, which
# AppStream 0.16 of Debian 12 does not know.)
if ! appstream_out=$(appstreamcli validate --no-net "$metainfo" 2>&1); then
  others=$(grep -E '^[EW]: ' <<<"$appstream_out" | grep -vE '^W: [^ ]+:~: url-homepage-missing$' || true)
  if [ -n "$others" ] || ! grep -qE '^W: .*url-homepage-missing' <<<"$appstream_out" ||
    grep -q '<url type="homepage">' "$metainfo"; then
    echo "$appstream_out"
    fail "appstreamcli rejects the installed record"
  fi
fi

# The entry starts the packaged program by its path in /usr/games (not on every distribution's
# PATH) and names an icon the package installs at 1x and 2x.
exe=$(sed -n 's/^Exec=//p' "$desktop")
[ "$exe" = /usr/games/kveldor-puzzle ] || fail "Exec=$exe, not /usr/games/kveldor-puzzle"
[ -x "$root$exe" ] || fail "Exec=$exe is not an executable in the package"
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
for control in pointing keyboard touch; do
  grep -q "<control>$control</control>" "$metainfo" || fail "the AppStream record lacks the control $control"
done

# Both packages are for the architecture the packaging tools name for this machine.
[ "$(dpkg-deb -f "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
  fail "the .deb is for $(dpkg-deb -f "$deb" Architecture), not $(dpkg --print-architecture)"

# Every shared library the program loads comes from a package the .deb depends on.
depends=$(dpkg-deb -f "$deb" Depends)
# The stand-in fonts: the package that installed the Liberation 2 fonts fontconfig finds here
# (fonts-liberation2 on Debian 12, fonts-liberation on 13), as the build named it.
source "$source/scripts/fonts.sh"
font=$(font_file "Liberation Sans" Regular) || fail "fontconfig finds no Liberation Sans"
font_package=$(package_of "$font") || fail "no package owns $font"
declare -A wanted=([$font_package]=1)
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
done < <(objdump -p "$root$exe" | awk '$1 == "NEEDED" { print $2 }')
depends_names=$(tr ',' '\n' <<<"$depends" | awk '{ print $1 }')
for package in "${!wanted[@]}"; do
  grep -qxF "$package" <<<"$depends_names" || fail "Depends lacks $package: $depends"
done

# The licence, the same in the AppStream record, the .deb's machine-readable copyright file and
# the .rpm's header; the manual page; the changelog, whose newest entry is this version.
doc=$root/usr/share/doc/kveldor-puzzle
spdx=GPL-3.0-or-later
grep -qx "  <project_license>$spdx</project_license>" "$metainfo" || fail "the record's licence is not $spdx"
head -n1 "$doc/copyright" | grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
  fail "the copyright file is not in the machine-readable format"
awk '/^Files: \*$/ { f = 1; next } f && /^License:/ { print $2; exit }' "$doc/copyright" | grep -qx 'GPL-3+' ||
  fail "the copyright file's licence for all files is not GPL-3+"
[ -f "$root/usr/share/man/man6/kveldor-puzzle.6.gz" ] || fail "no manual page in section 6"
zcat "$root/usr/share/man/man6/kveldor-puzzle.6.gz" | grep -q '^\.TH KVELDOR-PUZZLE 6 ' || fail "the manual page is not a section-6 page"
version=$(dpkg-deb -f "$deb" Version)
zcat "$doc/changelog.gz" | head -n1 | grep -q "^kveldor-puzzle ($version) " ||
  fail "the changelog's newest entry is not $version"

# Debian's checker: no error, and no warning (each one left would need an explanation here).
if ! lintian_out=$(lintian --fail-on error,warning --no-tag-display-limit "$deb" 2>&1); then
  echo "$lintian_out"
  fail "lintian reports errors or warnings on $(basename "$deb")"
fi

# The .rpm: the same files, nothing but its own folder claimed (the distribution's packages own
# /usr/games, /usr/share/icons/... and the rest), and the requirements found from the sonames.
rpm_query() { rpm -qp --nosignature "$@" "$rpm" 2>/dev/null; }
rpm_files=$(rpm_query --qf '[%{FILEMODES:perms} %{FILENAMES}\n]')
for f in "$exe" /usr/share/applications/$id.desktop /usr/share/metainfo/$id.metainfo.xml \
  /usr/share/icons/hicolor/32x32/apps/$id.png /usr/share/icons/hicolor/64x64/apps/$id.png \
  /usr/share/man/man6/kveldor-puzzle.6.gz /usr/share/licenses/kveldor-puzzle/COPYING; do
  grep -q "^-[-rwx]* $f$" <<<"$rpm_files" || fail "the .rpm lacks $f"
done
# The licence as RPM distributions carry it (%license); Debian's formats stay in the .deb.
rpm_query --qf '[%{FILEFLAGS:fflags} %{FILENAMES}\n]' | grep -qx 'l /usr/share/licenses/kveldor-puzzle/COPYING' ||
  fail "the .rpm does not mark its licence with %license"
! grep -qE ' /usr/share/doc/kveldor-puzzle/(copyright|changelog\.gz)$' <<<"$rpm_files" ||
  fail "the .rpm carries Debian's copyright file or changelog"
[ "$(rpm_query --qf '%{ARCH}')" = "$(rpm --eval '%{_arch}')" ] ||
  fail "the .rpm is for $(rpm_query --qf '%{ARCH}'), not $(rpm --eval '%{_arch}')"
claimed=$(awk '$1 ~ /^d/ && $2 !~ /\/kveldor-puzzle$/ { print $2 }' <<<"$rpm_files")
[ -z "$claimed" ] || fail "the .rpm claims folders other packages own: $claimed"
requires=$(rpm_query --requires)
while read -r lib; do
  grep -qxF "$lib()(64bit)" <<<"$requires" || fail "the .rpm does not require $lib"
done < <(objdump -p "$root$exe" | awk '$1 == "NEEDED" { print $2 }')
grep -q '^font(liberationsans)$' <<<"$requires" || fail "the .rpm does not require the stand-in fonts"
read -r rpm_license rpm_packager < <(rpm_query --qf '%{LICENSE} %{PACKAGER}\n')
[ "$rpm_license" = "$spdx" ] || fail "the .rpm's licence is $rpm_license"
[ "$rpm_packager" != "(none)" ] || fail "the .rpm names no packager"

# rpmlint: no error but the signature distributions add when they publish. The warnings left:
#   no-url-tag                 the project has no public address yet (set KVELDOR_HOMEPAGE_URL)
#   no-manual-page-for-binary  rpmlint 2.4 compares the page's section, not its name, with the program
#   manpage-not-compressed     rpmlint's default wants bzip2; Fedora and openSUSE gzip their pages
#   invalid-license            rpmlint's default list of licences is empty; distributions bring theirs
rpmlint_out=$(rpmlint "$rpm" 2>&1) || true
grep -q '^ *1 packages and 0 specfiles checked' <<<"$rpmlint_out" || fail "rpmlint did not run: $rpmlint_out"
unexplained=$(grep -E '^[^ ]+: [EW]: ' <<<"$rpmlint_out" |
  grep -vE ': (E: no-signature|W: (no-url-tag|no-manual-page-for-binary|manpage-not-compressed|invalid-license))( |$)') || true
[ -z "$unexplained" ] || fail "rpmlint: $unexplained"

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
echo "PASS: $(basename "$deb") and $(basename "$rpm") install a valid menu entry, record, icons and manual page; lintian and rpmlint agree; Depends: $depends"
