#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# A normal start prints nothing and writes nothing, whatever the session lacks: no runtime
# folder (XDG_RUNTIME_DIR unset), no home folder (HOME unset) or an empty one, a temporary
# folder that cannot be written (TMPDIR naming a folder that does not exist). On X the
# program is started, its main window waited for and closed as the pupil closes it, and the
# program must end with status 0, nothing on stdout or stderr, and nothing new in the
# temporary folder or the home folder. On the offscreen platform (no display at all) the
# program is ended once its main window is up; the platform's own notes that it cannot raise
# a window or pass on its size limits (the sign here that the window is up) are all that may
# be printed.
# Usage: quiet.sh <path of the kalorina program>
PROGRAM=${1:?usage: quiet.sh <kalorina program>}
. "$(dirname "$0")/../e2e/xsession.sh"

start_session

# Runs one start on X with `env` settings; $1 names the case. TMP and HOME_DIR are watched.
TMP="$WORK/tmp" HOME_DIR="$WORK/home"
on_x() {
  local what=$1
  shift
  rm -rf "$TMP" "$HOME_DIR"
  mkdir -p "$TMP" "$HOME_DIR"
  env -u XDG_RUNTIME_DIR -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY -u SESSION_MANAGER "$@" \
    "$PROGRAM" >"$WORK/out" 2>"$WORK/err" </dev/null &
  APP_PID=$!
  local main status
  if main=$(window 'Калорина\.'); then
    close_window "$main"
    wait "$APP_PID"
    status=$?
  else
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID"
    status="none (no main window)"
  fi
  APP_PID=
  check "$what" "$status" 0 ""
}

# Where Qt would make a stand-in runtime folder when the temporary folder named does not
# exist: at the root of the file system.
ROOT_STAND_IN="/runtime-$(id -un)"
[ -e "$ROOT_STAND_IN" ] && ROOT_STAND_IN=
# $1 the case, $2 the status, $3 the status wanted, $4 stderr as it may be; stdout must be empty.
check() {
  local made
  made=$(find "$TMP" "$HOME_DIR" "$WORK/missing" -mindepth 1 2>/dev/null)
  [ -e "$WORK/missing" ] && made+=" $WORK/missing"
  [ -n "$ROOT_STAND_IN" ] && [ -e "$ROOT_STAND_IN" ] && made+=" $ROOT_STAND_IN"
  if [ "$2" = "$3" ] && [ ! -s "$WORK/out" ] && [ "$(cat "$WORK/err")" = "$4" ] && [ -z "$made" ]; then
    pass "$1: status $2, nothing printed, nothing made"
  else
    fail "$1: status $2, made '$made', stdout '$(cat "$WORK/out")', stderr:"
    cat "$WORK/err"
  fi
}

on_x "X, no XDG_RUNTIME_DIR, no HOME" -u HOME TMPDIR="$TMP"
on_x "X, no XDG_RUNTIME_DIR, an empty HOME" HOME="$HOME_DIR" TMPDIR="$TMP"
on_x "X, no XDG_RUNTIME_DIR, no HOME, TMPDIR missing" -u HOME TMPDIR="$WORK/missing"

# The offscreen platform: no display at all.
OFFSCREEN_NOTES='This plugin does not support propagateSizeHints()
This plugin does not support raise()'
offscreen() {
  local what=$1
  shift
  rm -rf "$TMP" "$HOME_DIR"
  mkdir -p "$TMP" "$HOME_DIR"
  env -u XDG_RUNTIME_DIR -u DISPLAY -u WAYLAND_DISPLAY "$@" QT_QPA_PLATFORM=offscreen \
    "$PROGRAM" >"$WORK/out" 2>"$WORK/err" </dev/null &
  APP_PID=$!
  local status=up
  if ! wait_until raised; then
    kill "$APP_PID" 2>/dev/null
    wait "$APP_PID"
    status="ended with status $?"
  fi
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID" 2>/dev/null
  APP_PID=
  check "$what" "$status" up "$OFFSCREEN_NOTES"
}
# Whether the main window is up (3, giving up, when the program has ended).
raised() {
  grep -q 'does not support raise()' "$WORK/err" && return 0
  kill -0 "$APP_PID" 2>/dev/null || return 3
  return 1
}
offscreen "offscreen, no XDG_RUNTIME_DIR, no HOME" -u HOME TMPDIR="$TMP"
offscreen "offscreen, no XDG_RUNTIME_DIR, no HOME, TMPDIR missing" -u HOME TMPDIR="$WORK/missing"

finish
