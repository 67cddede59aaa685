# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A blind pupil's road, by keyboard alone, with the real screen reader running.

Starts Orca and the program; every key goes to the X server as the pupil would press it,
and every check waits until the captured speech holds what the pupil must hear:
start (the statement heard), F10 and Enter (the question window: its question and the
focused choice), space (the heat calculator, its title said once), a mass typed, the
substance picked from the list with Down (heard once, with its r), Enter (the result heard
with a decimal comma), Tab to "Обчислити" and space (heard again), Alt+F4 (the calculator
closes as by its close box); Alt then Down (the first menu), the r calculator with its guessed
substance heard, and its r box walked by words and characters (those of the number said, not
of the number shown); the heat calculator chosen again (its title and the mass box heard, not
its old result), a mass that is no number (the failure box heard, and again with Where Am I),
Escape (the calculator closes); F10 then Right and Left (the next menu's first item heard, as with Alt)
and Return (its card, read in full with Say All and Where Am I); the magic triangle (read to
its end with Say All, its lines walked with Up and Down); a card opened from the menu (F10,
Escape, Right, Right, Down, Enter) with its definition heard, and closed with Alt+F4. Then a
reader started after the program: the program started afresh with accessibility off on the
desktop, Orca started once its window is shown, F10 and Tab heard.

Usage: orca_road.py <kalorina program> <speech file>
   (inside a session bus, with DISPLAY, HOME and the speech capture set up)
"""
import os
import subprocess
import sys

import pyatspi

from accessbus import Report, find, wait_for, window
from accessbus import program as program_on_bus

HEAT = "Визначення кількості теплоти"
SPECIFIC = "Визначення питомої теплоти пароутворення"
STATEMENT = "масою ем, що має питому теплоту пароутворення ер"  # in the main window's task


class Speech:
    """What the voice was given, read from the capture file; checks look at what came after
    the last mark."""

    def __init__(self, path):
        self.path = path
        self.mark = 0

    def all(self):
        with open(self.path, encoding="utf-8", errors="replace") as f:
            return f.read()

    def new(self):
        return self.all()[self.mark:]

    def set_mark(self):
        self.mark = len(self.all())

    def await_lines(self, *lines):
        """Waits until each of these has been said as a line of its own since the mark."""
        def said_lines():
            said = self.new()
            heard = [line.strip() for line in said.splitlines()]
            return said if all(line in heard for line in lines) else None
        return wait_for("heard as lines: " + " … ".join(f"«{l}»" for l in lines), said_lines)

    def await_words(self, *phrases):
        """Waits until every phrase has been said since the mark; returns what was said."""
        return wait_for("heard: " + " … ".join(f"«{p}»" for p in phrases),
                        lambda: (lambda said: said if all(p in said for p in phrases) else None)(
                            self.new()))


def one_line(said):
    return " | ".join(line.strip() for line in said.splitlines() if line.strip())


def keys(*names):
    subprocess.run(["xdotool", "key", "--delay", "60", *names], check=True)


def typed(text):
    subprocess.run(["xdotool", "type", "--delay", "60", text], check=True)


def visible(title):
    found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", f"^{title}$"],
                           capture_output=True, text=True)
    return bool(found.stdout.strip())


def caret_on_last_line(caption):
    """Whether the caret of the window's document stands on its last line."""
    document = find(window(program_on_bus(), caption), caption, pyatspi.ROLE_DOCUMENT_FRAME)
    text = document.queryText()
    return text.caretOffset > text.getText(0, -1).rfind("\n")


READER_EVENTS = ("objectstatechangedfocused", "objectstatechangedselected", "windowactivate")


def registered_events():
    """The kinds of events readers have asked the accessibility registry for, each in one
    spelling (at-spi2-core writes "Object:StateChanged:Focused:" or "object:state-changed:focused"):
    lower case, without ':' and '-'."""
    address = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus",
                              "--object-path", "/org/a11y/bus",
                              "--method", "org.a11y.Bus.GetAddress"],
                             capture_output=True, text=True).stdout.strip()
    if not address.startswith("('"):
        return ""
    asked = subprocess.run(["gdbus", "call", "--address", address[2:address.index("'", 2)],
                            "--dest", "org.a11y.atspi.Registry",
                            "--object-path", "/org/a11y/atspi/registry",
                            "--method", "org.a11y.atspi.Registry.GetRegisteredEvents"],
                           capture_output=True, text=True).stdout
    return asked.lower().replace(":", "").replace("-", "")


