#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A window shown again stands where it was left, to the pixel, under managers that read the
# place a window asks for in their own ways (some ignore the static gravity asked, some tell
# no frame): the main window's frame centred at first sight; the question window's frame
# centred when first opened and at the same place after each of five closings and openings;
# moved by the pupil, at the new place after five more. With a stand-alone taskbar (tint2), a
# minimised question window has its entry at once.
# Usage: reshowing.sh <path of the kalorina program>   ($KALORINA_WM picks the manager)
PROGRAM=${1:?usage: reshowing.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

start_session
start_program "$PROGRAM"

main_window_at_first_sight
read -r _ _ _ ch <<<"$(client "$MAIN")"
MENU_H=$((ch - 384))

# "Продовжити" opens the question window; its close box closes it.
open_question() {
  xdotool mousemove --window "$MAIN" $((179 + 40)) $((MENU_H + 317 + 16)) click 1
  QUESTION=$(window 'Питання')
}
close_question() {
  close_window "$QUESTION"
  gone 'Питання' || fail "the question window did not close"
}
# Five closings and openings: the frame is at "$1" each time it is shown again.
five_times_at() {
  local round moved=0
  for round in 1 2 3 4 5; do
    close_question
    open_question || { fail "the question window did not open again"; return; }
    wait_until frame_at "$QUESTION" $1 ||
      { fail "shown again ($round, $2), the question window's frame stands at $(frame "$QUESTION"), not at $1"; moved=1; }
  done
  [ "$moved" = 0 ] && pass "shown again five times ($2), the question window stayed at $1"
}

open_question || { fail "the question window did not open"; finish; }
centred "$QUESTION" && pass "the question window opened centred: $PLACE" ||
  fail "the question window appeared at $PLACE, not centred"
read -r fx fy _ _ <<<"$(frame "$QUESTION")"
five_times_at "$fx $fy" "where it opened"

move_window "$QUESTION" 120 140 || fail "the manager did not answer"
read -r mx my _ _ <<<"$(frame "$QUESTION")"
if [ "$mx $my" = "$fx $fy" ]; then
  not_applicable "the manager did not let the question window be moved"
else
  five_times_at "$mx $my" "moved"
fi

# A stand-alone taskbar lists the minimised question window at once, with no other window
# of the program opened or closed meanwhile: the panel at the bottom of the screen changes.
if [ "$WM" = openbox-tint2 ]; then
  panel() { import -window root -crop "${SCREEN_W}x40+0+$((SCREEN_H - 40))" +repage "$WORK/$1.png"; }
  panel_changed() {
    panel after
    [ "$(compare -metric AE "$WORK/before.png" "$WORK/after.png" null: 2>&1)" != 0 ]
  }
  panel before
  xdotool windowminimize "$QUESTION"
  wait_until iconic "$QUESTION" || fail "the question window could not be minimised"
  PATIENCE=30 wait_until panel_changed && pass "tint2 lists the minimised question window at once" ||
    fail "tint2 shows no entry for the minimised question window"
  shot taskbar
fi

finish
