#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Memory benchmark (a figure, not a test): under Xvfb + openbox, every window opened and
# closed the given number of times (tests/bench/window_cycles.cpp); the memory after the first,
# the tenth and the last cycle, and the growth per cycle.
# Usage: tests/bench/cycles.sh <build folder> [cycles, default 100]
BUILD=${1:?usage: cycles.sh <build folder> [cycles]}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session
"$BUILD/tests/bench/window_cycles" "${2:-100}" 2>"$WORK/cycles.log" || { cat "$WORK/cycles.log"; exit 1; }
