#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The filmed start (see filmed_start.sh) under GNOME on Wayland with the program on XWayland:
# mutter runs as a Wayland compositor nested in our Xvfb, whose screen shows its output, with
# its stock settings (its opening effect on); the program is an X client of mutter's XWayland.
# The film reads the windows from XWayland and the pictures from the Xvfb's screen.
# Usage: filmed_start_xwayland.sh <path of the kalorina program>
PROGRAM=${1:?usage: filmed_start_xwayland.sh <kalorina program>}
. "$(dirname "$0")/../support/session.sh"
. "$(dirname "$0")/film_report.sh"
FILM=${KALORINA_FILM:-$(dirname "$PROGRAM")/../tests/e2e/film_start}
[ -x "$FILM" ] || { echo "SKIP: film_start is not built"; exit 77; }
need_tools mutter Xwayland dbus-run-session xwininfo convert

start_server
mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"
SOCKET=kalorina-film-$$
# A session bus of its own, and settings of its own (a key file in the work folder, none set:
# the stock ones, not the user's); its monitor fills our screen.
mkdir -p "$WORK/config"
XDG_CONFIG_HOME=$WORK/config GSETTINGS_BACKEND=keyfile \
  MUTTER_DEBUG_DUMMY_MODE_SPECS=${SCREEN_W}x${SCREEN_H} setsid dbus-run-session -- \
  mutter --nested --wayland --wayland-display="$SOCKET" >"$WORK/mutter.log" 2>&1 &
# Ended with its session bus as the session ends a window manager: its process group.
WM_PID=$!
WM=mutter-xwayland REPORT_TAG=" [mutter-xwayland]"
# The X display mutter gives its X clients, once it has told it, and the key to it (3, giving
# up, when it has ended).
XWAYLAND=
display_given() {
  XWAYLAND=$(sed -n 's/.*Using public X11 display \(:[0-9]*\).*/\1/p' "$WORK/mutter.log")
  XAUTHORITY=$(ls "$XDG_RUNTIME_DIR"/.mutter-Xwaylandauth.* 2>/dev/null | head -n 1)
  [ -n "$XWAYLAND" ] && [ -n "$XAUTHORITY" ] && [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && return 0
  kill -0 "$WM_PID" 2>/dev/null || return 3
  return 1
}
# Whether mutter shows its output on our screen: its window there, of the screen's size, is
# viewable.
output_shown() {
  local id
  id=$(xwininfo -root -children | awk -v size="${SCREEN_W}x${SCREEN_H}+0+0" '
    /^ +0x/ && index($0, size) {print $1; exit}')
  [ -n "$id" ] && xwininfo -id "$id" | grep -q 'Map State: IsViewable'
}
if ! wait_until display_given || ! wait_until output_shown; then
  fail "mutter did not start"
  cat "$WORK/mutter.log"
  finish
fi

# Our Xvfb lets every local client in; XWayland wants mutter's key.
export XAUTHORITY
# The program as an X client: Qt would take the Wayland display, were it told one.
"$FILM" --shot "$WORK/film.ppm" --windows "$XWAYLAND" 'Калорина.' "$(command -v env)" \
  -u WAYLAND_DISPLAY DISPLAY="$XWAYLAND" QT_QPA_PLATFORM=xcb "$PROGRAM" >"$WORK/film.log" 2>&1
report_film $? mutter-xwayland
finish
