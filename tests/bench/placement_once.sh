#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# One fresh start for tests/bench/placement.sh: prints "placed", or where a window stood.
PROGRAM=${1:?usage: placement_once.sh <kalorina program>}
. "$(dirname "$0")/../e2e/xsession.sh"
start_session
start_program "$PROGRAM"
MAIN=$(window 'Калорина\.') || { echo "no main window"; exit 1; }
centred "$MAIN" || { echo "main window at $PLACE"; exit 1; }
read -r _ _ _ ch <<<"$(client "$MAIN")"
xdotool mousemove --window "$MAIN" $((179 + 40)) $((ch - 384 + 317 + 16)) click 1
QUESTION=$(window 'Питання') || { echo "no question window"; exit 1; }
centred "$QUESTION" || { echo "question window at $PLACE"; exit 1; }
echo placed
