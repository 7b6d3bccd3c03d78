#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The web build: the game compiled to WebAssembly with Debian 13's Emscripten, a page to play it in.
#   scripts/web.sh          installs the Debian packages it needs, fetches Debian 13's qt6-base and
#                           libjpeg-turbo sources at the versions its Linux packages have, builds
#                           them static for WebAssembly into a cache, builds the game (warnings are
#                           errors) and writes the site and its .zip into build-web/
#   scripts/web.sh serve    serves the site on http://127.0.0.1:8023/ (KVELDOR_WEB_PORT) to try
#   scripts/web.sh test     runs the rules' tests, built for WebAssembly, under node, and plays the
#                           page, unpacked from the .zip, in headless Chromium through
#                           chromium-driver, in headless Firefox through its WebDriver BiDi and
#                           in WebKitGTK's MiniBrowser on an Xvfb through WebKitWebDriver
#   scripts/web.sh screenshots  takes the page's pictures in docs/ (web-*.png) the same way
#   scripts/web.sh bench    the page's size, start and memory beside a Qt "hello" page, in
#                           Chromium (bench/web/); [--runs N], 5 by default. With
#                           KVELDOR_WEB_PREVIOUS naming another build folder (an earlier
#                           commit's), also both builds' first and repeat visits on a slowed CPU
#                           and a 4G network
# The cache (Qt and libjpeg-turbo for WebAssembly) is reused while the versions, the flags and the
# patches stay the same: ${KVELDOR_WEB_CACHE}, by default
# ${XDG_CACHE_HOME:-~/.cache}/kveldor-puzzle/web. The build folder can be moved with
# KVELDOR_WEB_BUILD. Each step says how long it took and how much disk it holds.
# On Debian 13 (and later) all of it runs on the machine itself. On Debian 12, whose Qt 6.4 and
# Emscripten 3.1.6 are too old, it runs in a Debian 13 build root made with debootstrap
# (scripts/debian-root.sh): made once with the packages below and cached, each run in a fresh
# copy of it, the tree, the cache and the build folder bind-mounted in; the machine itself gets
# debootstrap and nothing else.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
action=${1:-build}

cache=${KVELDOR_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/kveldor-puzzle/web}
build=${KVELDOR_WEB_BUILD:-$root/build-web}
port=${KVELDOR_WEB_PORT:-8023}
jobs=${KVELDOR_JOBS:-$(nproc)}

packages=(
  cmake ninja-build dpkg-dev
  g++                     # the test's layout helper: the window built for Linux
  emscripten              # clang, lld and binaryen for WebAssembly, with its C and C++ libraries
  qt6-base-dev qt6-base-dev-tools  # Qt's build tools (moc, rcc, uic) run on this machine
  libjpeg62-turbo-dev     # names the libjpeg-turbo version the Linux build uses
  fonts-liberation        # the fonts the page carries (Liberation 2 from Debian 13 on)
  python3-fonttools       # cuts them to the glyphs the page needs (tools/subsetfont.py)
  zip unzip
  python3                 # serves the site
  chromium chromium-driver python3-selenium  # the test: the page in a real browser
  python3-pil python3-numpy  # the test reads the screenshots; the home-screen icons
  brotli                  # the site's .br copies, beside its .gz ones
  # The page in the other engines: Firefox through its own WebDriver BiDi (Debian has no
  # geckodriver), WebKitGTK's MiniBrowser through WebKitWebDriver, each on an Xvfb of its own.
  firefox-esr python3-websockets webkitgtk-webdriver xvfb
)

say() { echo "web: $*"; }
die() { echo "web: $*" >&2; exit 1; }

# Debian 12: the same command in a Debian 13 build root.
source "$root/scripts/debian-root.sh"
if [ "$(host_release)" = 12 ]; then
  root_packages=("${packages[@]}")
  mkdir -p "$cache" "$build"
  cache=$(realpath "$cache") build=$(realpath "$build")
  root_shared=("$root" "$cache" "$build")
  export KVELDOR_WEB_CACHE=$cache KVELDOR_WEB_BUILD=$build
  root_pass_env=(KVELDOR_WEB_CACHE KVELDOR_WEB_BUILD KVELDOR_WEB_PORT KVELDOR_JOBS)
  if [ -n "${KVELDOR_WEB_PREVIOUS:-}" ]; then
    export KVELDOR_WEB_PREVIOUS=$(realpath "$KVELDOR_WEB_PREVIOUS")
    root_shared+=("$KVELDOR_WEB_PREVIOUS")
    root_pass_env+=(KVELDOR_WEB_PREVIOUS KVELDOR_WEB_PREVIOUS_NAME)
  fi
  reexec_in_build_root scripts/web.sh "$@"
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

