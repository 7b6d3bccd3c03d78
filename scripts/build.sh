#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Configures and builds the game and its tests into build/ (extra CMake arguments pass through).
set -euo pipefail
cd "$(dirname "$0")/.."
# BUILD_TESTING is set each time: the play command may have configured build/ without the tests.
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON "$@" >/dev/null
cmake --build build -j"$(nproc)"
