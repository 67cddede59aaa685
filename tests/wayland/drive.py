# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the program on a Wayland compositor through the accessibility bus.

Starts the program, checks its main window, presses "Продовжити", takes the choice of the
specific heat in the question window, types 590 and 2 into the calculator's boxes, presses
"Обчислити" and waits for "   295.00" in the result box; a screenshot is taken with every
window open. The program must have printed nothing.

Usage: drive.py <kalorina program> <screenshot folder> <program log>
"""
import glob
import os
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "access"))
from atspi_read import find, press, wait_for, window  # noqa: E402

import pyatspi  # noqa: E402

SPECIFIC = "Визначення питомої теплоти пароутворення"
RESULT = "Питома теплота пароутворення, кДж/кг (результат)"


def main():
    program, shots, log_path = sys.argv[1:4]
    failures = []
    with open(log_path, "w") as log:
        app_process = subprocess.Popen([program], stdout=log, stderr=subprocess.STDOUT)
    try:
        desktop = pyatspi.Registry.getDesktop(0)
        app = wait_for("the program on the accessibility bus",
                       lambda: next((a for a in desktop if a is not None
                                     and a.name == "kalorina"), None))
        main_window = window(app, "Калорина.")
        print("ok: the main window is shown")
        press(wait_for("Продовжити", lambda: find(main_window, "Продовжити", "push button")))
        question = window(app, "Питання")
        print("ok: Продовжити opened the question window")
        choice = "Знайти питому теплоту пароутворення r"
        press(wait_for(choice, lambda: find(question, choice)))
        specific = window(app, SPECIFIC)
        print("ok: the choice opened the specific-heat calculator")
        for name, value in (("Кількість теплоти, кДж", "590"), ("Маса, кг", "2")):
            box = wait_for(name, lambda: find(specific, name, "text"))
            box.queryEditableText().setTextContents(value)
            wait_for(f"«{value}» in «{name}»", lambda: box.queryText().getText(0, -1) == value)
        press(find(specific, "Обчислити", "push button"))
        result = wait_for(RESULT, lambda: find(specific, RESULT, "text"))
        wait_for("the result «   295.00»", lambda: result.queryText().getText(0, -1) == "   295.00")
        print("ok: r = 590 / 2 shows «   295.00»")
        wait_for("the guess «Ртуть»", lambda: find(specific, "Ртуть", "label"))
        print("ok: the guess «Ртуть» is shown")
        subprocess.run(["weston-screenshooter"], cwd=shots, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taken = glob.glob(os.path.join(shots, "wayland-screenshot-*.png"))
        for path in taken:
            os.replace(path, os.path.join(shots, "wayland-specific-heat.png"))
        print("ok: screenshot taken" if taken else "note: weston-screenshooter took no picture")
    except TimeoutError as missing:
        failures.append(f"not reached: {missing}")
    finally:
        app_process.terminate()
        app_process.wait()
    with open(log_path) as log:
        said = [line for line in log.read().splitlines() if line.strip()]
    if said:
        failures.append("the program printed: " + " / ".join(said[:5]))
    for failure in failures:
        print(f"FAIL: {failure}")
    print("all checks passed" if not failures else f"{len(failures)} check(s) failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
