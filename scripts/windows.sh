#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, cross-compiled on Debian 13 with MinGW-w64:
#   scripts/windows.sh         installs the Debian packages it needs, fetches Debian's qt6-base
#                              and libjpeg-turbo sources at the versions of Debian 13's Qt and
#                              libjpeg packages, builds them static into a cache, cross-builds the
#                              game and writes the .zip and the installer into build-windows/
#   scripts/windows.sh test    runs the .exe under Wine in Xvfb (the window, games by mouse and
#                              by keyboard, the verdicts), the rules', decoder's and layout's
#                              tests under Wine, and installs and removes the installer
# The cache (static Qt and libjpeg-turbo, about 300 MB) is reused while the versions, the flags
# and the patches stay the same: ${KVELDOR_WINDOWS_CACHE}, by default
# ${XDG_CACHE_HOME:-~/.cache}/kveldor-puzzle/windows. The build folder can be moved with
# KVELDOR_WINDOWS_BUILD. Each step says how long it took and how much disk it holds.
# On Debian 13 (and later) all of it runs on the machine itself. On Debian 12, whose Qt 6.4 is no
# longer maintained, it runs in a Debian 13 build root made with debootstrap
# (scripts/debian-root.sh): made once with the packages below and Debian 13's deb-src entries
# and cached, each run in a fresh copy of it, the tree, the cache and the build folder
# bind-mounted in; the machine itself gets debootstrap and nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}

cache=${KVELDOR_WINDOWS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kveldor-puzzle/windows}
build=${KVELDOR_WINDOWS_BUILD:-$root/build-windows}
toolchain=$root/packaging/windows/mingw-w64-x86_64.cmake
triplet=x86_64-w64-mingw32
jobs=${KVELDOR_JOBS:-$(nproc)}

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

say() { echo "windows: $*"; }
die() { echo "windows: $*" >&2; exit 1; }

# Debian 12: the same command in a Debian 13 build root.
source "$root/scripts/debian-root.sh"
if [ "$(host_release)" = 12 ]; then
  root_packages=("${packages[@]}")
  mkdir -p "$cache" "$build"
  cache=$(realpath "$cache") build=$(realpath "$build")
  root_shared=("$root" "$cache" "$build")
  export KVELDOR_WINDOWS_CACHE=$cache KVELDOR_WINDOWS_BUILD=$build
  root_pass_env=(KVELDOR_WINDOWS_CACHE KVELDOR_WINDOWS_BUILD KVELDOR_JOBS)
  reexec_in_build_root scripts/windows.sh "$action"
fi

# ensure_deb_src
source "$root/scripts/debian-sources.sh"

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Times a step and reports the disk its folder holds afterwards (none when the folder is "-").
step() {
  local step_label=$1 step_dir=$2
  shift 2
  local t0=$SECONDS
  "$@"
  if [ "$step_dir" = - ]; then
    say "step '$step_label' took $((SECONDS - t0)) s"
    return
  fi
  local size=-
  [ -e "$step_dir" ] && size=$(du -sh "$step_dir" 2>/dev/null | cut -f1)
  say "step '$step_label' took $((SECONDS - t0)) s; $step_dir holds $size"
}

install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  say "installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

# The version of the source package a binary package was built from, as installed here.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# Downloads a source package (once) and unpacks it, with Debian's patches, into $3.
unpack_source() {
  local name=$1 version=$2 dest=$3
  local downloads=$cache/downloads
  mkdir -p "$downloads"
  local dsc
  dsc=$(ls "$downloads/${name}_${version#*:}.dsc" 2>/dev/null || true)
  if [ -z "$dsc" ]; then
    (cd "$downloads" && apt-get source --download-only -qq "$name=$version")
    dsc=$downloads/${name}_${version#*:}.dsc
  fi
  rm -rf "$dest"
  mkdir -p "$(dirname "$dest")"
  # apt has checked the files against the signed archive index; dpkg-source need not look for
  # the uploader's key.
  dpkg-source --no-check -x "$dsc" "$dest" >/dev/null
}

# A short digest of everything that decides what lands in a cached prefix.
cache_key() {
  {
    printf '%s\n' "$@"
    cat "$toolchain"
    "$triplet-g++-posix" --version | head -n 1
  } | sha256sum | cut -c1-12
}

jpeg_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF -DWITH_SIMD=ON
  -DCMAKE_ASM_NASM_COMPILER=nasm
)

