// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The picture buttons, and the content of a window that has no control of its own, within
// the keyboard's reach while a screen reader runs, and only then.
#pragma once

class PictureButton;
class QWidget;

// While a reader runs, `button` can take the keyboard focus, after the window's own tab stops
// in its reading order (it then shows where the focus is and works with Enter and space);
// without one the button is never focused.
void ReachWhileReading(PictureButton* button);

// Makes every button given to ReachWhileReading reachable (joined to its window's tab order,
// a window the pupil is in with nothing focused focusing its first stop) or out of reach.
void SetButtonsReachable(bool reachable);

// Whether a content area holds a control that takes the focus by the keyboard now.
bool HasOwnStop(const QWidget* client);

// While a reader runs (`reachable`), the content area of a window that neither scrolls nor
// holds a control that takes the focus (a card, the About window) takes the focus itself, so
// that a reader reads the window from it as a document (faces.h); without one it never does.
void SetContentReachable(bool reachable);
