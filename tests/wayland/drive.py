# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the program on a Wayland compositor through the accessibility bus.

Starts the program, checks its main window, presses "Продовжити", takes the choice of the
specific heat in the question window, types 590 and 2 into the calculator's boxes, presses
"Обчислити" and waits for the result box to say 295 (it shows "   295.00"); a screenshot is
taken with every window open. The program must have printed nothing.

Usage: drive.py <kalorina program> <screenshot folder> <program log>
"""
import glob
import os
import subprocess
import sys

import pyatspi

# The shared support module for the accessibility bus lives with the accessibility tests.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "access"))
from accessbus import Report, find, press, program, wait_for, window  # noqa: E402

SPECIFIC = "Визначення питомої теплоти пароутворення"
RESULT = "Питома теплота пароутворення, у кілоджоулях на кілограм (результат)"


def main():
    path, shots, log_path = sys.argv[1:4]
    report = Report()
    with open(log_path, "w") as log:
        app_process = subprocess.Popen([path], stdout=log, stderr=subprocess.STDOUT)
    try:
        app = program()
        main_window = window(app, "Калорина.")
        report.ok("the main window is shown")
        press(wait_for("Продовжити", lambda: find(main_window, "Продовжити", pyatspi.ROLE_PUSH_BUTTON)))
        question = window(app, "Питання")
        report.ok("Продовжити opened the question window")
        choice = "Знайти питому теплоту пароутворення ер"
        press(wait_for(choice, lambda: find(question, choice)))
        specific = window(app, SPECIFIC)
        report.ok("the choice opened the specific-heat calculator")
        for name, value in (("Кількість теплоти, у кілоджоулях", "590"),
                            ("Маса, у кілограмах", "2")):
            box = wait_for(name, lambda: find(specific, name, pyatspi.ROLE_TEXT))
            box.queryEditableText().setTextContents(value)
            wait_for(f"«{value}» in «{name}»", lambda: box.queryText().getText(0, -1) == value)
        press(find(specific, "Обчислити", pyatspi.ROLE_PUSH_BUTTON))
        result = wait_for(RESULT, lambda: find(specific, RESULT, pyatspi.ROLE_TEXT))
        wait_for("the result «295»", lambda: result.queryText().getText(0, -1) == "295")
        report.ok("r = 590 / 2 is 295")
        wait_for("the guess «Ртуть»", lambda: find(specific, "Ртуть", pyatspi.ROLE_LABEL))
        report.ok("the guess «Ртуть» is shown")
        # Bringing a window already open to the front is asked of the compositor with an
        # activation token, which a compositor grants for an input event of the window that
        # has the focus: weston 10 offers no activation, and on its headless backend there is
        # no input device at all.
        offered = os.environ.get("KALORINA_XDG_ACTIVATION", "unknown")
        report.not_applicable({
            "0": "the compositor offers no xdg_activation_v1: a window chosen again cannot be "
                 "brought to the front",
            "1": "the compositor offers xdg_activation_v1, but headless it has no input device "
                 "whose event a token could be granted for",
        }.get(offered, "whether the compositor offers xdg_activation_v1 cannot be told here"))
        subprocess.run(["weston-screenshooter"], cwd=shots, check=False,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        taken = glob.glob(os.path.join(shots, "wayland-screenshot-*.png"))
        for path in taken:
            os.replace(path, os.path.join(shots, "wayland-specific-heat.png"))
        if taken:
            report.ok("screenshot taken")
        else:
            report.not_applicable("weston-screenshooter took no picture")
    except TimeoutError as missing:
        report.fail(f"not reached: {missing}")
    finally:
        app_process.terminate()
        app_process.wait()
    with open(log_path) as log:
        said = [line for line in log.read().splitlines() if line.strip()]
    report.check(not said, "the program printed nothing" if not said
                 else "the program printed: " + " / ".join(said[:5]))
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
