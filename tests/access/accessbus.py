# SPDX-FileCopyrightText: 2026 The Калорина developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the scripted tests share for the accessibility bus: waiting for a state, finding the
program and its windows and controls, pressing, reading what a window says, the phrases each
window must say, and one way to report.

Every wait is for a state, polled, bounded by LIMIT so that a fault ends the test instead of
hanging it; nothing waits for a fixed time.
"""
import json
import os
import time

import pyatspi
from gi.repository import GLib

LIMIT = 60.0  # seconds: the longest any awaited state may take on a loaded machine
PHRASES_FILE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "phrases.json")


def pump():
    """Lets the bus deliver what it has for us (events among them)."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(what, check, limit=LIMIT):
    """Waits until check() gives a true value, and returns it; TimeoutError(what) after limit."""
    deadline = time.monotonic() + limit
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
    """The first object under root with this name (and role, a pyatspi.ROLE_* value), depth
    first. Roles are compared by value: at-spi2-core 2.56 names the push button "button",
    earlier versions "push button"."""
    for child in root:
        if child is None:
            continue
        if child.name == name and (role is None or child.getRole() == role) and \
                (not need_showing or showing(child)):
            return child
        found = find(child, name, role, need_showing)
        if found is not None:
            return found
    return None


def program(name="kalorina"):
    """The program's application object on the bus, once it is there."""
    desktop = pyatspi.Registry.getDesktop(0)
    return wait_for("the program on the accessibility bus",
                    lambda: next((a for a in desktop if a is not None and a.name == name), None))


def window(app, caption):
    """The shown window with this caption."""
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
    """Does the object's press, click or toggle action."""
    action = obj.queryAction()
    names = [action.getName(i) for i in range(action.nActions)]
    index = next((i for i, n in enumerate(names) if n.lower() in ("press", "click", "toggle")), 0)
    action.doAction(index)


def phrases():
    """What each window must say, by its caption, in reading order."""
    with open(PHRASES_FILE, encoding="utf-8") as f:
        return json.load(f)["windows"]


class Report:
    """The one way every scripted test reports, as tests/support/session.sh does for the shell
    scripts: a line per check, "ok: …" when it passed, "FAIL: …" when it failed, "n/a: …" when
    the scenario cannot be run here (counted neither as passed nor as failed); with a window
    manager started by session.sh the lines name it ("ok [icewm]: …"). finish() prints the
    closing "N passed, N failed, N n/a" and gives the exit status: 1 when any check failed, 0
    when checks passed and none failed, 77 (skipped) when no scenario could be run here, and 1
    when nothing was checked."""

    def __init__(self):
        self.passed = 0
        self.failed = 0
        self.not_run = 0
        # set by session.sh once a manager runs: " [openbox]"
        self.tag = os.environ.get("KALORINA_REPORT_TAG", "")

    def _line(self, kind, what):
        print(f"{kind}{self.tag}: {what}", flush=True)

    def ok(self, what):
        self.passed += 1
        self._line("ok", what)

    def fail(self, what):
        self.failed += 1
        self._line("FAIL", what)

    def not_applicable(self, what):
        """A scenario that cannot be run here, and why: neither passed nor failed."""
        self.not_run += 1
        self._line("n/a", what)

    def check(self, condition, what):
        if condition:
            self.ok(what)
        else:
            self.fail(what)
        return condition

    def finish(self):
        """Prints the closing line and gives the exit status."""
        under = f" under {os.environ.get('KALORINA_WM', 'openbox')}" if self.tag else ""
        print(f"{self.passed} passed, {self.failed} failed, {self.not_run} n/a{under}", flush=True)
        if self.failed:
            return 1
        if self.passed:
            return 0
        if self.not_run:
            print("SKIP: no scenario could be run here", flush=True)
            return 77
        print("FAIL: nothing was checked", flush=True)
        return 1
