#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The reference windows on a real X server with a window manager: a centred definition card
# and "Пароутворення" opened from the menus with mouse clicks, their outer frames where they
# belong; a card dragged by its caption, closed and opened again comes back where it was
# dragged; the magic-triangle window at its place and size, with scroll bars once it is made
# smaller than its content, and left minimised when it is chosen again.
#
# Usage: reference_windows.sh <path of the kalorina program>   ($KALORINA_WM picks the
# manager; screenshots go to $KALORINA_SHOTS when it is set)

PROGRAM=${1:?usage: reference_windows.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"

start_session
start_program "$PROGRAM"

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }

# 1. A centred card: "Кількість теплоти" is the first item of "Теплові процеси".
choose Теплові 0
if CARD=$(window 'Кількість теплоти'); then
  centred "$CARD" && pass "Кількість теплоти centred: outer frame $PLACE" ||
    fail "Кількість теплоти's outer frame at $PLACE, not centred"
else
  fail "Кількість теплоти did not open"
fi

# 2. Drag the centred card by its caption, once it is in front and active (the manager has
# done with its showing), close it as its close box does, open it again.
if [ -n "${CARD:-}" ]; then
  wait_until in_front "$CARD" || fail "the card is not in front (focus $(focused))"
  read -r x y w h <<<"$(frame "$CARD")"
  read -r _ _ top _ < <(xprop -id "$CARD" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  grab_x=$((x + w / 2)) grab_y=$((y + top / 2))
  xdotool mousemove "$grab_x" "$grab_y" mousedown 1
  xdotool mousemove "$((grab_x + 20))" "$((grab_y + 12))"
  xdotool mousemove "$((grab_x + 130))" "$((grab_y + 100))" mouseup 1
  mx=$((x + 130)) my=$((y + 100))
  # fluxbox starts the move where the pointer passed its drag threshold, at the second step.
  [ "$WM" = fluxbox ] && mx=$((x + 110)) my=$((y + 88))
  if wait_until frame_at "$CARD" "$mx" "$my"; then
    pass "dragged to $mx,$my"
  else
    fail "dragging by (130,100) from $x,$y left the card at $(frame "$CARD")"
    read -r mx my _ _ <<<"$(frame "$CARD")"
  fi
  close_window "$CARD"
  gone 'Кількість теплоти' && pass "closed" || fail "the card did not close"
  choose Теплові 0
  if CARD=$(window 'Кількість теплоти'); then
    wait_until frame_at "$CARD" "$mx" "$my" && pass "reopened where it was dragged, $mx,$my" ||
      fail "reopened at $(frame "$CARD"), not where it was dragged ($mx,$my)"
  else
    fail "the card did not open again"
  fi
fi

# 3. "Пароутворення" (the sixth item) at its stored corner.
choose Теплові 5
if VAPOUR=$(window 'Пароутворення'); then
  frame_at "$VAPOUR" 192 114 && pass "Пароутворення at 192,114" ||
    fail "Пароутворення at $(frame "$VAPOUR"), not 192,114"
else
  fail "Пароутворення did not open"
fi
shot cards

# 4. The magic-triangle window: the first item of "Довідка".
# Whether the client area's right column and bottom row (at x, y given by $1 and $2 from
# the right and bottom edges) show sky blue ($3 = yes) or something else, a scroll bar ($3 =
# no), in a fresh screenshot.
edges_sky() {
  local cx cy cw ch right bottom
  read -r cx cy cw ch <<<"$(client "$TRIANGLE")"
  shot triangle
  right=$(pixel triangle "$((cx + cw - 4))" "$((cy + ch / 2))")
  bottom=$(pixel triangle "$((cx + cw / 2))" "$((cy + ch - 4))")
  EDGES="$right / $bottom"
  if [ "$1" = yes ]; then
    [ "$right" = "166,202,240" ] && [ "$bottom" = "166,202,240" ]
  else
    [ "$right" != "166,202,240" ] && [ "$bottom" != "166,202,240" ]
  fi
}
client_size() { [ "$(client "$TRIANGLE" | cut -d' ' -f3,4)" = "$1 $2" ]; }

choose Довідка 0
if TRIANGLE=$(window 'Магічний трикутник'); then
  read -r x y w h <<<"$(frame "$TRIANGLE")"
  if [ "$x $y $w $h" = "153 189 777 498" ]; then
    pass "Магічний трикутник at 153,189, outer 777 x 498"
  else
    fail "Магічний трикутник at $x,$y, outer $w x $h (want 153,189 and 777 x 498)"
  fi
  wait_until edges_sky yes && pass "no scroll bars at full size" ||
    fail "at full size the edges show $EDGES"

  # Smaller than its content: scroll bars along the right and bottom edges.
  xdotool windowsize "$TRIANGLE" 500 300
  if wait_until client_size 500 300; then
    wait_until edges_sky no && pass "scroll bars at 500 x 300 ($EDGES)" ||
      fail "at 500 x 300 the edges show $EDGES, no scroll bars"
  else
    fail "the magic-triangle window was not made 500 x 300: $(client "$TRIANGLE")"
  fi

  # Minimised, it stays minimised when chosen again. The About window, opened after it,
  # shows that the choice has been handled.
  xdotool windowminimize "$TRIANGLE"
  if wait_until iconic "$TRIANGLE"; then
    choose Довідка 0
    choose Довідка 1
    if window 'Про програму' >/dev/null; then
      iconic "$TRIANGLE" && pass "the minimised magic-triangle window stayed minimised" ||
        fail "the minimised magic-triangle window came back"
    else
      fail "the About window did not open"
    fi
  else
    fail "the magic-triangle window could not be minimised"
  fi
else
  fail "Магічний трикутник did not open"
fi

finish
