# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What a screen reader hears of the real program, read through the accessibility bus.

Starts the program, opens every window through the bus itself (menu items, the button and
the choices of the question window, each pressed by its accessible action), reads each
window's texts in the order a screen reader meets them, and checks them against a table of
phrases that must be heard in that order. In the specific-heat calculator it types a heat
and a mass through the bus, presses "Обчислити" and checks that the guessed substance is
announced. Every wait is for a state, bounded by a generous limit.

Usage: atspi_read.py <kalorina program>   (inside a session bus, with DISPLAY set)
Exit status: 0 all heard, 1 something not heard.
"""
import subprocess
import sys

import pyatspi

from accessbus import Report, find, heard, phrases, press, program, wait_for, window

MAIN = "Калорина."
QUESTION = "Питання"
HEAT = "Визначення кількості теплоти"
MASS = "Визначення маси"
SPECIFIC = "Визначення питомої теплоти пароутворення"
PHRASES = phrases()
CARDS = [caption for caption in PHRASES
         if caption not in (MAIN, QUESTION, HEAT, MASS, SPECIFIC, "Про програму",
                            "Магічний трикутник")]

# The menu item of the main window that opens each reference window.
MENU = {caption: caption for caption in CARDS}
MENU["Про програму"] = "Про програму"
MENU["Магічний трикутник"] = "\"Магічний трикутник\""

# The choice of the question window that opens each calculator.
CHOICE = {HEAT: "Знайти кількість теплоти ку", MASS: "Знайти масу ем",
          SPECIFIC: "Знайти питому теплоту пароутворення ер"}

report = Report()
events = []  # (type, source name, source role (pyatspi.ROLE_*), any_data) as they arrive


def note(event):
    try:
        events.append((event.type, event.source.name, event.source.getRole(),
                       str(event.any_data)))
    except Exception:  # an object gone meanwhile tells nothing
        pass


def check_window(app, caption):
    win = window(app, caption)
    said = heard(win)
    print(f"== {caption}")
    for name in said:
        print(f"   {name}")
    at = 0
    for phrase in PHRASES[caption]:
        while at < len(said) and said[at] != phrase:
            at += 1
        if at == len(said):
            report.fail(f"{caption}: «{phrase}» not heard in order")
            return win
        at += 1
    report.ok(f"{caption}: every phrase heard in order")
    return win


def menu_item(main, name):
    return wait_for(f"menu item «{name}»", lambda: find(main, name, pyatspi.ROLE_MENU_ITEM, False))


def main():
    path = sys.argv[1]
    for kind in ("object:property-change:accessible-name", "object:text-changed",
                 "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(note, kind)
    app_process = subprocess.Popen([path])
    try:
        app = program()
        main_window = check_window(app, MAIN)

        # The question window through "Продовжити". The events were asked for before the
        # program started, so it sends them from the start: its showing is one.
        press(wait_for("Продовжити", lambda: find(main_window, "Продовжити", pyatspi.ROLE_PUSH_BUTTON)))
        check_window(app, QUESTION)
        wait_for("events from the program",
                 lambda: any(e[0].startswith("object:state-changed:showing") for e in events))

        # Each calculator through its choice; the question window hides, "Запустити" in the
        # menu shows it again.
        for caption in (HEAT, MASS, SPECIFIC):
            question = window(app, QUESTION)
            press(wait_for(CHOICE[caption], lambda: find(question, CHOICE[caption])))
            check_window(app, caption)
            if caption != SPECIFIC:
                press(menu_item(main_window, "Запустити"))

        # The substance list keeps its own name.
        heat = window(app, HEAT)
        combo = find(heat, "Назва речовини", pyatspi.ROLE_COMBO_BOX)
        report.check(combo is not None, f"{HEAT}: the list is named «Назва речовини»")
        # Each of its items says the substance and its r (the drop-down list is its first
        # child, shown or not).
        if combo is not None:
            items = [item.name for item in combo[0]] if combo.childCount > 0 else []
            report.check("Вода, 2257 кілоджоулів на кілограм" in items and len(items) == 5,
                         f"{HEAT}: the list's items say their r: {items}")

        # The specific-heat calculator guesses the substance and says so.
        specific = window(app, SPECIFIC)
        for name, value in (("Кількість теплоти, у кілоджоулях", "2257"),
                            ("Маса, у кілограмах", "1")):
            box = wait_for(name, lambda: find(specific, name, pyatspi.ROLE_TEXT))
            box.queryEditableText().setTextContents(value)
            wait_for(f"«{value}» in «{name}»",
                     lambda: box.queryText().getText(0, -1) == value)
        press(find(specific, "Обчислити", pyatspi.ROLE_PUSH_BUTTON))
        try:
            wait_for("the guess «Вода» announced as a new name",
                     lambda: any(e[0].startswith("object:property-change:accessible-name")
                                 and e[1] == "Вода" and e[2] == pyatspi.ROLE_LABEL for e in events))
            wait_for("the guess «Вода» announced as inserted text",
                     lambda: any(e[0].startswith("object:text-changed:insert")
                                 and e[3] == "Вода" and e[2] == pyatspi.ROLE_LABEL for e in events))
            report.ok(f"{SPECIFIC}: the guess «Вода» announced")
        except TimeoutError as missing:
            report.fail(f"{SPECIFIC}: {missing}")
        said = heard(specific)
        report.check("Вода" in said[said.index("Можливо ця речовина"):],
                     f"{SPECIFIC}: the guess heard after «Можливо ця речовина»")
        print(f"== {SPECIFIC} after «Обчислити»: {' | '.join(said[-6:])}")

        # The reference windows through the main window's menu.
        for caption, item in MENU.items():
            press(menu_item(main_window, item))
            check_window(app, caption)
    except TimeoutError as missing:
        report.fail(f"not reached: {missing}")
    finally:
        app_process.terminate()
        app_process.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
