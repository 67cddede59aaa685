#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Showing a window brings it back and to the front, under a real window manager:
#   - a calculator chosen in the question window ends in front and active, also when it was
#     open already behind the main window, and when it was minimised; and what the screen
#     shows there is the calculator (a compositing manager may paint another window over it);
#     one rolled up to its title bar comes back whole;
#   - a minimised question window comes back with "Продовжити";
#   - the failure box cannot be lost: minimised or left behind a window it blocks, it comes
#     back in front;
#   - a window left entirely off the screen, or with too little of its title bar on it,
#     comes back centred; one with a third of its title bar on it stays.
# A tiling manager (i3) floats the windows checked here, each of a fixed size, and places
# them as any other manager does; what it cannot do (minimise, roll up, let a window stand off
# the screen; tell allowed actions or a frame) is reported not applicable, and the frame is
# read from the X tree.
# Usage: showing.sh <path of the kalorina program>   ($KALORINA_WM picks the manager)
PROGRAM=${1:?usage: showing.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

start_session
start_program "$PROGRAM"

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
read -r _ _ _ ch <<<"$(client "$MAIN")"
MENU_H=$((ch - 384))

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }
# A click on a place of the main window with nothing to act on, left of the calculators
# centred over it, makes it the active window. (metacity and icewm keep tool windows above
# the main window, so it need not come above them.)
focus_main() {
  click "$MAIN" 20 $((MENU_H + 200))
  wait_until has_focus "$MAIN" || fail "a click did not make the main window active"
}
# Whether the manager lets window $1, asked to be minimised just now, be minimised: as the
# actions it allows say; where it tells none (awesome, twm, ctwm and i3), whether the window
# is minimised once the manager has handled the request (where nothing shows when it has,
# twm, it is taken to minimise: the wait for the window to be minimised follows).
may_minimise() {
  local status
  if xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q ' = '; then
    xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_MINIMIZE
    return
  fi
  manager_caught_up "$1"
  status=$?
  [ "$status" = 2 ] || iconic "$1"
}
# The question window, opened with "Запустити" (a calculator may cover "Продовжити").
open_question() {
  focus_main
  choose Файл 0
  QUESTION=$(window 'Питання')
}

HEAT_TITLE='Визначення кількості теплоти'
choose_q() { click "$QUESTION" $((35 + 8)) $((111 + 8)); }

# 1. "Продовжити", then the Q choice: the heat calculator opens in front.
click "$MAIN" $((179 + 40)) $((MENU_H + 317 + 16))
QUESTION=$(window 'Питання') || { fail "the question window did not open"; finish; }
choose_q
HEAT=$(window "$HEAT_TITLE") || { fail "the heat calculator did not open"; finish; }
gone 'Питання' && pass "the question window hid" || fail "the question window stayed"
wait_until in_front "$HEAT" && pass "the heat calculator opened in front" ||
  fail "the heat calculator opened behind (focus $(focused), calculator $HEAT)"

# What the screen shows where the calculator stands is the calculator itself: a compositing
# manager (marco) may stack it on top and still paint another window over it.
painted_check() {
  PATIENCE=${2:-$PATIENCE} wait_until painted_in_front "$HEAT" &&
    { pass "$1, the calculator is seen in front"; return; }
  shot "painted-behind-${1// /-}"
  fail "$1, the calculator is painted behind another window"
}

# 2. Chosen again while open, after the main window was active: in front again, and seen
# there. Five rounds: whether a manager's compositor kept up with the order once tells little
# (marco's dropped the raise in about half of the rounds when the question window was hidden
# before the calculator stood above it).
for round in 1 2 3 4 5; do
  open_question || { fail "the question window did not open again"; finish; }
  choose_q
  gone 'Питання' || fail "the question window stayed"
  wait_until in_front "$HEAT" && pass "chosen while open ($round), the calculator came in front" ||
    fail "chosen while open ($round), the calculator stayed behind (focus $(focused), calculator $HEAT)"
  painted_check "chosen while open ($round)" 50
done

# 2a. Rolled up to its title bar with a manager's shade box, then chosen again: unrolled.
shaded() { xprop -id "$1" _NET_WM_STATE | grep -q _NET_WM_STATE_SHADED; }
if ! xprop -id "$HEAT" _NET_WM_ALLOWED_ACTIONS | grep -q _NET_WM_ACTION_SHADE; then
  not_applicable "the manager does not roll windows up"
elif wmctrl -i -r "$HEAT" -b add,shaded && wait_until shaded "$HEAT"; then
  open_question || { fail "the question window did not open"; finish; }
  choose_q
  if ! wait_until eval '! shaded "$HEAT"'; then
    fail "rolled up and chosen again, the calculator stayed rolled up"
  elif wait_until in_front "$HEAT"; then
    pass "rolled up and chosen again, the calculator came back whole and in front"
  else
    fail "rolled up and chosen again, the calculator came back whole but behind (focus $(focused), calculator $HEAT, $(xprop -root _NET_ACTIVE_WINDOW))"
  fi
