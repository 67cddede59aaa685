# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What every scripted test shares: one way to report, one way to wait, a work folder of its
# own, and a private X server with a window manager. Source it; then
#   need_tools TOOL...           skips the test (exit 77) unless every tool is installed
#   pass WHAT | fail WHAT | not_applicable WHAT, and finish at the end (the exit status)
#   wait_until COMMAND...        polls until the command succeeds
#   start_server                 Xvfb on a display of its own; DISPLAY names it
#   start_manager                the window manager $KALORINA_WM on it
#   start_session                both
#   start_program PATH [ARG...]  the program, its output in $WORK/program.log
#   end_at_exit PID              another process the script started, ended with it
# Each check prints one line: "ok: …" when it passed, "FAIL: …" when it failed, "n/a: …" when
# the scenario cannot be run here (a window manager that does not offer it): that counts
# neither as passed nor as failed. With a manager started, the lines name it: "ok [icewm]: …".
# The Python drivers report the same way (Report in tests/access/accessbus.py).
# Everything started here is ended when the script exits, and the work folder removed.
#
# Nothing here waits for a fixed time: every wait is for a state (a server answering, a
# window mapped, a property set), polled, with a generous upper bound so that a fault ends
# the test instead of hanging it.

set -u

WORK=$(mktemp -d)
SHOTS=${KALORINA_SHOTS:-}
XVFB_PID= WM_PID= APP_PID=
# Other processes a script started, to be ended with it (end_at_exit PID).
ALSO_END=()
SCREEN_W=1280 SCREEN_H=1024
PASSED=0 FAILURES=0 NOT_APPLICABLE=0
# What the report lines name, once a manager runs: " [openbox]".
REPORT_TAG=
# Upper bound of every wait, in tenths of a second.
PATIENCE=${KALORINA_PATIENCE:-600}

# The window manager and the command that starts it, one case each.
WM=${KALORINA_WM:-openbox}
case "$WM" in
  openbox | metacity | icewm) WM_COMMAND=("$WM") ;;
  # xfwm4 reads its settings over the session bus; without one it draws no frames.
  xfwm4) WM_COMMAND=(dbus-run-session -- xfwm4 --compositor=off) ;;
  # KDE's manager is a Qt program itself: it must not follow a platform set for ours.
  kwin_x11) WM_COMMAND=(env QT_QPA_PLATFORM=xcb dbus-run-session -- kwin_x11 --replace) ;;
  # fluxbox reads its settings from a home folder of its own: one without a wallpaper keeps
  # it from opening a box about the missing picture.
  fluxbox) WM_COMMAND=(sh -c 'export HOME=$0; mkdir -p "$HOME/.fluxbox" &&
    echo "background: none" >"$HOME/.fluxbox/overlay" && exec fluxbox' "$WORK/home") ;;
  # MATE's manager, with its compositor on (its default): what is painted may differ from the
  # stacking order, so the tests compare pixels.
  marco) WM_COMMAND=(dbus-run-session -- marco --replace --composite) ;;
  # Managers that ignore the static gravity a window asks for (Window Maker, Enlightenment,
  # i3), that tell no frame (twm, ctwm, i3), a tiling one (i3, with a configuration of its
  # own, so that no first-run wizard or status bar starts), Cinnamon's, and openbox with a
  # stand-alone taskbar (tint2).
  wmaker) WM_COMMAND=(sh -c 'export HOME=$0; mkdir -p "$HOME"; exec wmaker --no-dock --no-clip' "$WORK/home") ;;
  i3) WM_COMMAND=(sh -c 'echo "font pango:DejaVu Sans 8" >"$0" && exec i3 -c "$0"' "$WORK/i3.config") ;;
  # awesome's stock rules put every new window where it overlaps no other, whatever place it
  # asks for: its own configuration, less that rule, keeps only the rule that keeps windows
  # on the screen.
  awesome) WM_COMMAND=(sh -c 'sed "s/awful.placement.no_overlap *+ *//" "$(dpkg -L awesome |
    grep "/awesome/rc.lua$" | head -n 1)" >"$0" && exec awesome -c "$0"' "$WORK/rc.lua") ;;
  # twm has the pupil place by hand every window that asks for no place, holding the whole
  # server meanwhile (the throwaway window that shows the manager takes windows asks none):
  # a configuration of its own places such windows itself (the program's windows ask
  # theirs), with the one font every X server has.
  twm) WM_COMMAND=(sh -c '{ echo RandomPlacement; printf "%s \"fixed\"\n" TitleFont ResizeFont \
    MenuFont IconFont IconManagerFont; } >"$0" && exec twm -f "$0"' "$WORK/twmrc") ;;
  ctwm) WM_COMMAND=(ctwm -W) ;;
  # muffin 6 (Debian 13) starts only in a session it knows the type of.
  muffin) WM_COMMAND=(env XDG_SESSION_TYPE=x11 dbus-run-session -- muffin --replace) ;;
  enlightenment) WM_COMMAND=(sh -c 'export HOME=$0; mkdir -p "$HOME";
    exec dbus-run-session -- enlightenment_start -profile standard' "$WORK/home") ;;
  openbox-tint2) WM_COMMAND=(sh -c 'tint2 >"$0" 2>&1 & exec openbox' "$WORK/tint2.log") ;;
  *) echo "FAIL: unknown window manager $WM"; exit 2 ;;
