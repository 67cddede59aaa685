// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader meets in the windows: every label as a static text saying its text,
// a window's controls in the order a pupil reads them, formulas built from one label per
// letter read as one formula, the substance list with its own name and its value apart, and
// choices that a screen reader selects by clicking them.
#pragma once

#include <QString>
#include <span>

class QObject;
class QWidget;

// One stop of a window's reading order.
struct Reading {
  const char* Name;              // a control of the window's layout
  const char* Said = nullptr;    // what a label says instead of its own text (a formula), or
                                 // what a picture that shows text shows (other pictures are
                                 // not met)
  const char* Pieces = nullptr;  // the labels, separated by blanks, that `Said` stands for
};

// A screen reader meets the controls on `client` (a window's content area, panels included)
// in this order; controls the order leaves out follow in their drawing order, and labels
// that another label speaks for are not met at all. Nothing on screen changes.
void SetReadingOrder(QWidget* client, std::span<const Reading> order);

// Has the program's labels, lists and content areas met by a screen reader as described
// here; done before the first control is made.
void UseAccessibleFaces();

// Tells a screen reader that what `object` says changed from `before` to `after`.
void AnnounceTextChange(QObject* object, const QString& before, const QString& after);
