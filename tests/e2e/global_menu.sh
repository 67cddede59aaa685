#!/bin/bash
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a desktop that offers a global menu (a registrar owns its name on the
# session bus): the main window keeps its menu bar in the window, above the 633 x 384 content,
# and the bar answers F10: Down, Down and Enter there choose "Запустити", which opens the
# question window.
# Usage: global_menu.sh <path of the kalorina program> <path of menu_registrar>
PROGRAM=${1:?usage: global_menu.sh <kalorina program> <menu_registrar>}
REGISTRAR=${2:?usage: global_menu.sh <kalorina program> <menu_registrar>}
. "$(dirname "$0")/xsession.sh"
need_tools dbus-run-session dbus-send
# A session bus of the test's own.
[ -n "${KALORINA_OWN_BUS:-}" ] || exec env KALORINA_OWN_BUS=1 dbus-run-session -- bash "$0" "$@"

start_session
"$REGISTRAR" >"$WORK/registrar.log" 2>&1 &
end_at_exit $!
registrar_there() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:com.canonical.AppMenu.Registrar 2>/dev/null |
    grep -q 'boolean true'
}
wait_until registrar_there || { fail "the registrar did not take its name"; finish; }

start_program "$PROGRAM"
MAIN=$(window 'Калорина\.') || { fail "the main window did not appear"; finish; }
read -r _ _ cw ch <<<"$(client "$MAIN")"
[ "$cw" = 633 ] && [ "$ch" -gt 384 ] && [ "$ch" -lt 420 ] &&
  pass "the menu bar stays in the window: client $cw x $ch" ||
  fail "client area $cw x $ch: the menu bar left the window"
shot global-menu

wait_until has_focus "$MAIN" || fail "the main window did not take the focus"
xdotool key --window "$MAIN" F10
xdotool key Down Down Return
if QUESTION=$(window 'Питання'); then
  pass "F10, Down, Down, Enter chose Запустити: the question window opened"
else
  fail "F10 and the arrows did not reach the menu"
fi
finish
