// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The question window: which quantity the pupil wants to find; each choice opens its
// calculator.
#pragma once

#include "form.h"

class QRadioButton;
class VclLabel;
class PictureBox;

class TForm2 : public VclForm {
 public:
  TForm2();

  VclLabel *Label1, *Label9, *Label3, *Label10, *Label12, *Label13, *Label2;
  PictureBox *Image1, *Image3, *Image4, *Image5, *Image6;
  QRadioButton *RadioButton2, *RadioButton5, *RadioButton1;

  void RadioButton2Click();
  void RadioButton1Click();
  void RadioButton5Click();

 protected:
  // The choices from the keyboard: arrows move between them, Space or Enter takes the
  // focused one, Q, M and R (or the Ukrainian keys in their places) take theirs at once.
  // With the mouse, a click on a choice's large letter or description takes that choice.
  bool eventFilter(QObject* watched, QEvent* event) override;
};

extern TForm2* Form2;
