#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Placement benchmark (a figure, not a test): N fresh starts of the program under each window
# manager while both cores are kept busy; each start counts as misplaced when the main
# window is first seen anywhere but centred (a window seen elsewhere first and moved after
# counts), or its frame, as the manager shows it the moment it has taken the window, is not
# centred, or when the question window, opened with "Продовжити", is not. Prints
# misplaced/total per manager, and the median and slowest time from the start to the main
# window viewable; the goal is 0 misplaced on each, and no start slower for a manager that
# stays silent about frames.
# Usage: tests/bench/placement.sh <kalorina program> [starts per manager, default 30]
#        [managers, default "openbox xfwm4 metacity icewm kwin_x11 fluxbox marco"]
PROGRAM=${1:?usage: placement.sh <kalorina program> [starts] [managers]}
STARTS=${2:-30}
MANAGERS=${3:-openbox xfwm4 metacity icewm kwin_x11 fluxbox marco}
HERE=$(cd "$(dirname "$0")" && pwd)

# Both cores busy for the whole run.
burners=()
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  burners+=($!)
done
trap 'kill "${burners[@]}" 2>/dev/null' EXIT

for wm in $MANAGERS; do
  misplaced=0 times=()
  for _ in $(seq "$STARTS"); do
    out=$(KALORINA_WM=$wm bash "$HERE/placement_once.sh" "$PROGRAM" 2>&1)
    if [ "${out% *}" = placed ]; then
      times+=("${out#placed }")
    else
      misplaced=$((misplaced + 1))
      echo "  $wm: $out"
    fi
  done
  spread=$(printf '%s\n' "${times[@]}" | sort -n |
    awk '{t[NR] = $1} END {if (NR) printf "median %d ms, slowest %d ms", t[int((NR + 1) / 2)], t[NR]}')
  echo "$wm: $misplaced/$STARTS misplaced; start to main window viewable: $spread"
done
