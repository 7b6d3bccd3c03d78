# shellcheck shell=bash
# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by the cross builds, scripts/windows.sh and scripts/web.sh, from the top of the tree,
# after they set `cross_target` (windows or web: the messages' prefix, the cache and build
# folders and their variables) and the array `packages`. What the two do alike is here: the
# steps' timing, the reporting of failures, Debian 13's qt6-base and libjpeg-turbo sources, both
# built static into the cache, the game's configuration and build, the licence texts and the
# templates.
#
# The sourcing script gives what differs, after sourcing this:
#   jpeg_flags+=(…), qt_flags=(…)  libjpeg-turbo's and Qt's flags for the target
#   qt_patches_dir                 the project's patches to qt6-base for the target
#   toolchain                      the CMake toolchain file of the target
#   toolchain_identity             a function printing what names the compilers (for the keys)
#   configure_qt SRC BUILD         a function configuring Qt's source SRC in BUILD
#   target_environment             a function run before the keys are made (optional)

: "${cross_target:?the sourcing script names its target}"
root=$PWD
cache_variable=KVELDOR_${cross_target^^}_CACHE
build_variable=KVELDOR_${cross_target^^}_BUILD
cache=${!cache_variable:-${XDG_CACHE_HOME:-$HOME/.cache}/kveldor-puzzle/$cross_target}
build=${!build_variable:-$root/build-$cross_target}
jobs=${KVELDOR_JOBS:-$(nproc)}

say() { echo "$cross_target: $*"; }
die() {
  echo "$cross_target: $*" >&2
  exit 1
}

# A failing command that no `|| die` speaks for is named, with its step, rather than ending the
# script in silence (set -e). In a subshell it only ends that: the command around it is named.
step_now=
set -E
on_error() {
  local status=$1 command=$2 where=$3
  [ "$BASHPID" = "$$" ] || exit "$status"
  echo "$cross_target: $command failed with status $status${step_now:+ in step $step_now} ($where)" >&2
  exit "$status"
}
trap 'on_error $? "$BASH_COMMAND" "${BASH_SOURCE[0]##*/}:$LINENO"' ERR

source "$root/scripts/debian-root.sh"

# On a Debian 12 host, whose Qt 6.4 and Emscripten are too old: runs the sourcing script again
# with the words it was called with in a Debian 13 build root (scripts/debian-root.sh) that has
# the packages, with the tree, the cache, the build folder and the folders of the array
# root_shared bind-mounted in, and exits with its status. On Debian 13 and later it returns.
cross_build_root() {
  [ "$(host_release)" = 12 ] || return 0
  root_packages=("${packages[@]}")
  mkdir -p "$cache" "$build"
  cache=$(realpath "$cache") build=$(realpath "$build")
  root_shared=("$root" "$cache" "$build" "${root_shared[@]}")
  export "$cache_variable=$cache" "$build_variable=$build"
  root_pass_env=("$cache_variable" "$build_variable" KVELDOR_JOBS "${root_pass_env[@]}")
  reexec_in_build_root "scripts/$cross_target.sh" "$@"
}

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

# Every compiler run, of Qt's and of the game's, yields to the machine's other work by one step.
niced() { nice -n 10 "$@"; }

# Runs "$@" with its output added to the log $1; where it fails, shows the log's end and stops,
# saying what failed ($2).
logged() {
  local log=$1 what=$2
  shift 2
  "$@" >>"$log" 2>&1 || {
    tail -n 40 "$log" >&2
    die "$what failed; the log is $log"
  }
}

# Times a step and reports the disk its folder holds afterwards (none when the folder is "-").
step() {
  local step_label=$1 step_dir=$2
  shift 2
  local t0=$SECONDS
  step_now=$step_label
  "$@"
  step_now=
  if [ "$step_dir" = - ]; then
    say "step '$step_label' took $((SECONDS - t0)) s"
    return
  fi
  local size=-
  [ -e "$step_dir" ] && size=$(du -sh "$step_dir" 2>/dev/null | cut -f1)
  say "step '$step_label' took $((SECONDS - t0)) s; $step_dir holds $size"
}