esac

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ ${#ALSO_END[@]} -gt 0 ] && kill "${ALSO_END[@]}" 2>/dev/null
  # The manager is ended outright: one asked to end may first tidy up, and fluxbox, asked,
  # at times never ends.
  [ -n "$WM_PID" ] && kill -KILL -- -"$WM_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill -KILL "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT
end_at_exit() { ALSO_END+=("$@"); }

# Skips the test (exit 77, which CTest shows as skipped) unless every tool is installed.
need_tools() {
  local tool
  for tool in "$@"; do
    command -v "$tool" >/dev/null 2>&1 || { echo "SKIP: $tool is not installed"; exit 77; }
  done
}

pass() {
  PASSED=$((PASSED + 1))
  echo "ok$REPORT_TAG: $*"
}
fail() {
  FAILURES=$((FAILURES + 1))
  echo "FAIL$REPORT_TAG: $*"
}
# A scenario that cannot be run here, and why: neither passed nor failed.
not_applicable() {
  NOT_APPLICABLE=$((NOT_APPLICABLE + 1))
  echo "n/a$REPORT_TAG: $*"
}

# Ends the script with the tally: status 1 when any check failed, 0 when checks passed and
# none failed; 77 (skipped) when no scenario could be run here, and 1 when nothing was checked.
finish() {
  echo "$PASSED passed, $FAILURES failed, $NOT_APPLICABLE n/a${REPORT_TAG:+ under $WM}"
  if [ "$FAILURES" -gt 0 ]; then
    exit 1
  elif [ "$PASSED" -gt 0 ]; then
    exit 0
  elif [ "$NOT_APPLICABLE" -gt 0 ]; then
    echo "SKIP: no scenario could be run here"
    exit 77
  fi
  echo "FAIL: nothing was checked"
  exit 1
}

# Polls the command "$@" until it succeeds; fails after the patience runs out. A command
# that answers 3 tells that the state will never come (what should bring it has ended): the
# wait ends at once.
wait_until() {
  local i status
  for ((i = 0; i < PATIENCE; i++)); do
    "$@"
    status=$?
    [ "$status" = 0 ] && return 0
    [ "$status" = 3 ] && return 1
    sleep 0.1
  done
  return 1
}

# Starts Xvfb on a display of its own and waits until it answers; DISPLAY names it. Xvfb
# itself takes the first display number whose sockets no other server holds and tells it
# once it listens there (-displayfd): no number is guessed from files that another run may be
# making or removing just then, and no other run's server is ever taken for ours.
# -noreset: by default an X server starts afresh when its last client leaves, and closes
# every connection still being set up then; the first check's client leaving just as the
# manager connects would shut the manager out.
start_server() {
  need_tools Xvfb xdpyinfo
  local number
  : >"$WORK/display"
  Xvfb -displayfd 3 -noreset -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp \
    3>"$WORK/display" >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  if wait_until display_told; then
    read -r number <"$WORK/display"
    export DISPLAY=":$number"
    wait_until display_answers && return 0
  fi
  echo "FAIL: no X server could be started"
  cat "$WORK/xvfb.log"
  exit 1
}
# Whether our server has told its display number (3, giving up, when it has ended).
display_told() {
  local number
  read -r number <"$WORK/display" 2>/dev/null && [ -n "$number" ] && return 0
  kill -0 "$XVFB_PID" 2>/dev/null || return 3
  return 1
}
# Whether our server answers a client (3, giving up, when it has ended).
display_answers() {
  kill -0 "$XVFB_PID" 2>/dev/null || return 3
  xdpyinfo >/dev/null 2>&1
}

# Starts the window manager $WM on the server and waits until it has announced itself; from
# then on the report lines name it.
# Managers that announce no EWMH support at all: only that they take windows is waited for.
SILENT_MANAGERS=" twm "
start_manager() {
  local tool=$WM
  case "$WM" in enlightenment) tool=enlightenment_start ;; openbox-tint2) tool=tint2 ;; esac
  need_tools "$tool" "${WM_COMMAND[0]}" xprop xwininfo xdotool xmessage
  setsid "${WM_COMMAND[@]}" >"$WORK/wm.log" 2>&1 &
  WM_PID=$!
  if ! wait_until manager_running || ! wait_until manager_takes_windows; then
    echo "FAIL: $WM did not start on $DISPLAY"
    cat "$WORK/wm.log" "$WORK/trial.log" 2>/dev/null
    exit 1
  fi
  REPORT_TAG=" [$WM]"
  # The Python drivers' report (tests/access/accessbus.py) names it the same way.
  export KALORINA_REPORT_TAG=$REPORT_TAG KALORINA_WM=$WM
}
# Whether a manager has announced itself: the root's check window names itself.
manager_announced() {
  local check
  check=$(xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | awk '/window id #/ {print $NF}')
  [ -n "$check" ] && xprop -id "$check" _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "$check"
}
# Whether our manager runs and has announced itself (3, giving up, when it has ended).
manager_running() {
  kill -0 "$WM_PID" 2>/dev/null || return 3
  [[ "$SILENT_MANAGERS" == *" $WM "* ]] || manager_announced
}

