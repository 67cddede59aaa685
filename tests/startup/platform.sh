#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A session that names both a Wayland display and an X display, as a Wayland desktop with
# XWayland does: the program shows its main window on X, where it places its windows
# itself, and it says nothing about it. The Wayland display named here serves nothing: a
# program that tried it first would complain before falling back to X.
# Usage: platform.sh <path of the kalorina program>
PROGRAM=${1:?usage: platform.sh <kalorina program>}
. "$(dirname "$0")/../e2e/xsession.sh"

start_session
mkdir -m 0700 "$WORK/runtime"
env -u QT_QPA_PLATFORM XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$WORK/runtime" \
  WAYLAND_DISPLAY=nobody "$PROGRAM" >"$WORK/program.log" 2>&1 &
APP_PID=$!

if MAIN=$(window 'Калорина\.'); then
  pass "the main window is on X ($DISPLAY), window $MAIN"
else
  fail "no main window on X; the program said:"
  cat "$WORK/program.log"
fi
if [ -s "$WORK/program.log" ]; then
  fail "the program printed something:"
  cat "$WORK/program.log"
else
  pass "nothing printed about the platform"
fi
kill "$APP_PID" 2>/dev/null
wait "$APP_PID" 2>/dev/null

# Qt's environment variables still reach it: at scale factor 2 the main window's client
# area is twice 633 pixels wide.
QT_SCALE_FACTOR=2 "$PROGRAM" >"$WORK/program.log" 2>&1 &
APP_PID=$!
if MAIN=$(window 'Калорина\.'); then
  read -r _ _ cw _ <<<"$(client "$MAIN")"
  [ "$cw" = 1266 ] && pass "QT_SCALE_FACTOR=2: client width $cw" ||
    fail "QT_SCALE_FACTOR=2: client width $cw, not 1266"
else
  fail "QT_SCALE_FACTOR=2: no main window; the program said:"
  cat "$WORK/program.log"
fi

# A mistyped platform where the display works: the line, then Qt's own reason, status 1.
QT_QPA_PLATFORM=xcbb timeout 60 "$PROGRAM" >"$WORK/program.log" 2>&1 </dev/null
status=$?
first=$(head -n 1 "$WORK/program.log")
if [ "$status" = 1 ] && [[ "$first" == "kalorina: програмі потрібен графічний робочий стіл"* ]] &&
  grep -q '"xcbb"' "$WORK/program.log" && grep -q 'Available platform plugins' "$WORK/program.log"; then
  pass "QT_QPA_PLATFORM=xcbb: status 1, the line, then Qt's reason"
else
  fail "QT_QPA_PLATFORM=xcbb: status $status; the program said:"
  cat "$WORK/program.log"
fi
finish
