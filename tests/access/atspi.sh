#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader hears of the real program: an X server (Xvfb, no window manager
# needed), a session bus with the accessibility bus it starts on demand, the program with its
# accessibility bridge always on, and a reader (atspi_read.py) that opens every window
# through the accessibility bus and checks what each says. A missing tool skips (exit 77).
# Usage: atspi.sh <path of the kalorina program>
# XVFB_DISPLAY=N starts looking for a free display at :N.
set -u
PROGRAM=${1:?usage: atspi.sh <kalorina program>}
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings

for tool in Xvfb dbus-run-session "$PYTHON"; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

WORK=$(mktemp -d)
XVFB_PID=
finish() {
  [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null && wait "$XVFB_PID" 2>/dev/null
  rm -rf "$WORK"
}
trap finish EXIT

# Waits (at most 60 s) until the command succeeds; false at once if it fails with 2.
await() {
  local what=$1 status
  shift
  for _ in $(seq 600); do
    "$@"
    status=$?
    [ "$status" = 0 ] && return 0
    [ "$status" = 2 ] && break
    sleep 0.1
  done
  echo "$what"
  return 1
}

# Whether the X server on display $1 accepts clients (2: it has ended).
started() {
  [ -S "/tmp/.X11-unix/X$1" ] && return 0
  kill -0 "$XVFB_PID" 2>/dev/null || return 2
  return 1
}

# The first free display from $XVFB_DISPLAY (160 unless given) on; Xvfb refuses a display
# taken meanwhile by another run, and the next one is tried then.
first=${XVFB_DISPLAY:-160}
for n in $(seq "$first" $((first + 40))); do
  [ -e "/tmp/.X$n-lock" ] || [ -e "/tmp/.X11-unix/X$n" ] && continue
  Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >"$WORK/xvfb.log" 2>&1 &
  XVFB_PID=$!
  if await "the X server did not start on :$n" started "$n"; then
    export DISPLAY=":$n"
    break
  fi
  kill "$XVFB_PID" 2>/dev/null
  wait "$XVFB_PID" 2>/dev/null
  XVFB_PID=
done
[ -n "$XVFB_PID" ] || { echo "FAIL: no X display could be started"; exit 1; }

mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The session bus starts the accessibility bus (and its registry) when first asked for it,
# and ends with the reader.
dbus-run-session -- "$PYTHON" "$HERE/atspi_read.py" "$PROGRAM" 2> >(grep -v '^dbus-daemon' >&2)
