#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark and prints one table: figure, goal, measured, verdict.
#   bench/run.sh [BUILD_DIR] [RUNS]    (defaults: build, 11 runs of each start-up program)
# Start-up: the probe (the real window) and the baseline (a bare window) run alternately, A B A B,
# under Xvfb (a private display started and stopped here) and under offscreen. Each run's start is
# the wall clock read by the shell right before it execs the program; the program reports the
# wall clock and its CPU time (user + system, all threads) when its first frame is painted and
# when the start is over and its event loop idle (bench/firstframe.h). The probe then plays one
# whole game through the mouse; its peak resident memory at the end is compared with the bare
# window's. Medians over the runs; the ratios are probe median / baseline median.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${2:-11}
probe=$build/bench/kveldor-startprobe
bare=$build/bench/kveldor-barewindow
micro=$build/bench/kveldor-microbench
for program in "$probe" "$bare" "$micro"; do
  if [ ! -x "$program" ]; then
    echo "bench: $program is missing (is libbenchmark-dev installed? build first)" >&2
    exit 1
  fi
done

work=$(mktemp -d)
xvfb_pid=
cleanup() {
  if [ -n "$xvfb_pid" ]; then kill "$xvfb_pid" 2>/dev/null || true; wait "$xvfb_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
# Qt warns when this is unset; the same private folder serves every program.
export XDG_RUNTIME_DIR=$work/runtime
mkdir -m 700 "$XDG_RUNTIME_DIR"

# A private display: the first number from 90 with no X server lock and no socket.
display=90
while [ -e "/tmp/.X$display-lock" ] || [ -e "/tmp/.X11-unix/X$display" ]; do display=$((display + 1)); done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do
  xdpyinfo -display ":$display" >/dev/null 2>&1 && break
  sleep 0.1
done
xdpyinfo -display ":$display" >/dev/null 2>&1 || { echo "bench: Xvfb did not start" >&2; cat "$work/xvfb.log" >&2; exit 1; }

# One run of `program` on `platform`: appends one line of figures to `out`:
#   1 idle wall ms, 2 idle CPU ms, 3 first-frame wall ms, 4 first-frame CPU ms, 5 peak RSS KiB,
#   6 load (exec to main), 7 QApplication, 8 building the window, 9 show(), 10 show() to the
#   first frame, 11 first frame to idle, 12 opening the solution page: click to painted (ms)
# The subshell reads the clock and execs the program: nothing else runs in between.
run_once() {
  local platform=$1 program=$2 out=$3 line
  if [ "$platform" = xcb ]; then
    line=$( (echo "t0=$EPOCHREALTIME"; DISPLAY=":$display" QT_QPA_PLATFORM=xcb exec "$program") 2>>"$work/stderr.log")
  else
    line=$( (echo "t0=$EPOCHREALTIME"; QT_QPA_PLATFORM=offscreen exec "$program") 2>>"$work/stderr.log")
  fi
  echo "$line" | tr ' \n' '\n\n' | awk -F= '
    { v[$1] = $2 }
    END {
      if (!("idle_us" in v) || !("peak_rss_kb" in v)) exit 1
      split(v["t0"], t, ".")
      t0 = t[1] * 1000000 + t[2]
      ms = 1000
      printf "%.2f %.2f %.2f %.2f %d %.2f %.2f %.2f %.2f %.2f %.2f %.2f\n",
        (v["idle_us"] - t0) / ms, v["idle_cpu_us"] / ms, (v["frame_us"] - t0) / ms, v["frame_cpu_us"] / ms,
        v["peak_rss_kb"], (v["main_us"] - t0) / ms, (v["app_us"] - v["main_us"]) / ms,
        (v["window_us"] - v["app_us"]) / ms, (v["shown_us"] - v["window_us"]) / ms,
        (v["frame_us"] - v["shown_us"]) / ms, (v["idle_us"] - v["frame_us"]) / ms, v["open_us"] / ms
    }' >>"$out" || { echo "bench: $program on $platform printed no figures" >&2; cat "$work/stderr.log" >&2; exit 1; }
}

# Median of column `col` of file `file`.
median() {
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

table=$work/table
phases=$work/phases
verdict() { awk -v m="$1" -v g="$2" 'BEGIN { print (m <= g) ? "met" : "MISSED" }'; }
row() { printf '%-52s %-16s %-30s %s\n' "$1" "$2" "$3" "$4" >>"$table"; }
# A ratio row: the medians of column `col` of probe and baseline.
ratio_row() {
  local title=$1 platform=$2 col=$3 unit=$4 p b ratio
  p=$(median "$work/$platform.probe" "$col")
  b=$(median "$work/$platform.bare" "$col")
  ratio=$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.3f", p / b }')
  row "$title" "<= 1.15 x bare" "$ratio ($p / $b $unit)" "$(verdict "$ratio" 1.15)"
}
load_before=$(cut -d' ' -f1-3 /proc/loadavg)

for platform in xcb offscreen; do
  name=$([ "$platform" = xcb ] && echo Xvfb || echo offscreen)
  # One untimed run of each first, so that both start with the same warm file cache.
  run_once "$platform" "$probe" "$work/warm"
  run_once "$platform" "$bare" "$work/warm"
  : >"$work/$platform.probe"
  : >"$work/$platform.bare"
  for _ in $(seq "$runs"); do
    run_once "$platform" "$probe" "$work/$platform.probe"
    run_once "$platform" "$bare" "$work/$platform.bare"
  done
  ratio_row "Whole start, CPU time, $name (median of $runs)" "$platform" 2 ms
  ratio_row "Whole start, wall time, $name" "$platform" 1 ms
  ratio_row "Start to first frame, wall time, $name" "$platform" 3 ms
  ratio_row "Peak resident memory, whole game, $name" "$platform" 5 KiB
  for who in probe bare; do
    printf '%-9s %-6s' "$name" "$who" >>"$phases"
    for col in 6 7 8 9 10 11 1 4 2 12; do printf ' %8s' "$(median "$work/$platform.$who" "$col")" >>"$phases"; done
    echo >>"$phases"
  done
done

# The micro-benchmarks: medians of 10 repetitions, each a mean over its iterations.
QT_QPA_PLATFORM=offscreen "$micro" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/micro.csv" 2>>"$work/stderr.log"
# Column `col` (a header name) of the median row of benchmark `name`.
micro_median() {
  awk -F, -v n="\"$1_median\"" -v col="${2:-real_time}" '
    /^name,/ { for (i = 1; i <= NF; ++i) { k = $i; gsub(/"/, "", k); h[k] = i }; next }
    $1 == n { print $h[col] }' "$work/micro.csv"
}
pixels50=$(micro_median "BM_DropToPixels/iterations:1000/manual_time" p50_us)
pixels99=$(micro_median "BM_DropToPixels/iterations:1000/manual_time" p99_us)
drop=$(micro_median "BM_Drop/iterations:2500/manual_time")
right=$(micro_median "BM_AttemptAndReset/right:1/iterations:200/manual_time")
wrong=$(micro_median "BM_AttemptAndReset/right:0/iterations:200/manual_time")
decode=$(micro_median "BM_DecodeAllPictures/scale:1")
decode2=$(micro_median "BM_DecodeAllPictures/scale:2")
for v in "$pixels50" "$pixels99" "$drop" "$right" "$wrong" "$decode" "$decode2"; do
  [ -n "$v" ] || { echo "bench: a micro-benchmark gave no figure" >&2; cat "$work/micro.csv" >&2; exit 1; }
done
row "Drop, button release to new pixels, median" "<= 1 ms" "$(awk -v v="$pixels50" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$pixels50" 1000)"
row "Drop, button release to new pixels, 99th pct" "<= 1 ms" "$(awk -v v="$pixels99" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$pixels99" 1000)"
row "One drop (Image26DragDrop, no painting)" "<= 50 us" "$(printf '%.2f us' "$drop")" "$(verdict "$drop" 50)"
row "25 drops + verdict + reset, right answer" "<= 5 ms" "$(awk -v v="$right" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$right" 5000)"
row "25 drops + verdict + reset, wrong answer" "<= 5 ms" "$(awk -v v="$wrong" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$wrong" 5000)"
row "Decoding all 28 built-in pictures at 1x" "<= 2 ms" "$(awk -v v="$decode" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$decode" 2000)"
row "Decoding all 28 built-in pictures at 2x" "<= 2 ms" "$(awk -v v="$decode2" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$decode2" 2000)"

printf '%-52s %-16s %-30s %s\n' "Figure" "Goal" "Measured" "Verdict"
printf '%-52s %-16s %-30s %s\n' "------" "----" "--------" "-------"
cat "$table"
echo
echo "Load average (1, 5, 15 min): $load_before before, $(cut -d' ' -f1-3 /proc/loadavg) after."
echo
echo "Start-up phases, median ms (load: exec to main; app: QApplication; window: building it;"
echo "show: show(); paint: show() to the first frame; idle: first frame to idle; then the whole"
echo "start's wall time, CPU time at the first frame and when idle, and opening the solution"
echo "page in the game that follows: click to painted):"
printf '%-9s %-6s %8s %8s %8s %8s %8s %8s %8s %8s %8s %8s\n' platform prog load app window show paint idle wall cpu@frm cpu@idle open
cat "$phases"