else
  not_applicable "the manager did not roll the calculator up"
fi

# 3. A minimised question window comes back with "Запустити".
open_question || { fail "the question window did not open"; finish; }
xdotool windowminimize "$QUESTION"
if ! may_minimise "$QUESTION"; then
  not_applicable "the manager does not minimise the question window"
  # muffin offers no minimising for it, yet minimises it when asked: shown again, whatever
  # the manager did.
  open_question
elif wait_until iconic "$QUESTION"; then
  focus_main
  choose Файл 0
  wait_until in_front "$QUESTION" && pass "Запустити brought the minimised question window back" ||
    fail "the minimised question window stayed away"
else
  fail "the question window could not be minimised"
fi

# 4. A minimised calculator comes back in front when chosen.
xdotool windowminimize "$HEAT"
if ! may_minimise "$HEAT"; then
  not_applicable "the manager does not minimise the calculator"
  choose_q
elif wait_until iconic "$HEAT"; then
  choose_q
  wait_until in_front "$HEAT" && pass "the Q choice brought the minimised calculator back" ||
    fail "the minimised calculator stayed away"
  painted_check "brought back" 50
else
  fail "the calculator could not be minimised"
  choose_q
fi
gone 'Питання' || fail "the question window stayed"

# 5. The failure box: the mass calculator with no substance picked divides by zero.
open_question || { fail "the question window did not open"; finish; }
click "$QUESTION" $((40 + 8)) $((240 + 8))
MASS=$(window 'Визначення маси') || { fail "the mass calculator did not open"; finish; }
click "$MASS" $((88 + 60)) $((184 + 10))
xdotool type "10"
xdotool key Return
if BOX=$(window 'kalorina'); then
  check_close_only "$BOX" failure
  xdotool windowminimize "$BOX"
  # A click on a window the box blocks comes after the minimising in the manager's order.
  click "$MAIN" 20 $((MENU_H + 200))
  in_reach() { ! iconic "$BOX" && on_top "$BOX"; }
  wait_until in_reach && pass "the failure box stays within reach" ||
    fail "the failure box was lost (iconic: $(iconic "$BOX" && echo yes || echo no), focus $(focused))"
  shot failure-box
  xdotool key Return
  gone 'kalorina' && pass "the failure box closed" || fail "the failure box did not close"
else
  fail "no failure box appeared"
fi

# 6. A window left entirely off the screen, or with too little of its title bar on it to take
# hold of, comes back centred; one with enough of it on the screen (a third) stays.
open_question || { fail "the question window did not open"; finish; }
# Leaves the question window at $1,$2 ($3 says where that is) and, when the manager lets it
# stand with less than 100 pixels of it on the screen, opens it again: it comes back centred.
left_with_too_little_on() {
  local fx
  move_window "$QUESTION" "$1" "$2" || fail "the manager did not answer"
  read -r fx _ _ _ <<<"$(frame "$QUESTION")"
  if [ $((SCREEN_W - fx)) -ge 100 ]; then
    not_applicable "the manager keeps more of the question window on the screen ($(frame "$QUESTION"))"
    return
  fi
  close_window "$QUESTION"
  gone 'Питання' || fail "the question window did not close"
  open_question || { fail "the question window did not open"; finish; }
  wait_until centred "$QUESTION" &&
    pass "left $3, the question window came back centred" ||
    fail "left $3, the question window came back at $PLACE, not centred"
}
left_with_too_little_on 3000 3000 "off the screen"
left_with_too_little_on $((SCREEN_W - 60)) 300 "with a corner on the screen"
before=$(client "$QUESTION")
read -r _ _ qw _ <<<"$(frame "$QUESTION")"
move_window "$QUESTION" $((SCREEN_W - qw / 2)) 900 || fail "the manager did not answer"
if [ "$(client "$QUESTION")" != "$before" ]; then
  read -r px py _ _ <<<"$(frame "$QUESTION")"
  close_window "$QUESTION"
  gone 'Питання' || fail "the question window did not close"
  open_question || { fail "the question window did not open"; finish; }
  # The program asks for the place it was left at; xfwm4, metacity and awesome (the one
  # placement rule of its own kept in the tests' session) pull a window that is partly off the
  # screen wholly onto it when it is mapped again, which is the manager's rule.
  back_or_pulled_in() {
    frame_at "$QUESTION" "$px" "$py" && return 0
    case "$WM" in xfwm4 | metacity | awesome) wholly_on_screen "$QUESTION" ;; *) return 1 ;; esac
  }
  if wait_until back_or_pulled_in; then
    pass "partly on the screen at $px,$py, the question window came back at $(frame "$QUESTION")"
  else
    fail "partly on the screen at $px,$py, the question window came back at $(frame "$QUESTION")"
  fi
else
  not_applicable "the manager did not move the question window towards the corner"
fi

finish