# Whether the manager takes new windows: a manager may announce itself before it does (kwin),
# and a window mapped meanwhile would stand unframed where it was put. A throwaway window
# shows it: the manager gives it its WM_STATE. It asks for the screen's bottom-right corner,
# away from where the program's windows stand; the session goes on once the manager has let it
# go (a compositing manager may still be fading it out: muffin does for about a fifth of a
# second).
TRIAL_PID= TRIAL_AT=
manager_takes_windows() {
  local id frame
  kill -0 "$WM_PID" 2>/dev/null || return 3
  # A throwaway window that has ended (closed by the manager, say) is made anew.
  if [ -z "$TRIAL_PID" ] || ! kill -0 "$TRIAL_PID" 2>/dev/null; then
    xmessage -name kalorina-trial -geometry -0-0 trial >>"$WORK/trial.log" 2>&1 &
    TRIAL_PID=$!
  fi
  id=$(xdotool search --classname '^kalorina-trial$' 2>/dev/null | head -n 1)
  [ -n "$id" ] && xprop -id "$id" WM_STATE 2>/dev/null | grep -q 'window state: Normal' || return 1
  frame=$(on_root "$id")
  # Where its frame stood (WxH+X+Y): a compositing manager may still be fading it out there.
  TRIAL_AT=$(xwininfo -id "$frame" 2>/dev/null | awk '/Absolute upper-left X:/ {x = $4}
    /Absolute upper-left Y:/ {y = $4} /Width:/ {w = $2} /Height:/ {h = $2}
    END {if (w) printf "%dx%d%+d%+d", w, h, x, y}')
  kill "$TRIAL_PID" 2>/dev/null
  wait "$TRIAL_PID" 2>/dev/null
  TRIAL_PID=
  wait_until withdrawn "$id" "$frame"
}
# The window on the root that holds window $1 (its frame, where the manager made one).
on_root() {
  local w=$1 parent root
  root=$(xwininfo -root | awk '/Window id:/ {print $4}')
  for _ in 1 2 3 4 5 6 7 8; do
    parent=$(xwininfo -tree -id "$w" 2>/dev/null | awk '/Parent window id:/ {print $4}')
    [ -z "$parent" ] || [ "$((parent))" = "$((root))" ] && break
    w=$parent
  done
  echo "$w"
}
# Whether the manager has let window $1 go: it is off the manager's client list (where the
# manager keeps one), and its frame $2 is off the screen (unmapped, or gone). The manager takes
# the requests made of a window in turn: by then it has also taken those made before it went.
withdrawn() {
  xprop -root _NET_CLIENT_LIST 2>/dev/null | grep -Eq "[ #]$(printf '0x%x' "$1")(,|$)" && return 1
  ! xwininfo -id "$2" 2>/dev/null | grep -q 'Map State: IsViewable'
}

start_session() {
  start_server
  start_manager
}

start_program() {
  "$@" >"$WORK/program.log" 2>&1 &
  APP_PID=$!
}
