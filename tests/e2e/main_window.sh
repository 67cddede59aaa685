#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program under a window manager: the main window appears centred by its frame
# with its caption, where it stays (no jump after mapping); its frame offers the close box
# and no maximise, and its title bar shows the close box alone (or with the boxes a manager
# never takes away), and no stand-in window stays behind; a real click on "Продовжити" shows the question window, centred too and
# with no taskbar entry of its own;
# closing the main window ends the program with status 0, also while other windows are open.
# A tiling manager (i3) floats the windows checked here, each of a fixed size, and places
# them as any other manager does; what it does not do (tell allowed actions or a frame, draw
# boxes on a title bar) is reported not applicable, and the frame is read from the X tree.
# Usage: main_window.sh <path of the kalorina program>   ($KALORINA_WM picks the manager)
PROGRAM=${1:?usage: main_window.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

start_session
start_program "$PROGRAM"

main_window_at_first_sight
read -r _ _ cw ch <<<"$(client "$MAIN")"
# The content under the menu bar is 633 x 384.
[ "$cw" = 633 ] && [ "$ch" -gt 384 ] && [ "$ch" -lt 420 ] && pass "client $cw x $ch" ||
  fail "client area $cw x $ch"
check_close_only "$MAIN" main
check_title_boxes "$MAIN" main
shot main
# The stand-ins mapped unseen at start-up, for the manager to tell its frames, are gone: of
# the program's windows the manager holds the main window alone.
program_windows() { program_clients | wc -l; }
main_alone() { [ "$(program_windows)" = 1 ]; }
wait_until main_alone && pass "no stand-in window stays" ||
  fail "the manager holds $(program_windows) windows of the program"

# "Продовжити" is the picture button at 179, 317 (81 x 33) of the content, under the menu.
MENU_H=$((ch - 384))
xdotool mousemove --window "$MAIN" $((179 + 40)) $((MENU_H + 317 + 16)) click 1
if QUESTION=$(window 'Питання'); then
  centred "$QUESTION" && pass "Продовжити opened the question window, centred: $PLACE" ||
    fail "the question window appeared at $PLACE, not centred"
  check_close_only "$QUESTION" question
  check_title_boxes "$QUESTION" question
  # The program has one taskbar entry, the main window's. A manager that keeps no such state
  # (ctwm lists the states it offers, without it, and drops the others) has no taskbar to
  # keep a window out of.
  if xprop -root _NET_SUPPORTED 2>/dev/null | grep -q ' = ' && ! offers _NET_WM_STATE_SKIP_TASKBAR; then
    not_applicable "the manager keeps no window out of a taskbar"
  else
    has_state "$QUESTION" _NET_WM_STATE_SKIP_TASKBAR &&
      ! has_state "$MAIN" _NET_WM_STATE_SKIP_TASKBAR &&
      pass "only the main window has a taskbar entry" ||
      fail "taskbar entries: question window and main window"
  fi
else
  fail "the question window did not open"
fi
centred "$MAIN" && pass "the main window has not moved" || fail "the main window moved to $PLACE"
shot question

# Closing the main window as its close box does ends the program.
close_window "$MAIN"
program_ended() { ! kill -0 "$APP_PID" 2>/dev/null; }
if wait_until program_ended; then
  wait "$APP_PID"
  status=$?
  APP_PID=
  [ "$status" = 0 ] && pass "closing the main window ended the program with status 0" ||
    fail "after closing the main window the program exited with $status"
else
  fail "after closing the main window the program is still running"
fi
finish
