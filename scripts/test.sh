#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs what is missing, checks every file's licence and copyright (reuse lint), then builds
# and tests three ways: the JPEG decoder under libFuzzer for a short run, every test in a build
# with AddressSanitizer and UndefinedBehaviorSanitizer, and every test in the build as it ships,
# with warnings as errors. All headless; the last lines are CTest's summary of the shipping build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh

# Every file states its licence and copyright (LICENSES/, SPDX headers, .reuse/dep5).
reuse lint --quiet || { reuse lint | tail -n 30; exit 1; }

# The decoder fuzzed from the built-in pictures (scripts/fuzz.sh runs longer ones).
fuzz_seconds=${KVELDOR_FUZZ_SECONDS:-30}
mkdir -p build-fuzz
if scripts/fuzz.sh "$fuzz_seconds" >build-fuzz/fuzz.log 2>&1; then
  echo "fuzz: $(grep -m1 '^Done ' build-fuzz/fuzz.log), no finding"
else
  tail -n 60 build-fuzz/fuzz.log
  echo "fuzz: the JPEG decoder failed; the whole log is build-fuzz/fuzz.log" >&2
  exit 1
fi

# The sanitizer build: a leak, an invalid access or undefined behaviour fails its test.
# (The package test is left out there: a sanitizer build is not what gets packaged; so is the
# Orca test, which runs Orca itself once, on the shipping build.)
cmake --preset asan -DKVELDOR_WERROR=ON >/dev/null
cmake --build --preset asan -j"$(nproc)"
ctest --preset asan -j"$(nproc)"

scripts/build.sh -DKVELDOR_WERROR=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
