// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Every window of the program, created once at start-up in a fixed order, none destroyed
// before the program ends.
#pragma once

#include <QList>

class VclForm;

namespace Registry {

// Creates all windows, hidden, in the program's order; the first is the main window.
void CreateForms();

// Start-up: creates all windows in the program's order and shows the main window as soon as
// it is made, so that the manager frames it while the others are made (none of them is
// shown).
void Start();

// The windows in creation order.
const QList<VclForm*>& Forms();

// Adds a window at the end of the creation order.
void Enrol(VclForm* form);

// Creates one window into its program-wide variable and enrols it.
template <class T>
void CreateForm(T*& slot) {
  slot = new T;
  Enrol(slot);
}

// Remembers the window activated last (the active window's closing hands the activation to
// the one that was active before it: Next).
void Activated(VclForm* form);
// The visible, not minimised window that was active before `closing` (null when none is).
VclForm* Next(VclForm* closing);

// Destroys every window (at the end of the program, and between tests).
void DestroyForms();

}  // namespace Registry
