#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Installs the Debian packages a purpose needs, and only the missing ones:
#   scripts/setup.sh game   what the game needs to build and run (the play command)
#   scripts/setup.sh all    that, plus the tests', the benchmarks', the fuzzer's and the
#                           packaging checks' tools (the default; the test command)
#   scripts/setup.sh bench  that, plus the pixel check's tools (the benchmark command)
# Recommended packages are left out: they would pull in hundreds of megabytes nobody here uses.
set -euo pipefail
purpose=${1:-all}

sudo=()
if [ "$(id -u)" -ne 0 ]; then
  sudo=(sudo)
fi
export DEBIAN_FRONTEND=noninteractive

# The archive's candidate version of a package, empty when it has none. The package lists are
# fetched first on a system that has none yet (a fresh debootstrap root).
candidate() {
  if ! compgen -G '/var/lib/apt/lists/*_Packages' >/dev/null; then
    "${sudo[@]}" apt-get update -qq >&2
  fi
  apt-cache policy "$1" 2>/dev/null | sed -n 's/^ *Candidate: *//p' | grep -vx '(none)' || true
}

# Liberation 2 (the metrics and glyphs the game is laid out for) is fonts-liberation2 on Debian
# 12, whose fonts-liberation is still 1.07; from Debian 13 on, fonts-liberation is version 2 and
# fonts-liberation2 only a transitional package. The name is chosen by the archive's version.
liberation=fonts-liberation2
if v=$(candidate fonts-liberation) && [ -n "$v" ] && dpkg --compare-versions "$v" ge 1:2; then
  liberation=fonts-liberation
fi

game=(
  cmake ninja-build g++
  # Qt 6 Core, Gui, Widgets and the CMake API; Debian 12 has no smaller -dev split (Qt Test is in
  # the same package, though the game's build looks for it only with the tests).
  qt6-base-dev
  libjpeg62-turbo-dev     # decodes the built-in pictures
  "$liberation"           # stand-ins: Liberation Serif for Times New Roman (same metrics), Liberation Sans for MS Sans Serif (Arial's metrics)
)
all=(
  "${game[@]}"
  make                    # scripts/build.sh and the fuzzer build with make; the play command with ninja
  pkg-config
  fonts-noto-color-emoji  # glyphs the picture generator draws from (its output is tested)
  fontconfig              # fc-list: the picture generator, the package and its test find the fonts' files through it
  xvfb xauth xdotool x11-utils  # the real-window test: an X server, input, window queries
  libx11-dev              # the real-window test reads the window's properties through Xlib
  libxcb1-dev             # the window writes its X11 icon name through Qt's xcb connection
  python3-pyatspi at-spi2-core dbus-daemon  # the accessibility test reads the window over AT-SPI in its own D-Bus session
  orca openbox speech-dispatcher espeak-ng  # the screen-reader test: Orca on the game under a small window manager, speaking through speech-dispatcher's dummy module; espeak-ng's Russian voice times what Orca says
  libnss-wrapper          # the screen-reader test runs Orca under a user of its own, named through nss_wrapper
  libbenchmark-dev        # micro-benchmarks
  # The fuzzer and LeakSanitizer runtime: the release's default clang and its runtime, by the
  # unversioned names (llvm-defaults) that Debian 12 (clang 14) and 13 (clang 19) both have.
  clang libclang-rt-dev
  locales                 # status lines under several locales; Orca speaks Russian in ru_RU.UTF-8
  desktop-file-utils appstream  # the package test validates the menu entry and the AppStream record
  lintian rpm rpmlint     # the package test builds the .rpm and checks both packages
  reuse                   # licence and copyright of every file (reuse lint)
)

bench=(
  "${all[@]}"
  faketime imagemagick    # bench/pixelcheck.sh: screenshots on a frozen clock, compared pixel by pixel
)

case $purpose in
  game) packages=("${game[@]}") ;;
  all) packages=("${all[@]}") ;;
  bench) packages=("${bench[@]}") ;;
  *) echo "usage: scripts/setup.sh [game|all|bench]" >&2; exit 2 ;;
esac

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing missing packages: ${missing[*]}"
  if ((${#sudo[@]})) && ! command -v sudo >/dev/null; then
    echo "setup: not root and no sudo; please install as root: apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  # A stale package list may name versions that are gone: refresh it once and try again.
  if ! "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    "${sudo[@]}" apt-get update -qq
    "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" || {
      echo "setup: could not install: ${missing[*]}" >&2
      exit 1
    }
  fi
fi

[ "$purpose" = all ] || exit 0

# The status lines are tested under a 24-hour and a 12-hour locale.
want_locales=(en_US.UTF-8 ru_RU.UTF-8)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
gen=0
for l in "${want_locales[@]}"; do
  norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  if ! grep -qx "$norm" <<<"$have"; then
    echo "setup: generating locale $l"
    "${sudo[@]}" sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    gen=1
  fi
done
if ((gen)); then
  "${sudo[@]}" locale-gen >/dev/null
fi
