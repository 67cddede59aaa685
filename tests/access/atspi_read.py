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
import time

import pyatspi
from gi.repository import GLib

LIMIT = 60.0  # seconds: the longest any awaited state may take on a loaded machine

STATEMENT = (
    "Рідина (або пара) масою m, що має питому теплоту пароутворення r, перетворюється в пару "
    "(або конденсується). Кількість теплоти, що потрібна для перетворення рідини в пару (або, "
    "що виділяється під час конденсації пари) дорівнює Q.")

# Each window by its caption: how it is opened (a path of accessible names from the main
# window, pressed one after the other, or from the question window), and the phrases it must
# say, in order.
MAIN = "Калорина."
QUESTION = "Питання"
HEAT = "Визначення кількості теплоти"
MASS = "Визначення маси"
SPECIFIC = "Визначення питомої теплоти пароутворення"

CARDS = {
    "Кількість теплоти":
        "Кількість теплоти - це енергія, яку тіло дістає або втрачає під час теплообміну",
    "Нагрівання": "Нагрівання - процес збільшення температури тіла",
    "Охолодження": "Охолодження - процес зменшення температури тіла",
    "Плавлення": "Плавлення - це процес перетворення твердого тіла в рідину",
    "Тверднення": "Тверднення (кристалізація) - це процес перетворення рідини в тверде тіло",
    "Пароутворення": "Пароутворення - це процес перетворення рідини ( або твердого тіла) в пару",
    "Конденсація": "Конденсація - це процес перетворення пари в рідину",
    "Горіння": "Горіння палива - це самоприскорюючий процес окислення все нових і нових атомів "
               "Карбону атомами Оксигену",
    "Теплообмін": "Теплообмін (теплопередача) - це процес зміни внутрішньої енергії без "
                  "виконанням роботи над тілом або самим тілом",
    "Теплопровідність": "Теплопровідність - це перенесення енергії від більш нагрітих частин "
                        "тіла до менш нагрітих внаслідок теплового руху і взаємодії частинок",
    "Конвекція": "Конвекція - це теплообмін у рідинах та газах, який супроводжується "
                 "перенесенням речовини",
    "Променевий теплообмін": "Променевий теплообмін (теплове випромінювання) - це процес "
                             "перенесення внутрішньої енергії від одного тіла до іншого "
                             "внаслідок випускання, поширення та поглинання випромінювання",
}

PHRASES = {
    MAIN: ["Задача", STATEMENT, "Продовжити", "Вихід", "Файл", "Довідка"],
    QUESTION: ["Що вам необхідно знайти?", "Знайти кількість теплоти Q", "Q",
               "Кількість теплоти, що потрібна для перетворення рідини в пару (або, що "
               "виділяється під час конденсації пари)",
               "Знайти масу m", "m", "Масу рідини (або пари)",
               "Знайти питому теплоту пароутворення r", "r", "Питому теплоту пароутворення"],
    HEAT: ["Кількість теплоти визначається за формулою", "Q = m · r", "Введіть дані", "m =",
           "Маса, кг", "кг", "Назва речовини", "Назва речовини", "r =",
           "Питома теплота пароутворення, кДж/кг", "кДж/кг", "Обчислити", "Q =",
           "Кількість теплоти, кДж (результат)", "кДж", "Спочатку"],
    MASS: ["Маса рідини (пари) визначається за формулою", "m = Q / r", "Введіть дані", "Q =",
           "Кількість теплоти, кДж", "кДж", "Назва речовини", "Назва речовини", "r =",
           "Питома теплота пароутворення, кДж/кг", "кДж/кг", "Обчислити", "m =",
           "Маса, кг (результат)", "кг", "Спочатку"],
    SPECIFIC: ["Питома теплота пароутворення визначається за формулою", "r = Q / m",
               "Введіть дані", "Q =", "Кількість теплоти, кДж", "кДж", "m =", "Маса, кг", "кг",
               "Обчислити", "r =", "Питома теплота пароутворення, кДж/кг (результат)", "кДж/кг",
               "Можливо ця речовина", "Спочатку"],
    "Про програму": ["Емблема: чайник на вогні, над ним формула Q = r · m", "Калорина", "Version 2.0", "Команда", "Калорини", "розробники",
                     "проєкт «Калорина»", "Навчальна програма з фізики",
                     "для 8 класу: теплові процеси", "Версію зроблено 15.12.2026", "OK"],
    "Магічний трикутник": [
        "\"Магічний трикутник\"", "Трикутник: угорі Q, унизу m, с і (t2 - t1)",
        "Це метод, що допомагає виводити формули.",
        "В трикутнику горизонтальна риска вважається рискою дробу, а вертикальна служить для "
        "розділення множників.",
        "Наприклад з даної формули для Q треба вивести формулу для m.",
        "Q = m · с(t2 - t1)",
        "Після знаку \"=\" знаходиться дія множення. Тому в верхній частині трикутника "
        "ставлять величину, що стоїть зліва в формулі (Q).",
        "Нижню частину трикутника спочатку розділяють вертикальними рисками на стільки "
        "частин, скільки множників (в даному випадку на три), а потім заповнюють утворені "
        "комірки множниками (див. малюнок зверху).",
        "Закриваючи в трикутнику потрібну величину, отримують вираз, якому вона дорівнює в "
        "формулі.",
        "Отже для m буде така формула:", "m = Q / (с(t2 - t1))"],
}
for caption, text in CARDS.items():
    PHRASES[caption] = [text]

