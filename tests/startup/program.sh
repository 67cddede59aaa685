#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program before its first window: --help and --version answer and exit 0; any
# other argument (Qt's own options among them) is refused with one line and status 2;
# without a display, or with one that cannot be opened, it says so in one line and exits 1
# instead of Qt's abort. None of these cases needs an X server.
# Usage: program.sh <kalorina program> <version>
PROGRAM=${1:?usage: program.sh <kalorina program> <version>}
VERSION=${2:?usage: program.sh <kalorina program> <version>}
NEEDS_DESKTOP='kalorina: програмі потрібен графічний робочий стіл, а дисплея немає або його не вдалося відкрити / Kalorina needs a graphical desktop: there is no display or it cannot be opened'
. "$(dirname "$0")/../support/session.sh"

# Runs the program with the given arguments under `env` settings; fills status, out, err.
# Every case here ends at once; the bound only keeps a program that wrongly went on to its
# windows from holding the test until CTest's own limit.
run() {
  timeout 60 env "$@" >"$WORK/out" 2>"$WORK/err" </dev/null
  status=$?
  out=$(cat "$WORK/out")
  err=$(cat "$WORK/err")
  lines=$(wc -l <"$WORK/err")
}

# Arguments, on a machine that may or may not have a display: they are answered first.
run "$PROGRAM" --help
if [ "$status" = 0 ] && [ -z "$err" ] && grep -q '^Використання / usage: kalorina \[--help | --version\]$' <<<"$out" &&
  grep -q 'takes no other options' <<<"$out"; then
  pass "--help: status 0, usage and description on stdout"
else
  fail "--help: status $status, stdout '$out', stderr '$err'"
fi
run "$PROGRAM" --version
[ "$status" = 0 ] && [ "$out" = "kalorina $VERSION" ] && [ -z "$err" ] &&
  pass "--version: 'kalorina $VERSION', status 0" ||
  fail "--version: status $status, stdout '$out', stderr '$err'"

for argument in -reverse --foo x -platform -style=windows --help=x; do
  # With a display that works if anything did: a taken argument would start the windows.
  run QT_QPA_PLATFORM=offscreen "$PROGRAM" "$argument"
  if [ "$status" = 2 ] && [ "$lines" = 1 ] && [ -z "$out" ] &&
    grep -Fq "«$argument»" <<<"$err"; then
    pass "'$argument' refused with status 2: $err"
  else
    fail "'$argument': status $status, $lines line(s) on stderr: '$err', stdout '$out'"
  fi
done
run QT_QPA_PLATFORM=offscreen "$PROGRAM" --version -reverse
[ "$status" = 2 ] && [ "$lines" = 1 ] && [ -z "$out" ] &&
  pass "--version with another argument refused: $err" ||
  fail "--version -reverse: status $status, stderr '$err', stdout '$out'"

# No display at all: one line in both languages, status 1, never Qt's abort.
expect_no_desktop() {
  local what=$1
  shift
  run "$@"
  if [ "$status" = 1 ] && [ "$err" = "$NEEDS_DESKTOP" ] && [ -z "$out" ]; then
    pass "$what: status 1 and the one line"
  else
    fail "$what: status $status, stdout '$out', stderr:"
    cat "$WORK/err"
  fi
  grep -q Reinstalling "$WORK/err" && fail "$what: Qt's abort message"
}
expect_no_desktop "no DISPLAY, no WAYLAND_DISPLAY, no QT_QPA_PLATFORM" \
  -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$PROGRAM"
expect_no_desktop "empty DISPLAY and WAYLAND_DISPLAY" \
  -u QT_QPA_PLATFORM DISPLAY= WAYLAND_DISPLAY= "$PROGRAM"

