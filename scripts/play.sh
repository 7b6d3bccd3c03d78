#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what the game needs and is missing, builds the game alone (no tests, benchmarks or
# tools) into build/, and starts it. Run again with nothing changed, it only checks and starts.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh game
# Configured once; afterwards the build itself re-runs CMake when a CMakeLists.txt changes.
# Ninja, as its no-op build takes a fraction of a second where make's re-runs Qt's code generators
# (seconds). A build/ configured by the test command keeps its generator and its tests: only the
# game target is built here.
if [ ! -f build/CMakeCache.txt ]; then
  cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF >/dev/null
fi
cmake --build build --target kveldor-puzzle -j"$(nproc)"
exec build/kveldor-puzzle
