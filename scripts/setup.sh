#!/usr/bin/env bash
# Installs the Debian packages the game, its tests and its benchmarks need, and only the missing ones.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev            # Qt 6 Widgets, Test and the CMake API
  libjpeg62-turbo-dev     # decodes the built-in pictures
  fonts-liberation2       # stand-ins: Liberation Serif for Times New Roman (same metrics), Liberation Sans for MS Sans Serif (Arial's metrics)
  fonts-noto-color-emoji  # glyphs the picture generator draws from (its output is tested)
  xvfb xauth xdotool x11-utils  # the real-window test: an X server, input, window queries
  libbenchmark-dev        # micro-benchmarks
  clang libclang-rt-14-dev  # the fuzzer and LeakSanitizer runtime
  locales                 # status lines under several locales
  desktop-file-utils appstream  # the .deb test validates the menu entry and the AppStream record
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "setup: installing missing packages: ${missing[*]}"
  sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null; then
      sudo=(sudo)
    else
      echo "setup: not root and no sudo; please install as root: apt-get install ${missing[*]}" >&2
      exit 1
    fi
  fi
  export DEBIAN_FRONTEND=noninteractive
  if ! compgen -G '/var/lib/apt/lists/*_Packages' >/dev/null; then
    "${sudo[@]}" apt-get update -qq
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

# The status lines are tested under a 24-hour and a 12-hour locale.
want_locales=(en_US.UTF-8 ru_RU.UTF-8)
have=$(locale -a 2>/dev/null | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
gen=0
for l in "${want_locales[@]}"; do
  norm=$(echo "$l" | tr 'A-Z' 'a-z' | sed 's/utf-8/utf8/')
  if ! grep -qx "$norm" <<<"$have"; then
    echo "setup: generating locale $l"
    if [ "$(id -u)" -eq 0 ]; then
      sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    else
      sudo sed -i "s/^# *\($l UTF-8\)/\1/" /etc/locale.gen
    fi
    gen=1
  fi
done
if ((gen)); then
  if [ "$(id -u)" -eq 0 ]; then locale-gen >/dev/null; else sudo locale-gen >/dev/null; fi
fi
