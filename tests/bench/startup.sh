#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark (a figure, not a test): under Xvfb + openbox, the time from launching a
# program to its first window being mapped, and its peak memory, for kalorina and for a bare
# Qt program of about the same size, side by side; median of several runs; then the ratios.
# Usage: tests/bench/startup.sh <build folder> [runs, default 10]
BUILD=${1:?usage: startup.sh <build folder> [runs]}
RUNS=${2:-10}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session

# Prints "milliseconds peak_kib" for one launch of $1 waiting for a window titled $2.
measure() {
  local start end pid id hwm
  start=$(date +%s%N)
  "$1" >/dev/null 2>&1 &
  pid=$!
  while :; do
    id=$(xdotool search --onlyvisible --name "^$2\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && break
    kill -0 "$pid" 2>/dev/null || { echo "0 0"; return; }
  done
  end=$(date +%s%N)
  sleep 0.5
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid"
  wait "$pid" 2>/dev/null
  echo "$(((end - start) / 1000000)) $hwm"
}

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

declare -A MS KIB
for who in kalorina bare; do
  if [ "$who" = kalorina ]; then prog=$BUILD/shell/kalorina title='Калорина\.'; else
    prog=$BUILD/tests/bench/bare_window title='Bare window'; fi
  : >"$WORK/$who"
  for _ in $(seq "$RUNS"); do measure "$prog" "$title" >>"$WORK/$who"; done
  MS[$who]=$(cut -d' ' -f1 "$WORK/$who" | median)
  KIB[$who]=$(cut -d' ' -f2 "$WORK/$who" | median)
done
printf '%-10s %10s %14s\n' program "map (ms)" "peak (MiB)"
for who in kalorina bare; do
  printf '%-10s %10s %14.1f\n' "$who" "${MS[$who]}" "$(echo "${KIB[$who]} / 1024" | bc -l)"
done
printf 'ratios: time %.2f, memory %.2f (median of %s runs)\n' \
  "$(echo "${MS[kalorina]} / ${MS[bare]}" | bc -l)" "$(echo "${KIB[kalorina]} / ${KIB[bare]}" | bc -l)" "$RUNS"
