# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Every text object of every window answers every text-piece query at every offset.

Starts the program, opens every window through the accessibility bus, and asks each object
that offers text for the piece at, before and after every offset from 0 to its length (the
end included), for characters, words, sentences and lines by their starts and ends, and by
granularity where the toolkit offers that. A call that does not answer within a second fails
the test: a program that hangs on a query freezes for the pupil too. The slowest answer is
reported as a figure.

Usage: text_pieces.py <kalorina program>   (inside a session bus, with DISPLAY set)
"""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib

from accessbus import Report, find, phrases, press, program, wait_for, window

BOUND_MS = 1000  # the longest one call may take before the program counts as hung

BOUNDARIES = [
    ("char", pyatspi.TEXT_BOUNDARY_CHAR),
    ("word start", pyatspi.TEXT_BOUNDARY_WORD_START),
    ("word end", pyatspi.TEXT_BOUNDARY_WORD_END),
    ("sentence start", pyatspi.TEXT_BOUNDARY_SENTENCE_START),
    ("sentence end", pyatspi.TEXT_BOUNDARY_SENTENCE_END),
    ("line start", pyatspi.TEXT_BOUNDARY_LINE_START),
    ("line end", pyatspi.TEXT_BOUNDARY_LINE_END),
]
GRANULARITIES = [
    ("char", pyatspi.TEXT_GRANULARITY_CHAR),
    ("word", pyatspi.TEXT_GRANULARITY_WORD),
    ("sentence", pyatspi.TEXT_GRANULARITY_SENTENCE),
    ("line", pyatspi.TEXT_GRANULARITY_LINE),
    ("paragraph", pyatspi.TEXT_GRANULARITY_PARAGRAPH),
]


class Hung(Exception):
    pass


def texts(obj):
    """Every object under obj (itself included) that offers text."""
    found = []
    try:
        obj.queryText()
        found.append(obj)
    except NotImplementedError:
        pass
    for child in obj:
        if child is not None:
            found.extend(texts(child))
    return found


def main():
    path = sys.argv[1]
    report = Report()
    # Every call on the bus gives up after the bound.
    pyatspi.setTimeout(BOUND_MS, BOUND_MS)
    app_process = subprocess.Popen([path])
    slowest = (0.0, "")
    calls = 0
    try:
        app = program()
        main_window = window(app, "Калорина.")
        # Every window open: the question window, the three calculators, the reference windows.
        press(wait_for("Продовжити", lambda: find(main_window, "Продовжити", pyatspi.ROLE_PUSH_BUTTON)))
        for choice, caption in (("Знайти кількість теплоти ку", "Визначення кількості теплоти"),
                                ("Знайти масу ем", "Визначення маси"),
                                ("Знайти питому теплоту пароутворення ер",
                                 "Визначення питомої теплоти пароутворення")):
            question = window(app, "Питання")
            press(wait_for(choice, lambda: find(question, choice)))
            window(app, caption)
            if caption != "Визначення питомої теплоти пароутворення":
                press(wait_for("Запустити", lambda: find(main_window, "Запустити", pyatspi.ROLE_MENU_ITEM,
                                                          False)))
        for caption in phrases():
            item = "\"Магічний трикутник\"" if caption == "Магічний трикутник" else caption
            menu = find(main_window, item, pyatspi.ROLE_MENU_ITEM, False)
            if menu is not None:
                press(menu)
                window(app, caption)
        # A result box with leading blanks and a guess, as the pupil leaves them.
        specific = window(app, "Визначення питомої теплоти пароутворення")
        for name, value in (("Кількість теплоти, у кілоджоулях", "2257"),
                            ("Маса, у кілограмах", "1")):
            box = wait_for(name, lambda: find(specific, name, pyatspi.ROLE_TEXT))
            box.queryEditableText().setTextContents(value)
        press(find(specific, "Обчислити", pyatspi.ROLE_PUSH_BUTTON))
        wait_for("the guess", lambda: find(specific, "Вода", pyatspi.ROLE_LABEL))

        # Pieces by granularity are a newer query; a toolkit that does not offer it answers at
        # once with an error, and then it is left out.
        granular = True
        try:
            texts(main_window)[0].queryText().getStringAtOffset(0, pyatspi.TEXT_GRANULARITY_CHAR)
        except GLib.Error as error:
            if "imeout" in str(error) or "NoReply" in str(error):
                raise Hung(f"getStringAtOffset did not answer within {BOUND_MS} ms") from error
            granular = False
            report.not_applicable(f"pieces by granularity are not offered ({error})")
        for win in app:
            if win is None:
                continue
            objects = texts(win)
            for obj in objects:
                text = obj.queryText()
                n = text.characterCount
                where = f"{win.name} / {obj.name or obj.getRoleName()} «{text.getText(0, -1)}»"
                for offset in range(0, n + 1):
                    queries = [(f"{kind} {name}", getattr(text, kind), boundary)
                               for name, boundary in BOUNDARIES
                               for kind in ("getTextAtOffset", "getTextBeforeOffset",
                                            "getTextAfterOffset")]
                    if granular:
                        queries += [(f"getStringAtOffset {name}", text.getStringAtOffset, g)
                                    for name, g in GRANULARITIES]
                    for label, call, kind in queries:
                        start = time.monotonic()
                        try:
                            call(offset, kind)
                        except GLib.Error as error:
                            if "imeout" in str(error) or "NoReply" in str(error):
                                raise Hung(f"{where}: {label} at {offset} of {n} did not answer "
                                           f"within {BOUND_MS} ms") from error
                            raise
                        took = time.monotonic() - start
                        calls += 1
                        if took > slowest[0]:
                            slowest = (took, f"{label} at {offset} of {where}")
            report.ok(f"{win.name}: {len(objects)} text objects answered every query")
    except Hung as hung:
        report.fail(str(hung))
    except TimeoutError as missing:
        report.fail(f"not reached: {missing}")
    finally:
        app_process.kill()
        app_process.wait()
    print(f"figure: {calls} calls, slowest {slowest[0] * 1000:.1f} ms ({slowest[1]})")
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
