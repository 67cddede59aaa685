// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader meets in the windows, and where every text it speaks comes from.
//
// The spoken text of an object is what reaches the reader as its name, description or
// value; the screen keeps its own texts exactly. It comes from one of these places:
// - a label: its own text, with the letters that cover its gaps said in place (VclLabel::
//   SpokenText), or the text a window's reading order gives it instead (Reading::Spoken,
//   for a formula built from one label per sign);
// - a box, list, choice or button: the name and description its layout row gives with
//   `.Spoken(name, description)` (SetSpoken); a result box's description is the worked
//   substitution of the last calculation;
// - a window: its title, then the spoken texts of the stops its reading order marks as
//   what the window is about (Reading::Opening);
// - a calculation: what Announce is given.
// Every spoken text is said in words for a Ukrainian voice on its way out (SpokenWords and
// SpokenNumber in calc/spoken.h): letters of physics by their names, signs and units in
// words, numbers with a decimal comma.
//
// Without assistive technology none of this costs anything: the faces are made when a
// reader first asks for them, and the picture buttons stay out of the keyboard's reach.
#pragma once

#include <QString>
#include <functional>
#include <span>

class QMenuBar;
class QObject;
class QWidget;
class PictureButton;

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

// Gives `control` the name and description a reader meets, written as the screen writes
// them (said in words on the way out). Only stored: nothing is built for a reader until one
// asks (Qt's own accessible name would build the control's face at once).
void SetSpoken(QWidget* control, const QString& name, const QString& description);
// The name and description given with SetSpoken (empty when none).
QString SpokenName(const QWidget* control);
QString SpokenDescription(const QWidget* control);

// Whether assistive technology is active: Qt's accessibility bridge is on (a screen reader
// may switch it on after the program has started; this follows it).
bool ReaderRunning();

// Has the program's windows, labels, boxes, lists, choices, buttons and content areas met
// by a screen reader as described here; done before the first window is made.
void UseAccessibleFaces();

// Tells a screen reader that what `object` says changed from `before` to `after`.
void AnnounceTextChange(QObject* object, const QString& before, const QString& after);

// Has the screen reader say `spoken` now (a result, a guess), in `window`, without moving
// the keyboard focus: a notification with these words appears in the window, drawing
// nothing, and a reader speaks it as it appears. Nothing happens without a reader.
void Announce(QWidget* window, const QString& spoken);

// Runs `make` as soon as assistive technology is active (at once when it is), before the
// picture buttons join the tab order: what a window makes on first need is there when a
// reader first asks. Nothing runs once `context` is gone.
void WhenReaderActive(QObject* context, std::function<void()> make);

// While assistive technology is active, `button` can take the keyboard focus, after the
// window's own tab stops in its reading order, shows where the focus is and works with
// Enter and space; without it the button is never focused.
void ReachWhileReading(PictureButton* button);

// F10, and Alt pressed and let go on its own followed by Down, open the first menu of
// `menu` with its first item highlighted, in the window that holds it.
void OpenMenusFromKeyboard(QMenuBar* menu);
