#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a window manager: the main window appears centred by its frame
# with its caption; a real click on "Продовжити" shows the question window; closing the
# main window ends the program with status 0, also while other windows are open.
# Usage: main_window.sh <path of the kalorina program>
PROGRAM=${1:?usage: main_window.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

start_session 60
start_program "$PROGRAM"

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
read -r x y w h <<<"$(settled_frame "$MAIN")"
want_x=$(((SCREEN_W - w) / 2)) want_y=$(((SCREEN_H - h) / 2))
[ "$x $y" = "$want_x $want_y" ] && pass "main window centred at $x,$y (outer $w x $h)" ||
  fail "main window at $x,$y, outer $w x $h; centred would be $want_x,$want_y"
read -r _ _ cw ch <<<"$(client "$MAIN")"
# The content under the menu bar is 633 x 384.
[ "$cw" = 633 ] && [ "$ch" -gt 384 ] && [ "$ch" -lt 420 ] && pass "client $cw x $ch" ||
  fail "client area $cw x $ch"
shot main

# "Продовжити" is the picture button at 179, 317 (81 x 33) of the content, under the menu.
MENU_H=$((ch - 384))
xdotool mousemove --window "$MAIN" $((179 + 40)) $((MENU_H + 317 + 16)) click 1
if QUESTION=$(window 'Питання'); then
  pass "Продовжити opened the question window"
else
  fail "the question window did not open"
fi
shot question

# Closing the main window by its close box (the window manager's close) ends the program.
xdotool windowactivate --sync "$MAIN" 2>/dev/null
xdotool key --window "$MAIN" alt+F4
status=
for _ in $(seq 50); do
  if ! kill -0 "$APP_PID" 2>/dev/null; then
    wait "$APP_PID"
    status=$?
    APP_PID=
    break
  fi
  sleep 0.1
done
[ "$status" = 0 ] && pass "closing the main window ended the program with status 0" ||
  fail "after closing the main window the program ${status:+exited with $status}${status:-is still running}"
finish
