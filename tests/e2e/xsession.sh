# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the end-to-end scripts: a private X server with a window manager, the program
# started in it, and small helpers to find windows, read frames and pixels, and report.
# Source it, then call: start_session <first display number to try>; start_program <path>.
# A missing tool skips the test (exit 77).

set -u

for tool in Xvfb openbox xdotool xclip xwininfo xdpyinfo import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "SKIP: $tool is not installed"
    exit 77
  fi
done

WORK=$(mktemp -d)
SHOTS=${KALORINA_SHOTS:-}
XVFB_PID= WM_PID= APP_PID=
SCREEN_W=1280 SCREEN_H=1024
FAILURES=0

cleanup() {
  [ -n "$APP_PID" ] && kill "$APP_PID" 2>/dev/null
  [ -n "$WM_PID" ] && kill "$WM_PID" 2>/dev/null
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*"
  FAILURES=$((FAILURES + 1))
}
pass() { echo "ok: $*"; }

# Ends the script: non-zero when any check failed.
finish() {
  if [ "$FAILURES" -gt 0 ]; then
    echo "$FAILURES check(s) failed"
    exit 1
  fi
  echo "all checks passed"
  exit 0
}

# Starts Xvfb on the first free display from $1 on, and openbox on it. Xvfb itself refuses
# a display taken meanwhile by another run; the next number is tried then.
start_session() {
  local n
  for n in $(seq "$1" $(($1 + 60))); do
    [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
    Xvfb ":$n" -screen 0 "${SCREEN_W}x${SCREEN_H}x24" -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do
      xdpyinfo >/dev/null 2>&1 && break
      kill -0 "$XVFB_PID" 2>/dev/null || break
      sleep 0.1
    done
    xdpyinfo >/dev/null 2>&1 && break
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=
  done
  [ -n "$XVFB_PID" ] || { echo "SKIP: no X display could be started"; exit 77; }
  openbox >"$WORK/openbox.log" 2>&1 &
  WM_PID=$!
  sleep 1
}

start_program() {
  "$1" >"$WORK/program.log" 2>&1 &
  APP_PID=$!
}

# The visible window whose title is exactly $1 (a regular expression), waiting for it.
window() {
  local id
  for _ in $(seq 50); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}

# Waits until no visible window has the title $1; fails when one still has it.
gone() {
  for _ in $(seq 30); do
    xdotool search --onlyvisible --name "^$1\$" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}

# The outer frame of a window: "left top width height" of its parent under the manager.
frame() {
  local parent
  parent=$(xwininfo -tree -id "$1" | awk '/Parent window id:/ {print $4}')
  xwininfo -id "$parent" | awk '
    /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# The client area of a window: "left top width height" on the screen.
client() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X:/ {x = $4} /Absolute upper-left Y:/ {y = $4}
    /Width:/ {w = $2} /Height:/ {h = $2} END {print x, y, w, h}'
}

# Waits until the frame of window $1 stops changing, then prints it.
settled_frame() {
  local last= now
  for _ in $(seq 30); do
    now=$(frame "$1")
    [ "$now" = "$last" ] && { echo "$now"; return; }
    last=$now
    sleep 0.1
  done
  echo "$now"
}

# A screenshot of window $2 (default: the whole screen) into $WORK/$1.png, and into the
# shots folder if one is set.
shot() {
  import -window "${2:-root}" "$WORK/$1.png"
  if [ -n "$SHOTS" ]; then
    mkdir -p "$SHOTS"
    cp "$WORK/$1.png" "$SHOTS/$1.png"
  fi
}

# The colour of one pixel of a screenshot, as "r,g,b".
pixel() {
  convert "$WORK/$1.png" -crop "1x1+$2+$3" -depth 8 txt:- |
    sed -n '2s/.*(\([0-9]*\),\([0-9]*\),\([0-9]*\).*/\1,\2,\3/p'
}
