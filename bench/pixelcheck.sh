#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of both pages and of a verdict at 1x and 2x, on a frozen clock, so that two builds
# can be compared pixel for pixel (a start-up optimisation must change nothing a user sees).
#   bench/pixelcheck.sh BUILD_DIR OUT_DIR [BASELINE_DIR]
# With BASELINE_DIR, each picture is compared with the one of the same name there (ImageMagick
# `compare -metric AE`: the number of differing pixels); the exit status is 1 if any differs.
# Needs kveldor-screenshots (cmake --build BUILD_DIR --target kveldor-screenshots), faketime
# and ImageMagick.
set -euo pipefail
build=$1
out=$2
baseline=${3:-}
tool=$build/tools/screenshots/kveldor-screenshots
[ -x "$tool" ] || { echo "pixelcheck: $tool is missing" >&2; exit 2; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
status=0
for scale in 1 2; do
  mkdir -p "$out/$scale"
  # The start and finish lines show the time of day: one frozen moment makes them the same.
  FAKETIME_DONT_FAKE_MONOTONIC=1 QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=offscreen \
    faketime -f '2026-01-01 10:00:00' "$tool" "$out/$scale"
  [ -n "$baseline" ] || continue
  for picture in "$out/$scale"/*.png; do
    name=$(basename "$picture")
    differing=$(compare -metric AE "$baseline/$scale/$name" "$picture" null: 2>&1 || true)
    echo "${scale}x $name: $differing differing pixels"
    [ "$differing" = 0 ] || status=1
  done
done
exit $status
