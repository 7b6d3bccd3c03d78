#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Builds the game, packs it as a .deb and an .rpm into build/ and validates them: the menu entry
# (desktop-file-validate), the AppStream record (appstreamcli validate --no-net), the icons, the
# manual page, the licence, the run-time requirements, lintian and rpmlint. Extra CMake arguments
# pass through, e.g. -DKVELDOR_HOMEPAGE_URL=https://... for the homepage and the screenshots.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
scripts/build.sh "$@"
tests/packaging/tst_package.sh build "$PWD"
cpack --config build/CPackConfig.cmake -G "DEB;RPM" -B build >/dev/null
ls build/*.deb build/*.rpm
