// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The twelve definition cards: one sky-blue block of text on a desktop-coloured window.
// The cards differ only in their data row; DefinitionCard builds any of them.
#pragma once

#include "form.h"

class VclLabel;

// What tells one card from another: its window (caption, client size, first placement)
// and its one label (left, top, wrap width and stored height, text).
struct CardRow {
  FormLayout Form;
  int LabelLeft, LabelTop, WrapWidth, StoredHeight;
  const char* Text;
};

class DefinitionCard : public VclForm {
 public:
  explicit DefinitionCard(const CardRow& row);

  VclLabel* Label10;
};

// The card rows in window-number order: row 0 is Form9, row 11 is Form20.
const CardRow& CardRowOf(int formNumber);

class TForm9 : public DefinitionCard {
 public:
  TForm9();
};
extern TForm9* Form9;

class TForm10 : public DefinitionCard {
 public:
  TForm10();
};
extern TForm10* Form10;

class TForm11 : public DefinitionCard {
 public:
  TForm11();
};
extern TForm11* Form11;

class TForm12 : public DefinitionCard {
 public:
  TForm12();
};
extern TForm12* Form12;

class TForm13 : public DefinitionCard {
 public:
  TForm13();
};
extern TForm13* Form13;

class TForm14 : public DefinitionCard {
 public:
  TForm14();
};
extern TForm14* Form14;

class TForm15 : public DefinitionCard {
 public:
  TForm15();
};
extern TForm15* Form15;

class TForm16 : public DefinitionCard {
 public:
  TForm16();
};
extern TForm16* Form16;

class TForm17 : public DefinitionCard {
 public:
  TForm17();
};
extern TForm17* Form17;

class TForm18 : public DefinitionCard {
 public:
  TForm18();
};
extern TForm18* Form18;

class TForm19 : public DefinitionCard {
 public:
  TForm19();
};
extern TForm19* Form19;

class TForm20 : public DefinitionCard {
 public:
  TForm20();
};
extern TForm20* Form20;
