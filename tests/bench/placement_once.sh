#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One fresh start for tests/bench/placement.sh: prints "placed <ms>" (the time from the start
# to the main window first viewable), or where a window stood. The main window is watched from
# the moment it exists: the first place it is seen at (viewable, at any state the manager has
# it in) must be the centred one, and it must stay there once the manager has taken it.
PROGRAM=${1:?usage: placement_once.sh <kalorina program>}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session
# Whether the main window is viewable and not minimised (a compositing manager may keep a
# minimised window viewable and paint nothing of it); its content's place then is in $SEEN.
main_viewable() {
  [ -n "$MAIN" ] || MAIN=$(xdotool search --name '^Калорина\.$' 2>/dev/null | head -n 1)
  [ -n "$MAIN" ] || return 1
  xwininfo -id "$MAIN" 2>/dev/null >"$WORK/seen"
  grep -q 'Map State: IsViewable' "$WORK/seen" || return 1
  ! xprop -id "$MAIN" WM_STATE 2>/dev/null | grep -q 'window state: Iconic' || return 1
  SEEN=$(awk '/Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4} END {print x, y}' "$WORK/seen")
}
MAIN= SEEN=
started=$(date +%s%N)
start_program "$PROGRAM"
# Polled as often as the tools allow; no pause between looks.
for _ in $(seq 20000); do main_viewable && break; done
viewable_ms=$((($(date +%s%N) - started) / 1000000))
[ -n "$SEEN" ] || { echo "no main window"; exit 1; }
MAIN=$(window 'Калорина\.') || { echo "no main window"; exit 1; }
centred "$MAIN" || { echo "main window at $PLACE"; exit 1; }
[ "$SEEN" = "$(client "$MAIN" | cut -d' ' -f1-2)" ] ||
  { echo "main window first seen with its content at $SEEN, then at $(client "$MAIN")"; exit 1; }
read -r _ _ _ ch <<<"$(client "$MAIN")"
xdotool mousemove --window "$MAIN" $((179 + 40)) $((ch - 384 + 317 + 16)) click 1
QUESTION=$(window 'Питання') || { echo "no question window"; exit 1; }
centred "$QUESTION" || { echo "question window at $PLACE"; exit 1; }
echo "placed $viewable_ms"
