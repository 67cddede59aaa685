#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a driver of the accessibility bus (a Python script beside this one) against the real
# program: a private X server with a window manager (none with --no-manager: the reader of
# every window needs none), a session bus that starts the accessibility bus on demand (it
# ends with the driver), and the program with its accessibility bridge always on.
# A missing tool skips (exit 77).
# Usage: on_bus.sh <driver.py> <path of the kalorina program> [--no-manager]
DRIVER=${1:?usage: on_bus.sh <driver.py> <kalorina program> [--no-manager]}
PROGRAM=${2:?usage: on_bus.sh <driver.py> <kalorina program> [--no-manager]}
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings
. "$HERE/../support/session.sh"

need_tools Xvfb dbus-run-session "$PYTHON"
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

if [ "${3:-}" = --no-manager ]; then start_server; else start_session; fi
mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
dbus-run-session -- "$PYTHON" "$HERE/$DRIVER" "$PROGRAM" 2> >(grep -v '^dbus-daemon' >&2)
