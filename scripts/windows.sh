#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows build, cross-compiled on Debian 12 with MinGW-w64:
#   scripts/windows.sh         installs the Debian packages it needs, fetches Debian's qt6-base
#                              and libjpeg-turbo sources at the versions the Linux build uses,
#                              builds them static into a cache, cross-builds the game and writes
#                              the .zip and the installer into build-windows/
#   scripts/windows.sh test    runs the .exe under Wine in Xvfb (the window, games by mouse and
#                              by keyboard, the verdicts), the rules', decoder's and layout's
#                              tests under Wine, and installs and removes the installer
# The cache (static Qt and libjpeg-turbo, about 300 MB) is reused while the versions, the flags
# and the patches stay the same: ${KVELDOR_WINDOWS_CACHE}, by default
# ${XDG_CACHE_HOME:-~/.cache}/kveldor-puzzle/windows. The build folder can be moved with
# KVELDOR_WINDOWS_BUILD. Each step says how long it took and how much disk it holds.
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
  fonts-liberation2       # the stand-in fonts the program carries
  wine wine64             # the tests: the program under Wine
  xvfb xauth xdotool x11-utils imagemagick  # an X server, input, window queries, screenshots
)

say() { echo "windows: $*"; }
die() { echo "windows: $*" >&2; exit 1; }

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Times a step and reports the disk its folder holds afterwards.
step() {
  local name=$1 dir=$2
  shift 2
  local t0=$SECONDS
  "$@"
  local size=-
  [ -e "$dir" ] && size=$(du -sh "$dir" 2>/dev/null | cut -f1)
  say "step '$name' took $((SECONDS - t0)) s; $dir holds $size"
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

qt_version=$(source_version qt6-base-dev 2>/dev/null || true)
jpeg_version=$(source_version libjpeg62-turbo-dev 2>/dev/null || true)

# apt-get source needs deb-src entries: made from the system's own list, the same mirrors and
# suites, when the source packages are not known yet.
ensure_deb_src() {
  if apt-cache showsrc qt6-base 2>/dev/null | grep -qx "Version: $qt_version" &&
    apt-cache showsrc libjpeg-turbo 2>/dev/null | grep -qx "Version: $jpeg_version"; then
    return 0
  fi
  local list=/etc/apt/sources.list.d/debian.sources
  [ -f "$list" ] || die "no $list to derive a deb-src entry from"
  say "adding deb-src entries derived from $list"
  sed -e 's/^Types: deb$/Types: deb-src/' "$list" |
    "${sudo[@]}" tee /etc/apt/sources.list.d/kveldor-deb-src.sources >/dev/null
  "${sudo[@]}" apt-get update -qq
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
  # A build folder of the same key is carried on where an earlier run stopped.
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
  install_packages
  [ -n "$qt_version" ] && [ -n "$jpeg_version" ] || die "qt6-base-dev and libjpeg62-turbo-dev must be installed"
  ensure_deb_src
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

case $action in
  deps) prepare ;;
  *) echo "usage: scripts/windows.sh [build|test]" >&2; exit 2 ;;
esac
