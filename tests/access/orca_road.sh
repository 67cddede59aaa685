#!/bin/bash
# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
# The road of a blind pupil with the real screen reader (Orca), by keyboard alone, speech
# captured: a private X server with openbox, a private home whose speech-dispatcher hands
# every text to a generic module that appends it to a file instead of a voice, the Ukrainian
# locale built into the test's own folder, and a session bus; orca_road.py drives the keys and
# waits on what is said. A missing tool skips (exit 77).
# Usage: orca_road.sh <path of the kalorina program>
PROGRAM=${1:?usage: orca_road.sh <kalorina program>}
HERE=$(cd "$(dirname "$0")" && pwd)
PYTHON=/usr/bin/python3  # the system's, which has the accessibility bindings
KALORINA_WM=openbox
. "$HERE/../support/session.sh"

need_tools orca speech-dispatcher dbus-run-session localedef
[ -x /usr/lib/speech-dispatcher-modules/sd_generic ] ||
  { echo "SKIP: speech-dispatcher's generic module is not installed"; exit 77; }
[ -e /usr/share/i18n/locales/uk_UA ] || { echo "SKIP: the locales sources are not installed"; exit 77; }
"$PYTHON" -c 'import pyatspi' 2>/dev/null || { echo "SKIP: python3-pyatspi is not installed"; exit 77; }

# A home of the test's own: Orca's settings, speech-dispatcher's configuration, no sound.
export HOME="$WORK/home" XDG_RUNTIME_DIR="$WORK/run"
export XDG_CONFIG_HOME="$HOME/.config" XDG_DATA_HOME="$HOME/.local/share" XDG_CACHE_HOME="$HOME/.cache"
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher/modules" "$XDG_DATA_HOME" "$WORK/locale"
mkdir -m 700 "$XDG_RUNTIME_DIR"
SPEECH="$WORK/speech.txt"
: >"$SPEECH"
# speech-dispatcher opens an audio output even for a module that makes no sound: libao's
# null driver takes it.
echo "default_driver=null" >"$HOME/.libao"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<CONF
AddModule "capture" "sd_generic" "capture.conf"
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
# Each text is appended to the speech file, one line each, exactly as the voice would get it.
{
  printf '%s\n' "GenericExecuteSynth \"printf '%s\\\\n' \\'\$DATA\\' >> $SPEECH\""
  printf '%s\n' 'AddVoice "uk" "MALE1" "uk"' 'DefaultVoice "uk"' 'GenericLanguage "uk" "uk" "utf-8"'
} >"$XDG_CONFIG_HOME/speech-dispatcher/modules/capture.conf"
localedef -i uk_UA -f UTF-8 "$WORK/locale/uk_UA.UTF-8" >/dev/null 2>&1 ||
  { echo "FAIL: the Ukrainian locale could not be built"; exit 1; }
export LOCPATH="$WORK/locale" LANG=uk_UA.UTF-8

start_session
# Orca switches the program's accessibility on by itself, as it would for a pupil.
unset QT_LINUX_ACCESSIBILITY_ALWAYS_ON
export QT_QPA_PLATFORM=xcb
dbus-run-session -- "$PYTHON" "$HERE/orca_road.py" "$PROGRAM" "$SPEECH" \
  2> >(grep -v '^dbus-daemon\|SpiRegistry' >&2)
status=$?
echo "--- all that was said:"
cat "$SPEECH"
exit "$status"
