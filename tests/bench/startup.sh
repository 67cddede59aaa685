#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up benchmark (a figure, not a test): under Xvfb + openbox, the time from starting a
# program to its main window mapped on the X server and to it painted (the last read-back of
# its pixels that differs from the one before: what the pupil sees), and its peak memory half
# a second after the map, for kalorina and for the bare yardstick (tests/bench/bare_window.cpp:
# the same libraries, the same font configuration, the same faces registered, 19 hidden
# windows, nothing of its own); and once more for the yardstick left to load the system's font
# database, as a Qt program does by default. The three are started in turns, in an order that
# turns round from one turn to the next, so that all meet the same load; each ratio is the
# median over the turns of kalorina's figure divided by the bare program's in the same turn.
# In each turn kalorina then opens the magic-triangle window from its menu, as the pupil
# does: the time from the click on the menu entry to that window mapped and painted.
# Usage: tests/bench/startup.sh <build folder> [turns, default 15]
# KALORINA_BUSY=N keeps N busy loops running meanwhile (the machine under load);
# KALORINA_PROGRAM=<path> measures another build of kalorina against this build's yardstick.
BUILD=${1:?usage: startup.sh <build folder> [turns]}
TURNS=${2:-15}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session

STOPWATCH=$BUILD/tests/bench/launch_to_paint
[ -x "$STOPWATCH" ] || { echo "build $STOPWATCH first (needs libxcb-damage0-dev, libxcb-xtest0-dev)"; exit 2; }

PROGRAM=${KALORINA_PROGRAM:-$BUILD/shell/kalorina}
for _ in $(seq "${KALORINA_BUSY:-0}"); do
  (while :; do :; done) &
  end_at_exit $!
done

# The programs' files are written out and dropped from the page cache first, so that each is
# read back from the disk as an installed program is: of a file the linker has just written,
# about half the starts map about 1.2 MiB more (resident pages, counted in the peak), for
# nothing the program does.
for file in "$PROGRAM" "$BUILD/tests/bench/bare_window"; do
  sync "$file"
  dd if="$file" iflag=nocache count=0 status=none
done

median() { sort -g | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }
slowest() { sort -g | tail -n 1; }

# One start of program $1 (ours, bare, system), its figures appended to $WORK/$1.
run() {
  local out
  case $1 in
    # The menu "Довідка" (at 278, 9 in the main window), its first entry.
    ours) out=$("$STOPWATCH" --open 278 9 0 'Магічний трикутник' 'Калорина.' "$PROGRAM" 2>>"$WORK/stopwatch.log") ;;
    bare) out=$("$STOPWATCH" 'Bare window' "$BUILD/tests/bench/bare_window" 2>>"$WORK/stopwatch.log") ;;
    system) out=$("$STOPWATCH" 'Bare window' "$BUILD/tests/bench/bare_window" --system-fonts 2>>"$WORK/stopwatch.log") ;;
  esac || { echo "$1 did not start"; cat "$WORK/stopwatch.log"; exit 1; }
  echo "$out" >>"$WORK/$1"
}

order=(ours bare system)
for turn in $(seq "$TURNS"); do
  for i in 0 1 2; do run "${order[$(((turn + i) % 3))]}"; done
done

# Columns of each file: map ms, painted ms, peak KiB (ours: then the triangle's map and paint).
column() { cut -d' ' -f"$2" "$WORK/$1"; }
printf '%-26s %9s %13s %11s\n' program "map (ms)" "painted (ms)" "peak (MiB)"
for p in ours:kalorina bare:bare "system:bare, system fonts"; do
  f=${p%%:*}
  printf '%-26s %9s %13s %11.1f\n' "${p#*:}" "$(column "$f" 1 | median)" "$(column "$f" 2 | median)" \
    "$(column "$f" 3 | median | awk '{print $1 / 1024}')"
done
# Kalorina's figure over the yardstick's of the same turn, medians over the turns.
ratio() { paste -d' ' "$WORK/ours" "$WORK/$1" | awk -v c="$2" -v n=5 '{print $c / $(c + n)}' | median; }
for p in "bare:the bare" "system:the bare with the system's fonts"; do
  printf 'against %s: map %.2f, painted %.2f, memory %.2f (medians of %s per-turn ratios)\n' \
    "${p#*:}" "$(ratio "${p%%:*}" 1)" "$(ratio "${p%%:*}" 2)" "$(ratio "${p%%:*}" 3)" "$TURNS"
done
printf 'magic-triangle window, first opening from the menu: mapped %s ms, painted %s ms (median; slowest %s)\n' \
  "$(column ours 4 | median)" "$(column ours 5 | median)" "$(column ours 5 | slowest)"
