#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on an X screen of two monitors, as in a classroom with a projector: the
# main monitor of 1280 x 1024 and the projector of 1024 x 768, side by side on one screen.
#   $KALORINA_PROJECTOR  left or right of the main monitor (default right)
#   $KALORINA_PRIMARY    main or projector: the primary monitor (default main)
#   $KALORINA_SCALE      the density of both monitors, told by QT_SCALE_FACTOR
#                        ($KALORINA_SCALE_BY=env, the default) or Xft.dpi (=xrdb); with
#                        =screens the projector alone has it (QT_SCREEN_SCALE_FACTORS).
#                        Each monitor's device pixels are its size above times its density.
# Every window's frame lies wholly on one monitor, checked in device pixels (to within one
# logical pixel):
#   - the main window centred on the primary monitor; a card opened from it centred there
#     too, "Конденсація" at its stored corner of that monitor, the magic-triangle window at
#     its own;
#   - the main window dragged onto the other monitor (where both have the same density): the
#     question window opened from it is centred on that monitor, the heat calculator opened
#     from the question window too, and a card opened from the main window, and
#     "Пароутворення" at its corner of that monitor; the question window opened again comes
#     back where it was.
# Usage: monitors.sh <path of the kalorina program>   ($KALORINA_WM picks the manager)
PROGRAM=${1:?usage: monitors.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"
need_tools xrandr

PROJECTOR_SIDE=${KALORINA_PROJECTOR:-right}
PRIMARY=${KALORINA_PRIMARY:-main}
SCALE=${KALORINA_SCALE:-1}
SCALE_BY=${KALORINA_SCALE_BY:-env}

# Each monitor's density, place and size in device pixels: MS, MX, MY, MW, MH by name.
declare -A MS MX MY MW MH
times() { awk -v v="$1" -v s="$2" 'BEGIN {printf "%d", v * s + 0.5}'; }
MS[main]=$SCALE MS[projector]=$SCALE
[ "$SCALE_BY" = screens ] && MS[main]=1
MW[main]=$(times 1280 "${MS[main]}") MH[main]=$(times 1024 "${MS[main]}")
MW[projector]=$(times 1024 "${MS[projector]}") MH[projector]=$(times 768 "${MS[projector]}")
MY[main]=0 MY[projector]=0
case "$PROJECTOR_SIDE" in
  right) MX[main]=0 MX[projector]=${MW[main]} ;;
  left) MX[projector]=0 MX[main]=${MW[projector]} ;;
  *) echo "unknown side: $PROJECTOR_SIDE"; exit 2 ;;
esac
case "$PRIMARY" in
  main) OTHER=projector ;;
  projector) OTHER=main ;;
  *) echo "unknown primary monitor: $PRIMARY"; exit 2 ;;
esac
SCREEN_W=$((MW[main] + MW[projector]))
SCREEN_H=$((MH[main] > MH[projector] ? MH[main] : MH[projector]))

# One logical pixel of the densest monitor, rounded up.
TOLERANCE=$(awk -v a="${MS[main]}" -v b="${MS[projector]}" \
  'BEGIN {s = a > b ? a : b; t = int(s); if (t < s) t++; print t}')

start_server
# The monitors, before the manager starts, so that it knows them as a desktop would. Giving
# the first monitor Xvfb's one output takes away the monitor of the whole screen. The
# physical sizes are those of 96 pixels per inch.
monitor() {
  local name=$1 output=$2 star=
  [ "$name" = "$PRIMARY" ] && star='*'
  xrandr --setmonitor "$star${name^^}" \
    "${MW[$name]}/$((MW[$name] * 254 / 960))x${MH[$name]}/$((MH[$name] * 254 / 960))+${MX[$name]}+${MY[$name]}" \
    "$output" >/dev/null || { echo "FAIL: xrandr could not set monitor $name"; exit 1; }
}
monitor main screen
monitor projector none
start_manager
REPORT_TAG=" [$WM, projector $PROJECTOR_SIDE, primary $PRIMARY, x$SCALE $SCALE_BY]"
case "$SCALE_BY" in
  env) [ "$SCALE" = 1 ] || export QT_SCALE_FACTOR=$SCALE ;;
  xrdb)
    need_tools xrdb
    echo "Xft.dpi: $(times 96 "$SCALE")" | xrdb -merge
    unset QT_SCALE_FACTOR
    ;;
  screens) export QT_SCREEN_SCALE_FACTORS="MAIN=1;PROJECTOR=$SCALE" ;;
  *) echo "unknown way to scale: $SCALE_BY"; exit 2 ;;
