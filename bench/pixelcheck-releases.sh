#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# The same commit's window on Debian 12 and on Debian 13, pixel for pixel:
#   bench/pixelcheck-releases.sh OUT_DIR [COMMIT]
# In a fresh root of each release (scripts/debian-root.sh: a minbase root with the packages
# below, made once and cached; a throw-away copy per run) it clones COMMIT (HEAD by default) of
# this tree, builds kveldor-screenshots and runs bench/pixelcheck.sh: Debian 12's grab goes to
# OUT_DIR/debian-12, Debian 13's to OUT_DIR/debian-13, compared with Debian 12's. For each
# picture that differs it prints the count, writes OUT_DIR/debian-13/diff/SCALE/NAME.png, and
# says which controls hold the differing pixels and which controls' rectangles or face metrics
# changed. The versions of Qt, FreeType, HarfBuzz, fontconfig and the Liberation fonts of each
# root are in OUT_DIR/debian-*/versions.txt. Exit status 1 if any picture differs.
# Needs root (debootstrap, chroot, mounts); JOBS sets the build's parallel jobs (default: all
# cores).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$PWD

say() { echo "pixelcheck-releases: $*"; }
die() { echo "pixelcheck-releases: $*" >&2; exit 1; }
source "$repo/scripts/debian-root.sh"

[ $# -ge 1 ] && [ $# -le 2 ] || die "usage: bench/pixelcheck-releases.sh OUT_DIR [COMMIT]"
mkdir -p "$1"
out=$(cd "$1" && pwd)
commit=$(git -C "$repo" rev-parse --verify "${2:-HEAD}^{commit}") || die "no such commit: ${2:-HEAD}"
jobs=${JOBS:-$(nproc)}

# What the game and the screenshot tool build with, and what bench/pixelcheck.sh runs.
root_packages=(cmake ninja-build g++ qt6-base-dev libjpeg62-turbo-dev fonts-liberation2
  faketime imagemagick)
# The packages whose versions decide the pixels.
drawn_by=(qt6-base-dev libqt6gui6 libfreetype6 libharfbuzz0b libfontconfig1
  fonts-liberation2 imagemagick)

root_need_tools
dir=
trap '[ -z "$dir" ] || root_remove "$dir"' EXIT
status=0
for release in 12 13; do
  codename=$(root_codename "$release")
  base=$(root_with_packages "$codename" "${root_packages[@]}")
  dir=$(root_copy "$base")
  git clone -q --no-hardlinks "$repo" "$dir/root/kveldor-puzzle"
  git -C "$dir/root/kveldor-puzzle" checkout -q --detach "$commit"
  grab=$out/debian-$release
  rm -rf "$grab"
  mkdir -p "$grab"
  baseline=
  [ "$release" = 12 ] || baseline=$out/debian-12
  say "Debian $release ($(cat "$base/etc/debian_version")): building $(git -C "$repo" rev-parse --short "$commit") and grabbing into $grab"
  root_binds=("$out:$out")
  root_run "$dir" "set -e
cd /root/kveldor-puzzle
dpkg-query -W -f='\${Package} \${Version}\n' ${drawn_by[*]} 2>/dev/null | tee $grab/versions.txt
cmake -S . -B build -G Ninja -DBUILD_TESTING=OFF >$grab/build.log 2>&1 &&
  cmake --build build -j$jobs --target kveldor-screenshots >>$grab/build.log 2>&1 ||
  { tail -n 30 $grab/build.log; exit 2; }
LANG=C.UTF-8 bench/pixelcheck.sh build $grab $baseline" || status=$?
  root_remove "$dir"
  dir=
  [ "$status" -le 1 ] || die "Debian $release: the build or the grab failed (status $status)"
done
exit "$status"
