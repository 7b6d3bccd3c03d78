#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, cross-compiled on Debian 13 with MinGW-w64:
#   scripts/windows.sh         installs the Debian packages it needs, fetches Debian's qt6-base
#                              and libjpeg-turbo sources at the versions of Debian 13's Qt and
#                              libjpeg packages, builds them static into a cache, cross-builds the
#                              game (warnings are errors) and writes the .zip and the installer
#                              into build-windows/
#   scripts/windows.sh test    runs the .exe under Wine in Xvfb (the window, games by mouse and
#                              by keyboard, the verdicts), the rules', hand's, decoder's and
#                              layout's tests under Wine, and installs and removes the installer
# The cache (static Qt and libjpeg-turbo, about 300 MB) is reused while the versions, the flags
# and the patches stay the same: ${KVELDOR_WINDOWS_CACHE}, by default
# ${XDG_CACHE_HOME:-~/.cache}/kveldor-puzzle/windows. The build folder can be moved with
# KVELDOR_WINDOWS_BUILD. Each step says how long it took and how much disk it holds.
# On Debian 13 (and later) all of it runs on the machine itself. On Debian 12, whose Qt 6.4 is no
# longer maintained, it runs in a Debian 13 build root made with debootstrap
# (scripts/debian-root.sh): made once with the packages below and Debian 13's deb-src entries
# and cached, each run in a fresh copy of it, the tree, the cache and the build folder
# bind-mounted in; the machine itself gets debootstrap and nothing else.
# What it does as the web build does is in scripts/cross-build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cross_target=windows
action=${1:-build}

packages=(
  cmake ninja-build dpkg-dev
  g++-mingw-w64-x86-64-posix mingw-w64-tools  # the cross compilers and windres
  nasm                    # libjpeg-turbo's SIMD code
  qt6-base-dev qt6-base-dev-tools  # Qt's build tools (moc, rcc, uic) run on this machine
  nsis                    # the installer
  zip unzip
  fonts-liberation        # the stand-in fonts the program carries (Liberation 2 from Debian 13 on)
  wine wine64             # the tests: the program under Wine
  xvfb xdotool x11-utils  # an X server, input, window queries
  g++ libjpeg62-turbo-dev # the Linux build of the test that drives the program
  python3                 # reads the Start-menu shortcut and Wine's registry
  icoutils                # reads the icons the program and the installer carry
)

# root, cache, build, jobs, say, die, step, prepare, build_game and the rest.
source scripts/cross-build.sh
cross_build_root "$@"

toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32
qt_patches_dir=$root/packaging/windows/qt-patches

toolchain_identity() {
  cat "$toolchain"
  "$triplet-g++-posix" --version | head -n 1
}

jpeg_flags+=(-DWITH_SIMD=ON -DCMAKE_ASM_NASM_COMPILER=nasm)

# Static Qt with what the game and its tests use: Core, Gui, Widgets, Test, the Windows platform
# plugin (and the offscreen one the tests may use). Qt's third-party libraries are its own
# bundled copies, so nothing else from outside Debian's source package goes in.
qt_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DBUILD_SHARED_LIBS=OFF
  -DFEATURE_static_runtime=ON
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF -DQT_BUILD_TOOLS_WHEN_CROSSCOMPILING=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF -DINPUT_opengl=no -DFEATURE_vulkan=OFF
  -DFEATURE_testlib=ON
  # The Direct2D platform plugin would rebuild the whole Windows plugin a second time.
  -DFEATURE_direct2d1_1=OFF
  # The game decodes its JPEG pictures itself, with libjpeg-turbo; it reads no GIF.
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  -DFEATURE_system_zlib=OFF -DFEATURE_system_png=OFF -DFEATURE_system_freetype=OFF
  -DFEATURE_system_harfbuzz=OFF -DFEATURE_system_pcre2=OFF -DFEATURE_system_doubleconversion=OFF
)

configure_qt() {
  niced cmake -S "$1" -B "$2" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_host_flags[@]}" "${qt_flags[@]}"
}

# Text files for Windows: CRLF line ends.
dos() { sed 's/\r*$/\r/' "$1" >"$2"; }

