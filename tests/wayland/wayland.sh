#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a native Wayland client: weston on its headless backend, the program with
# Qt's Wayland platform and its accessibility bridge, and a driver (drive.py) that opens the
# specific-heat calculator through the accessibility bus, types a heat and a mass, presses
# "Обчислити" and reads the result; weston-screenshooter saves what the compositor shows.
# The program must print nothing on the console. A missing tool skips (exit 77).
# Usage: wayland.sh <path of the kalorina program> [folder for screenshots]
PROGRAM=${1:?usage: wayland.sh <kalorina program> [screenshot folder]}
KALORINA_SHOTS=${2:-${KALORINA_SHOTS:-}}
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings
. "$HERE/../support/session.sh"

need_tools weston weston-screenshooter dbus-run-session "$PYTHON"
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }
ls /usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so >/dev/null 2>&1 ||
  { echo "SKIP: qt6-wayland is not installed"; exit 77; }

mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run"
SOCKET=kalorina-test-$$
# --debug lets weston-screenshooter take pictures.
weston --backend=headless-backend.so --use-pixman --debug --socket="$SOCKET" \
  --width=1280 --height=1024 --idle-time=0 >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
end_at_exit "$WESTON_PID"
# Whether weston listens on its socket (3, giving up, when it has ended).
listening() {
  [ -S "$XDG_RUNTIME_DIR/$SOCKET" ] && return 0
  kill -0 "$WESTON_PID" 2>/dev/null || return 3
  return 1
}
wait_until listening || { echo "FAIL: weston did not start"; cat "$WORK/weston.log"; exit 1; }

# Whether the compositor offers activation by token (weston 10 does not), as its globals
# list tells (weston-info up to weston 10, wayland-info later); unknown without either.
KALORINA_XDG_ACTIVATION=unknown
for info in weston-info wayland-info; do
  command -v "$info" >/dev/null 2>&1 || continue
  if WAYLAND_DISPLAY=$SOCKET "$info" 2>/dev/null | grep -q "xdg_activation_v1"; then
    KALORINA_XDG_ACTIVATION=1
  else
    KALORINA_XDG_ACTIVATION=0
  fi
  break
done
export KALORINA_XDG_ACTIVATION

# A pure Wayland session: no X display to fall back on.
unset DISPLAY
export WAYLAND_DISPLAY=$SOCKET QT_QPA_PLATFORM=wayland QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
mkdir -p "$WORK/shots"
dbus-run-session -- "$PYTHON" "$HERE/drive.py" "$PROGRAM" "$WORK/shots" "$WORK/program.log" \
  2> >(grep -v '^dbus-daemon' >&2)
status=$?
if [ -n "$SHOTS" ]; then
  mkdir -p "$SHOTS"
  cp "$WORK"/shots/*.png "$SHOTS/" 2>/dev/null
fi
exit "$status"
