#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Whether two builds draw every window alike, pixel for pixel: each grabs every window as first
# shown (tests/bench/grab_windows.cpp, offscreen) at scales 1, 1.5 and 2, and the grabs are
# compared byte for byte.
# Usage: tests/bench/same_pixels.sh <build folder before> <build folder after>
BEFORE=${1:?usage: same_pixels.sh <build before> <build after>}
AFTER=${2:?usage: same_pixels.sh <build before> <build after>}
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
SCREEN=$(dirname "$0")/../support/screen.json
status=0
for scale in 1 1.5 2; do
  for side in before after; do
    build=$BEFORE
    [ $side = after ] && build=$AFTER
    QT_QPA_PLATFORM="offscreen:configfile=$SCREEN" QT_SCALE_FACTOR=$scale \
      "$build/tests/bench/grab_windows" "$WORK/$side-$scale" 2>/dev/null ||
      { echo "grabbing with $build at scale $scale failed"; exit 2; }
  done
  same=0 differ=0
  for shot in "$WORK/before-$scale"/*.png; do
    if cmp -s "$shot" "$WORK/after-$scale/$(basename "$shot")"; then
      same=$((same + 1))
    else
      differ=$((differ + 1))
      echo "scale $scale: window $(basename "$shot" .png) differs"
      status=1
    fi
  done
  echo "scale $scale: $same windows alike, $differ differ"
done
exit $status