def program_answers():
    """Whether the program answers a question on the accessibility bus (its first window's
    state)."""
    return program_on_bus().getChildAtIndex(0).getState() is not None


def a11y_status(method, *args):
    """Calls org.freedesktop.DBus.Properties on the desktop's accessibility status (this test's
    own session bus); returns gdbus's answer, or None."""
    done = subprocess.run(["gdbus", "call", "--session", "--dest", "org.a11y.Bus",
                           "--object-path", "/org/a11y/bus",
                           "--method", f"org.freedesktop.DBus.Properties.{method}",
                           "org.a11y.Status", *args], capture_output=True, text=True)
    return done.stdout.strip() if done.returncode == 0 else None


def accessibility_enabled():
    """Whether the desktop tells that accessibility or a screen reader is on, or None."""
    said = [a11y_status("Get", name) for name in ("IsEnabled", "ScreenReaderEnabled")]
    return None if None in said else any("true" in each for each in said)


def set_accessibility_enabled(on):
    for name in ("IsEnabled", "ScreenReaderEnabled"):
        a11y_status("Set", name, f"<{'true' if on else 'false'}>")


def main():
    program, speech_file = sys.argv[1:3]
    report = Report()
    speech = Speech(speech_file)
    # KALORINA_ORCA_DEBUG names a file for Orca's own log of events and speech.
    debug = [f"--debug-file={os.environ['KALORINA_ORCA_DEBUG']}"] \
        if os.environ.get("KALORINA_ORCA_DEBUG") else []
    # Never --replace: that would end every other Orca of this user. The script that starts
    # this driver gives it a user of its own, or makes sure that no other Orca of its user runs.
    def start_orca():
        return subprocess.Popen(["orca", *debug], stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL)

    def end_orca(orca):
        # Asked to end, Orca writes out the rest of its log.
        orca.terminate()
        try:
            orca.wait(timeout=30)
        except subprocess.TimeoutExpired:
            orca.kill()
            orca.wait()

    orca = start_orca()
    app = None
    try:
        wait_for("Orca speaking", lambda: speech.all().strip())
        speech.set_mark()
        app = subprocess.Popen([program])

        # Start: the title, then what the main window is about, then the first button.
        said = speech.await_words("Калорина.", STATEMENT,
                                  "дорівнює ку.", "Продовжити")
        report.ok("start: the title and the statement are heard, then «Продовжити»")

        # F10 opens the first menu on its first item; Enter takes it.
        speech.set_mark()
        keys("F10")
        speech.await_words("Запустити")
        report.ok("F10: the first menu opens on «Запустити»")
        speech.set_mark()
        keys("Return")
        speech.await_words("Питання", "Що вам необхідно знайти?", "Знайти кількість теплоти ку")
        report.ok("the question window: its question and the focused choice are heard")

        # Space takes the Q choice: the heat calculator says its title once.
        speech.set_mark()
        keys("space")
        said = speech.await_words(HEAT, "Кількість теплоти визначається за формулою",
                                  "ку дорівнює ем помножити на ер", "Маса, у кілограмах")
        before_focus = said[:said.index("Маса, у кілограмах")]
        report.check(before_focus.count(HEAT) == 1,
                     f"the heat calculator's title is said once (said {before_focus.count(HEAT)}"
                     " times)")

        # The mass, the substance, Enter: the result heard.
        typed("0.5")
        speech.set_mark()
        keys("Tab")
        speech.await_words("Кількість теплоти, у кілоджоулях", "результат")
        speech.set_mark()
        keys("Tab", "Tab")
        speech.await_words("Назва речовини")
        report.ok("Tab reaches the result box, the r box and the substance list, each heard")
        speech.set_mark()
        picked_from = speech.mark
        keys("Down")
        speech.await_words("Вода, 2257 кілоджоулів на кілограм")
        speech.set_mark()
        keys("Return")
        said = speech.await_words("ку дорівнює ер помножити на ем", "2257 кілоджоулів на кілограм",
                                  "0,5 кілограма", "1128,5 кілоджоуля")
        # All that Down made the reader say, up to the echo of Return: the item once.
        after_down = [line.strip() for line in speech.all()[picked_from:].splitlines()]
        picked = "\n".join(after_down[:after_down.index("return")])
        report.check(picked.count("Вода") == 1,
                     "Down picks «Вода»: heard once, with its r: " + one_line(picked))
        report.ok("Enter: the result is heard with a decimal comma: " + one_line(said))

        # The button: Tab to it, space works it, the result heard again.
        speech.set_mark()
        keys("Tab")
        speech.await_words("Обчислити")
        speech.set_mark()
        keys("space")
        speech.await_words("1128,5 кілоджоуля")
        report.ok("Tab reaches «Обчислити»; space calculates and the result is heard")

        # Alt+F4 closes the calculator as its close box does; the main window is back.
        speech.set_mark()
        keys("alt+F4")
        wait_for(f"«{HEAT}» closed", lambda: not visible(HEAT))
        speech.await_words("Калорина.", "Продовжити")
        report.ok("Alt+F4 closes the calculator; the main window is heard again")

        # Alt, then Down: the first menu, on its first item; Enter opens the question window,
        # Down Down moves to the r choice, space opens the r calculator.
        speech.set_mark()
        keys("alt")
        keys("Down")
        speech.await_words("Запустити")
        report.ok("Alt then Down opens the first menu on «Запустити»")
        speech.set_mark()
        keys("Return")
        speech.await_words("Питання", "Знайти кількість теплоти ку")
        speech.set_mark()
        keys("Down", "Down")
        speech.await_words("Знайти питому теплоту пароутворення ер")
        speech.set_mark()
        keys("space")
        speech.await_words(SPECIFIC, "ер дорівнює ку поділити на ем",
                           "Кількість теплоти, у кілоджоулях")
        typed("2257")
        speech.set_mark()
        keys("Tab")
        speech.await_words("Маса, у кілограмах")
        typed("1")
        speech.set_mark()
        keys("Return")
        said = speech.await_words("2257 кілоджоулів поділити на 1 кілограм",
                                  "Можливо ця речовина Вода")
        report.ok("the r calculator: the result and the guessed substance are heard: "
                  + one_line(said))

        # The r box shows "  2257.00" and says "2257": the words and characters walked in it are
        # those of the number said. Home, Ctrl+Right twice: the number heard whole, never a part
        # of it; Ctrl+Left: the number again; Right three times: its digits after the first.
        speech.set_mark()
        keys("shift+Tab", "shift+Tab")
        speech.await_words("Питома теплота пароутворення", "результат", "2257")
        speech.set_mark()
        keys("Home")
        speech.await_lines("2")
        speech.set_mark()
        keys("ctrl+Right", "ctrl+Right")
        said = speech.await_lines("2257")
        numbers = [line.strip() for line in said.splitlines() if line.strip()[:1].isdigit()]
        report.check(numbers == ["2257"],
                     "Ctrl+Right in the r box: the number is heard whole: " + one_line(said))
        speech.set_mark()
        keys("ctrl+Left")
        said = speech.await_lines("2257")
        speech.set_mark()
        keys("Right")
        speech.await_lines("2")
        speech.set_mark()
        keys("Right")
        speech.await_lines("5")
        speech.set_mark()
        keys("Right")
        said = speech.await_lines("7")
        report.ok("Ctrl+Left and Right in the r box: the number, then its digits: " + one_line(said))
        speech.set_mark()
        keys("alt+F4")
        wait_for(f"«{SPECIFIC}» closed", lambda: not visible(SPECIFIC))
        speech.await_words("Калорина.", "Продовжити")

        # The heat calculator chosen again: its title and where the cursor is (the mass box)
        # are heard, and its result of before is no news. (The question window stands on the
        # choice taken last: Up, Up.)
        speech.set_mark()
        keys("F10")
        speech.await_words("Запустити")
        speech.set_mark()
        keys("Return")
        speech.await_words("Питання", "Знайти питому теплоту пароутворення ер")
        speech.set_mark()
        keys("Up", "Up")
        speech.await_words("Знайти кількість теплоти ку")
        speech.set_mark()
        keys("space")
        said = speech.await_words(HEAT, "Маса, у кілограмах")
        report.check("1128,5" not in said and "сповіщення" not in said,
                     "the heat calculator shown again: its title and the mass box are heard, "
                     "not its old result: " + one_line(said))
        # A mass that is no number: the failure box says why, and Where Am I says it again;
        # Return closes the box, the cursor back in the mass box.
        keys("End")
        typed("x")
        speech.set_mark()
        keys("Return")
        said = speech.await_words("Маса", "не число", "символ у позиції 4 не вдається прочитати")
        # Both Orcas end the box's opening with its button and the message it is described by.
        said = wait_for("the failure box's button and message said", lambda: (
            lambda new: new if "не число" in new[new.rfind("OK"):] else None)(speech.new()))
        report.ok("the failure box is heard: " + one_line(said))
        speech.set_mark()
        keys("KP_Enter")
        said = speech.await_words("OK", "Маса", "не число",
                                  "символ у позиції 4 не вдається прочитати")
        report.ok("Where Am I in the failure box says its message: " + one_line(said))
        speech.set_mark()
        keys("Return")
        speech.await_words("Маса, у кілограмах")
        # Escape closes the calculator as its close box does; the main window is back.
        speech.set_mark()
        keys("Escape")
        wait_for(f"«{HEAT}» closed", lambda: not visible(HEAT))
        said = speech.await_words("Калорина.", "Продовжити")
        report.ok("Escape closes the calculator; the main window is heard again: " + one_line(said))

        # F10 then Right: the next menu opens on its first item, heard as it is with Alt; Left
        # goes back to the first; Return takes the item heard.
        speech.set_mark()
        keys("F10")
        speech.await_words("Запустити")
        speech.set_mark()
        keys("Right")
        said = speech.await_words("Теплообмін")
        report.check("Продовжити" not in said,
                     "F10 then Right: the second menu's first item is heard, not the button: "
                     + one_line(said))
        speech.set_mark()
        keys("Left")
        said = speech.await_words("Запустити")
        report.check("Продовжити" not in said, "Left: back on «Запустити»: " + one_line(said))
        speech.set_mark()
        keys("Right")
        speech.await_words("Теплообмін")
        speech.set_mark()
        keys("Return")
        said = speech.await_words("Теплообмін", "це процес зміни внутрішньої енергії")
        # The main window's statement is not said again as the menu gives the focus back.
        report.check(STATEMENT not in said,
                     "Return takes «Теплообмін»: its card is heard: " + one_line(said))
        # Say All (KP_Add) and Where Am I (KP_Enter) read the card in full.
        definition = "без виконанням роботи над тілом або самим тілом"
        speech.set_mark()
        keys("KP_Add")
        said = speech.await_words("Теплообмін", definition)
        report.ok("Say All reads the card in full: " + one_line(said))
        speech.set_mark()
        keys("KP_Enter")
        said = speech.await_words("Теплообмін", definition)
        report.ok("Where Am I says the card in full: " + one_line(said))
        speech.set_mark()
        keys("alt+F4")
        wait_for("the card closed", lambda: not visible("Теплообмін"))
        speech.await_words("Калорина.", "Продовжити")

        # The magic triangle from the menu (F10, Left to the last menu, Return): Say All reads
        # it to its last formula; Up and Down walk its lines; Where Am I says the line.
        speech.set_mark()
        keys("F10")
        speech.await_words("Запустити")
        speech.set_mark()
        keys("Left")
        speech.await_words("Магічний трикутник")
        speech.set_mark()
        keys("Return")
        said = speech.await_words("Магічний трикутник", "Це метод, що допомагає виводити формули.",
                                  "документ")
        report.ok("the magic triangle opens: " + one_line(said))
        last = "ем дорівнює ку поділити на добуток це на різницю те два і те один"
        speech.set_mark()
        keys("KP_Add")
        said = speech.await_words("вважається рискою дробу", "Після знаку", "Нижню частину трикутника",
                                  "Закриваючи в трикутнику", last)
        report.ok("Say All reads the magic triangle to its end: " + one_line(said))
        # The reader puts the caret on the last line once it has had the last line said (the
        # voice's end), which the capture reports at once; a pupil who presses Up while the
        # voice still speaks stops Say All where it is. So Up waits for the reader to be done.
        wait_for("Say All has left the caret on the last line",
                 lambda: caret_on_last_line("Магічний трикутник"))
        speech.set_mark()
        keys("Up")
        said = speech.await_words("Отже для ем буде така формула")
        speech.set_mark()
        keys("Down")
        said = speech.await_words(last)
        report.ok("Up and Down walk its lines: " + one_line(said))
        speech.set_mark()
        keys("KP_Enter")
        said = speech.await_words("Магічний трикутник", last)
        report.ok("Where Am I says the window and the line: " + one_line(said))
        speech.set_mark()
        keys("alt+F4")
        wait_for("the magic triangle closed", lambda: not visible("Магічний трикутник"))
        speech.await_words("Калорина.", "Продовжити")

        # A card from the menu: its definition heard on opening; Alt+F4 closes it.
        speech.set_mark()
        keys("F10")
        speech.await_words("Запустити")
        # Escape leaves the menu bar on its first heading; Right moves along the headings and
        # Down opens the third menu on its first item.
        speech.set_mark()
        keys("Escape")
        speech.await_words("Файл")
        speech.set_mark()
        keys("Right")
        speech.await_words("Види теплообміну")
        speech.set_mark()
        keys("Right")
        speech.await_words("Теплові процеси")
        speech.set_mark()
        keys("Down")
        speech.await_words("Кількість теплоти")
        speech.set_mark()
        keys("Return")
        said = speech.await_words("Кількість теплоти",
                                  "це енергія, яку тіло дістає або втрачає під час теплообміну")
        report.check(STATEMENT not in said,
                     "a card opened from the menu: its definition is heard: " + one_line(said))
        speech.set_mark()
        keys("alt+F4")
        wait_for("the card closed", lambda: not visible("Кількість теплоти"))
        speech.await_words("Калорина.")
        report.ok("Alt+F4 closes the card")

        # A reader started while the program runs: the program starts afresh with no reader
        # on the desktop (this session's own Orca ended, and this session's desktop status told
        # that accessibility is off), its window is shown; then Orca starts, and the program is followed: F10 and
        # its menu heard, Escape, Tab (the picture buttons now within reach) to «Продовжити».
        app.kill()
        app.wait()
        app = None
        end_orca(orca)
        set_accessibility_enabled(False)
        wait_for("the desktop tells that accessibility is off",
                 lambda: accessibility_enabled() is False)
        app = subprocess.Popen([program])
        wait_for("the main window shown", lambda: visible("Калорина."))
        speech.set_mark()
        orca = start_orca()
        # The reader, once it has found the program, says where the focus is: on the first
        # button, which takes the focus as the reader comes.
        said = speech.await_words("Калорина.", "Продовжити")
        report.ok("a reader started after the program: the focused button is heard: "
                  + one_line(said))
        # Orca asks for the program's events only after it has said where the focus is (Orca
        # 48): keys wait until the registry has its asks for the events the road hears, and
        # the program has answered a question asked after them (it takes the registry's news
        # in order).
        wait_for("Orca listening for focus, selection and windows",
                 lambda: all(kind in registered_events() for kind in READER_EVENTS))
        wait_for("the program answering", program_answers)
        speech.set_mark()
        keys("F10")
        said = speech.await_words("Запустити")
        report.ok("a reader started after the program: F10 is heard: " + one_line(said))
        # Escape twice leaves the menu bar, the focus back where it was (on «Продовжити», or
        # nowhere); Tab, one at a time, each heard before the next, walks the buttons to «Вихід».
        speech.set_mark()
        keys("Escape", "Escape")
        since_escape = speech.mark
        for _ in range(2):
            speech.set_mark()
            keys("Tab")
            said = wait_for("a button heard after Tab", lambda: (
                lambda new: new if "Продовжити" in new or "Вихід" in new else None)(speech.new()))
            if "Вихід" in said:
                break
        said = speech.all()[since_escape:]
        report.check("Продовжити" in said and "Вихід" in said,
                     "… and Tab reaches the buttons: " + one_line(said))
    except TimeoutError as missing:
        report.fail(f"not heard in time: {missing}")
        print("--- speech since the last mark:\n" + speech.new())
    finally:
        if app is not None:
            app.kill()
            app.wait()
        if debug:
            end_orca(orca)
        orca.kill()
        orca.wait()
    return report.finish()


if __name__ == "__main__":
    sys.exit(main())
