#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# What a screen reader hears of the real program: an X server (Xvfb, no window manager
# needed), a session bus with the accessibility bus it starts on demand, the program with its
# accessibility bridge always on, and a reader (atspi_read.py) that opens every window
# through the accessibility bus and checks what each says. A missing tool skips (exit 77).
# Usage: atspi.sh <path of the kalorina program>
PROGRAM=${1:?usage: atspi.sh <kalorina program>}
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings
. "$HERE/../support/session.sh"

need_tools Xvfb dbus-run-session "$PYTHON"
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "SKIP: at-spi2-core is not installed"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

start_server
mkdir -m 700 "$WORK/run"
export XDG_RUNTIME_DIR="$WORK/run" QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
# The session bus starts the accessibility bus (and its registry) when first asked for it,
# and ends with the reader.
dbus-run-session -- "$PYTHON" "$HERE/atspi_read.py" "$PROGRAM" 2> >(grep -v '^dbus-daemon' >&2)
