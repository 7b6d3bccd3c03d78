#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Kveldor Puzzle developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Runs every benchmark and prints one table: figure, goal, measured, verdict.
#   bench/run.sh [BUILD_DIR] [RUNS]    (defaults: build, 11 runs of each start-up program)
# Start-up: the probe (the real window) and the baseline (a bare window) run alternately, A B A B,
# under Xvfb (a private display started and stopped here) and under offscreen. Each run's start is
# the wall clock read by the shell right before it execs the program; its end is the wall clock
# the program reads once its first frame is painted (bench/firstframe.h). Peak memory is the
# program's own getrusage() maximum resident size at that moment. Medians over the runs.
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

# One run of `program` on `platform`: appends "startup_ms rss_kb load_ms app_ms window_ms show_ms paint_ms"
# to `out`. The subshell reads the clock and execs the program: nothing else runs in between.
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
      if (!("frame_us" in v)) exit 1
      split(v["t0"], t, ".")
      t0 = t[1] * 1000000 + t[2]
      ms = 1000
      printf "%.2f %d %.2f %.2f %.2f %.2f %.2f\n", (v["frame_us"] - t0) / ms, v["maxrss_kb"],
        (v["main_us"] - t0) / ms, (v["app_us"] - v["main_us"]) / ms, (v["window_us"] - v["app_us"]) / ms,
        (v["shown_us"] - v["window_us"]) / ms, (v["frame_us"] - v["shown_us"]) / ms
    }' >>"$out" || { echo "bench: $program on $platform printed no frame" >&2; cat "$work/stderr.log" >&2; exit 1; }
}

# Median of column `col` of file `file`.
median() {
  awk -v c="$2" '{ print $c }' "$1" | sort -g | awk '{ a[NR] = $1 } END { print (NR % 2) ? a[(NR + 1) / 2] : (a[NR / 2] + a[NR / 2 + 1]) / 2 }'
}

table=$work/table
phases=$work/phases
verdict() { awk -v m="$1" -v g="$2" 'BEGIN { print (m <= g) ? "met" : "MISSED" }'; }
row() { printf '%-48s %-16s %-28s %s\n' "$1" "$2" "$3" "$4" >>"$table"; }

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
  p=$(median "$work/$platform.probe" 1)
  b=$(median "$work/$platform.bare" 1)
  ratio=$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.3f", p / b }')
  row "Start to first frame, $name (median of $runs)" "<= 1.15 x bare" "$ratio ($p / $b ms)" "$(verdict "$ratio" 1.15)"
  p=$(median "$work/$platform.probe" 2)
  b=$(median "$work/$platform.bare" 2)
  ratio=$(awk -v p="$p" -v b="$b" 'BEGIN { printf "%.3f", p / b }')
  row "Peak resident memory, $name" "<= 1.15 x bare" "$ratio ($p / $b KiB)" "$(verdict "$ratio" 1.15)"
  for who in probe bare; do
    printf '%-9s %-6s %8s %8s %8s %8s %8s %8s\n' "$name" "$who" \
      "$(median "$work/$platform.$who" 3)" "$(median "$work/$platform.$who" 4)" "$(median "$work/$platform.$who" 5)" \
      "$(median "$work/$platform.$who" 6)" "$(median "$work/$platform.$who" 7)" "$(median "$work/$platform.$who" 1)" >>"$phases"
  done
done

# The micro-benchmarks: medians of 10 repetitions, each a mean over its iterations.
QT_QPA_PLATFORM=offscreen "$micro" --benchmark_repetitions=10 --benchmark_report_aggregates_only=true \
  --benchmark_format=csv >"$work/micro.csv" 2>>"$work/stderr.log"
micro_median() { awk -F, -v n="\"$1_median\"" '$1 == n { print $3 }' "$work/micro.csv"; }
drop=$(micro_median "BM_Drop/iterations:2500/manual_time")
right=$(micro_median "BM_AttemptAndReset/right:1/iterations:200/manual_time")
wrong=$(micro_median "BM_AttemptAndReset/right:0/iterations:200/manual_time")
decode=$(micro_median "BM_DecodeAllPictures/scale:1")
decode2=$(micro_median "BM_DecodeAllPictures/scale:2")
for v in "$drop" "$right" "$wrong" "$decode" "$decode2"; do
  [ -n "$v" ] || { echo "bench: a micro-benchmark gave no figure" >&2; cat "$work/micro.csv" >&2; exit 1; }
done
row "One drop (Image26DragDrop, no painting)" "<= 50 us" "$(printf '%.2f us' "$drop")" "$(verdict "$drop" 50)"
row "25 drops + verdict + reset, right answer" "<= 5 ms" "$(awk -v v="$right" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$right" 5000)"
row "25 drops + verdict + reset, wrong answer" "<= 5 ms" "$(awk -v v="$wrong" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$wrong" 5000)"
row "Decoding all 28 built-in pictures at 1x" "<= 2 ms" "$(awk -v v="$decode" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$decode" 2000)"
row "Decoding all 28 built-in pictures at 2x" "<= 2 ms" "$(awk -v v="$decode2" 'BEGIN { printf "%.3f ms", v / 1000 }')" "$(verdict "$decode2" 2000)"

printf '%-48s %-16s %-28s %s\n' "Figure" "Goal" "Measured" "Verdict"
printf '%-48s %-16s %-28s %s\n' "------" "----" "--------" "-------"
cat "$table"
echo
echo "Start-up phases, median ms (load: exec to main; app: QApplication; window: building it;"
echo "show: show(); paint: show() to the first frame done):"
printf '%-9s %-6s %8s %8s %8s %8s %8s %8s\n' platform prog load app window show paint total
cat "$phases"