esac
start_program "$PROGRAM"

# The monitor that holds the middle of window $1's frame.
monitor_of() {
  local x y w h name
  read -r x y w h <<<"$(frame "$1")"
  for name in main projector; do
    if [ $((x + w / 2)) -ge "${MX[$name]}" ] && [ $((x + w / 2)) -lt $((MX[$name] + MW[$name])) ] &&
      [ $((y + h / 2)) -ge "${MY[$name]}" ] && [ $((y + h / 2)) -lt $((MY[$name] + MH[$name])) ]; then
      echo "$name"
      return
    fi
  done
  echo none
}
# Whether window $1's frame lies wholly on monitor $2; "left top width height" in $PLACE.
wholly_on() {
  local x y w h m=$2
  PLACE=$(frame "$1")
  read -r x y w h <<<"$PLACE"
  [ "$x" -ge "${MX[$m]}" ] && [ "$y" -ge "${MY[$m]}" ] &&
    [ $((x + w)) -le $((MX[$m] + MW[$m])) ] && [ $((y + h)) -le $((MY[$m] + MH[$m])) ]
}
# Whether window $1's frame stands centred on monitor $2, wholly on it.
centred_on() {
  local x y w h m=$2
  wholly_on "$1" "$m" || return 1
  read -r x y w h <<<"$PLACE"
  near "$x" $((MX[$m] + (MW[$m] - w) / 2)) && near "$y" $((MY[$m] + (MH[$m] - h) / 2))
}
# Whether window $1's frame stands wholly on monitor $2 with its corner at $3,$4 of the
# layout (logical pixels from the monitor's corner).
at_corner_of() {
  local x y m=$2
  wholly_on "$1" "$m" || return 1
  read -r x y _ _ <<<"$PLACE"
  near "$x" $((MX[$m] + $(times "$3" "${MS[$m]}"))) && near "$y" $((MY[$m] + $(times "$4" "${MS[$m]}")))
}
# Checks that the window titled $2, opened from $1, opened centred on monitor $3 (or, with
# $4,$5, at that corner of it), then closes it.
check_opened() {
  local id from=$1 title=$2 m=$3
  if ! id=$(window "$title"); then
    fail "$title did not open"
    return
  fi
  if [ $# -ge 5 ]; then
    at_corner_of "$id" "$m" "$4" "$5" &&
      pass "$title opened from $from at its corner $4,$5 of the $m monitor: $PLACE" ||
      fail "$title opened from $from at $PLACE, not at $4,$5 of the $m monitor"
  else
    centred_on "$id" "$m" && pass "$title opened from $from centred on the $m monitor: $PLACE" ||
      fail "$title opened from $from at $PLACE, not centred on the $m monitor"
  fi
  close_window "$id"
  gone "$title" || fail "$title did not close"
}

MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
# The main window's density: clicks at places of its layout are scaled by it.
main_scale() { echo "${MS[$(monitor_of "$MAIN")]}"; }
at() { times "$1" "$(main_scale)"; }
# Heading $1 of the main window's menu, then its $2-th item (from 0).
choose_on() {
  local px py
  wait_until no_menu || { fail "a menu stays open"; return 1; }
  xdotool mousemove --window "$MAIN" "$(at "${HEAD_X[$1]}")" "$(at "$HEAD_Y")" click 1
  wait_until dropped_menu || { fail "menu $1 did not drop"; return 1; }
  read -r px py _ _ <<<"$(client "$POPUP")"
  xdotool mousemove "$((px + $(at 40)))" "$((py + $(at $((11 + 20 * $2)))))" click 1
  wait_until no_menu || { fail "menu $1 stayed open after its item $2"; return 1; }
}

# The height of the menu bar, in logical pixels: the content under it is 633 x 384.
read -r _ _ _ ch <<<"$(client "$MAIN")"
menu_h=$(awk -v h="$ch" -v s="$(main_scale)" 'BEGIN {printf "%d", h / s - 384 + 0.5}')
centred_on "$MAIN" "$PRIMARY" && pass "the main window centred on the primary monitor: $PLACE" ||
  fail "the main window at $PLACE, not centred on the primary monitor ($PRIMARY)"
shot "monitors-$PROJECTOR_SIDE-$PRIMARY-x$SCALE-$SCALE_BY-main"
choose_on Теплові 0 && check_opened "the main window" 'Кількість теплоти' "$PRIMARY"
choose_on Теплові 6 && check_opened "the main window" 'Конденсація' "$PRIMARY" 232 184
choose_on Довідка 0 && check_opened "the main window" 'Магічний трикутник' "$PRIMARY" 153 189

# The main window dragged to the middle of the other monitor, by its caption. Qt on X keeps a
# window's size in device pixels when it goes to a monitor of another density, so that a
# window dragged there shows its content at the wrong size: not a matter of placement.
if [ "${MS[main]}" != "${MS[projector]}" ]; then
  not_applicable "a window dragged between monitors of different densities"
  finish
fi
read -r x y w h <<<"$(frame "$MAIN")"
read -r _ _ top _ < <(xprop -id "$MAIN" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
to_x=$((MX[$OTHER] + (MW[$OTHER] - w) / 2 + w / 2)) to_y=$((MY[$OTHER] + (MH[$OTHER] - h) / 2 + top / 2))
xdotool mousemove $((x + w / 2)) $((y + top / 2)) mousedown 1
xdotool mousemove $((x + w / 2 + 20)) $((y + top / 2 + 12))
xdotool mousemove "$to_x" "$to_y" mouseup 1
on_other() { wholly_on "$MAIN" "$OTHER"; }
if ! wait_until on_other; then
  fail "the main window could not be dragged onto the $OTHER monitor: $PLACE"
  finish
fi
manager_caught_up "$MAIN" || fail "the manager did not answer"
pass "the main window dragged onto the $OTHER monitor: $PLACE"

shot "monitors-$PROJECTOR_SIDE-$PRIMARY-x$SCALE-$SCALE_BY-dragged"
# "Продовжити", the picture button at 179,317 (81 x 33) of the content, under the menu bar.
xdotool mousemove --window "$MAIN" "$(at 219)" "$(at $((menu_h + 333)))" click 1
if QUESTION=$(window 'Питання'); then
  centred_on "$QUESTION" "$OTHER" &&
    pass "the question window opened from the main window centred on the $OTHER monitor: $PLACE" ||
    fail "the question window at $PLACE, not centred on the $OTHER monitor"
  read -r qx qy _ _ <<<"$(frame "$QUESTION")"
  # The Q choice, the round button at 35,111, opens the heat calculator.
  qs=${MS[$(monitor_of "$QUESTION")]}
  xdotool mousemove --window "$QUESTION" "$(times 43 "$qs")" "$(times 119 "$qs")" click 1
  check_opened "the question window" 'Визначення кількості теплоти' "$OTHER"
  # Opened again, the question window comes back where it was.
  xdotool mousemove --window "$MAIN" "$(at 219)" "$(at $((menu_h + 333)))" click 1
  if QUESTION=$(window 'Питання'); then
    frame_at "$QUESTION" "$qx" "$qy" && pass "the question window opened again where it was: $qx,$qy" ||
      fail "the question window opened again at $(frame "$QUESTION"), not where it was ($qx,$qy)"
    close_window "$QUESTION"
    gone 'Питання' || fail "the question window did not close"
  else
    fail "the question window did not open again"
  fi
else
  fail "the question window did not open"
fi
choose_on Теплові 1 && check_opened "the main window" 'Нагрівання' "$OTHER"
choose_on Теплові 5 && check_opened "the main window" 'Пароутворення' "$OTHER" 192 114

finish
