#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The reference windows on a real X server with a window manager: a centred definition card
# and "Пароутворення" opened from the menus with mouse clicks, their outer frames where they
# belong; a card dragged by its caption, closed and opened again comes back where it was
# dragged; the magic-triangle window at its place and size, and with scroll bars once it is
# made smaller than its content.
#
# Usage: reference_windows.sh <path of the kalorina program>
# Exits 77 (skipped) when Xvfb, openbox or the X tools are missing; screenshots go to
# $KALORINA_SHOTS when it is set.

PROGRAM=${1:?usage: reference_windows.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

start_session 80
start_program "$PROGRAM"

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
sleep 0.5

# 1. A centred card: "Кількість теплоти" is the first item of "Теплові процеси".
choose Теплові 0
if CARD=$(window 'Кількість теплоти'); then
  read -r x y w h <<<"$(settled_frame "$CARD")"
  want_x=$(((SCREEN_W - w) / 2)) want_y=$(((SCREEN_H - h) / 2))
  if [ "$x $y" = "$want_x $want_y" ]; then
    pass "Кількість теплоти centred at $x,$y (outer $w x $h)"
  else
    fail "Кількість теплоти at $x,$y, outer $w x $h; centred would be $want_x,$want_y"
  fi
else
  fail "Кількість теплоти did not open"
fi

# 2. Drag the centred card by its caption (it is in front, just opened), close it with the
# manager's close keystroke, open it again.
if [ -n "${CARD:-}" ]; then
  read -r x y w h <<<"$(settled_frame "$CARD")"
  xdotool mousemove "$((x + 40))" "$((y + 8))"
  sleep 0.2
  xdotool mousedown 1
  sleep 0.2
  xdotool mousemove "$((x + 60))" "$((y + 20))"
  sleep 0.2
  xdotool mousemove "$((x + 170))" "$((y + 108))"
  sleep 0.2
  xdotool mouseup 1
  sleep 0.3
  read -r mx my _ _ <<<"$(settled_frame "$CARD")"
  if [ "$mx $my" = "$((x + 130)) $((y + 100))" ]; then
    pass "dragged to $mx,$my"
  else
    fail "dragging by (130,100) from $x,$y left the card at $mx,$my"
  fi
  # A click on its caption makes it active; the manager's close keystroke closes it.
  xdotool mousemove "$((mx + 40))" "$((my + 8))" click 1
  sleep 0.3
  xdotool key alt+F4
  gone 'Кількість теплоти' && pass "closed" || fail "the card did not close"
  choose Теплові 0
  if CARD=$(window 'Кількість теплоти'); then
    read -r rx ry _ _ <<<"$(settled_frame "$CARD")"
    if [ "$rx $ry" = "$mx $my" ]; then
      pass "reopened where it was dragged, $rx,$ry"
    else
      fail "reopened at $rx,$ry, not where it was dragged ($mx,$my)"
    fi
  else
    fail "the card did not open again"
  fi
fi

# 3. "Пароутворення" (the sixth item) at its stored corner.
choose Теплові 5
if VAPOUR=$(window 'Пароутворення'); then
  read -r x y w h <<<"$(settled_frame "$VAPOUR")"
  if [ "$x $y" = "192 114" ]; then
    pass "Пароутворення at 192,114 (outer $w x $h)"
  else
    fail "Пароутворення at $x,$y, not 192,114"
  fi
else
  fail "Пароутворення did not open"
fi
shot cards

# 4. The magic-triangle window: the first item of "Довідка".
choose Довідка 0
if TRIANGLE=$(window 'Магічний трикутник'); then
  read -r x y w h <<<"$(settled_frame "$TRIANGLE")"
  if [ "$x $y $w $h" = "153 189 777 498" ]; then
    pass "Магічний трикутник at 153,189, outer 777 x 498"
  else
    fail "Магічний трикутник at $x,$y, outer $w x $h (want 153,189 and 777 x 498)"
  fi
  sleep 0.3
  shot triangle-large
  # The client area's right column and bottom row, as large as the content: sky blue.
  read -r cx cy cw ch <<<"$(client "$TRIANGLE")"
  right=$(pixel triangle-large "$((cx + cw - 4))" "$((cy + ch / 2))")
  bottom=$(pixel triangle-large "$((cx + cw / 2))" "$((cy + ch - 4))")
  [ "$right" = "166,202,240" ] && [ "$bottom" = "166,202,240" ] &&
    pass "no scroll bars at full size" || fail "at full size the edges show $right / $bottom"

  # Smaller than its content: scroll bars along the right and bottom edges.
  xdotool windowsize "$TRIANGLE" 500 300
  sleep 0.5
  shot triangle-small
  read -r cx cy cw ch <<<"$(client "$TRIANGLE")"
  right=$(pixel triangle-small "$((cx + cw - 4))" "$((cy + ch / 2))")
  bottom=$(pixel triangle-small "$((cx + cw / 2))" "$((cy + ch - 4))")
  if [ "$cw x $ch" = "500 x 300" ] && [ "$right" != "166,202,240" ] && [ "$bottom" != "166,202,240" ]; then
    pass "scroll bars at $cw x $ch ($right / $bottom)"
  else
    fail "at $cw x $ch the edges show $right / $bottom, no scroll bars"
  fi
else
  fail "Магічний трикутник did not open"
fi

finish
