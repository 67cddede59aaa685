#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A pupil's road through the heat calculator on a real X server with a window manager:
# "Продовжити" in the main window, the Q choice in the question window, the mass typed,
# "Вода" picked from the dropped list with the mouse, "Обчислити", the result read from its
# box through the clipboard, then "Спочатку" hides the calculator. The specific-heat
# calculator is driven the same way for its result and guessed substance.
#
# Usage: calc_road.sh <path of the kalorina program> [folder for screenshots]
# ($KALORINA_WM picks the manager.) Exits 77 (skipped) when a tool is missing.

PROGRAM=${1:?usage: calc_road.sh <kalorina program> [screenshot folder]}
KALORINA_SHOTS=${2:-${KALORINA_SHOTS:-}}
. "$(dirname "$0")/xsession.sh"

start_session
start_program "$PROGRAM"

click() { xdotool mousemove --window "$1" "$2" "$3" click 1; }

# The text of the edit box at ($2, $3) of window $1, into $CLIP: click into it, select all,
# copy, and read the clipboard once it holds something.
CLIP=
clipboard() { CLIP=$(xclip -o -selection clipboard 2>/dev/null) && [ -n "$CLIP" ]; }
box_text() {
  local PATIENCE=30  # the copy is quick; a box still empty is asked again by the caller
  CLIP=
  printf '' | xclip -selection clipboard
  click "$1" "$2" "$3"
  xdotool key ctrl+a ctrl+c
  wait_until clipboard
}
# Whether the box at ($2, $3) of window $1 shows $4.
shows() { box_text "$1" "$2" "$3" && [ "$CLIP" = "$4" ]; }

# Clears the edit box at ($2, $3) of window $1 and types $4 (ASCII only), until it shows it.
type_into() {
  click "$1" "$2" "$3"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 20 "$4"
  wait_until shows "$1" "$2" "$3" "$4" || fail "the box at $2,$3 does not show '$4'"
}

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
read -r _ _ _ ch <<<"$(client "$MAIN")"
MENU=$((ch - 384))

# "Продовжити": SpeedButton2 at 179,317, 81 x 33.
click "$MAIN" $((179 + 40)) $((MENU + 317 + 16))
QUESTION=$(window 'Питання') || { fail "the question window did not open"; finish; }
pass "Продовжити opened the question window"

# The Q choice: RadioButton2 at 35,111.
click "$QUESTION" $((35 + 8)) $((111 + 8))
HEAT=$(window 'Визначення кількості теплоти') || { fail "the heat calculator did not open"; finish; }
gone 'Питання' && pass "the Q choice opened the heat calculator" || fail "the question window stayed open"

# The mass into Edit1 (80,248, 129 x 21).
type_into "$HEAT" $((80 + 60)) $((248 + 10)) "2"
# Drop ComboBox1 (328,224, 145 x 21) with its arrow and click "Вода", the first row.
click "$HEAT" $((328 + 145 - 8)) $((224 + 10))
wait_until dropped_menu || fail "the substance list did not drop"
shot heat-dropped root
click "$HEAT" $((328 + 40)) $((224 + 21 + 8))
wait_until shows "$HEAT" $((384 + 30)) $((268 + 10)) "2257" &&
  pass "Вода picked: r box shows 2257" || fail "r box shows '$CLIP', not 2257"

# "Обчислити" (SpeedButton1 at 243,320), then the result from Edit2 (208,368).
click "$HEAT" $((243 + 40)) $((320 + 16))
wait_until shows "$HEAT" $((208 + 60)) $((368 + 10)) "      4514.000000" &&
  pass "Q box shows '$CLIP'" || fail "Q box shows '$CLIP', not '      4514.000000'"
shot heat "$HEAT"

# "Спочатку" (SpeedButton2 at 243,397) hides the calculator; the main window stays.
click "$HEAT" $((243 + 40)) $((397 + 16))
gone 'Визначення кількості теплоти' && pass "Спочатку hid the heat calculator" ||
  fail "Спочатку did not hide the heat calculator"
[ -n "$(find_visible 'Калорина\.')" ] && pass "the main window is still there" ||
  fail "the main window is gone"

# The specific-heat calculator: Q 590, m 2 gives 295.00 and "Ртуть".
click "$MAIN" $((179 + 40)) $((MENU + 317 + 16))
QUESTION=$(window 'Питання') || { fail "the question window did not open again"; finish; }
click "$QUESTION" $((43 + 8)) $((328 + 8))
SPECIFIC=$(window 'Визначення питомої теплоти пароутворення') ||
  { fail "the specific-heat calculator did not open"; finish; }
type_into "$SPECIFIC" $((80 + 60)) $((200 + 10)) "590"
type_into "$SPECIFIC" $((328 + 60)) $((256 + 10)) "2"
click "$SPECIFIC" $((240 + 44)) $((312 + 16))
wait_until shows "$SPECIFIC" $((240 + 60)) $((360 + 10)) "   295.00" &&
  pass "r box shows '$CLIP'" || fail "r box shows '$CLIP', not '   295.00'"
# The guessed name ("Ртуть") is drawn in red at 40,360, where nothing was red before.
red_name() {
  shot specific "$SPECIFIC"
  RED=$(convert "$WORK/specific.png" -crop 120x20+40+360 -depth 8 txt:- | grep -c '#FF0000')
  [ "$RED" -gt 20 ]
}
wait_until red_name && pass "a name is shown in red" || fail "no guessed name shown ($RED red pixels)"

finish
