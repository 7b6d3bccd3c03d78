# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Sourced: finds installed fonts through fontconfig instead of a fixed path, and the Debian
# package that installed them. Liberation 2 is in fonts-liberation2 on Debian 12
# (/usr/share/fonts/truetype/liberation2, beside fonts-liberation's older 1.07) and in
# fonts-liberation from Debian 13 on (/usr/share/fonts/truetype/liberation), where
# fonts-liberation2 is only a transitional package. cmake/KveldorFonts.cmake does the same in
# CMake.
#   font_file "Liberation Sans" Bold    the file (the family and style exactly, as fc-list lists
#                                       them; of two versions installed, the newest)
#   package_of FILE                     the Debian package that installed FILE

font_file() {
  local listed
  listed=$(fc-list --format='%{fontversion} %{file}\n' "$1:style=$2" | sort -n | tail -n1)
  [ -n "$listed" ] || return 1
  echo "${listed#* }"
}

package_of() {
  local owner
  owner=$(dpkg-query -S "$1" "$(readlink -f "$1")" 2>/dev/null | head -n1) || true
  [ -n "$owner" ] || return 1
  owner=${owner%%: *}
  echo "${owner%%:*}"
}
