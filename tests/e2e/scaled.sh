#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a screen of another density: Qt scales by $KALORINA_SCALE, told by
# QT_SCALE_FACTOR ($KALORINA_SCALE_BY=env, the default) or by the desktop's Xft.dpi
# (=xrdb), on a screen of $KALORINA_SCREEN device pixels (default 1280x1024). The X server
# and the manager speak device pixels, the program's layout logical ones; every place below
# is checked in device pixels, to within one logical pixel:
#   - the main window centred at first sight, the question window too;
#   - a question window dragged elsewhere reopens where it was left;
#   - "Конденсація" at its stored corner, scaled;
#   - the magic-triangle window wholly on the screen, close box included (at its stored
#     corner where it fits); minimised, it has a taskbar entry of its own, also after it is
#     chosen again (it stays minimised); restored, the entry goes again.
# Usage: scaled.sh <path of the kalorina program>   ($KALORINA_WM picks the manager)
PROGRAM=${1:?usage: scaled.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

SCALE=${KALORINA_SCALE:-2}
SCALE_BY=${KALORINA_SCALE_BY:-env}
IFS=x read -r SCREEN_W SCREEN_H <<<"${KALORINA_SCREEN:-1280x1024}"

start_session
REPORT_TAG=" [$WM x$SCALE $SCALE_BY]"  # in every line the test prints
case "$SCALE_BY" in
  env) export QT_SCALE_FACTOR=$SCALE ;;
  xrdb)
    command -v xrdb >/dev/null 2>&1 || { echo "SKIP: xrdb is not installed"; exit 77; }
    echo "Xft.dpi: $(awk -v s="$SCALE" 'BEGIN {printf "%d", 96 * s}')" | xrdb -merge
    unset QT_SCALE_FACTOR
    ;;
  *) echo "unknown way to scale: $SCALE_BY"; exit 2 ;;
esac
start_program "$PROGRAM"

# A length of the layout in device pixels (rounded); places are checked to within one
# logical pixel (stands_at, centred).
device() { awk -v v="$1" -v s="$SCALE" 'BEGIN {printf "%d", v * s + 0.5}'; }
TOLERANCE=$(awk -v s="$SCALE" 'BEGIN {t = int(s); if (t < s) t++; print t}')

# The main window's menu, as the pupil clicks it: heading $1, then its $2-th item (from 0),
# at the places `choose` clicks, scaled.
choose_scaled() {
  wait_until no_menu || { fail "a menu stays open"; return 1; }
  xdotool mousemove --window "$MAIN" "$(device "${HEAD_X[$1]}")" "$(device "$HEAD_Y")" click 1
  wait_until dropped_menu || { fail "menu $1 did not drop"; return 1; }
  local px py
  read -r px py _ _ <<<"$(client "$POPUP")"
  xdotool mousemove "$((px + $(device 40)))" "$((py + $(device $((11 + 20 * $2)))))" click 1
  wait_until no_menu || { fail "menu $1 stayed open after its item $2"; return 1; }
}

main_window_at_first_sight
shot "x$SCALE-$SCALE_BY-main"

# "Продовжити": the picture button at 179,317 (81 x 33) of the content, under the menu bar.
read -r _ _ _ ch <<<"$(client "$MAIN")"
menu_h=$(awk -v h="$ch" -v s="$SCALE" 'BEGIN {printf "%d", h / s - 384 + 0.5}')
# Closes window $1, titled $2, as its close box does, and waits until it is gone.
shut() {
  close_window "$1"
  gone "$2" || fail "$2 did not close"
}
# Whether the window titled $1 opens with its frame at $2,$3 ($4 says what that place is),
# once moved onto the screen; it is closed again (at some scales a card covers the main
# window's menu bar).
opens_at() {
  local id
  if id=$(window "$1"); then
    stands_at "$id" "$2" "$3" && pass "$1 opened $4, $2,$3: $PLACE" ||
      fail "$1 opened at $PLACE, not $4 ($2,$3)"
    shut "$id" "$1"
  else
    fail "$1 did not open"
  fi
}
press_continue() {
  xdotool mousemove --window "$MAIN" "$(device 219)" "$(device $((menu_h + 333)))" click 1
}
press_continue
if QUESTION=$(window 'Питання'); then
  centred "$QUESTION" && pass "the question window centred: $PLACE" ||
    fail "the question window at $PLACE, not centred"
  xdotool windowmove "$QUESTION" 99 60
  manager_caught_up "$QUESTION" || fail "the manager did not answer"
  read -r px py _ _ <<<"$(frame "$QUESTION")"
  shut "$QUESTION" 'Питання'
  press_continue
  opens_at 'Питання' "$px" "$py" "where it was dragged"
else
  fail "the question window did not open"
fi

# "Конденсація", the seventh item of "Теплові", at its stored corner 232,184.
choose_scaled Теплові 6
opens_at 'Конденсація' "$(device 232)" "$(device 184)" "at its stored corner"

# The magic-triangle window, the first item of "Довідка".
choose_scaled Довідка 0
if TRIANGLE=$(window 'Магічний трикутник'); then
  shot "x$SCALE-$SCALE_BY-triangle"
  wholly_on_screen "$TRIANGLE" && pass "the magic-triangle window wholly on the screen: $PLACE" ||
    fail "the magic-triangle window runs off the screen: $PLACE"
  if [ $(($(device 153) + $(device 777))) -le "$SCREEN_W" ] &&
    [ $(($(device 189) + $(device 498))) -le "$SCREEN_H" ]; then
    stands_at "$TRIANGLE" "$(device 153)" "$(device 189)" &&
      pass "the magic-triangle window at its corner" ||
      fail "the magic-triangle window at $PLACE, not at $(device 153),$(device 189)"
  fi
  xdotool windowminimize "$TRIANGLE"
  if wait_until iconic "$TRIANGLE"; then
    wait_until lacks_state "$TRIANGLE" _NET_WM_STATE_SKIP_TASKBAR &&
      pass "minimised, the magic-triangle window is in the taskbar" ||
      fail "minimised, the magic-triangle window has no taskbar entry"
    choose_scaled Довідка 0
    choose_scaled Довідка 1
    if ABOUT=$(window 'Про програму'); then
      iconic "$TRIANGLE" && lacks_state "$TRIANGLE" _NET_WM_STATE_SKIP_TASKBAR &&
        pass "chosen again, it stays minimised and in the taskbar" ||
        fail "chosen again: $(xprop -id "$TRIANGLE" WM_STATE _NET_WM_STATE | tr '\n' ' ')"
      close_window "$ABOUT"
    else
      fail "the About window did not open"
    fi
    wmctrl -i -a "$TRIANGLE"
    not_iconic() { ! iconic "$1"; }
    if wait_until not_iconic "$TRIANGLE"; then
      wait_until has_state "$TRIANGLE" _NET_WM_STATE_SKIP_TASKBAR &&
        pass "restored, its taskbar entry is gone" ||
        fail "restored, the magic-triangle window keeps a taskbar entry"
    else
      fail "the magic-triangle window could not be restored"
    fi
  else
    fail "the magic-triangle window could not be minimised"
  fi
else
  fail "Магічний трикутник did not open"
fi

finish
