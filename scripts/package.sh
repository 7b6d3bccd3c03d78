#!/usr/bin/env bash
# Builds the game, packs it as a .deb into build/ and validates it: the menu entry
# (desktop-file-validate), the AppStream record (appstreamcli validate --no-net), the icons and
# the run-time Depends. Extra CMake arguments pass through, e.g.
# -DKVELDOR_HOMEPAGE_URL=https://... to list the homepage and the screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
tests/desktop/tst_package.sh build "$PWD"
cpack --config build/CPackConfig.cmake -G DEB -B build >/dev/null
ls build/*.deb
