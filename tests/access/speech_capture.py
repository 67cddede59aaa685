#!/usr/bin/python3
# SPDX-FileCopyrightText: 2027 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A speech-dispatcher output module that writes down what it is given instead of saying it.

speech-dispatcher starts it with its configuration file as the only argument and speaks the
module protocol on its standard input and output: one command a line, data lines ended by a
line holding a single dot. Each message (a text, a character, a key, a sound icon) is appended
to the capture file as one line, its markup taken out, exactly the text a voice would be given,
and is at once reported begun and ended, with the index marks it holds in between, as a voice
that had said it would report them: the reader walks on (Say All) on those reports.

The module of speech-dispatcher's own that runs a command for each text mangles a single
character on some releases (speech-dispatcher 0.12), and cuts texts at lengths of its own:
this one hands on what came, the same on every release.

The capture file is named in the configuration file, on a line `CaptureFile "PATH"`.
"""
import html
import re
import sys

MARK = re.compile(r'<mark\s+name="([^"]*)"\s*/>')
TAG = re.compile(r"<[^>]*>")


def capture_path(config):
    with open(config, encoding="utf-8") as f:
        for line in f:
            found = re.match(r'\s*CaptureFile\s+"([^"]*)"', line)
            if found:
                return found.group(1)
    raise SystemExit(f"speech_capture: no CaptureFile in {config}")


def reply(*lines):
    for line in lines:
        sys.stdout.write(line + "\n")
    sys.stdout.flush()


def data():
    """The lines up to the lone dot, a doubled dot at a line's start made single again."""
    lines = []
    for line in sys.stdin:
        line = line.rstrip("\n")
        if line == ".":
            break
        lines.append(line[1:] if line.startswith("..") else line)
    return lines


def main():
    capture = capture_path(sys.argv[1])
    for command in sys.stdin:
        command = command.rstrip("\n")
        if command == "INIT":
            reply("299-speech capture: every message written down", "299 OK LOADED SUCCESSFULLY")
        elif command in ("SPEAK", "CHAR", "KEY", "SOUND_ICON"):
            reply("202 OK RECEIVING MESSAGE")
            message = "\n".join(data())
            marks = MARK.findall(message) if command == "SPEAK" else []
            text = html.unescape(TAG.sub("", message)) if command == "SPEAK" else message
            with open(capture, "a", encoding="utf-8") as f:
                f.write(text + "\n")
            reply("200 OK SPEAKING", "701 BEGIN")
            for mark in marks:
                reply("700-" + mark, "700 INDEX MARK")
            reply("702 END")
        elif command == "SET":
            reply("203 OK RECEIVING SETTINGS")
            data()
            reply("203 OK SETTINGS RECEIVED")
        elif command == "AUDIO":
            reply("207 OK RECEIVING AUDIO SETTINGS")
            data()
            reply("203 OK AUDIO INITIALIZED")
        elif command == "LOGLEVEL":
            reply("207 OK RECEIVING LOGLEVEL SETTINGS")
            data()
            reply("203 OK LOGLEVEL SET")
        elif command.startswith("LIST VOICES"):
            reply("200-uk\tuk\tnone", "200 OK VOICE LIST SENT")
        elif command in ("STOP", "PAUSE"):
            pass  # every message has already ended
        elif command == "QUIT":
            reply("210 OK QUIT")
            return
        else:
            reply("300 ERR UNKNOWN COMMAND")


if __name__ == "__main__":
    main()
