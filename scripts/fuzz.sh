#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Fuzzes the JPEG decoder with libFuzzer for a number of seconds (default 60), starting from the
# built-in pictures, and prints libFuzzer's figures. Any finding stops the run with exit status 1
# and leaves the input as crash-*, leak-*, timeout-* or oom-* in the fuzz build folder.
#   scripts/fuzz.sh [seconds]        (KVELDOR_FUZZ_BUILD picks the build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
build=${KVELDOR_FUZZ_BUILD:-build-fuzz}

CXX=clang++ cmake -S tests/assets/fuzz -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$(nproc)" >/dev/null

# The inputs of earlier findings first: each must now decode, or fail, cleanly.
"$build"/fuzz_jpegdecoder tests/assets/fuzz/regressions/* >/dev/null 2>&1 || {
  "$build"/fuzz_jpegdecoder tests/assets/fuzz/regressions/*
  exit 1
}

# libFuzzer adds what it finds to the corpus folder: work on a copy of the pictures.
corpus=$(mktemp -d)
trap 'rm -rf "$corpus"' EXIT
cp assets/pictures/*.jpg "$corpus"/

cd "$build"
./fuzz_jpegdecoder -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
  -print_final_stats=1 "$corpus"
