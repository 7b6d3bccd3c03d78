#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Screenshots of both pages and of a verdict at 1x and 2x, on a frozen clock, so that two builds
# can be compared pixel for pixel (a start-up optimisation must change nothing a user sees).
#   bench/pixelcheck.sh BUILD_DIR OUT_DIR [BASELINE_DIR]
# With BASELINE_DIR, each picture is compared with the one of the same name there (ImageMagick
# `compare -metric AE`: the number of differing pixels); the exit status is 1 if any differs.
# For a picture that differs it writes OUT_DIR/diff/SCALE/NAME.png (the differing pixels red over
# a faded copy of the baseline's) and says where they are: per control of the window, the
# differing pixels that lie in it (each counted in the smallest control that holds it) and
# their bounding box, in the picture's pixels; then the controls whose rectangle or face metrics
# changed (the listings kveldor-screenshots writes beside each picture).
# Needs kveldor-screenshots (cmake --build BUILD_DIR --target kveldor-screenshots), faketime
# and ImageMagick. bench/pixelcheck-releases.sh runs it on Debian 12 and 13 and compares them.
set -euo pipefail
build=$1
out=$2
baseline=${3:-}
tool=$build/tools/screenshots/kveldor-screenshots
[ -x "$tool" ] || { echo "pixelcheck: $tool is missing" >&2; exit 2; }
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}

# The differing pixels of mask $1 (white where they differ) put down to the controls at scale $2
# of the listings $3 and $4 (the baseline's and this build's; a control that moved or changed
# size is taken as the union of both its rectangles): "control count WxH+X+Y" lines, the most
# pixels first.
where() {
  convert "$1" -transparent black sparse-color:- | tr ' ' '\n' |
    awk -F'[ ,]' -v scale="$2" -v old="$3" -v new="$4" '
      function read(listing,  line, f, i, a0, b0, a1, b1) {
        while ((getline line < listing) > 0) {
          if (line ~ /^#/) continue
          split(line, f, " ")
          # A text box'"'"'s viewport and scroll bars fill it: the pixels are the box'"'"'s.
          if (f[1] ~ /^qt_scrollarea/) continue
          a0 = f[3] * scale; b0 = f[4] * scale; a1 = (f[3] + f[5]) * scale; b1 = (f[4] + f[6]) * scale
          if (!(f[1] in index_of)) {
            index_of[f[1]] = ++n; name[n] = f[1]
            x0[n] = a0; y0[n] = b0; x1[n] = a1; y1[n] = b1
            continue
          }
          i = index_of[f[1]]
          if (a0 < x0[i]) x0[i] = a0; if (b0 < y0[i]) y0[i] = b0
          if (a1 > x1[i]) x1[i] = a1; if (b1 > y1[i]) y1[i] = b1
        }
        close(listing)
      }
      BEGIN { read(old); read(new) }
      NF >= 2 && $1 != "" {
        x = $1; y = $2; best = 0
        for (i = 1; i <= n; i++)
          if (x >= x0[i] && x < x1[i] && y >= y0[i] && y < y1[i] &&
              (!best || (x1[i] - x0[i]) * (y1[i] - y0[i]) < (x1[best] - x0[best]) * (y1[best] - y0[best])))
            best = i
        c = best ? name[best] : "(window)"
        if (!(c in count)) { minx[c] = x; maxx[c] = x; miny[c] = y; maxy[c] = y }
        count[c]++
        if (x < minx[c]) minx[c] = x; if (x > maxx[c]) maxx[c] = x
        if (y < miny[c]) miny[c] = y; if (y > maxy[c]) maxy[c] = y
      }
      END {
        for (c in count)
          printf "%s %d %dx%d+%d+%d\n", c, count[c], maxx[c] - minx[c] + 1, maxy[c] - miny[c] + 1, minx[c], miny[c]
      }' | sort -k2,2nr
}

# What changed between the listings $1 (the baseline's) and $2: the controls whose rectangle
# did, and the faces whose metrics did (ascent, descent, leading, line spacing).
changes() {
  awk -v old="$1" '
    function face(f) { return f[7] " " f[8] " " f[9] " " f[10] }
    function metrics(f) { return "ascent " f[11] ", descent " f[12] ", leading " f[13] ", line spacing " f[14] }
    BEGIN {
      while ((getline line < old) > 0) {
        if (line ~ /^#/ || line ~ /^qt_scrollarea/) continue
        split(line, f, " ")
        rect[f[1]] = f[3] "," f[4] " " f[5] "x" f[6]
        seen[face(f)] = metrics(f)
      }
    }
    /^#/ || /^qt_scrollarea/ { next }
    {
      split($0, f, " ")
      r = f[3] "," f[4] " " f[5] "x" f[6]
      if (!(f[1] in rect)) moved[f[1]] = "only here, " r
      else if (rect[f[1]] != r) moved[f[1]] = rect[f[1]] " -> " r
      if (face(f) in seen && seen[face(f)] != metrics(f)) faces[face(f)] = seen[face(f)] " -> " metrics(f)
    }
    END {
      for (c in moved) print "rectangle of " c ": " moved[c] | "sort"
      close("sort")
      for (x in faces) print "face " x ": " faces[x] | "sort"
    }' "$2"
}

status=0
said=$(mktemp)
trap 'rm -f "$said"' EXIT
for scale in 1 2; do
  mkdir -p "$out/$scale"
  # The start and finish lines show the time of day: one frozen moment makes them the same.
  FAKETIME_DONT_FAKE_MONOTONIC=1 QT_SCALE_FACTOR=$scale QT_QPA_PLATFORM=offscreen \
    faketime -f '2026-01-01 10:00:00' "$tool" "$out/$scale" --controls
  [ -n "$baseline" ] || continue
  for picture in "$out/$scale"/*.png; do
    name=$(basename "$picture")
    differing=$(compare -metric AE "$baseline/$scale/$name" "$picture" null: 2>&1 || true)
    echo "${scale}x $name: $differing differing pixels"
    [ "$differing" = 0 ] && continue
    status=1
    [[ $differing =~ ^[0-9]+$ ]] || continue
    mkdir -p "$out/diff/$scale"
    compare "$baseline/$scale/$name" "$picture" "$out/diff/$scale/$name" 2>/dev/null || true
    compare -highlight-color white -lowlight-color black -compose src \
      "$baseline/$scale/$name" "$picture" "$out/diff/$scale/${name%.png}-mask.png" 2>/dev/null || true
    echo "  difference picture: $out/diff/$scale/$name; the differing pixels by control:"
    new=${picture%.png}.txt
    old=$baseline/$scale/${name%.png}.txt
    [ -f "$old" ] || old=$new
    where "$out/diff/$scale/${name%.png}-mask.png" "$scale" "$old" "$new" | sed 's/^/    /'
    # A face's metrics are the same in every picture: each change is said once.
    [ "$old" = "$new" ] || changes "$old" "$new" | while IFS= read -r line; do
      case $line in face*) ! grep -qxF "$line" "$said" || continue; echo "$line" >>"$said" ;; esac
      echo "  $line"
    done
  done
done
exit $status
