#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The road of a blind pupil with the real screen reader (Orca), by keyboard alone, speech
# captured: a private X server with openbox, a private home whose speech-dispatcher hands
# every text to an output module of the test's own that appends it to a file instead of a voice, the Ukrainian
# locale built into the test's own folder, and a session bus; orca_road.py drives the keys and
# waits on what is said. A missing tool skips (exit 77).
#
# The test never ends, replaces or reconfigures a screen reader, speech service or bus that it
# did not start. Orca runs once per user: a second Orca of the same user refuses to start, and
# one started with --replace ends every other. So, run as root, the driver with its Orca, its
# speech-dispatcher, its session and accessibility buses and the program runs under a user id
# of its own: one that no account names and no process uses, made from this script's process
# id (unique while it runs), so that this Orca sees no other and no other sees it. The buses
# want an account for the user of every connection: nss_wrapper gives that id one, in account
# files of the test's own, to the processes of the driver alone. Nothing is added to the
# system; at the end every process of that id (all of them started here) is ended. Run as
# another user, the test runs under that user and skips when an Orca of theirs runs.
# Usage: orca_road.sh <path of the kalorina program>
PROGRAM=${1:?usage: orca_road.sh <kalorina program>}
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings
KALORINA_WM=openbox
. "$HERE/../support/session.sh"

need_tools orca speech-dispatcher dbus-run-session localedef
[ -e /usr/share/i18n/locales/uk_UA ] || { echo "SKIP: the locales sources are not installed"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

# The user the reader runs as, and the folder of its own in the work folder.
if [ "$(id -u)" -eq 0 ]; then
  need_tools setpriv pgrep
  NSS_WRAPPER=$(dpkg -L libnss-wrapper 2>/dev/null | grep -m 1 '/libnss_wrapper\.so$')
  [ -n "$NSS_WRAPPER" ] || { echo "SKIP: libnss-wrapper is not installed"; exit 77; }
  READER_UID=$((2000000000 + $$))
  if getent passwd "$READER_UID" >/dev/null || getent group "$READER_UID" >/dev/null ||
    pgrep -u "$READER_UID" >/dev/null; then
    echo "FAIL: the user id $READER_UID for the test's reader is taken"
    exit 1
  fi
  AS_READER=(env LD_PRELOAD="$NSS_WRAPPER" NSS_WRAPPER_PASSWD="$WORK/reader-passwd"
    NSS_WRAPPER_GROUP="$WORK/reader-group"
    setpriv --reuid="$READER_UID" --regid="$READER_UID" --clear-groups)
else
  need_tools pgrep
  READER_UID=$(id -u)
  if pgrep -u "$READER_UID" -x orca >/dev/null; then
    echo "SKIP: an Orca of this user runs; the test's own Orca runs beside it only when the test is run as root"
    exit 77
  fi
  AS_READER=()
fi
# Every process of the reader's own user id was started by this test: ended with it, before
# the work folder goes.
end_reader() {
  [ "$READER_UID" -ne 0 ] && [ "$READER_UID" != "$(id -u)" ] || return 0
  local pids
  pids=$(pgrep -u "$READER_UID")
  [ -n "$pids" ] && kill -KILL $pids 2>/dev/null
  return 0
}
trap 'end_reader; cleanup' EXIT
READER="$WORK/reader"
mkdir -m 700 "$READER"
chmod 711 "$WORK"

# A home of the test's own: Orca's settings, speech-dispatcher's configuration, no sound.
export HOME="$READER/home" XDG_RUNTIME_DIR="$READER/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
export USER=kalorina-reader LOGNAME=kalorina-reader
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$READER/locale"
mkdir -m 700 "$XDG_RUNTIME_DIR"
SPEECH="$READER/speech.txt"
: >"$SPEECH"
# speech-dispatcher opens an audio output even for a module that makes no sound: libao's
# null driver takes it.
echo "default_driver=null" >"$HOME/.libao"
# Every text is appended to the speech file, one line each, exactly as the voice would get it,
# by the test's own output module.
install -m 755 "$HERE/speech_capture.py" "$READER/speech_capture"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "capture" "$READER/speech_capture" "capture.conf"
DefaultModule capture
LanguageDefaultModule "uk" "capture"
DefaultLanguage "uk"
AudioOutputMethod "libao"
Timeout 5
SymbolsPreproc "char"
SymbolsPreprocFile "gender-neutral.dic"
SymbolsPreprocFile "font-variants.dic"
SymbolsPreprocFile "symbols.dic"
SymbolsPreprocFile "emojis.dic"
SymbolsPreprocFile "orca.dic"
SymbolsPreprocFile "orca-chars.dic"
CONF
echo "CaptureFile \"$SPEECH\"" >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf"
localedef -i uk_UA -f UTF-8 "$READER/locale/uk_UA.UTF-8" >/dev/null 2>&1 ||
  { echo "FAIL: the Ukrainian locale could not be built"; exit 1; }
export LOCPATH="$READER/locale" LANG=uk_UA.UTF-8
if [ "${#AS_READER[@]}" -gt 0 ]; then
  chown -R "$READER_UID:$READER_UID" "$READER"
  # The system's accounts (the accessibility bus's rules name root), and the reader's.
  { getent passwd; echo "kalorina-reader:x:$READER_UID:$READER_UID::$HOME:/bin/false"; } \
    >"$WORK/reader-passwd"
  { getent group; echo "kalorina-reader:x:$READER_UID:"; } >"$WORK/reader-group"
  chmod 644 "$WORK/reader-passwd" "$WORK/reader-group"
fi

start_session
# Orca switches the program's accessibility on by itself, as it would for a pupil.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export QT_QPA_PLATFORM=xcb
"${AS_READER[@]}" dbus-run-session -- "$PYTHON" "$HERE/orca_road.py" "$PROGRAM" "$SPEECH" \
  2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2)
status=$?
echo "--- all that was said:"
cat "$SPEECH"
exit "$status"
