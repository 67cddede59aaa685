# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts: the session library (tests/support/session.sh: the
# report, the wait, a private X server with a window manager, the program started in it),
# and small helpers to find windows, read frames and pixels, and use the menus.
# Source it, then call: start_session; start_program <path> [arguments].
# The manager is $KALORINA_WM: openbox (the default), xfwm4, metacity, icewm, kwin_x11, fluxbox
# or marco.
# A missing tool skips the test (exit 77).

. "$(dirname "${BASH_SOURCE[0]}")/../support/session.sh"

need_tools Xvfb "${WM_COMMAND[0]}" xdotool wmctrl xclip xprop xwininfo xdpyinfo import convert

# Managers that tell no frame (_NET_FRAME_EXTENTS): the frame is their window on the root
# around the client.
TREE_FRAMES=" twm ctwm i3 "
tree_frames() { [[ "$TREE_FRAMES" == *" $WM "* ]]; }

# Whether window $1 is managed: in the normal state, with its frame told (or, where the
# manager tells none, taken into a frame of the manager's).
managed() {
  xprop -id "$1" WM_STATE _NET_FRAME_EXTENTS 2>/dev/null >"$WORK/managed"
  grep -q 'window state: Normal' "$WORK/managed" || return 1
  if tree_frames; then
    [ "$(top_level "$1")" != "$(($1))" ]
  else
    grep -q '_NET_FRAME_EXTENTS(CARDINAL) =' "$WORK/managed"
  fi
}

# The visible window whose title is exactly $1 (a regular expression), once it is managed.
find_visible() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1; }
managed_named() {
  FOUND=$(find_visible "$1")
  [ -n "$FOUND" ] && managed "$FOUND"
}
window() {
  FOUND=
  wait_until managed_named "$1" || return 1
  echo "$FOUND"
}

# Waits until no visible window has the title $1; fails when one still has it.
none_named() { [ -z "$(find_visible "$1")" ]; }
gone() { wait_until none_named "$1"; }

# The outer frame of a window: "left top width height", from its place and the frame the
# manager tells in _NET_FRAME_EXTENTS (left, right, top, bottom).
frame() {
  local l r t b x y w h
  if tree_frames; then
    # The manager's window on the root, its border included.
    xwininfo -id "$(top_level "$1")" | awk '
      /Relative upper-left X:/ {x = $4} /Relative upper-left Y:/ {y = $4} /Border width:/ {b = $3}
      /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w + 2 * b, h + 2 * b}'
    return
  fi
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r x y w h <<<"$(client "$1")"
  echo "$((x - l)) $((y - t)) $((w + l + r)) $((h + t + b))"
}

# The client area of a window: "left top width height" on the screen.
client() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Whether two places along the screen differ by no more than $TOLERANCE pixels (0 unless a
# script sets it: one logical pixel on a screen of another density).
TOLERANCE=0
near() { local d=$(($1 - $2)); [ "${d#-}" -le "$TOLERANCE" ]; }

# Where a frame of length $1 wanted at $2 lands along a screen of length $3: moved onto it,
# keeping its far end ($4 = end: the close box) or its near end (= start: the title bar) on
# it when it is longer than the screen.
onto() {
  if [ "$1" -gt "$3" ]; then
    [ "$4" = end ] && echo $(($3 - $1)) || echo 0
  elif [ "$2" -lt 0 ]; then
    echo 0
  elif [ $(($2 + $1)) -gt "$3" ]; then
    echo $(($3 - $1))
  else
    echo "$2"
  fi
}

# Whether window $1's frame stands at the wanted corner $2,$3, once moved onto the screen;
# "left top width height" in $PLACE.
stands_at() {
  local x y w h
  PLACE=$(frame "$1")
  read -r x y w h <<<"$PLACE"
  near "$x" "$(onto "$w" "$2" "$SCREEN_W" end)" && near "$y" "$(onto "$h" "$3" "$SCREEN_H" start)"
}

# Whether window $1's frame lies wholly on the screen; "left top width height" in $PLACE.
wholly_on_screen() {
  local x y w h
  PLACE=$(frame "$1")
  read -r x y w h <<<"$PLACE"
  [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + w)) -le "$SCREEN_W" ] && [ $((y + h)) -le "$SCREEN_H" ]
}

