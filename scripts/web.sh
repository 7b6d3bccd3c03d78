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
#   scripts/web.sh test     runs the rules' and the hand's tests, built for WebAssembly, under
#                           node, and plays the page, unpacked from the .zip, in headless
#                           Chromium through chromium-driver, in headless Firefox through its
#                           WebDriver BiDi and in WebKitGTK's MiniBrowser on an Xvfb through
#                           WebKitWebDriver; then presses and holds real keys (xdotool) in all
#                           three, each shown on an Xvfb of its own
#   scripts/web.sh orca     Orca on the page in Firefox ESR and Chromium, headed on an Xvfb, by
#                           real keys (part of `test` too); prints the seconds of speech per
#                           placement and before the verdict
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
# What it does as the Windows build does is in scripts/cross-build.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
cross_target=web
action=${1:-build}
port=${KVELDOR_WEB_PORT:-8023}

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
  # A real screen reader on the page (tests/packaging/web/test_orca.py): Orca in a D-Bus session
  # with the accessibility bus, under openbox on an Xvfb, speaking through speech-dispatcher's
  # dummy module, run under a user of its own (nss_wrapper); real keys from xdotool; espeak-ng's
  # Russian voice times what Orca says.
  orca openbox speech-dispatcher espeak-ng xdotool xauth libnss-wrapper
  dbus-daemon dbus-bin at-spi2-core python3-pyatspi
  x11-xserver-utils  # key repeat on the Xvfb for the held keys (xset)
  # The Russian locale for the browsers under Orca: without it they name roles in English
  # («page tab», «list item») and write the time of day as «4:40:30 AM».
  locales
)

# root, cache, build, jobs, say, die, step, prepare, build_game and the rest.
source scripts/cross-build.sh
root_pass_env=(KVELDOR_WEB_PORT KVELDOR_ORCA_LOG)
if [ -n "${KVELDOR_WEB_PREVIOUS:-}" ]; then
  KVELDOR_WEB_PREVIOUS=$(realpath "$KVELDOR_WEB_PREVIOUS")
  export KVELDOR_WEB_PREVIOUS
  root_shared=("$KVELDOR_WEB_PREVIOUS")
  root_pass_env+=(KVELDOR_WEB_PREVIOUS KVELDOR_WEB_PREVIOUS_NAME)
fi
cross_build_root "$@"

qt_patches_dir=$root/packaging/web/qt-patches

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

target_environment() {
  node_environment
  emsdk_layout
}

toolchain_identity() {
  emcc --version | sed -n 1p
}

# No SIMD: the library's SIMD code is x86 and Arm assembly.
jpeg_flags+=(-DWITH_SIMD=OFF)

# Static Qt with what the game uses: Core, Gui, Widgets and the WebAssembly platform plugin,
# which draws into 2D canvases, and Qt Test for the rules' and the hand's tests (the page does not
# link it). Qt's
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

configure_qt() {
  (cd "$2" && niced "$1/configure" -platform wasm-emscripten -qt-host-path /usr -static -release \
    -prefix "$qt_prefix" -- "${qt_host_flags[@]}" "${qt_flags[@]}")
}

# How the game's .wasm is linked (the "hello" page of the benchmark is linked the same way). A
# page is downloaded at every visit: binaryen optimises the linked module for size rather than
# speed (-Oz); the code stays compiled -O3. A release link already has no assertions and no
# names section.
link_flags=(-DCMAKE_EXE_LINKER_FLAGS_RELEASE=-Oz)

# The site: the page, the game's .js and .wasm, Qt's loader, the icon; the readme of what it
# carries and the licence texts. Any static web server can serve the folder as it is.
stage() {
  game_version
  name=kveldor-puzzle-$version-web
  site=$build/site/$name
  rm -rf "$build/site"
  mkdir -p "$site"
  local f
  for f in kveldor-puzzle.js kveldor-puzzle.wasm qtloader.js; do
    cp "$build/game/$f" "$site/"
  done
  fill "$root/packaging/web/index.html" "$site/index.html" WASM_BYTES="$(stat -c %s "$site/kveldor-puzzle.wasm")"
  cp "$root/packaging/web/page.js" "$root/packaging/web/manifest.webmanifest" "$site/"
  cp "$root/assets/kveldor.png" "$site/"
  /usr/bin/python3 "$root/tools/website.py" icons "$root/assets/kveldor.png" "$site"
  stage_licences "$site" cp
  cp /usr/share/doc/emscripten/copyright "$site/licences/emscripten-copyright.txt"
  notice_fields
  fill "$root/packaging/web/NOTICES.txt" "$site/NOTICES.txt" "${notice_fields[@]}" \
    EMSCRIPTEN_VERSION="$(dpkg-query -W -f='${Version}' emscripten)"
  # The service worker names every file it keeps by its digest: written once the others are.
  /usr/bin/python3 "$root/tools/website.py" worker "$root/packaging/web/sw.js" "$site"
  /usr/bin/python3 "$root/tools/website.py" compress "$site"
}

# The game and the rules' and the hand's tests (QtCore only), which `scripts/web.sh test` runs
# under node; the others need a window system.
build_all() {
  prepare
  step game "$build/game" build_game "${link_flags[@]}" -DPython3_EXECUTABLE=/usr/bin/python3
  step site "$build/site" stage
  step zip "$build/site" package_zip "$build/site" "$name"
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
  /usr/bin/python3 "$root/tests/packaging/web/serve.py" "$site" "$port"
}