# A display that nobody serves, and nobody can while this runs: display n on the loopback's
# TCP port 6000 + n, a port the kernel picked free for this script, which holds it bound and
# not listening. A connection to it is refused at once, and no X server can take it meanwhile.
# No number is guessed from the files other servers make.
port=
if command -v python3 >/dev/null; then
  coproc HOLDER { exec python3 -c 'import socket, sys
held = socket.socket()
held.bind(("127.0.0.1", 0))
print(held.getsockname()[1], flush=True)
sys.stdin.read()'; }
  end_at_exit "$HOLDER_PID"
  read -r port <&"${HOLDER[0]}"
fi
runtime="$WORK/runtime"
mkdir -m 0700 "$runtime"
if [ -z "$port" ] || [ "$port" -le 6000 ]; then
  not_applicable "a display nobody serves: no port above 6000 could be held (python3 gave '$port')"
else
  dead="127.0.0.1:$((port - 6000))"
  expect_no_desktop "DISPLAY=$dead with nothing there" \
    -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM DISPLAY="$dead" "$PROGRAM"
  expect_no_desktop "QT_QPA_PLATFORM=xcb with DISPLAY=$dead" \
    -u WAYLAND_DISPLAY QT_QPA_PLATFORM=xcb DISPLAY="$dead" "$PROGRAM"
  # A Wayland display that nobody serves, alongside the dead X one: the program goes to X.
  expect_no_desktop "WAYLAND_DISPLAY and DISPLAY=$dead with nothing there" \
    -u QT_QPA_PLATFORM XDG_RUNTIME_DIR="$runtime" WAYLAND_DISPLAY=nobody DISPLAY="$dead" "$PROGRAM"
fi

# A display that is served but refuses the program: an X server that wants a cookie the
# program does not have. The server's reason, which the X library writes on standard error,
# is not printed: the one line alone.
if command -v Xvfb >/dev/null && command -v xauth >/dev/null && command -v mcookie >/dev/null; then
  xauth -f "$WORK/cookie" add :0 . "$(mcookie)" 2>/dev/null
  Xvfb -displayfd 3 -auth "$WORK/cookie" -nolisten tcp -screen 0 640x480x24 \
    3>"$WORK/refusing" >/dev/null 2>&1 &
  end_at_exit $!
  wait_until test -s "$WORK/refusing" || true
  refusing=$(head -n 1 "$WORK/refusing")
  if [ -n "$refusing" ]; then
    : >"$WORK/no-cookie"
    expect_no_desktop "DISPLAY=:$refusing, whose server refuses the program" \
      -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM XAUTHORITY="$WORK/no-cookie" DISPLAY=":$refusing" "$PROGRAM"
  else
    fail "an X server that refuses the program could not be started"
  fi
else
  not_applicable "a display that refuses the program: Xvfb, xauth or mcookie is missing"
fi

# A framebuffer platform where there is no framebuffer starts without a screen: no display.
if [ -e /dev/fb0 ]; then
  not_applicable "QT_QPA_PLATFORM=linuxfb: this machine has a framebuffer"
else
  expect_no_desktop "QT_QPA_PLATFORM=linuxfb without a framebuffer" \
    -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=linuxfb XDG_RUNTIME_DIR="$runtime" "$PROGRAM"
fi

# The offscreen platform chosen by the user needs no display: the program starts and shows
# its main window. Qt's offscreen windows note, each time a window is raised, that they
# cannot be: that line tells the main window is up.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$runtime" \
  "$PROGRAM" >"$WORK/out" 2>"$WORK/err" </dev/null &
APP_PID=$!
# Whether the main window is up (3, giving up, when the program has ended).
raised() {
  grep -q 'does not support raise()' "$WORK/err" && return 0
  kill -0 "$APP_PID" 2>/dev/null || return 3
  return 1
}
if wait_until raised && kill -0 "$APP_PID" 2>/dev/null; then
  pass "QT_QPA_PLATFORM=offscreen without a display: the main window is shown"
  kill "$APP_PID"
else
  kill "$APP_PID" 2>/dev/null
  wait "$APP_PID"
  fail "QT_QPA_PLATFORM=offscreen without a display: ended with status $?, stderr:"
  cat "$WORK/err"
fi
wait "$APP_PID" 2>/dev/null
APP_PID=

finish