build_jpeg() {
  local work=$cache/work/jpeg-$jpeg_key
  unpack_source libjpeg-turbo "$jpeg_version" "$work/src"
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${jpeg_flags[@]}" >"$work.log"
  nice -n 19 cmake --build "$work/build" -j"$jobs" >>"$work.log"
  cmake --install "$work/build" >>"$work.log"
  rm -rf "$work" "$work.log"
  touch "$jpeg_prefix/.complete"
}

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

qt_host_flags=(
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

build_qt() {
  local work=$cache/work/qt-$qt_key
  # A build folder of the same key is carried on where an earlier run stopped; one of another key
  # (other flags, patches or versions) would never be.
  find "$cache/work" -mindepth 1 -maxdepth 1 -name 'qt-*' ! -name "qt-$qt_key" ! -name "qt-$qt_key.log" \
    -exec rm -rf {} + 2>/dev/null || true
  if [ ! -f "$work/build/build.ninja" ]; then
    unpack_source qt6-base "$qt_version" "$work/src"
    local p
    for p in "$root"/packaging/windows/qt-patches/*.patch; do
      patch -d "$work/src" -p1 --quiet --forward <"$p"
    done
    cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
      -DCMAKE_INSTALL_PREFIX="$qt_prefix" "${qt_host_flags[@]}" "${qt_flags[@]}" >"$work.log" 2>&1 ||
      { tail -n 40 "$work.log"; die "Qt's configuration failed; the log is $work.log"; }
  fi
  say "building static Qt (about an hour on two cores); the log is $work.log"
  nice -n 19 cmake --build "$work/build" -j"$jobs" >>"$work.log" 2>&1 ||
    { tail -n 40 "$work.log"; die "Qt's build failed; the log is $work.log"; }
  cmake --install "$work/build" >>"$work.log"
  rm -rf "$work"
  mv "$work.log" "$qt_prefix/build.log"
  touch "$qt_prefix/.complete"
}

prepare() {
  step packages - install_packages
  # The versions the Linux build uses.
  qt_version=$(source_version qt6-base-dev)
  jpeg_version=$(source_version libjpeg62-turbo-dev)
  step deb-src - ensure_deb_src
  mkdir -p "$cache"
  jpeg_key=$(cache_key "libjpeg-turbo $jpeg_version" "${jpeg_flags[@]}")
  qt_key=$(cache_key "qt6-base $qt_version" "${qt_flags[@]}" "${qt_host_flags[@]}" \
    "$(cat "$root"/packaging/windows/qt-patches/*.patch)")
  jpeg_prefix=$cache/libjpeg-turbo-${jpeg_version#*:}-$jpeg_key
  qt_prefix=$cache/qt-${qt_version#*:}-$qt_key
  if [ ! -f "$jpeg_prefix/.complete" ]; then
    step libjpeg-turbo "$jpeg_prefix" build_jpeg
  else
    say "libjpeg-turbo from the cache: $jpeg_prefix"
  fi
  if [ ! -f "$qt_prefix/.complete" ]; then
    step qt "$qt_prefix" build_qt
  else
    say "Qt from the cache: $qt_prefix"
  fi
}

# The folder of the Liberation faces the program carries, as the fonts' package installs them
# (Debian 12 and 13 put them in different folders).
fonts_dir() {
  local file
  file=$(dpkg -L fonts-liberation | grep -m1 '/LiberationSans-Regular\.ttf$') ||
    die "fonts-liberation has no LiberationSans-Regular.ttf"
  dirname "$file"
}

# The game, cross-built against the cached Qt and libjpeg-turbo; its tests with it. Debian's Qt
# links no plugin by itself (QT_SKIP_AUTO_PLUGIN_INCLUSION is on by default there), and a static
# Windows program without the platform plugin only shows a message box: it is asked for.
build_game() {
  # A build made against another cached Qt keeps that Qt's paths in its CMake cache: begun anew.
  if [ -f "$build/game/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build/game/CMakeCache.txt"; then
    rm -rf "$build/game"
  fi
  cmake -S "$root" -B "$build/game" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    -DQT_CHAINLOAD_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_PREFIX_PATH="$qt_prefix;$jpeg_prefix" "${qt_host_flags[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DCMAKE_CROSSCOMPILING_EMULATOR=wine \
    -DKVELDOR_FONTS_DIR="$(fonts_dir)" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    >"$build/game.log" 2>&1 || { tail -n 40 "$build/game.log"; die "the game's configuration failed"; }
  nice -n 10 cmake --build "$build/game" -j"$jobs" >>"$build/game.log" 2>&1 ||
    { tail -n 40 "$build/game.log"; die "the game's build failed; the log is $build/game.log"; }
}

# Text files for Windows: CRLF line ends.
dos() { sed 's/\r*$/\r/' "$1" >"$2"; }

# The .zip's folder: the stripped program, the readme, the licence, the notices and the
# licence texts of what the program carries.
stage() {
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/game/CMakeCache.txt")
  name=kveldor-puzzle-$version-windows-x86_64
  local dir=$build/stage/$name
  rm -rf "$build/stage"
  mkdir -p "$dir/licences"
  "$triplet-strip" -o "$dir/kveldor-puzzle.exe" "$build/game/kveldor-puzzle.exe"

  local tmp=$build/stage/sources
  mkdir -p "$tmp"
  local dl=$cache/downloads qt=${qt_version#*:} jpeg=${jpeg_version#*:}
  tar -xf "$dl/qt6-base_$qt.debian.tar.xz" -C "$tmp" debian/copyright
  mv "$tmp/debian/copyright" "$tmp/qt6-base-copyright"
  tar -xf "$dl/qt6-base_${qt%-*}.orig.tar.xz" -C "$tmp" --wildcards --strip-components=2 \
    '*/LICENSES/LGPL-3.0-only.txt' '*/LICENSES/GPL-3.0-only.txt' '*/LICENSES/Qt-GPL-exception-1.0.txt'
  tar -xf "$dl/libjpeg-turbo_$jpeg.debian.tar.xz" -C "$tmp" debian/copyright
  mv "$tmp/debian/copyright" "$tmp/libjpeg-turbo-copyright"
  tar -xzf "$dl/libjpeg-turbo_${jpeg%-*}.orig.tar.gz" -C "$tmp" --wildcards --strip-components=1 \
    '*/LICENSE.md' '*/README.ijg'
  dos "$tmp/qt6-base-copyright" "$dir/licences/qt6-base-copyright.txt"
  dos "$tmp/LGPL-3.0-only.txt" "$dir/licences/qt-LGPL-3.0-only.txt"
  dos "$tmp/GPL-3.0-only.txt" "$dir/licences/qt-GPL-3.0-only.txt"
  dos "$tmp/Qt-GPL-exception-1.0.txt" "$dir/licences/qt-GPL-exception-1.0.txt"
  dos "$tmp/libjpeg-turbo-copyright" "$dir/licences/libjpeg-turbo-copyright.txt"
  dos "$tmp/LICENSE.md" "$dir/licences/libjpeg-turbo-LICENSE.md"
  dos "$tmp/README.ijg" "$dir/licences/libjpeg-turbo-README.ijg"
  dos /usr/share/doc/fonts-liberation/copyright "$dir/licences/fonts-liberation-copyright.txt"
  dos /usr/share/doc/gcc-mingw-w64-base/copyright "$dir/licences/gcc-mingw-w64-copyright.txt"
  dos /usr/share/doc/mingw-w64-common/copyright "$dir/licences/mingw-w64-copyright.txt"
  rm -rf "$tmp"

  dos "$root/LICENSES/GPL-3.0-or-later.txt" "$dir/COPYING.txt"
  local patches="" p
  for p in "$root"/packaging/windows/qt-patches/*.patch; do
    patches+="    $(basename "$p"): $(head -n 1 "$p")"$'\n'
  done
  local fonts gcc mingw
  fonts=$(dpkg-query -W -f='${Version}' fonts-liberation)
  gcc=$(dpkg-query -W -f='${Version}' g++-mingw-w64-x86-64-posix)
  mingw=$(dpkg-query -W -f='${Version}' mingw-w64-x86-64-dev)
  local f
  for f in README.txt NOTICES.txt; do
    VERSION=$version QT_VERSION=${qt%%+*} QT_DEBIAN_VERSION=$qt_version \
      QT_DEBIAN_VERSION_URL=${qt_version//:/%3A} JPEG_VERSION=${jpeg%-*} \
      JPEG_DEBIAN_VERSION=$jpeg_version JPEG_DEBIAN_VERSION_URL=${jpeg_version//:/%3A} \
      FONTS_VERSION=$fonts GCC_VERSION=$gcc MINGW_VERSION=$mingw QT_PATCHES=${patches%$'\n'} \
      perl -pe 's/\@([A-Z_]+)\@/exists $ENV{$1} ? $ENV{$1} : $&/ge' \
      "$root/packaging/windows/$f" >"$build/stage/$f"
    dos "$build/stage/$f" "$dir/$f"
    rm "$build/stage/$f"
  done
}

package_zip() {
  zip_file=$build/$name.zip
  rm -f "$zip_file"
  (cd "$build/stage" && zip -q -9 -r -X "$zip_file" "$name")
}

package_installer() {
  installer=$build/kveldor-puzzle-$version-setup.exe
  local dir=$build/stage/$name
  # The uninstaller removes the licence texts by name, as it removes every other file.
  (cd "$dir/licences" && for f in *; do printf 'Delete "$INSTDIR\\licences\\%s"\n' "$f"; done) \
    >"$dir/uninstall-licences.nsh"
  makensis -V2 -DVERSION="$version" -DSTAGE="$dir" -DICON="$root/assets/kveldor.ico" \
    -DOUTFILE="$installer" "$root/packaging/windows/installer.nsi" >"$build/installer.log" ||
    { cat "$build/installer.log"; die "makensis failed"; }
  rm "$dir/uninstall-licences.nsh"
}

build_all() {
  prepare
  mkdir -p "$build"
  step game "$build/game" build_game
  step package "$build/stage" stage
  step zip "$build/stage" package_zip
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
  local i n=
  for i in $(seq 300); do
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

# The rules', the decoder's and the layout's tests, cross-built, run by CTest through Wine.
test_qt_units() {
  QT_QPA_PLATFORM=windows ctest --test-dir "$build/game" --output-on-failure -j1 ||
    die "a test failed under Wine"
}

# The program itself, driven from a Linux build of the Wine test (tests/wine).
test_program() {
  # A build against another release's Qt (Debian 12's, before the build root) or a configuration
  # that failed is begun anew: the installed headers are older than its objects, so nothing
  # would be rebuilt, and CMake keeps what it could not find.
  local linux_qt
  linux_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  if [ ! -f "$build/linux/build.ninja" ] || [ "$(cat "$build/linux/.kveldor-qt" 2>/dev/null)" != "$linux_qt" ]; then
    rm -rf "$build/linux"
    mkdir -p "$build/linux"
    echo "$linux_qt" >"$build/linux/.kveldor-qt"
  fi
  cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVELDOR_WINE_TEST=ON \
    >"$build/linux.log" 2>&1 || { tail -n 40 "$build/linux.log"; die "the Linux test build's configuration failed"; }
  nice -n 10 cmake --build "$build/linux" -j"$jobs" --target tst_wine >>"$build/linux.log" 2>&1 ||
    { tail -n 40 "$build/linux.log"; die "the Linux test build failed"; }
  rm -rf "$build/screenshots"
  KVELDOR_WINE_PROGRAM="$build/stage/$name/kveldor-puzzle.exe" \
    KVELDOR_SCREENSHOTS="$build/screenshots" QT_QPA_PLATFORM=xcb \
    "$build/linux/tests/wine/tst_wine" || die "the program failed its test under Wine"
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
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/game/CMakeCache.txt" 2>/dev/null || true)
  name=kveldor-puzzle-$version-windows-x86_64
  installer=$build/kveldor-puzzle-$version-setup.exe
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
