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
# Exits 77 (skipped) when Xvfb, openbox or the X tools are missing.

PROGRAM=${1:?usage: calc_road.sh <kalorina program> [screenshot folder]}
KALORINA_SHOTS=${2:-${KALORINA_SHOTS:-}}
. "$(dirname "$0")/xsession.sh"

start_session 90
start_program "$PROGRAM"

# Whether a window titled exactly $1 is still visible, waiting a little for it to go.
still_visible() { ! gone "$1"; }

# Clicks at ($2, $3) in window $1's coordinates.
click() {
  xdotool mousemove --window "$1" "$2" "$3" click 1
  sleep 0.3
}

# The text of the edit box at ($2, $3) of window $1: click into it, select all, copy, and
# read the clipboard.
box_text() {
  printf '' | xclip -selection clipboard
  click "$1" "$2" "$3"
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null
}

# Clears the edit box at ($2, $3) of window $1 and types $4 (ASCII only).
type_into() {
  click "$1" "$2" "$3"
  xdotool key ctrl+a BackSpace
  xdotool type --delay 60 "$4"
  sleep 0.2
}

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; exit 1; }
sleep 0.5

# The main window's content starts below its menu bar: the first row of the left frame
# strip (RGB 0, 114, 184) in the window's column 3.
shot main "$MAIN"
MENU=$(convert "$WORK/main.png" -crop 1x60+3+0 -depth 8 txt:- |
  awk -F'[(),: ]+' '$0 ~ /#0072B8/ || ($4 == 0 && $5 == 114 && $6 == 184) {print $2; exit}')
[ -n "$MENU" ] || { fail "the main window's frame strip was not found"; MENU=18; }

# "Продовжити": SpeedButton2 at 179,317, 81 x 33.
click "$MAIN" $((179 + 40)) $((MENU + 317 + 16))
QUESTION=$(window 'Питання') || { fail "the question window did not open"; exit 1; }
pass "Продовжити opened the question window"
sleep 0.3

# The Q choice: RadioButton2 at 35,111.
click "$QUESTION" $((35 + 8)) $((111 + 8))
HEAT=$(window 'Визначення кількості теплоти') || { fail "the heat calculator did not open"; exit 1; }
still_visible 'Питання' && fail "the question window stayed open" || pass "the Q choice opened the heat calculator"
sleep 0.5

# The mass into Edit1 (80,248, 129 x 21).
type_into "$HEAT" $((80 + 60)) $((248 + 10)) "2"
# Drop ComboBox1 (328,224, 145 x 21) with its arrow and click "Вода", the first row.
click "$HEAT" $((328 + 145 - 8)) $((224 + 10))
shot heat-dropped root
xdotool mousemove --window "$HEAT" $((328 + 40)) $((224 + 21 + 8)) click 1
sleep 0.3
R=$(box_text "$HEAT" $((384 + 30)) $((268 + 10)))
[ "$R" = "2257" ] && pass "Вода picked: r box shows 2257" || fail "r box shows '$R', not 2257"

# "Обчислити" (SpeedButton1 at 243,320), then the result from Edit2 (208,368).
click "$HEAT" $((243 + 40)) $((320 + 16))
Q=$(box_text "$HEAT" $((208 + 60)) $((368 + 10)))
[ "$Q" = "      4514.000000" ] && pass "Q box shows '$Q'" || fail "Q box shows '$Q', not '      4514.000000'"
shot heat "$HEAT"

# "Спочатку" (SpeedButton2 at 243,397) hides the calculator; the main window stays.
click "$HEAT" $((243 + 40)) $((397 + 16))
if still_visible 'Визначення кількості теплоти'; then
  fail "Спочатку did not hide the heat calculator"
else
  pass "Спочатку hid the heat calculator"
fi
xdotool search --onlyvisible --name '^Калорина\.$' >/dev/null 2>&1 &&
  pass "the main window is still there" || fail "the main window is gone"

# The specific-heat calculator: Q 590, m 2 gives 295.00 and "Ртуть".
click "$MAIN" $((179 + 40)) $((MENU + 317 + 16))
QUESTION=$(window 'Питання') || { fail "the question window did not open again"; exit 1; }
sleep 0.3
click "$QUESTION" $((43 + 8)) $((328 + 8))
SPECIFIC=$(window 'Визначення питомої теплоти пароутворення') ||
  { fail "the specific-heat calculator did not open"; exit 1; }
sleep 0.5
type_into "$SPECIFIC" $((80 + 60)) $((200 + 10)) "590"
type_into "$SPECIFIC" $((328 + 60)) $((256 + 10)) "2"
click "$SPECIFIC" $((240 + 44)) $((312 + 16))
R=$(box_text "$SPECIFIC" $((240 + 60)) $((360 + 10)))
[ "$R" = "   295.00" ] && pass "r box shows '$R'" || fail "r box shows '$R', not '   295.00'"
shot specific "$SPECIFIC"
# The guessed name ("Ртуть") is drawn in red at 40,360, where nothing was red before.
RED=$(convert "$WORK/specific.png" -crop 120x20+40+360 -depth 8 txt:- | grep -c '#FF0000')
[ "$RED" -gt 20 ] && pass "a name is shown in red" || fail "no guessed name shown ($RED red pixels)"

finish