# Whether window $1's frame stands centred on the screen; "left top width height" in $PLACE.
centred() {
  local w h
  read -r _ _ w h <<<"$(frame "$1")"
  stands_at "$1" $(((SCREEN_W - w) / 2)) $(((SCREEN_H - h) / 2))
}

# The main window, waited for and checked centred as soon as the manager has taken it (its
# first place is its final one); MAIN names it. Ends the test when it never appears.
main_window_at_first_sight() {
  MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
  centred "$MAIN" && pass "main window centred at first sight: $PLACE" ||
    fail "main window at $PLACE when it appeared, not centred"
}

# Whether window $1's frame stands at "$2 $3" (left top).
frame_at() { read -r fx fy _ _ <<<"$(frame "$1")"; [ "$fx $fy" = "$2 $3" ]; }

# The window that has the keyboard focus, and whether it is $1.
focused() { xdotool getwindowfocus 2>/dev/null; }
has_focus() { [ "$(focused)" = "$1" ]; }

# The window under the root that holds window $1 (on_root), as a decimal number.
top_level() { echo "$(($(on_root "$1")))"; }

# The program's windows the manager holds now, shown or minimised: those it gave a WM_STATE
# of normal or iconic (ICCCM). Every manager does; not every one keeps a client list
# (_NET_CLIENT_LIST: twm keeps none).
program_clients() {
  local id
  for id in $(xdotool search --classname '^kalorina$' 2>/dev/null); do
    xprop -id "$id" WM_STATE 2>/dev/null | grep -Eq 'window state: (Normal|Iconic)' && echo "$id"
  done
}

# Whether window $1 stands above every other window of the program, as the X server stacks
# them (the managers' own stacking lists do not always tell where transients stand).
on_top() {
  local own=() id frame want
  want=$(top_level "$1")
  for id in $(program_clients); do
    xwininfo -id "$id" 2>/dev/null | grep -q 'Map State: IsViewable' || continue
    own+=("$(top_level "$id")")
  done
  # xwininfo lists the root's children from the top of the stack down.
  for frame in $(xwininfo -root -children | awk '/^ +0x/ {print $1}'); do
    for id in "${own[@]}"; do
      [ "$((frame))" = "$id" ] || continue
      [ "$id" = "$want" ]
      return
    done
  done
  return 1
}

# The main window's menu: heading $1 (Файл, Види, Теплові or Довідка), then the $2-th item
# (from 0) of the menu that drops. $MAIN is the main window. The headings' places in the
# window are the same on every machine: the program's font is its own.
declare -A HEAD_X=([Файл]=23 [Види]=98 [Теплові]=200 [Довідка]=278)
HEAD_Y=9
POPUP=
# The dropped menu: the program's one visible override-redirect window.
dropped_menu() {
  local id
  POPUP=
  for id in $(xdotool search --onlyvisible --classname kalorina 2>/dev/null); do
    if xwininfo -id "$id" | grep -q 'Override Redirect State: yes'; then
      POPUP=$id
      return 0
    fi
  done
  return 1
}
no_menu() { ! dropped_menu; }
# One choice at a time: the heading is clicked once no menu is open, and the choice is done
# when its menu has closed.
choose() {
  wait_until no_menu || { fail "a menu stays open"; return 1; }
  xdotool mousemove --window "$MAIN" "${HEAD_X[$1]}" "$HEAD_Y" click 1
  wait_until dropped_menu || { fail "menu $1 did not drop"; return 1; }
  local geometry px py
  geometry=$(xwininfo -id "$POPUP")
  px=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$geometry")
  py=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$geometry")
  xdotool mousemove "$((px + 40))" "$((py + 11 + 20 * $2))" click 1
  wait_until no_menu || { fail "menu $1 stayed open after its item $2"; return 1; }
}

# Whether window $1 is iconic (minimised).
iconic() { xprop -id "$1" WM_STATE 2>/dev/null | grep -q 'window state: Iconic'; }
# Whether window $1 is shown, not minimised, above the program's other windows and active.
in_front() { ! iconic "$1" && on_top "$1" && has_focus "$1"; }

