// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The order in which a screen reader meets a window's controls, what it meets a formula or a
// picture of text as, and what a window says it is about when it opens.
#pragma once

#include <QList>
#include <QStringList>
#include <span>

class QWidget;

// One stop of a window's reading order.
struct Reading {
  const char* Name;              // a control of the window's layout
  const char* Spoken = nullptr;  // what a label says instead of its own text (a formula,
                                 // written as on the screen, said in words on the way out),
                                 // or what a picture that shows text shows (other pictures
                                 // are not met)
  const char* Pieces = nullptr;  // the labels, separated by blanks, that `Spoken` stands for
  bool Opening = false;          // said after the title whenever the window is activated
};

// A screen reader meets the controls on `client` (a window's content area, panels included)
// in this order; controls the order leaves out follow in their drawing order, and labels
// that another label speaks for are not met at all. Nothing on screen changes.
void SetReadingOrder(QWidget* client, std::span<const Reading> order);

// The children of a content area or panel as a reader meets them: in the window's reading
// order, what is not met (pieces, decorations, notices) left out.
QList<QWidget*> Ordered(QWidget* area);

// The names of the stops said when the window of `client` opens, in order.
QStringList OpeningStops(const QWidget* client);
