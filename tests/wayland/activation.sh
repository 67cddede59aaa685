#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a native Wayland client with a seat: a calculator chosen again in the
# question window while it is open ends up with the keyboard focus. Each compositor runs
# nested in an Xvfb (mutter; weston with its X11 backend), whose keyboard xdotool types on;
# the program runs with Qt's Wayland platform and WAYLAND_DEBUG=1, and the keyboard focus is
# read from what the compositor tells the program (wl_keyboard.enter, with the title the
# program gave each surface). The pupil works by keyboard, and by mouse in the question
# window: F10, Down, Down and Enter
# choose "Запустити" in the main window; Q, Enter or Space chooses the heat calculator in the
# question window (a key that chooses going down is held until the focus has moved), or a
# click on the choice's words, found through where the compositor says the pointer is; the
# compositor's window switch (Super+Tab: an Alt let go on its own in the main window would
# take its menu bar) goes back to the main window.
# A compositor that offers no activation by token (xdg_activation_v1; weston 10 and 14)
# cannot bring a window to the front: n/a, and skipped (77) when no compositor here can.
# A screenshot of the screen once the calculator is in front goes to the folder given.
# Usage: activation.sh <path of the kalorina program> [folder for screenshots]
PROGRAM=${1:?usage: activation.sh <kalorina program> [screenshot folder]}
KALORINA_SHOTS=${2:-${KALORINA_SHOTS:-}}
. "$(dirname "$0")/../support/session.sh"

need_tools xdotool dbus-run-session
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "SKIP: qt6-wayland is not installed"; exit 77; }
INFO=
for tool in wayland-info weston-info; do
  command -v "$tool" >/dev/null 2>&1 && { INFO=$tool; break; }
done
[ -n "$INFO" ] || { echo "SKIP: neither wayland-info nor weston-info is installed"; exit 77; }

QUESTION='Питання' HEAT='Визначення кількості теплоти' MAIN='Калорина.'