# Waits until the manager has handled every request made of window $1 so far: a request it
# always answers (a state it offers, keeping the window above others or on every workspace,
# set and taken away again) is queued after them. Status 2 where it offers none (twm).
has_state() { xprop -id "$1" _NET_WM_STATE 2>/dev/null | grep -q "$2"; }
lacks_state() { ! has_state "$@"; }
manager_caught_up() {
  local state
  if offers _NET_WM_STATE_ABOVE; then
    state=above
  elif offers _NET_WM_STATE_STICKY; then
    state=sticky
  else
    return 2
  fi
  wmctrl -i -r "$1" -b add,$state
  wait_until has_state "$1" "_NET_WM_STATE_${state^^}" || return 1
  wmctrl -i -r "$1" -b remove,$state
  wait_until lacks_state "$1" "_NET_WM_STATE_${state^^}"
}
# Whether the manager offers the state $1 (lists it in _NET_SUPPORTED).
offers() { xprop -root _NET_SUPPORTED 2>/dev/null | grep -q "\b$1\b"; }
# Moves window $1 to $2,$3 as xdotool does, and waits until the manager has handled it: caught
# up, or, where it offers no state that shows it (twm), until the frame has moved.
frame_left() { [ "$(frame "$1")" != "$2" ]; }
move_window() {
  local before status
  before=$(frame "$1")
  xdotool windowmove "$1" "$2" "$3"
  manager_caught_up "$1"
  status=$?
  [ "$status" = 2 ] || return "$status"
  wait_until frame_left "$1" "$before"
}

# Whether the manager offers window $1 neither maximise nor minimise; what it offers is left in
# $ALLOWED. openbox and kwin_x11 keep their minimise box whatever a window asks (neither lets
# the Motif hints or a fixed size take it away), so under them only maximise is checked.
offers_close_only() {
  ALLOWED=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS | sed 's/.*= //; s/_NET_WM_ACTION_//g')
  grep -q MAXIMIZE <<<"$ALLOWED" && return 1
  case "$WM" in openbox | kwin_x11) return 0 ;; esac
  ! grep -q MINIMIZE <<<"$ALLOWED"
}
# Checks that the manager offers window $1 (named $2) the close box only; n/a where it tells
# no actions at all (twm, i3 set no _NET_WM_ALLOWED_ACTIONS).
check_close_only() {
  if ! xprop -id "$1" _NET_WM_ALLOWED_ACTIONS 2>/dev/null | grep -q ' = '; then
    not_applicable "the manager tells no actions it allows the $2 window"
  elif offers_close_only "$1"; then
    pass "the $2 window's frame offers the close box only ($ALLOWED)"
  else
    fail "the $2 window's frame offers $ALLOWED"
  fi
}

# The boxes a manager draws at the right end of every title bar whatever the window asks,
# besides the close box (none on the others): openbox's stock layout has minimise and
# maximise (the latter does nothing on a fixed window), xfwm4 a shade box, kwin_x11 minimise,
# awesome's stock title bar floating, maximise, sticky and on-top boxes, Enlightenment
# minimise and maximise.
declare -A EXTRA_BOXES=([openbox]=2 [xfwm4]=1 [kwin_x11]=1 [awesome]=4 [enlightenment]=2)
# Checks what the title bar of window $1 (named $2) shows: the close box alone, or the boxes
# the manager never takes away.
check_title_boxes() {
  # twm and ctwm draw the buttons of their configuration on every title bar (iconify,
  # resize), whatever a window asks; i3 draws no boxes at all.
  if tree_frames; then
    not_applicable "the manager draws the same boxes on every title bar, whatever a window asks"
    return
  fi
  # A manager may paint the frame a moment after it has told it (kwin_x11): the close box
  # is always there once it has.
  wait_until title_drawn "$1" "$2" || { fail "no boxes drawn on the $2 window's title bar"; return; }
  local extra=${EXTRA_BOXES[$WM]:-0}
  if [ "$BOXES" = 1 ]; then
    pass "the $2 window's title bar shows the close box alone"
  elif [ "$extra" -gt 0 ] && [ "$BOXES" = $((1 + extra)) ]; then
    not_applicable "the $2 window's title bar shows the close box and the manager's own $extra"
  else
    fail "the $2 window's title bar shows $BOXES boxes"
  fi
}