# Installs the packages above that are missing, without recommended ones.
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

source_version() {
  dpkg-query -W -f='${source:Version}' "$1"
}

# Downloads a source package (once) and unpacks it, with Debian's patches, into $3.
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

# Debian's Emscripten runs its tools with whichever `node` comes first on the PATH: one that is
# not Debian's does not look in Debian's module folder for acorn.
node_environment() {
  # Emscripten's tools are Python programs: run by Debian's Python, whatever else is on the PATH.
  export EMSDK_PYTHON=/usr/bin/python3
  export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
}

# Qt's WebAssembly build looks for Emscripten the way the upstream SDK lays it out: a folder
# named by EMSDK with a .emscripten file whose EMSCRIPTEN_ROOT names, relative to it, the folder
# of `emcc` and of Emscripten's CMake files. Debian keeps the tools in /usr/bin and the rest in
# /usr/share/emscripten: a folder of links lays them out that way.
emsdk_layout() {
  emsdk=$cache/emsdk
  local dir=$emsdk/upstream/emscripten
  export EMSDK=$emsdk EMSCRIPTEN=/usr/share/emscripten
  toolchain=$dir/cmake/Modules/Platform/Emscripten.cmake
  # Made once: a build running from the cache keeps its links while another run starts.
  [ -f "$emsdk/.complete" ] && return 0
  rm -rf "$emsdk"
  mkdir -p "$dir"
  printf "EMSCRIPTEN_ROOT = 'upstream/emscripten'\n" >"$emsdk/.emscripten"
  local f
  for f in /usr/share/emscripten/* /usr/share/emscripten/.emscripten; do
    ln -s "$f" "$dir/${f##*/}"
  done
  for f in emcc em++ emar emranlib emcmake emconfigure em-config emnm emsize emstrip; do
    [ -e "/usr/bin/$f" ] && ln -sf "/usr/bin/$f" "$dir/$f"
  done
  touch "$emsdk/.complete"
}

# A short digest of everything that decides what lands in a cached prefix.
cache_key() {
  {
    printf '%s\n' "$@"
    emcc --version | sed -n 1p
  } | sha256sum | cut -c1-12
}

# Only the library: the JPEG tools are of no use in a page. No SIMD: the library's SIMD code is
# x86 and Arm assembly.
jpeg_flags=(
  -DCMAKE_BUILD_TYPE=Release
  -DENABLE_SHARED=OFF -DENABLE_STATIC=ON
  -DWITH_TURBOJPEG=OFF -DWITH_SIMD=OFF
)

build_jpeg() {
  local work=$cache/work/jpeg-$jpeg_key
  unpack_source libjpeg-turbo "$jpeg_version" "$work/src"
  cmake -S "$work/src" -B "$work/build" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$jpeg_prefix" "${jpeg_flags[@]}" >"$work.log" 2>&1 ||
    { tail -n 40 "$work.log"; die "libjpeg-turbo's configuration failed; the log is $work.log"; }
  nice -n 10 cmake --build "$work/build" -j"$jobs" --target jpeg-static >>"$work.log" 2>&1 ||
    { tail -n 40 "$work.log"; die "libjpeg-turbo's build failed; the log is $work.log"; }
  mkdir -p "$jpeg_prefix/lib" "$jpeg_prefix/include"
  cp "$work/build/libjpeg.a" "$jpeg_prefix/lib/"
  cp "$work/src/jpeglib.h" "$work/src/jmorecfg.h" "$work/src/jerror.h" \
    "$work/build/jconfig.h" "$jpeg_prefix/include/"
  rm -rf "$work" "$work.log"
  touch "$jpeg_prefix/.complete"
}

