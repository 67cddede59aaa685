#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Placement benchmark (a figure, not a test): N fresh starts of the program under each window
# manager while both cores are kept busy; each start counts as misplaced when the main
# window's frame, as the manager shows it the moment it has taken the window, is not centred,
# or when the question window, opened with "Продовжити", is not. Prints misplaced/total per
# manager; the goal is 0 on each.
# Usage: tests/bench/placement.sh <kalorina program> [starts per manager, default 30]
#        [managers, default "openbox xfwm4 metacity icewm"]
PROGRAM=${1:?usage: placement.sh <kalorina program> [starts] [managers]}
STARTS=${2:-30}
MANAGERS=${3:-openbox xfwm4 metacity icewm}
HERE=$(cd "$(dirname "$0")" && pwd)

# Both cores busy for the whole run.
burners=()
for _ in $(seq "$(nproc)"); do
  (while :; do :; done) &
  burners+=($!)
done
trap 'kill "${burners[@]}" 2>/dev/null' EXIT

for wm in $MANAGERS; do
  misplaced=0
  for _ in $(seq "$STARTS"); do
    out=$(KALORINA_WM=$wm bash "$HERE/placement_once.sh" "$PROGRAM" 2>&1)
    if [ "$out" != placed ]; then
      misplaced=$((misplaced + 1))
      echo "  $wm: $out"
    fi
  done
  echo "$wm: $misplaced/$STARTS misplaced"
done