# The menu item of the main window that opens each reference window.
MENU = {caption: caption for caption in CARDS}
MENU["Про програму"] = "Про програму"
MENU["Магічний трикутник"] = "\"Магічний трикутник\""

# The choice of the question window that opens each calculator.
CHOICE = {HEAT: "Знайти кількість теплоти Q", MASS: "Знайти масу m",
          SPECIFIC: "Знайти питому теплоту пароутворення r"}

failures = []
events = []  # (type, source name, source role, any_data) as they arrive


def note(event):
    try:
        events.append((event.type, event.source.name, event.source.getRoleName(),
                       str(event.any_data)))
    except Exception:  # an object gone meanwhile tells nothing
        pass


def pump():
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, check):
    """Waits until check() gives a true value, and returns it."""
    deadline = time.monotonic() + LIMIT
    while True:
        pump()
        try:
            value = check()
        except Exception:  # the bus may answer with a stale object while windows change
            value = None
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(what)
        time.sleep(0.02)


def showing(obj):
    return obj.getState().contains(pyatspi.STATE_SHOWING)


def find(root, name, role=None, need_showing=True):
    """The first object under root with this name (and role), depth first."""
    for child in root:
        if child is None:
            continue
        if child.name == name and (role is None or child.getRoleName() == role) and \
                (not need_showing or showing(child)):
            return child
        found = find(child, name, role, need_showing)
        if found is not None:
            return found
    return None


def window(app, caption):
    return wait_for(f"window «{caption}» shown",
                    lambda: next((w for w in app if w is not None and w.name == caption
                                  and showing(w)), None))


def heard(obj):
    """The names a screen reader speaks under obj, in the order it meets them."""
    out = []
    for child in obj:
        if child is None or not showing(child):
            continue
        if child.name.strip():
            out.append(child.name)
        out.extend(heard(child))
    return out


def press(obj):
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, n in enumerate(names) if n.lower() in ("press", "click", "toggle")), 0)
    action.doAction(index)


def check_window(app, caption):
    win = window(app, caption)
    said = heard(win)
    at = 0
    for phrase in PHRASES[caption]:
        while at < len(said) and said[at] != phrase:
            at += 1
        if at == len(said):
            failures.append(f"{caption}: «{phrase}» not heard in order")
            break
        at += 1
    print(f"== {caption}")
    for name in said:
        print(f"   {name}")
    return win


def menu_item(main, name):
    return wait_for(f"menu item «{name}»", lambda: find(main, name, "menu item", False))


def main():
    program = sys.argv[1]
    for kind in ("object:property-change:accessible-name", "object:text-changed",
                 "object:state-changed:showing"):
        pyatspi.Registry.registerEventListener(note, kind)
    app_process = subprocess.Popen([program])
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the accessibility bus",
                       lambda: next((a for a in desktop if a is not None
                                     and a.name == "kalorina"), None))
        main_window = check_window(app, MAIN)

        # The question window through "Продовжити". The events were asked for before the
        # program started, so it sends them from the start: its showing is one.
        press(wait_for("Продовжити", lambda: find(main_window, "Продовжити", "push button")))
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
        if find(heat, "Назва речовини", "combo box") is None:
            failures.append(f"{HEAT}: no list named «Назва речовини»")

        # The specific-heat calculator guesses the substance and says so.
        specific = window(app, SPECIFIC)
        for name, value in (("Кількість теплоти, кДж", "2257"), ("Маса, кг", "1")):
            box = wait_for(name, lambda: find(specific, name, "text"))
            box.queryEditableText().setTextContents(value)
            wait_for(f"«{value}» in «{name}»",
                     lambda: box.queryText().getText(0, -1) == value)
        press(find(specific, "Обчислити", "push button"))
        try:
            wait_for("the guess «Вода» announced as a new name",
                     lambda: any(e[0].startswith("object:property-change:accessible-name")
                                 and e[1] == "Вода" and e[2] == "label" for e in events))
            wait_for("the guess «Вода» announced as inserted text",
                     lambda: any(e[0].startswith("object:text-changed:insert")
                                 and e[3] == "Вода" and e[2] == "label" for e in events))
        except TimeoutError as missing:
            failures.append(f"{SPECIFIC}: {missing}")
        said = heard(specific)
        if "Вода" not in said[said.index("Можливо ця речовина"):]:
            failures.append(f"{SPECIFIC}: the guess is not heard after «Можливо ця речовина»")
        print(f"== {SPECIFIC} after «Обчислити»: {' | '.join(said[-6:])}")

        # The reference windows through the main window's menu.
        for caption, item in MENU.items():
            press(menu_item(main_window, item))
            check_window(app, caption)
    except TimeoutError as missing:
        failures.append(f"not reached: {missing}")
    finally:
        app_process.terminate()
        app_process.wait()

    for failure in failures:
        print(f"FAIL: {failure}")
    print("PASS" if not failures else f"{len(failures)} failures")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