# Installs the packages that are missing, without recommended ones.
install_packages() {
  local missing=() p
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  ((${#missing[@]})) || return 0
  say "installing missing packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  "${sudo[@]}" apt-get update -qq
  "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}

# --- Debian's source packages, at the versions of the installed binary packages ---

# The version of the source package a binary package was built from, as installed here.
source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# apt-get source needs deb-src entries: made from the system's own lists, the same mirrors and
# suites, when the source packages are not known yet. Debian writes its list in one of two
# forms: /etc/apt/sources.list.d/debian.sources (deb822: container and cloud images) or the
# one-line /etc/apt/sources.list (the installer, debootstrap). A list that names deb-src already
# (a build root of scripts/debian-root.sh) only has its indexes fetched.
ensure_deb_src() {
  # grep reads all of apt-cache's output: with -q it would stop at the first match, and
  # apt-cache, still writing, would fail the pipe (pipefail).
  if apt-cache showsrc qt6-base 2>/dev/null | grep -x "Version: $qt_version" >/dev/null &&
    apt-cache showsrc libjpeg-turbo 2>/dev/null | grep -x "Version: $jpeg_version" >/dev/null; then
    return 0
  fi
  local deb822=/etc/apt/sources.list.d/debian.sources one_line=/etc/apt/sources.list found=
  if [ -f "$deb822" ] && grep -Eq '^Types:.*[[:space:]]deb-src([[:space:]]|$)' "$deb822"; then
    found=1
  elif [ -f "$deb822" ]; then
    say "adding deb-src entries derived from $deb822"
    sed -e 's/^Types: deb$/Types: deb-src/' "$deb822" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/kveldor-deb-src.sources >/dev/null
    found=1
  fi
  if [ -f "$one_line" ] && grep -Eq '^[[:space:]]*deb[[:space:]]' "$one_line"; then
    say "adding deb-src entries derived from $one_line"
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$one_line" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/kveldor-deb-src.list >/dev/null
    found=1
  fi
  [ -n "$found" ] || die "neither $deb822 nor $one_line names a mirror to derive deb-src entries from"
  "${sudo[@]}" apt-get update -qq
}

# Downloads a source package (once, into the cache) and unpacks it, with Debian's patches, into $3.
unpack_source() {
  local name=$1 version=$2 dest=$3
  local downloads=$cache/downloads
  mkdir -p "$downloads"
  local dsc=$downloads/${name}_${version#*:}.dsc
  if [ ! -f "$dsc" ]; then
    (cd "$downloads" && apt-get source --download-only -qq "$name=$version")
  fi
  rm -rf "$dest"
  mkdir -p "$(dirname "$dest")"
  # apt has checked the files against the signed archive index; dpkg-source need not look for
  # the uploader's key.
  dpkg-source --no-check -x "$dsc" "$dest" >/dev/null
}

# --- Static libjpeg-turbo and Qt in the cache ---

# A short digest of everything that decides what lands in a cached prefix.
cache_key() {
  {
    printf '%s\n' "$@"
    toolchain_identity
  } | sha256sum | cut -c1-12
}

# Only the library: the JPEG tools are of no use to the game. The target adds its SIMD flags.
jpeg_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF
)

build_jpeg() {
  local work=$cache/work/jpeg-$jpeg_key
  unpack_source libjpeg-turbo "$jpeg_version" "$work/src"
  rm -f "$work.log"
  # shellcheck disable=SC2154 # the sourcing script's toolchain
  logged "$work.log" "libjpeg-turbo's configuration" cmake -S "$work/src" -B "$work/build" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${jpeg_flags[@]}"
  logged "$work.log" "libjpeg-turbo's build" niced cmake --build "$work/build" -j"$jobs" --target jpeg-static
  mkdir -p "$jpeg_prefix/lib" "$jpeg_prefix/include"
  cp "$work/build/libjpeg.a" "$jpeg_prefix/lib/"
  cp "$work/src/jpeglib.h" "$work/src/jmorecfg.h" "$work/src/jerror.h" \
    "$work/build/jconfig.h" "$jpeg_prefix/include/"
  rm -rf "$work" "$work.log"
  touch "$jpeg_prefix/.complete"
}

# Qt's build tools are Debian's own, of the qt6-base-dev the versions come from.
qt_host_flags=(
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

qt_patches() {
  # shellcheck disable=SC2154 # the sourcing script's folder
  cat "$qt_patches_dir"/*.patch 2>/dev/null || true
}

build_qt() {
  local work=$cache/work/qt-$qt_key
  # A build folder of the same key is carried on where an earlier run stopped; one of another key
  # (other flags, patches or versions) would never be.
  find "$cache/work" -mindepth 1 -maxdepth 1 -name 'qt-*' ! -name "qt-$qt_key" ! -name "qt-$qt_key.log" \
    -exec rm -rf {} + 2>/dev/null || true
  if [ ! -f "$work/build/build.ninja" ]; then
    unpack_source qt6-base "$qt_version" "$work/src"
    local p
    for p in "$qt_patches_dir"/*.patch; do
      [ -e "$p" ] || continue
      patch -d "$work/src" -p1 --quiet --forward <"$p" ||
        die "${p#"$root"/} does not apply to qt6-base $qt_version"
    done
    mkdir -p "$work/build"
    rm -f "$work.log"
    logged "$work.log" "Qt's configuration" configure_qt "$work/src" "$work/build"
  fi
  say "building static Qt (minutes on many cores, an hour on two); the log is $work.log"
  logged "$work.log" "Qt's build" niced cmake --build "$work/build" -j"$jobs"
  logged "$work.log" "Qt's installation" cmake --install "$work/build"
  rm -rf "$work"
  mv "$work.log" "$qt_prefix/build.log"
  touch "$qt_prefix/.complete"
}

# The packages, the source versions, and static libjpeg-turbo and Qt, from the cache or built
# into it: sets qt_version, jpeg_version, qt_prefix and jpeg_prefix.
prepare() {
  step packages - install_packages
  # The versions Debian's own packages have, whose build tools the cross builds use.
  qt_version=$(source_version qt6-base-dev)
  jpeg_version=$(source_version libjpeg62-turbo-dev)
  step deb-src - ensure_deb_src
  mkdir -p "$cache"
  if declare -F target_environment >/dev/null; then
    target_environment
  fi
  jpeg_key=$(cache_key "libjpeg-turbo $jpeg_version" "${jpeg_flags[@]}")
  # shellcheck disable=SC2154 # the sourcing script's flags
  qt_key=$(cache_key "qt6-base $qt_version" "${qt_flags[@]}" "${qt_host_flags[@]}" "$(qt_patches)")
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

# --- The game ---

# The folder of the Liberation faces the game carries, as the fonts' package installs them
# (Debian 12 and 13 put them in different folders).
fonts_dir() {
  local file
  file=$(dpkg -L fonts-liberation | grep -m1 '/LiberationSans-Regular\.ttf$') ||
    die "fonts-liberation has no LiberationSans-Regular.ttf"
  dirname "$file"
}

# The game against the cached Qt and libjpeg-turbo, warnings as errors, with its tests, in
# $build/game; the target's own CMake flags follow. Debian's Qt packages leave out the automatic
# plugin inclusion (enable_skip_plugins.patch); a static program must link its platform plugin,
# so it is asked for.
build_game() {
  mkdir -p "$build"
  # A build made against another cached Qt keeps that Qt's paths in its CMake cache: begun anew.
  if [ -f "$build/game/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build/game/CMakeCache.txt"; then
    rm -rf "$build/game"
  fi
  local fonts
  fonts=$(fonts_dir)
  rm -f "$build/game.log"
  logged "$build/game.log" "the game's configuration" cmake -S "$root" -B "$build/game" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" "${qt_host_flags[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKVELDOR_WERROR=ON \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DKVELDOR_FONTS_DIR="$fonts" \
    -DJPEG_INCLUDE_DIR="$jpeg_prefix/include" -DJPEG_LIBRARY="$jpeg_prefix/lib/libjpeg.a" "$@"
  logged "$build/game.log" "the game's build" niced cmake --build "$build/game" -j"$jobs"
}

# The game's version, from its build's CMake cache (empty before a build): version.
game_version() {
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/game/CMakeCache.txt" 2>/dev/null || true)
}

# A Linux build of the tests' helper target $1, which the CMake option $2 adds, in $build/linux.
# A build against another release's Qt (Debian 12's, before the build root) or a configuration
# that failed is begun anew: the installed headers are older than its objects, so nothing would
# be rebuilt, and CMake keeps what it could not find.
build_linux_helper() {
  local helper=$1 option=$2 linux_qt
  linux_qt=$(dpkg-query -W -f='${Version}' qt6-base-dev)
  if [ ! -f "$build/linux/build.ninja" ] || [ "$(cat "$build/linux/.kveldor-qt" 2>/dev/null)" != "$linux_qt" ]; then
    rm -rf "$build/linux"
    mkdir -p "$build/linux"
    echo "$linux_qt" >"$build/linux/.kveldor-qt"
  fi
  rm -f "$build/linux.log"
  logged "$build/linux.log" "the Linux build's configuration" \
    cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release "-D$option=ON"
  logged "$build/linux.log" "the Linux build of $helper" \
    niced cmake --build "$build/linux" -j"$jobs" --target "$helper"
}

# --- What the packages carry ---

# Fills the @NAME@ fields of the template $1 into $2 from the environment and the NAME=VALUE
# words after them; a field named by neither stays as it is.
fill() {
  local template=$1 out=$2
  shift 2
  # shellcheck disable=SC2016 # perl's variables
  env "$@" perl -pe 's/\@([A-Z_]+)\@/exists $ENV{$1} ? $ENV{$1} : $&/ge' "$template" >"$out"
}

# The fields both builds' NOTICES.txt have (the game's version, Qt's, libjpeg-turbo's and the
# fonts'), as NAME=VALUE words for fill: the array notice_fields.
notice_fields() {
  local qt=${qt_version#*:} jpeg=${jpeg_version#*:}
  # shellcheck disable=SC2034 # read by the sourcing script
  notice_fields=(
    VERSION="$version" QT_VERSION="${qt%%+*}" QT_DEBIAN_VERSION="$qt_version"
    QT_DEBIAN_VERSION_URL="${qt_version//:/%3A}" JPEG_VERSION="${jpeg%-*}"
    JPEG_DEBIAN_VERSION="$jpeg_version" JPEG_DEBIAN_VERSION_URL="${jpeg_version//:/%3A}"
    FONTS_VERSION="$(dpkg-query -W -f='${Version}' fonts-liberation)"
  )
}

# The game's licence as COPYING.txt and the licence texts of what both builds carry (Qt,
# libjpeg-turbo, the Liberation fonts) in licences/, into the folder $1, each file through the
# command $2 FROM TO (cp, or one that makes the line ends the target's).
stage_licences() {
  local dir=$1 put=$2
  local tmp=${dir%/*}/sources dl=$cache/downloads qt=${qt_version#*:} jpeg=${jpeg_version#*:}
  rm -rf "$tmp"
  mkdir -p "$tmp" "$dir/licences"
  tar -xf "$dl/qt6-base_$qt.debian.tar.xz" -C "$tmp" debian/copyright
  mv "$tmp/debian/copyright" "$tmp/qt6-base-copyright.txt"
  tar -xf "$dl/qt6-base_${qt%-*}.orig.tar.xz" -C "$tmp" --wildcards --strip-components=2 \
    '*/LICENSES/LGPL-3.0-only.txt' '*/LICENSES/GPL-3.0-only.txt' '*/LICENSES/Qt-GPL-exception-1.0.txt'
  tar -xf "$dl/libjpeg-turbo_$jpeg.debian.tar.xz" -C "$tmp" debian/copyright
  mv "$tmp/debian/copyright" "$tmp/libjpeg-turbo-copyright.txt"
  tar -xzf "$dl/libjpeg-turbo_${jpeg%-*}.orig.tar.gz" -C "$tmp" --wildcards --strip-components=1 \
    '*/LICENSE.md' '*/README.ijg'
  local f
  for f in qt6-base-copyright.txt libjpeg-turbo-copyright.txt; do
    "$put" "$tmp/$f" "$dir/licences/$f"
  done
  for f in LGPL-3.0-only.txt GPL-3.0-only.txt Qt-GPL-exception-1.0.txt; do
    "$put" "$tmp/$f" "$dir/licences/qt-${f#Qt-}"
  done
  for f in LICENSE.md README.ijg; do
    "$put" "$tmp/$f" "$dir/licences/libjpeg-turbo-$f"
  done
  rm -rf "$tmp"
  "$put" /usr/share/doc/fonts-liberation/copyright "$dir/licences/fonts-liberation-copyright.txt"
  "$put" "$root/LICENSES/GPL-3.0-or-later.txt" "$dir/COPYING.txt"
}

# The folder $1/$2 zipped as $build/$2.zip: zip_file.
package_zip() {
  local parent=$1 folder=$2
  zip_file=$build/$folder.zip
  rm -f "$zip_file"
  (cd "$parent" && zip -q -9 -r -X "$zip_file" "$folder")
}
