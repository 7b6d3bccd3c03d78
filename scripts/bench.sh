#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, builds, and runs every benchmark: one table of figure, goal, measured
# and verdict (bench/run.sh; BENCHMARKS.md explains the methods and holds the latest figures).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh bench
scripts/build.sh
exec bench/run.sh build "$@"
