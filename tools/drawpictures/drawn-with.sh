#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2027 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the Debian packages (name and version, one a line) whose versions decide the generator's
# bytes: Qt's painter, FreeType, libjpeg-turbo and the two fonts' packages, as installed where the
# pictures are drawn. tst_drawpictures compares the committed pictures byte for byte where these
# are installed, and within a tolerance elsewhere (another Debian release).
#   tools/drawpictures/drawn-with.sh REPO-ROOT    (the draw-pictures target runs it)
set -euo pipefail
root=$1
source "$root/scripts/fonts.sh"
packages=(libqt6gui6 libfreetype6 libjpeg62-turbo)
for font in "Liberation Sans:Regular" "Noto Color Emoji:Regular"; do
  file=$(font_file "${font%%:*}" "${font#*:}") || { echo "no ${font%%:*} installed" >&2; exit 1; }
  packages+=("$(package_of "$file")")
done
spdx=SPDX # split, so that licence tools do not take these lines for this script's own
{
  echo "# $spdx-FileCopyrightText: $(date +%Y) The Kveldor Puzzle developers"
  echo "#"
  echo "# $spdx-License-Identifier: GPL-3.0-or-later"
  echo
  echo "# The packages the committed pictures were drawn with (tools/drawpictures/drawn-with.sh)."
  dpkg-query -W -f='${Package} ${Version}\n' "${packages[@]}" | sed 's/:[a-z0-9]* / /'
} >"$root/tools/drawpictures/drawn-with.txt"