# Static Qt with what the game uses: Core, Gui, Widgets and the WebAssembly platform plugin,
# which draws into 2D canvases, and Qt Test for the rules' tests (the page does not link it). Qt's
# third-party libraries are its own bundled copies, so nothing from outside Debian's source
# package goes in.
qt_flags=(
  -DQT_BUILD_EXAMPLES=OFF -DQT_BUILD_TESTS=OFF
  -DFEATURE_sql=OFF -DFEATURE_network=OFF -DFEATURE_xml=OFF -DFEATURE_dbus=OFF
  -DFEATURE_concurrent=OFF -DFEATURE_printsupport=OFF
  # The game decodes its JPEG pictures itself, with libjpeg-turbo; it reads no GIF.
  -DFEATURE_jpeg=OFF -DFEATURE_gif=OFF
  # A page is downloaded at every visit: Qt is compiled for size, and the widgets the window
  # does not have are left out. The linker drops unused code by itself, but Qt's styles, its
  # accessibility factory and its meta-objects name these classes, which keeps each one whole.
  -DFEATURE_optimize_size=ON
  -DFEATURE_style_stylesheet=OFF -DFEATURE_style_windows=OFF
  -DFEATURE_itemviews=OFF -DFEATURE_completer=OFF -DFEATURE_combobox=OFF
  -DFEATURE_filedialog=OFF -DFEATURE_colordialog=OFF -DFEATURE_fontdialog=OFF
  -DFEATURE_inputdialog=OFF -DFEATURE_progressdialog=OFF -DFEATURE_errormessage=OFF
  -DFEATURE_wizard=OFF -DFEATURE_graphicsview=OFF -DFEATURE_mainwindow=OFF
  -DFEATURE_dockwidget=OFF -DFEATURE_toolbar=OFF -DFEATURE_statusbar=OFF -DFEATURE_mdiarea=OFF
  -DFEATURE_datetimeedit=OFF -DFEATURE_calendarwidget=OFF -DFEATURE_dial=OFF
  -DFEATURE_lcdnumber=OFF -DFEATURE_splashscreen=OFF -DFEATURE_splitter=OFF
  -DFEATURE_toolbox=OFF -DFEATURE_textbrowser=OFF -DFEATURE_keysequenceedit=OFF
  -DFEATURE_commandlinkbutton=OFF -DFEATURE_sizegrip=OFF -DFEATURE_whatsthis=OFF
  # The texts are plain: no HTML, Markdown or ODF reaches or leaves the text fields.
  -DFEATURE_textmarkdownreader=OFF -DFEATURE_textmarkdownwriter=OFF -DFEATURE_textodfwriter=OFF
  # No settings file, no other calendars; the small SHA-3 (Qt's pipeline cache hashes with it).
  -DFEATURE_settings=OFF -DFEATURE_hijricalendar=OFF -DFEATURE_islamiccivilcalendar=OFF
  -DFEATURE_jalalicalendar=OFF -DFEATURE_sha3_fast=OFF
)

qt_host_flags=(
  -DQT_HOST_PATH=/usr
  -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
)