# The program and its files' names, once the game is built.
names() {
  game_version
  name=kveldor-puzzle-$version-windows-x86_64
  installer=$build/kveldor-puzzle-$version-setup.exe
}

# The .zip's folder: the stripped program, the readme, the licence, the notices and the
# licence texts of what the program carries.
stage() {
  names
  local dir=$build/stage/$name
  rm -rf "$build/stage"
  mkdir -p "$dir"
  "$triplet-strip" -o "$dir/kveldor-puzzle.exe" "$build/game/kveldor-puzzle.exe"
  stage_licences "$dir" dos
  dos /usr/share/doc/gcc-mingw-w64-base/copyright "$dir/licences/gcc-mingw-w64-copyright.txt"
  dos /usr/share/doc/mingw-w64-common/copyright "$dir/licences/mingw-w64-copyright.txt"
  local patches="" p
  for p in "$qt_patches_dir"/*.patch; do
    patches+="    $(basename "$p"): $(head -n 1 "$p")"$'\n'
  done
  notice_fields
  local f
  for f in README.txt NOTICES.txt; do
    fill "$root/packaging/windows/$f" "$build/stage/$f" "${notice_fields[@]}" \
      GCC_VERSION="$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)" \
      MINGW_VERSION="$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)" \
      QT_PATCHES="${patches%$'\n'}"
    dos "$build/stage/$f" "$dir/$f"
    rm "$build/stage/$f"
  done
}

package_installer() {
  local dir=$build/stage/$name
  # The uninstaller removes the licence texts by name, as it removes every other file.
  (cd "$dir/licences" && for f in *; do printf 'Delete "$INSTDIR\\licences\\%s"\n' "$f"; done) \
    >"$dir/uninstall-licences.nsh"
  makensis -V2 -DVERSION="$version" -DSTAGE="$dir" -DICON="$root/assets/kveldor.ico" \
    -DOUTFILE="$installer" "$root/packaging/windows/installer.nsi" >"$build/installer.log" ||
    { cat "$build/installer.log"; die "makensis failed"; }
  rm "$dir/uninstall-licences.nsh"
}

# The game with its tests, which CTest runs through Wine. A static Windows program without the
# platform plugin only shows a message box.
build_all() {
  prepare
  step game "$build/game" build_game -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$qt_prefix" -DCMAKE_CROSSCOMPILING_EMULATOR=wine
  step package "$build/stage" stage
  step zip "$build/stage" package_zip "$build/stage" "$name"
  step installer "$build/stage" package_installer
  say "wrote $zip_file ($(du -h "$zip_file" | cut -f1)) and $installer ($(du -h "$installer" | cut -f1))"
  say "the program imports: $("$triplet-objdump" -p "$build/stage/$name/kveldor-puzzle.exe" |
    sed -n 's/^\tDLL Name: //p' | sort -f | tr '\n' ' ')"
  say "the cache holds $(du -sh "$cache" | cut -f1)"
}

# --- Tests: everything under Wine in an X server of its own ---

start_x_server() {
  # Xvfb takes the first display free on this machine and says which (-displayfd): X servers in
  # other roots share the network's abstract sockets but not this root's /tmp, so a display
  # free by the files here may be another root's.
  local display_file=$build/xvfb.display
  rm -f "$display_file"
  # No key repeat (-r): a key the keyboard game holds past the delay on a busy machine stays one.
  Xvfb -displayfd 3 -screen 0 2048x1536x24 -nolisten tcp -r 3>"$display_file" >/dev/null 2>&1 &
  xvfb_pid=$!
  trap 'kill "$xvfb_pid" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
  local n=
  for _ in $(seq 300); do
    n=$(head -n 1 "$display_file" 2>/dev/null || true)
    [ -z "$n" ] || break
    kill -0 "$xvfb_pid" 2>/dev/null || die "Xvfb ended before it took a display"
    sleep 0.1
  done
  [ -n "$n" ] || die "Xvfb took no display"
  export DISPLAY=:$n
  xdpyinfo >/dev/null 2>&1 || die "Xvfb does not answer on $DISPLAY"
}

# A Wine prefix of the build's own, made once (about 40 s); Debian 12 runs 64-bit programs with
# `wine`. No Mono or Gecko: the program needs neither.
wine_prefix() {
  export WINEPREFIX=$build/wine WINEARCH=win64 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1
    wineserver -w
  fi
  # A run stopped during the program's 200 % case leaves that scale set: every test expects 100 %,
  # and Wine reads the scale when a session starts, so this one is let end.
  wine reg delete 'HKCU\Control Panel\Desktop' /v LogPixels /f >/dev/null 2>&1 || true
  wineserver -w
}

# The rules', the hand's, the decoder's and the layout's tests, cross-built, run by CTest through
# Wine.
test_qt_units() {
  QT_QPA_PLATFORM=windows ctest --test-dir "$build/game" --output-on-failure -j1 ||
    die "a test failed under Wine"
}

# The program itself, driven from a Linux build of the Wine test (tests/packaging/windows).
test_program() {
  build_linux_helper tst_wine KVELDOR_WINE_TEST
  rm -rf "$build/screenshots"
  KVELDOR_WINE_PROGRAM="$build/stage/$name/kveldor-puzzle.exe" \
    KVELDOR_SCREENSHOTS="$build/screenshots" QT_QPA_PLATFORM=xcb \
    "$build/linux/tests/packaging/windows/tst_wine" || die "the program failed its test under Wine"
}

# The path a Windows shortcut (.lnk) points at: its link information's local base path.
shortcut_target() {
  python3 - "$1" <<'PYTHON'
import struct, sys
data = open(sys.argv[1], 'rb').read()
flags = struct.unpack_from('<I', data, 0x14)[0]
pos = 0x4C
if flags & 0x1:  # a target ID list comes first
    pos += 2 + struct.unpack_from('<H', data, pos)[0]
if not flags & 0x2:
    sys.exit('no link information')
header = struct.unpack_from('<I', data, pos + 4)[0]
if header >= 0x24:  # the Unicode path
    offset = struct.unpack_from('<I', data, pos + 0x1C)[0]
    end = pos + offset
    while data[end:end + 2] != b'\0\0':
        end += 2
    print(data[pos + offset:end].decode('utf-16-le'))
else:
    offset = struct.unpack_from('<I', data, pos + 0x10)[0]
    print(data[pos + offset:data.index(b'\0', pos + offset)].decode('latin-1'))
PYTHON
}

# The installer, silently, for all users (Wine's user is an administrator) or, with /CurrentUser,
# for the current user alone: the files it puts down and where, its Start-menu entry, its record
# among the installed programs; then its uninstaller, which must leave none of them behind.
test_installer() {
  local who=$1 options=(/S) folder='./Program Files/Kveldor Puzzle' hive=HKLM
  if [ "$who" = current ]; then
    options+=(/CurrentUser)
    folder="./users/$(id -un)/AppData/Local/Programs/Kveldor Puzzle"
    hive=HKCU
  fi
  local before after
  before=$(cd "$WINEPREFIX/drive_c" && find . | sort)
  wine "$installer" "${options[@]}"
  wineserver -w
  after=$(cd "$WINEPREFIX/drive_c" && find . | sort)
  local added
  added=$(comm -13 <(echo "$before") <(echo "$after"))
  echo "$added" | sed 's/^/  installed: /'
  local exe
  exe=$(echo "$added" | grep -i '/kveldor-puzzle\.exe$') || die "the installer put down no program"
  [ "$exe" = "$folder/kveldor-puzzle.exe" ] || die "installed as $exe, not in $folder"
  exe=$WINEPREFIX/drive_c/${exe#./}
  cmp "$exe" "$build/stage/$name/kveldor-puzzle.exe" || die "the installed program is not the built one"
  local lnk
  lnk=$(echo "$added" | grep '/Задача Квелдора\.lnk$') || die "no Start-menu entry «Задача Квелдора»"
  lnk=$WINEPREFIX/drive_c/${lnk#./}
  local target
  target=$(shortcut_target "$lnk")
  say "the Start-menu entry ${lnk#"$WINEPREFIX/"} points at $target"
  [ "$(winepath -u "$target" 2>/dev/null)" -ef "$exe" ] || die "the Start-menu entry does not point at the program"
  local key="$hive"'\Software\Microsoft\Windows\CurrentVersion\Uninstall\KveldorPuzzle'
  local uninstall
  uninstall=$(wine reg query "$key" /v QuietUninstallString 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p') || true
  [ -n "$uninstall" ] || die "the installer left no uninstaller among the installed programs"
  # (reg.exe prints Cyrillic as question marks: the name is read from Wine's registry file.)
  local listed
  listed=$(python3 - "$WINEPREFIX/$([ "$hive" = HKLM ] && echo system || echo user).reg" <<'PYTHON'
import re, sys
text = open(sys.argv[1], encoding='utf-8', errors='replace').read()
m = re.search(r'Uninstall\\+KveldorPuzzle\][^[]*?"DisplayName"="([^"]*)"', text)
if m:
    print(re.sub(r'\\x([0-9a-f]{1,4})', lambda x: chr(int(x.group(1), 16)), m.group(1)))
PYTHON
)
  [ "$listed" = "Задача Квелдора (Kveldor Puzzle)" ] || die "listed among installed programs as «$listed»"
  say "listed among the installed programs as «$listed» ($key); uninstaller: $uninstall"
  # The uninstaller copies itself away and runs from there: wait for every Wine program to end.
  local program=${uninstall#\"}
  program=${program%%\"*}
  wine "$program" ${uninstall#\"$program\"}
  wineserver -w
  # Folders above the program's own that the installer had to make (%LOCALAPPDATA%\Programs,
  # say) are Windows' own places for programs, shared with others: they stay.
  local ancestors=() dir=$folder
  while dir=${dir%/*} && [ "$dir" != . ]; do ancestors+=("$dir"); done
  local own left
  own=$(echo "$added" | grep -vxF -f <(printf '%s\n' "${ancestors[@]}")) || true
  left=$(cd "$WINEPREFIX/drive_c" && find . | sort | comm -12 - <(echo "$own")) || true
  [ -z "$left" ] || { echo "$left" | sed 's/^/  left behind: /'; die "the uninstaller left files behind"; }
  if wine reg query "$key" >/dev/null 2>&1; then die "the uninstaller left its record in $key"; fi
  say "the uninstaller removed all $(echo "$own" | wc -l) files and folders it installed, and its record"
}

# The icon Explorer shows for the program and for its installer is the game's own .ico, byte for
# byte. (wrestool rebuilds an .ico from the group's resources and pads it after the last image,
# whose length the directory gives: the .ico's own bytes must begin it.)
test_icons() {
  local ico=$root/assets/kveldor.ico file out
  for file in "$build/stage/$name/kveldor-puzzle.exe" "$installer"; do
    out=$(mktemp -d)
    wrestool -x --type=group_icon -o "$out" "$file"
    [ "$(find "$out" -name '*.ico' | wc -l)" -eq 1 ] || die "${file##*/} carries other than one icon"
    cmp -n "$(stat -c %s "$ico")" "$out"/*.ico "$ico" || die "${file##*/} does not carry assets/kveldor.ico"
    rm -rf "$out"
    say "${file##*/} carries assets/kveldor.ico"
  done
}

test_all() {
  # The test finds the window by its Cyrillic title, which xdotool reads in the locale's
  # characters: a machine or build root without a locale (C, ASCII) gets C.UTF-8, which glibc has.
  [ "$(locale charmap 2>/dev/null)" = UTF-8 ] || export LC_ALL=C.UTF-8
  prepare
  names
  [ -n "$version" ] && [ -f "$installer" ] && [ -f "$build/stage/$name/kveldor-puzzle.exe" ] ||
    die "nothing built yet: run scripts/windows.sh first"
  start_x_server
  step wine-prefix "$build/wine" wine_prefix
  step unit-tests "$build/game" test_qt_units
  step program "$build/linux" test_program
  step icons "$build" test_icons
  step installer-all-users "$build/wine" test_installer all
  step installer-current-user "$build/wine" test_installer current
  say "all Windows tests passed"
}

case $action in
  build) build_all ;;
  deps) prepare ;;
  test) test_all ;;
  *) echo "usage: scripts/windows.sh [build|test]" >&2; exit 2 ;;
esac
