#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Until the main window is on the screen the manager takes one other window of the program:
# the stand-in of the main window's kind; the other stand-in comes once the main window has
# been drawn. Checked with the start-up stopwatch, which counts the windows the manager took
# before the main window was mapped. Both frames are still learned: the magic-triangle window
# (the other kind) opens from the menu (where it stands is checked by the end-to-end tests).
# Usage: tests/bench/first_stand_in.sh <build folder>
BUILD=${1:?usage: first_stand_in.sh <build folder>}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session
STOPWATCH=$BUILD/tests/bench/launch_to_paint
"$STOPWATCH" --open 278 9 0 'Магічний трикутник' 'Калорина.' "$BUILD/shell/kalorina" \
  >"$WORK/figures" 2>"$WORK/taken" || { fail "the main window or the magic-triangle window was never seen"; finish; }
taken=$(sed -n 's/.*before it: //p' "$WORK/taken")
[ "$taken" = 1 ] && pass "one stand-in taken by the manager before the main window" ||
  fail "${taken:-an unknown number of} windows taken by the manager before the main window"
[ "$(wc -w <"$WORK/figures")" = 5 ] && pass "the magic-triangle window opens" ||
  fail "the magic-triangle window did not open"
finish
