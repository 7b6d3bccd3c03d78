# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced by scripts/windows.sh and scripts/web.sh, which build Qt and libjpeg-turbo from Debian's
# source packages at the versions in $qt_version and $jpeg_version, and define say, die and the
# sudo array.

# apt-get source needs deb-src entries: made from the system's own lists, the same mirrors and
# suites, when the source packages are not known yet. Debian 12 writes its list in one of two
# forms: /etc/apt/sources.list.d/debian.sources (deb822: container and cloud images) or the
# one-line /etc/apt/sources.list (the installer, debootstrap). A list that names deb-src already
# (a build root of scripts/debian-root.sh) only has its indexes fetched.
ensure_deb_src() {
  # grep reads all of apt-cache's output: with -q it would stop at the first match, and
  # apt-cache, still writing, would fail the pipe (pipefail).
  if apt-cache showsrc qt6-base 2>/dev/null | grep -x "Version: $qt_version" >/dev/null &&
    apt-cache showsrc libjpeg-turbo 2>/dev/null | grep -x "Version: $jpeg_version" >/dev/null; then
    return 0
  fi
  local deb822=/etc/apt/sources.list.d/debian.sources one_line=/etc/apt/sources.list found=
  if [ -f "$deb822" ] && grep -Eq '^Types:.*[[:space:]]deb-src([[:space:]]|$)' "$deb822"; then
    found=1
  elif [ -f "$deb822" ]; then
    say "adding deb-src entries derived from $deb822"
    sed -e 's/^Types: deb$/Types: deb-src/' "$deb822" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/kveldor-deb-src.sources >/dev/null
    found=1
  fi
  if [ -f "$one_line" ] && grep -Eq '^[[:space:]]*deb[[:space:]]' "$one_line"; then
    say "adding deb-src entries derived from $one_line"
    sed -nE 's/^[[:space:]]*deb([[:space:]])/deb-src\1/p' "$one_line" |
      "${sudo[@]}" tee /etc/apt/sources.list.d/kveldor-deb-src.list >/dev/null
    found=1
  fi
  [ -n "$found" ] || die "neither $deb822 nor $one_line names a mirror to derive deb-src entries from"
  "${sudo[@]}" apt-get update -qq
}
