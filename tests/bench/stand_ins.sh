#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# How many windows of the program the manager takes before the main window: none where the
# manager's answers to the frame request are taken (the frames are asked of it, and nothing is
# framed but the main window); one, the stand-in of the main window's kind, where they are not
# (the other stand-in comes once the main window has been drawn). Counted with the start-up stopwatch,
# which counts the windows the manager took before the main window was mapped. Both frames
# are still learned: the magic-triangle window (the other kind) opens from the menu (where it
# stands is checked by the end-to-end tests).
# Usage: tests/bench/stand_ins.sh <build folder> <windows taken>   ($KALORINA_WM: the manager)
BUILD=${1:?usage: stand_ins.sh <build folder> <windows taken>}
EXPECTED=${2:?usage: stand_ins.sh <build folder> <windows taken>}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session
STOPWATCH=$BUILD/tests/bench/launch_to_paint
"$STOPWATCH" --open 278 9 0 'Магічний трикутник' 'Калорина.' "$BUILD/shell/kalorina" \
  >"$WORK/figures" 2>"$WORK/taken" || { fail "the main window or the magic-triangle window was never seen"; finish; }
taken=$(sed -n 's/.*before it: //p' "$WORK/taken")
[ "$taken" = "$EXPECTED" ] && pass "$taken windows taken by the manager before the main window" ||
  fail "${taken:-an unknown number of} windows taken by the manager before the main window, not $EXPECTED"
[ "$(wc -w <"$WORK/figures")" = 5 ] && pass "the magic-triangle window opens" ||
  fail "the magic-triangle window did not open"
finish