qt_patches() {
  cat "$root"/packaging/web/qt-patches/*.patch 2>/dev/null || true
}

build_qt() {
  local work=$cache/work/qt-$qt_key
  # A build folder of the same key is carried on where an earlier run stopped.
  if [ ! -f "$work/build/build.ninja" ]; then
    unpack_source qt6-base "$qt_version" "$work/src"
    local p
    for p in "$root"/packaging/web/qt-patches/*.patch; do
      [ -e "$p" ] || continue
      patch -d "$work/src" -p1 --quiet --forward <"$p" ||
        die "${p#"$root"/} does not apply to qt6-base $qt_version"
    done
    mkdir -p "$work/build"
    (cd "$work/build" && nice -n 10 "$work/src/configure" -platform wasm-emscripten \
      -qt-host-path /usr -static -release -prefix "$qt_prefix" -- \
      "${qt_host_flags[@]}" "${qt_flags[@]}") >"$work.log" 2>&1 ||
      { tail -n 40 "$work.log"; die "Qt's configuration failed; the log is $work.log"; }
  fi
  say "building Qt for WebAssembly (a few minutes on 8 cores); the log is $work.log"
  nice -n 10 cmake --build "$work/build" -j"$jobs" >>"$work.log" 2>&1 ||
    { tail -n 40 "$work.log"; die "Qt's build failed; the log is $work.log"; }
  cmake --install "$work/build" >>"$work.log"
  rm -rf "$work"
  mv "$work.log" "$qt_prefix/build.log"
  touch "$qt_prefix/.complete"
}

prepare() {
  step packages - install_packages
  # The versions Debian's own packages have.
  qt_version=$(source_version qt6-base-dev)
  jpeg_version=$(source_version libjpeg62-turbo-dev)
  step deb-src - ensure_deb_src
  mkdir -p "$cache"
  node_environment
  emsdk_layout
  jpeg_key=$(cache_key "libjpeg-turbo $jpeg_version" "${jpeg_flags[@]}")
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

# How the game's .wasm is linked (the "hello" page of the benchmark is linked the same way). A
# page is downloaded at every visit: binaryen optimises the linked module for size rather than
# speed (-Oz); the code stays compiled -O3. A release link already has no assertions and no
# names section.
link_flags=(-DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz)

# The folder of the Liberation 2 fonts the page carries, as the package installs them.
liberation_dir() {
  local file
  file=$(dpkg -L fonts-liberation | grep -m1 '/LiberationSans-Regular\.ttf$') ||
    die "fonts-liberation has no LiberationSans-Regular.ttf"
  dirname "$file"
}

# The game against the cached Qt and libjpeg-turbo, warnings as errors, and the rules' tests
# (QtCore only), which `scripts/web.sh test` runs under node; the others need a window system.
# Debian's Qt packages leave out the automatic plugin inclusion (enable_skip_plugins.patch); a
# static web build must link its platform plugin, so it is asked for.
build_game() {
  mkdir -p "$build"
  # A build made against another cached Qt keeps that Qt's paths in its CMake cache: begun anew.
  if [ -f "$build/game/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build/game/CMakeCache.txt"; then
    rm -rf "$build/game"
  fi
  cmake -S "$root" -B "$build/game" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" "${qt_host_flags[@]}" \
    -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=ON -DKVELDOR_WERROR=ON "${link_flags[@]}" \
    -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF -DKVELDOR_FONTS_DIR="$(liberation_dir)" \
    -DPython3_EXECUTABLE=/usr/bin/python3 \
    -DJPEG_INCLUDE_DIR="$jpeg_prefix/include" -DJPEG_LIBRARY="$jpeg_prefix/lib/libjpeg.a" \
    >"$build/game.log" 2>&1 || { tail -n 40 "$build/game.log"; die "the game's configuration failed"; }
  nice -n 10 cmake --build "$build/game" -j"$jobs" >>"$build/game.log" 2>&1 ||
    { tail -n 40 "$build/game.log"; die "the game's build failed; the log is $build/game.log"; }
}

# Fills the @NAME@ fields of template $1 from the environment into $2.
fill() {
  perl -pe 's/\@([A-Z_]+)\@/exists $ENV{$1} ? $ENV{$1} : $&/ge' "$1" >"$2"
}

# The site: the page, the game's .js and .wasm, Qt's loader, the icon; the readme of what it
# carries and the licence texts. Any static web server can serve the folder as it is.
stage() {
  version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build/game/CMakeCache.txt")
  name=kveldor-puzzle-$version-web
  site=$build/site/$name
  rm -rf "$build/site"
  mkdir -p "$site/licences"
  local f
  for f in kveldor-puzzle.js kveldor-puzzle.wasm qtloader.js; do
    cp "$build/game/$f" "$site/"
  done
  WASM_BYTES=$(stat -c %s "$site/kveldor-puzzle.wasm") fill "$root/packaging/web/index.html" "$site/index.html"
  cp "$root/packaging/web/page.js" "$root/packaging/web/manifest.webmanifest" "$site/"
  cp "$root/assets/kveldor.png" "$site/"
  /usr/bin/python3 "$root/tools/website.py" icons "$root/assets/kveldor.png" "$site"

  local tmp=$build/site/sources dl=$cache/downloads qt=${qt_version#*:} jpeg=${jpeg_version#*:}
  mkdir -p "$tmp"
  tar -xf "$dl/qt6-base_$qt.debian.tar.xz" -C "$tmp" debian/copyright
  mv "$tmp/debian/copyright" "$site/licences/qt6-base-copyright.txt"
  tar -xf "$dl/qt6-base_${qt%-*}.orig.tar.xz" -C "$tmp" --wildcards --strip-components=2 \
    '*/LICENSES/LGPL-3.0-only.txt' '*/LICENSES/GPL-3.0-only.txt' '*/LICENSES/Qt-GPL-exception-1.0.txt'
  mv "$tmp/LGPL-3.0-only.txt" "$site/licences/qt-LGPL-3.0-only.txt"
  mv "$tmp/GPL-3.0-only.txt" "$site/licences/qt-GPL-3.0-only.txt"
  mv "$tmp/Qt-GPL-exception-1.0.txt" "$site/licences/qt-GPL-exception-1.0.txt"
  tar -xf "$dl/libjpeg-turbo_$jpeg.debian.tar.xz" -C "$tmp" debian/copyright
  mv "$tmp/debian/copyright" "$site/licences/libjpeg-turbo-copyright.txt"
  tar -xzf "$dl/libjpeg-turbo_${jpeg%-*}.orig.tar.gz" -C "$tmp" --wildcards --strip-components=1 \
    '*/LICENSE.md' '*/README.ijg'
  mv "$tmp/LICENSE.md" "$site/licences/libjpeg-turbo-LICENSE.md"
  mv "$tmp/README.ijg" "$site/licences/libjpeg-turbo-README.ijg"
  rm -rf "$tmp"
  cp /usr/share/doc/fonts-liberation/copyright "$site/licences/fonts-liberation-copyright.txt"
  cp /usr/share/doc/emscripten/copyright "$site/licences/emscripten-copyright.txt"
  cp "$root/LICENSES/GPL-3.0-or-later.txt" "$site/COPYING.txt"
  VERSION=$version QT_VERSION=${qt%%+*} QT_DEBIAN_VERSION=$qt_version \
    QT_DEBIAN_VERSION_URL=${qt_version//:/%3A} JPEG_VERSION=${jpeg%-*} \
    JPEG_DEBIAN_VERSION=$jpeg_version JPEG_DEBIAN_VERSION_URL=${jpeg_version//:/%3A} \
    FONTS_VERSION=$(dpkg-query -W -f='${Version}' fonts-liberation) \
    EMSCRIPTEN_VERSION=$(dpkg-query -W -f='${Version}' emscripten) \
    fill "$root/packaging/web/NOTICES.txt" "$site/NOTICES.txt"
  # The service worker names every file it keeps by its digest: written once the others are.
  /usr/bin/python3 "$root/tools/website.py" worker "$root/packaging/web/sw.js" "$site"
  /usr/bin/python3 "$root/tools/website.py" compress "$site"
}

package_zip() {
  zip_file=$build/$name.zip
  rm -f "$zip_file"
  (cd "$build/site" && zip -q -9 -r -X "$zip_file" "$name")
}

build_all() {
  prepare
  step game "$build/game" build_game
  step site "$build/site" stage
  step zip "$build/site" package_zip
  local wasm=$site/kveldor-puzzle.wasm js=$site/kveldor-puzzle.js
  say "wrote $site and $zip_file ($(du -h "$zip_file" | cut -f1))"
  say "kveldor-puzzle.wasm: $(stat -c %s "$wasm") bytes, $(gzip -9 -c "$wasm" | wc -c) gzipped;" \
    "kveldor-puzzle.js: $(stat -c %s "$js") bytes, $(gzip -9 -c "$js" | wc -c) gzipped"
  say "the cache holds $(du -sh "$cache" | cut -f1)"
}

# The built site, found without building.
built_site() {
  site=$(ls -d "$build"/site/kveldor-puzzle-*-web 2>/dev/null | head -n 1)
  [ -n "$site" ] && [ -f "$site/index.html" ] || die "nothing built yet: run scripts/web.sh first"
}

serve() {
  built_site
  say "serving $site on http://127.0.0.1:$port/ (Ctrl+C ends it)"
  /usr/bin/python3 "$root/tests/web/serve.py" "$site" "$port"
}

# Where the window's controls are and which item belongs where, from a Linux build of the same
# window (tests/web/weblayout.cpp).
layout_helper() {
  # A configuration that failed (a compiler installed only since, say) is begun anew: CMake keeps
  # what it could not find.
  [ -f "$build/linux/build.ninja" ] || rm -rf "$build/linux"
  cmake -S "$root" -B "$build/linux" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKVELDOR_WEB_TEST=ON \
    >"$build/linux.log" 2>&1 || { tail -n 40 "$build/linux.log"; die "the layout helper's configuration failed"; }
  nice -n 10 cmake --build "$build/linux" -j"$jobs" --target kveldor_web_layout >>"$build/linux.log" 2>&1 ||
    { tail -n 40 "$build/linux.log"; die "the layout helper's build failed"; }
  QT_QPA_PLATFORM=offscreen "$build/linux/tests/web/kveldor_web_layout" >"$build/layout.json"
}

# The site as a host gets it: the .zip, unpacked into $build/unzipped; sets unzipped_site.
unzipped_site() {
  local zip_file=$build/${site##*/}.zip
  [ -f "$zip_file" ] || die "no $zip_file: run scripts/web.sh first"
  rm -rf "$build/unzipped"
  mkdir -p "$build/unzipped"
  unzip -q "$zip_file" -d "$build/unzipped"
  unzipped_site=$build/unzipped/${site##*/}
}

# The rules' tests, built for WebAssembly with the game, under node (tests/web/runnode.js).
rules_under_node() {
  node_environment
  ctest --test-dir "$build/game" --output-on-failure >"$build/node-tests.log" 2>&1 ||
    { cat "$build/node-tests.log"; die "the rules' tests failed under node"; }
  say "under $(node --version): $(grep -m1 'tests passed' "$build/node-tests.log")"
}

test_page() {
  step packages - install_packages
  built_site
  step rules-under-node - rules_under_node
  step layout-helper "$build/linux" layout_helper
  unzipped_site
  rm -rf "$build/screenshots"
  /usr/bin/python3 "$root/tests/web/test_page.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" \
    --screenshots "$build/screenshots" "$@" || die "the page failed its test"
  # The same page on phones and tablets, in Chromium's device emulation.
  /usr/bin/python3 "$root/tests/web/test_phone.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" \
    --screenshots "$build/screenshots" "$@" || die "the page failed its test on a phone"
  # Every kind of announcement in the live region, in the words of README's players' section.
  /usr/bin/python3 "$root/tests/web/test_speech.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@" ||
    die "the page's announcements failed their test"
  # Firefox and WebKitGTK: loading, the three ways to play, Shift+Tab, a typed name.
  /usr/bin/python3 "$root/tests/web/test_engines.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@" ||
    die "the page failed its test in Firefox or WebKitGTK"
  # Installed and offline: the manifest, the service worker, a new build taking over.
  /usr/bin/python3 "$root/tests/web/test_install.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --screenshots "$build/screenshots" "$@" ||
    die "the installed page failed its test"
  say "all web tests passed; screenshots in $build/screenshots"
}

# The documentation's pictures of the page (docs/web-*.png), at 1x and 2x, taken as the test
# plays: the conditions page, the solution page and a won game's verdict.
screenshots() {
  step packages - install_packages
  built_site
  step layout-helper "$build/linux" layout_helper
  unzipped_site
  /usr/bin/python3 "$root/tests/web/screenshots.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --out "$root/docs" || die "the screenshots failed"
}

# The benchmark's "hello" page: one QLabel (bench/web/hello), built with the same Qt, toolchain
# and link flags as the game, served with the page Qt writes for it.
build_hello() {
  cmake -S "$root/bench/web/hello" -B "$build/hello" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" "${qt_host_flags[@]}" \
    -DCMAKE_BUILD_TYPE=Release "${link_flags[@]}" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF \
    >"$build/hello.log" 2>&1 ||
    { tail -n 40 "$build/hello.log"; die "the hello page's configuration failed"; }
  nice -n 10 cmake --build "$build/hello" -j"$jobs" >>"$build/hello.log" 2>&1 ||
    { tail -n 40 "$build/hello.log"; die "the hello page's build failed; the log is $build/hello.log"; }
  rm -rf "$build/hello-site"
  mkdir -p "$build/hello-site"
  local f
  for f in hello.html hello.js hello.wasm qtloader.js qtlogo.svg; do
    cp "$build/hello/$f" "$build/hello-site/"
  done
}

# The figures of BENCHMARKS.md: the page (from the .zip) beside the hello page, in one run.
bench() {
  prepare
  built_site
  step hello "$build/hello" build_hello
  step layout-helper "$build/linux" layout_helper
  unzipped_site
  local previous=()
  if [ -n "${KVELDOR_WEB_PREVIOUS:-}" ]; then
    local zip_file
    zip_file=$(ls "$KVELDOR_WEB_PREVIOUS"/kveldor-puzzle-*-web.zip | head -n 1) ||
      die "no site's .zip in $KVELDOR_WEB_PREVIOUS"
    rm -rf "$build/previous"
    mkdir -p "$build/previous"
    unzip -q "$zip_file" -d "$build/previous"
    previous=(--previous "$(ls -d "$build"/previous/kveldor-puzzle-*-web)"
      --previous-name "${KVELDOR_WEB_PREVIOUS_NAME:-previous build}")
  fi
  /usr/bin/python3 "$root/bench/web/bench_page.py" --game "$unzipped_site" \
    --hello "$build/hello-site" --layout "$build/layout.json" "${previous[@]}" "$@" ||
    die "the benchmark failed"
}

case $action in
  build) build_all ;;
  deps) prepare ;;
  serve) serve ;;
  test) shift; test_page "$@" ;;
  screenshots) screenshots ;;
  bench) shift; bench "$@" ;;
  *) echo "usage: scripts/web.sh [build|serve|test|screenshots|bench]" >&2; exit 2 ;;
esac
