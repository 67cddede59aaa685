#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The shell scripts (tests/support/session.sh) and the Python drivers (Report in
# tests/access/accessbus.py) report in one format: for the same checks, the same lines, the
# same closing tally and the same exit status, with a window manager named and without.
# Needs no X server; skips (exit 77) without the accessibility bindings accessbus needs.
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings
. "$HERE/session.sh"
need_tools "$PYTHON"
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

# The checks of one run, as words: ok, fail, na.
shell_run() {
  (
    # shellcheck disable=SC2034 # the tally and tag session.sh's functions keep
    PASSED=0 FAILURES=0 NOT_APPLICABLE=0 REPORT_TAG=${KALORINA_REPORT_TAG:-} WM=${KALORINA_WM:-openbox}
    trap - EXIT
    for step in "$@"; do
      case $step in
        ok) pass "the $step check" ;;
        fail) fail "the $step check" ;;
        na) not_applicable "the $step check" ;;
      esac
    done
    finish
  )
}
python_run() {
  "$PYTHON" - "$@" <<PY
import sys
sys.path.insert(0, "$HERE/../access")
from accessbus import Report
report = Report()
for step in sys.argv[1:]:
    {"ok": report.ok, "fail": report.fail, "na": report.not_applicable}[step](f"the {step} check")
sys.exit(report.finish())
PY
}

# Each run: whether a manager is named, then its checks.
runs=("- ok ok" "- ok fail na" "- na na" "- fail" "-" "icewm ok na" "icewm fail ok")
for run in "${runs[@]}"; do
  read -r manager steps <<<"$run"
  named=
  if [ "$manager" = - ]; then
    unset KALORINA_REPORT_TAG KALORINA_WM
  else
    export KALORINA_REPORT_TAG=" [$manager]" KALORINA_WM=$manager
    named=" under $manager"
  fi
  # shellcheck disable=SC2086 # the steps are words
  shell=$(shell_run $steps)
  shell_status=$?
  python=$(python_run $steps)
  python_status=$?
  if [ "$shell" = "$python" ] && [ "$shell_status" = "$python_status" ]; then
    pass "one report for '${steps}'$named (status $shell_status)"
  else
    fail "the reports differ for '${steps}'$named: shell (status $shell_status):
$shell
Python (status $python_status):
$python"
  fi
done
finish