# What the program's protocol log tells now: "focus" prints the title of the surface that has
# the keyboard focus ("-" for none, "?" for one without a title, a menu); "shown TITLE"
# succeeds when a window of that title is shown (its last toplevel not destroyed); "settled"
# when Qt has taken the last focus change in: it tells its windows of a change only once a
# round trip asked when it heard of it (wl_display.sync, one at a time) has come back, and
# until then asks activation in the name of the window that had the focus before. Object ids
# are used again once freed: a surface made anew forgets its title. (libwayland writes an
# object as interface#id from 1.22 on, interface@id before.)
protocol() {
  awk -v what="$1" -v title="${2:-}" -v from="${3:-0}" '
    /-> wl_compositor[#@][0-9]+\.create_surface\(/ {
      match($0, /wl_surface[#@][0-9]+/); s = substr($0, RSTART, RLENGTH); delete name[s]; next }
    /\.get_xdg_surface\(/ {
      match($0, /xdg_surface[#@][0-9]+/); x = substr($0, RSTART, RLENGTH)
      match($0, /wl_surface[#@][0-9]+/); surface[x] = substr($0, RSTART, RLENGTH); next }
    /-> xdg_surface[#@][0-9]+\.get_toplevel\(/ {
      match($0, /xdg_surface[#@][0-9]+/); x = substr($0, RSTART, RLENGTH)
      match($0, /xdg_toplevel[#@][0-9]+/); top[substr($0, RSTART, RLENGTH)] = surface[x]; next }
    /-> xdg_toplevel[#@][0-9]+\.set_title\(/ {
      match($0, /xdg_toplevel[#@][0-9]+/); t = substr($0, RSTART, RLENGTH)
      v = $0; sub(/^[^"]*"/, "", v); sub(/"\)[^"]*$/, "", v)
      name[top[t]] = v; shown[v] = 1; of[t] = v; next }
    /-> xdg_toplevel[#@][0-9]+\.destroy\(/ {
      match($0, /xdg_toplevel[#@][0-9]+/); t = substr($0, RSTART, RLENGTH)
      if (t in of) shown[of[t]] = 0; delete of[t]; next }
    / xdg_surface[#@][0-9]+\.set_window_geometry\(/ {
      match($0, /xdg_surface[#@][0-9]+/); x = substr($0, RSTART, RLENGTH)
      v = $0; sub(/^.*set_window_geometry\(/, "", v); sub(/\).*$/, "", v); gsub(/ /, "", v)
      geometry[surface[x]] = v; next }
    / wl_pointer[#@][0-9]+\.enter\(/ {
      match($0, /wl_surface[#@][0-9]+/); pointed = substr($0, RSTART, RLENGTH)
      v = $0; sub(/^.*wl_surface[#@][0-9]+, */, "", v); sub(/\).*$/, "", v); at = v
      heard = NR > from; next }
    / wl_pointer[#@][0-9]+\.motion\(/ {
      v = $0; sub(/^[^,]*, */, "", v); sub(/\).*$/, "", v); at = v; heard = NR > from; next }
    / wl_pointer[#@][0-9]+\.leave\(/ { pointed = ""; heard = NR > from; next }
    / wl_keyboard[#@][0-9]+\.enter\(/ {
      match($0, /wl_surface[#@][0-9]+/); focus = substr($0, RSTART, RLENGTH)
      settled = 0; if (sync == "") syncing = 1; next }
    / wl_keyboard[#@][0-9]+\.leave\(/ { focus = ""; settled = 0; if (sync == "") syncing = 1; next }
    syncing && /-> wl_display[#@]1\.sync\(/ {
      match($0, /wl_callback[#@][0-9]+/); sync = substr($0, RSTART, RLENGTH) ".done("
      syncing = 0; next }
    sync != "" && index($0, sync) { settled = (focus != ""); sync = ""; next }
    END {
      if (what == "focus") print (focus == "" ? "-" : (focus in name ? name[focus] : "?"))
      else if (what == "pointer") {
        if (!heard || pointed == "" || !(pointed in name) || name[pointed] != title) exit 1
        split(at, xy, ","); printf "%d %d %s\n", xy[1], xy[2], geometry[pointed]
      }
      else if (what == "settled") exit !settled
      else exit !(shown[title] == 1)
    }' "$LOG"
}
focused() { [ "$(protocol focus)" = "$1" ]; }
# What the compositor and the program said of focus and activation since the question window
# was last shown, for a failure's report.
trail() {
  local events='wl_keyboard[#@][0-9]+\.(enter|leave|key)\('
  events+='|wl_pointer[#@][0-9]+\.(enter|leave|button)\('
  events+='|xdg_activation|set_title|xdg_toplevel[#@][0-9]+\.destroy'
  grep -E "$events" "$LOG" | awk -v q="set_title(\"$QUESTION\")" 'index($0, q) { n = 0 } { line[n++] = $0 }
      END { for (i = 0; i < n && i < 60; i++) print substr(line[i], 1, 160) }'
}
# Whether the keyboard focus is on a surface without a title (a menu open).
menu_focused() { focused '?'; }
gone() { ! protocol shown "$1"; }
# The program has ended: nothing it shows will change (3 ends a wait at once).
focused_while_running() {
  kill -0 "$APP_PID" 2>/dev/null || return 3
  focused "$1"
}
# Whether two grabs of the screen in a row are alike.
still_screen() {
  import -window root -depth 8 rgb:"$WORK/screen-b.rgb" 2>/dev/null || return 1
  local same=1
  [ -f "$WORK/screen-a.rgb" ] && cmp -s "$WORK/screen-a.rgb" "$WORK/screen-b.rgb" && same=0
  mv "$WORK/screen-b.rgb" "$WORK/screen-a.rgb"
  [ "$same" = 0 ] &&
    convert -size "${SCREEN_W}x${SCREEN_H}" -depth 8 rgb:"$WORK/screen-a.rgb" "$WORK/screen-a.png"
}
# Window $1 has the focus, and Qt knows it: a key typed now goes to that window.
ready() { focused_while_running "$1" && protocol settled; }

# "Запустити" from the keyboard: F10 opens the first menu, Down and Down reach the item.
launch_question() {
  xdotool key F10
  wait_until menu_focused || { fail "F10 opened no menu (focus: $(protocol focus))"; return 1; }
  xdotool key Down Down Return
  wait_until ready "$QUESTION" ||
    { fail "Запустити did not give the question window the focus (focus: $(protocol focus))"; return 1; }
}
# Whether the program has heard a key after line $1 of its log: a key typed after a move of
# the pointer reaches it after whatever the compositor told it of the move.
heard_key() {
  kill -0 "$APP_PID" 2>/dev/null || return 3
  awk -v from="$1" 'NR > from && / wl_keyboard[#@][0-9]+\.key\(/ { found = 1 } END { exit !found }' "$LOG"
}
# Moves the pointer to $1,$2 and prints where the compositor told the program it is in the
# question window ("X Y" in the window's surface, then the window geometry Qt gave it); fails
# when it is not over that window, or when the program heard nothing of the move. Control, a key that does nothing in the question window,
# tells when the program has heard all the move brought.
probe() {
  local from
  from=$(wc -l <"$LOG")
  xdotool mousemove "$1" "$2" key Control_L
  wait_until heard_key "$from" || return 1
  protocol pointer "$QUESTION" "$from"
}
# Clicks, with the left button, the words of the heat calculator's choice ("Кількість
# теплоти, …": 88,79 and 412×116 in the question window's content; a click on them is a
# click on the choice). A Wayland client learns no global position, and mutter puts a new
# window where it sees fit (43 where there is room, 48 in the middle): the window is found by moving the pointer over the screen, 270
# by 280 px apart (it is larger), until the compositor tells the program that the pointer is
# in it, and where; where the content lies in the window comes from the geometry Qt gives
# the window: its own title bar above, a border as wide on the other sides.
click_heat() {
  local x y at ax ay geometry border top g px py ox oy beside from X Y SCREEN WINDOW
  eval "$(xdotool getmouselocation --shell)"
  for y in 100 380 660 940; do
    for x in 100 370 640 910 1180; do
      # A move to where the pointer is already tells nothing.
      [ "$x" = "$X" ] && [ "$y" = "$Y" ] && x=$((x + 1))
      at=$(probe "$x" "$y") && break 2
    done
  done
  [ -n "$at" ] || { fail "the pointer was not over the question window anywhere"; return 1; }
  read -r ax ay geometry <<<"$at"
  IFS=, read -r -a g <<<"$geometry"
  [ "${#g[@]}" = 4 ] || { fail "Qt gave the question window no geometry"; return 1; }
  border=$(((g[2] - 545) / 2)) top=$((g[3] - 450 - (g[2] - 545) / 2))
  # The middle of the words, in the window's surface (where the window lies is known to a few
  # pixels: mutter places it at fractions of one). The button goes down only once the
  # program has heard the pointer over them: Qt takes a press where it last heard the pointer (at
  # the window's border, the press would begin a resize), and mutter tells of a move within a
  # surface late (43: with the next button; 48: after it), but of one into a surface at once.
  # So the pointer goes out of the window first (beside it, where there is room), then to the
  # words.
  px=$((g[0] + border + 88 + 206)) py=$((g[1] + top + 79 + 58))
  ox=$((x - ax)) oy=$((y - ay))
  if [ "$ox" -ge 10 ]; then beside=$((ox - 10)); else beside=$((ox + g[2] + 10)); fi
  from=$(wc -l <"$LOG")
  xdotool mousemove "$beside" $((oy + py)) key Control_L
  wait_until heard_key "$from" && ! protocol pointer "$QUESTION" 0 ||
    { fail "the pointer did not leave the question window"; return 1; }
  from=$(wc -l <"$LOG")
  xdotool mousemove $((ox + px)) $((oy + py)) key Control_L
  wait_until pointer_within $((px - 206)) $((py - 58)) $((px + 206)) $((py + 58)) "$from" ||
    { fail "the program did not hear the pointer over the choice's words"; return 1; }
  xdotool click 1
}
# Whether the last thing the program heard of the pointer since line $5 of its log puts it
# in the question window, within $1 ≤ x < $3, $2 ≤ y < $4 of its surface.
pointer_within() {
  local at at_x at_y
  kill -0 "$APP_PID" 2>/dev/null || return 3
  at=$(protocol pointer "$QUESTION" "$5") || return 1
  read -r at_x at_y _ <<<"$at"
  [ "$at_x" -ge "$1" ] && [ "$at_x" -lt "$3" ] && [ "$at_y" -ge "$2" ] && [ "$at_y" -lt "$4" ]
}
# Chooses the heat calculator with key $1 (default Q): a key that chooses as it goes down
# (Q, or Enter on the choice that has the focus, the first one) is held until the calculator
# has the focus (a pupil's key is down for far longer than the compositor takes to answer),
# or until the wait gives up; Space chooses as it is let go.
choose_heat() {
  local key=${1:-q} status=0
  if [ "$key" = click ]; then
    click_heat || return 1
    wait_until focused_while_running "$HEAT" || status=1
  elif [ "$key" = space ]; then
    xdotool key space
    wait_until focused_while_running "$HEAT" || status=1
  else
    xdotool keydown "$key"
    wait_until focused_while_running "$HEAT" || status=1
    xdotool keyup "$key"
  fi
  return "$status"
}

# Runs the scenario under compositor $1 (mutter or weston), nested in our Xvfb.
under() {
  local name=$1 socket=kalorina-activation-$$-$1 version pid round
  REPORT_TAG=" [$name]"
  if ! command -v "$name" >/dev/null 2>&1; then
    not_applicable "$name is not installed"
    return
  fi
  version=$("$name" --version 2>/dev/null | head -n 1)
  case "$name" in
    mutter)
      # Its monitor fills our screen; a session bus of its own, and settings of its own: a key
      # file in the work folder rather than the user's, with animations off.
      mkdir -p "$WORK/config/glib-2.0/settings"
      printf '[org/gnome/desktop/interface]\nenable-animations=false\n' \
        >"$WORK/config/glib-2.0/settings/keyfile"
      XDG_CONFIG_HOME=$WORK/config GSETTINGS_BACKEND=keyfile \
        MUTTER_DEBUG_DUMMY_MODE_SPECS=${SCREEN_W}x${SCREEN_H} setsid dbus-run-session -- \
        mutter --nested --wayland --no-x11 --wayland-display="$socket" \
        >"$WORK/$name.log" 2>&1 & ;;
    weston)
      setsid weston --backend=x11-backend.so --use-pixman --socket="$socket" \
        --width="$SCREEN_W" --height="$SCREEN_H" --idle-time=0 >"$WORK/$name.log" 2>&1 & ;;
  esac
  pid=$!
  listening() {
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && return 0
    kill -0 "$pid" 2>/dev/null || return 3
    return 1
  }
  if ! wait_until listening; then
    fail "$version did not start"
    cat "$WORK/$name.log"
    kill -- -"$pid" 2>/dev/null
    return
  fi
  if ! WAYLAND_DISPLAY=$socket "$INFO" 2>/dev/null | grep -q "'xdg_activation_v1'"; then
    not_applicable "$version offers no xdg_activation_v1: a window chosen again cannot be brought to the front"
    kill -- -"$pid" 2>/dev/null
    wait "$pid" 2>/dev/null
    return
  fi
  # The keyboard's events go to the window under the pointer: the compositor's.
  xdotool mousemove $((SCREEN_W / 2)) $((SCREEN_H / 2))
  LOG=$WORK/program-$name.log
  env -u DISPLAY WAYLAND_DISPLAY="$socket" QT_QPA_PLATFORM=wayland WAYLAND_DEBUG=1 \
    "$PROGRAM" >"$LOG" 2>&1 &
  APP_PID=$!
  if ! wait_until ready "$MAIN"; then
    fail "the main window did not take the focus (focus: $(protocol focus))"
  elif launch_question; then
    if ! choose_heat; then
      fail "Q did not give the heat calculator the focus (focus: $(protocol focus))"
    elif ! wait_until gone "$QUESTION"; then
      fail "the question window stayed after Q"
    else
      pass "Q opened the heat calculator with the focus"
      # Each key the pupil may choose with, and a click, twice: the serial Qt signs with is a
      # key's going down (Q, Enter) or its letting go (Space); a click chooses as the button is
      # let go, and is signed with the press's serial.
      for round in q Return space click q Return space click; do
        xdotool key super+Tab
        wait_until ready "$MAIN" ||
          { fail "Super+Tab did not give the main window the focus (focus: $(protocol focus))"; break; }
        launch_question || break
        if ! choose_heat "$round"; then
          fail "chosen again with $round, the calculator did not get the focus (focus: $(protocol focus))"
          trail
          break
        fi
        if ! wait_until gone "$QUESTION"; then
          fail "chosen again with $round, the question window stayed"
          break
        fi
        pass "chosen again with $round while open, the calculator has the focus"
      done
      # What the compositor shows once the calculator has come to the front, and the screen
      # has stopped changing (two grabs alike: a compositor may still be fading a window out).
      if [ -n "$SHOTS" ] && command -v import >/dev/null 2>&1; then
        mkdir -p "$SHOTS"
        wait_until still_screen && cp "$WORK/screen-a.png" "$SHOTS/wayland-activation-$name.png"
      fi
    fi
  fi
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=
  kill -- -"$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
}

mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"
start_server
for compositor in mutter weston; do under "$compositor"; done
REPORT_TAG=
finish
