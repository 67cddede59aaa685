#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# Nothing is drawn at start-up but the main window: the whole screen is read back from before
# the program starts, after every drawing on it, until the main window has been on it for two
# seconds and the screen has settled (film_start, built beside the program); anything drawn
# outside the main window's frame and the manager's own panels fails the test, and the first
# picture showing it is kept in the shots folder.
# Usage: filmed_start.sh <path of the kalorina program>   ($KALORINA_WM picks the manager)
PROGRAM=${1:?usage: filmed_start.sh <kalorina program>}
. "$(dirname "$0")/xsession.sh"
. "$(dirname "$0")/film_report.sh"
FILM=${KALORINA_FILM:-$(dirname "$PROGRAM")/../tests/e2e/film_start}
[ -x "$FILM" ] || { echo "SKIP: film_start is not built"; exit 77; }

start_session
# Drawing where the session's throwaway window stood is the manager taking it away.
"$FILM" --shot "$WORK/film.ppm" ${TRIAL_AT:+--allow "$TRIAL_AT"} 'Калорина.' "$PROGRAM" \
  >"$WORK/film.log" 2>&1
report_film $? "$WM"
finish