# Where the window's controls are and which item belongs where, from a Linux build of the same
# window (tests/packaging/web/weblayout.cpp).
layout_helper() {
  build_linux_helper kveldor_web_layout KVELDOR_WEB_TEST
  QT_QPA_PLATFORM=offscreen "$build/linux/tests/packaging/web/kveldor_web_layout" >"$build/layout.json"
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

# The rules' tests, built for WebAssembly with the game, under node (tests/packaging/web/runnode.js).
rules_under_node() {
  node_environment
  ctest --test-dir "$build/game" --output-on-failure >"$build/node-tests.log" 2>&1 ||
    { cat "$build/node-tests.log"; die "the rules' or the hand's tests failed under node"; }
  say "under $(node --version): $(grep -m1 'tests passed' "$build/node-tests.log")"
}

test_page() {
  step packages - install_packages
  built_site
  step rules-under-node - rules_under_node
  step layout-helper "$build/linux" layout_helper
  unzipped_site
  rm -rf "$build/screenshots"
  /usr/bin/python3 "$root/tests/packaging/web/test_page.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" \
    --screenshots "$build/screenshots" "$@" || die "the page failed its test"
  # The same page on phones and tablets, in Chromium's device emulation.
  /usr/bin/python3 "$root/tests/packaging/web/test_phone.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" \
    --screenshots "$build/screenshots" "$@" || die "the page failed its test on a phone"
  # Every kind of announcement in the live region, in the words of README's players' section.
  /usr/bin/python3 "$root/tests/packaging/web/test_speech.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@" ||
    die "the page's announcements failed their test"
  # What a screen reader finds of the window: the page's mirror, in Chromium's accessibility tree.
  /usr/bin/python3 "$root/tests/packaging/web/test_mirror.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@" ||
    die "the page's mirror of the window failed its test"
  # Firefox and WebKitGTK: loading, the three ways to play, Shift+Tab, a typed name.
  /usr/bin/python3 "$root/tests/packaging/web/test_engines.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@" ||
    die "the page failed its test in Firefox or WebKitGTK"
  # A real keyboard through the X server in the three engines: the page turned by Alt+PageDown
  # and Alt+PageUp (Ctrl+Tab, the browsers' own, never reaching the game), held keys.
  /usr/bin/python3 "$root/tests/packaging/web/test_realkeys.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@" ||
    die "the page failed its test with a real keyboard"
  # Installed and offline: the manifest, the service worker, a new build taking over.
  /usr/bin/python3 "$root/tests/packaging/web/test_install.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --screenshots "$build/screenshots" "$@" ||
    die "the installed page failed its test"
  orca_page
  say "all web tests passed; screenshots in $build/screenshots"
}

# ru_RU.UTF-8, which a player's reader and browser would have, made where it is missing.
russian_locale() {
  locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && return 0
  "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 || die "could not make the locale ru_RU.UTF-8"
}

# Orca itself on the page, in Firefox ESR and in Chromium on an Xvfb, by real keys: each move
# heard once and in order, Orca's own keys acting in no game; it prints the seconds of speech per
# placement and before the verdict (BENCHMARKS.md). Root runs it under a user of its own.
orca_page() {
  local site=${unzipped_site:-}
  if [ -z "$site" ]; then
    step packages - install_packages
    built_site
    step layout-helper "$build/linux" layout_helper
    unzipped_site
    site=$unzipped_site
  fi
  russian_locale
  (cd "$root/tests/packaging/web" &&
    "$root/tests/window/accessibility/a11y-session.sh" --own-user /usr/bin/python3 test_orca.py \
      --site "$site" --layout "$build/layout.json" --fonts "$build/game/assets/fonts" "$@") ||
    die "the page failed its test with Orca"
}

# The documentation's pictures of the page (docs/web-*.png), at 1x and 2x, taken as the test
# plays: the conditions page, the solution page and a won game's verdict.
screenshots() {
  step packages - install_packages
  built_site
  step layout-helper "$build/linux" layout_helper
  unzipped_site
  /usr/bin/python3 "$root/tests/packaging/web/screenshots.py" --site "$unzipped_site" \
    --layout "$build/layout.json" --out "$root/docs" || die "the screenshots failed"
}

# The benchmark's "hello" page: one QLabel (bench/web/hello), built with the same Qt, toolchain
# and link flags as the game, served with the page Qt writes for it.
build_hello() {
  rm -f "$build/hello.log"
  logged "$build/hello.log" "the hello page's configuration" cmake -S "$root/bench/web/hello" \
    -B "$build/hello" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$qt_prefix/lib/cmake/Qt6/qt.toolchain.cmake" \
    "${qt_host_flags[@]}" -DCMAKE_BUILD_TYPE=Release "${link_flags[@]}" -DQT_SKIP_AUTO_PLUGIN_INCLUSION=OFF
  logged "$build/hello.log" "the hello page's build" niced cmake --build "$build/hello" -j"$jobs"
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
  orca) shift; orca_page "$@" ;;
  screenshots) screenshots ;;
  bench) shift; bench "$@" ;;
  *) echo "usage: scripts/web.sh [build|serve|test|orca|screenshots|bench]" >&2; exit 2 ;;
esac