# Closes window $1 as its frame's close box does: the manager asks the program to close it;
# where the manager offers no request for that (twm, ctwm), or ignores it (Enlightenment,
# which closes a window from its close box), the window is asked as the close box would
# (ask_close, built beside the program).
ASK_CLOSE=${KALORINA_ASK_CLOSE:-$(dirname "${PROGRAM:-.}")/../tests/e2e/ask_close}
close_window() {
  case "$WM" in
    twm | ctwm | enlightenment) "$ASK_CLOSE" "$1" ;;
    *) wmctrl -i -c "$1" ;;
  esac
}

# A screenshot of window $2 (default: the whole screen) into $WORK/$1.png, and into the
# shots folder if one is set.
shot() {
  import -window "${2:-root}" "$WORK/$1.png"
  if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS"
    cp "$WORK/$1.png" "$SHOTS/$WM-$1.png"
  fi
}

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() {
  convert "$WORK/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}

# Whether what the screen shows where window $1's content stands is that window's own
# picture: nothing painted over it. A compositing manager may stack a window on top and still
# paint another over it. A blinking text cursor may differ between the two pictures; anything
# over the window differs on far more than 1 % of its pixels.
painted_in_front() {
  local x y w h differ
  read -r x y w h <<<"$(client "$1")"
  import -window "$1" "$WORK/own.png" 2>/dev/null || return 1
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$WORK/seen.png" 2>/dev/null || return 1
  differ=$(compare -metric AE "$WORK/own.png" "$WORK/seen.png" null: 2>&1 >/dev/null)
  differ=${differ%% *}
  [ -n "$differ" ] && [ "${differ%.*}" -lt $((w * h / 100)) ]
}

# Drawn, and drawn to the end: the title bar shows the same in two reads in a row (kwin_x11
# paints its frame a moment after telling it; muffin zooms a window in as it maps it).
title_drawn() {
  local before=
  [ -f "$WORK/title.png" ] && before=$(md5sum <"$WORK/title.png")
  title_boxes "$1" "$2" && [ "$BOXES" -ge 1 ] && [ "$before" = "$(md5sum <"$WORK/title.png")" ]
}

# The boxes the manager draws at the right end of window $1's title bar, counted in $BOXES
# (the picture is kept in the shots folder as title-$2): runs of columns that differ from the
# title bar's plain background (taken where the right part begins, clear of a centred
# caption), a gap of at most 2 columns joining a run. A box's edge (a run of at most 3
# columns) is one box with the run after it, where both stand within the title bar's height
# (Window Maker's close box is its edge and, apart from it, its cross). No box is wider than
# the title bar is high: a wider run counts as many boxes as it takes (fluxbox and marco draw
# boxes that touch one another).
title_boxes() {
  local l r t b x y w h from width
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  read -r x y w h <<<"$(client "$1")"
  # The right part of the title bar, above the content, without the frame's side or corner.
  from=$((x + w * 3 / 5)) width=$((w - 8 - w * 3 / 5))
  import -window root -crop "${width}x$((t - 2))+${from}+$((y - t + 1))" +repage "$WORK/title.png" \
    2>/dev/null || return 1
  if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS"
    cp "$WORK/title.png" "$SHOTS/$WM-title-$2.png"
  fi
  BOXES=$(convert "$WORK/title.png" -depth 8 txt:- | awk -F'[,: ]+' -v high="$t" '
    NR > 1 { col[$1] = col[$1] " " $NF; if ($1 > last) last = $1 }
    # A run of columns from `from` to `to`: joined to the edge begun at `start`, or a box of
    # its own.
    function add(from, to) {
      if (start >= 0 && end - start < 3 && to - start + 1 <= high) { end = to; return }
      close_box(); start = from; end = to
    }
    function close_box() { if (start >= 0) boxes += int((end - start + high) / high); start = -1 }
    END {
      boxes = 0; start = -1; from = -1; gap = 99
      for (c = 0; c <= last; c++) {
        if (col[c] != col[0]) { if (gap > 2) { if (from >= 0) add(from, to); from = c } to = c; gap = 0 }
        else gap++
      }
      if (from >= 0) add(from, to)
      close_box()
      print boxes
    }')
}
