#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark (a figure, not a test): under Xvfb + openbox, the time from starting a
# program to its main window mapped on the X server, and its peak memory half a second later,
# for kalorina and for the bare yardstick (tests/bench/bare_window.cpp: the same libraries, the
# same faces registered, 19 hidden windows, nothing of its own). The two are started in turns,
# so that both meet the same load; each figure is the median over the runs of kalorina's value
# divided by the bare program's in the same turn.
# Usage: tests/bench/startup.sh <build folder> [runs, default 15]
BUILD=${1:?usage: startup.sh <build folder> [runs]}
RUNS=${2:-15}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session

STOPWATCH=$BUILD/tests/bench/launch_to_map
[ -x "$STOPWATCH" ] || { echo "build $STOPWATCH first"; exit 2; }

median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

: >"$WORK/turns"
for _ in $(seq "$RUNS"); do
  ours=$("$STOPWATCH" 'Калорина.' "$BUILD/shell/kalorina") || { echo "kalorina did not start"; exit 1; }
  bare=$("$STOPWATCH" 'Bare window' "$BUILD/tests/bench/bare_window") || { echo "bare_window did not start"; exit 1; }
  echo "$ours $bare" >>"$WORK/turns"
done
# Columns: kalorina ms, KiB; bare ms, KiB.
printf '%-10s %10s %14s\n' program "map (ms)" "peak (MiB)"
printf '%-10s %10s %14.1f\n' kalorina "$(cut -d' ' -f1 "$WORK/turns" | median)" \
  "$(cut -d' ' -f2 "$WORK/turns" | median | awk '{print $1 / 1024}')"
printf '%-10s %10s %14.1f\n' bare "$(cut -d' ' -f3 "$WORK/turns" | median)" \
  "$(cut -d' ' -f4 "$WORK/turns" | median | awk '{print $1 / 1024}')"
printf 'ratios: time %.2f, memory %.2f (median of %s turns)\n' \
  "$(awk '{print $1 / $3}' "$WORK/turns" | median)" "$(awk '{print $2 / $4}' "$WORK/turns" | median)" "$RUNS"
