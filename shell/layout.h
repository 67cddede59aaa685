// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A window's layout as fixed data: one row per control, turned into widgets by one builder.
#pragma once

#include <QHash>
#include <QString>
#include <QWidget>
#include <span>

#include "look.h"

enum class Kind { Label, Picture, Button, Edit, Combo, Radio, Panel };

enum ControlFlag : unsigned {
  Transparent = 1u << 0,   // label: draws only its text
  WordWrap = 1u << 1,      // label: breaks its text within its stored width
  Centred = 1u << 2,       // label: each line centred on the label's width
  FixedSize = 1u << 3,     // label: keeps its stored size instead of taking its text's
  ReadOnly = 1u << 4,      // edit box: can be focused and copied from, not typed into
  Proportional = 1u << 5,  // picture: kept in proportion from the top-left corner
};

// One control: kind, name, place and size (client coordinates, or the parent panel's),
// text (a label's text, or a picture's or button face's resource path), font, colours,
// flags, place in the tab order (windowed controls), the panel it sits on, and what a
// screen reader says of it.
struct ControlSpec {
  Kind Type;
  const char* Name;
  int Left, Top, Width, Height;
  const char* Text = "";
  FontSpec Font = kWindowFont;
  Colour Ink = Colour::Default;  // text colour; a panel's fill
  unsigned Flags = 0;
  int TabOrder = -1;
  Colour Back = Colour::Default;  // an opaque label's colour when not the window's
  const char* Parent = nullptr;
  const char* Spoken = nullptr;  // the name a screen reader says (Ukrainian)
  const char* Hint = nullptr;    // and its longer description
};

// The controls a builder made, by name.
class Controls {
 public:
  void Add(const QString& name, QWidget* widget) { byName_.insert(name, widget); }
  template <class T>
  T* Get(const char* name) const {
    return static_cast<T*>(byName_.value(QString::fromLatin1(name)));
  }

 private:
  QHash<QString, QWidget*> byName_;
};

// Makes the controls on `client` in table order, later rows over earlier ones; edit boxes,
// lists, radio buttons and panels over every picture, label and picture button; the tab
// order as the rows give it.
Controls BuildControls(QWidget* client, std::span<const ControlSpec> rows);
