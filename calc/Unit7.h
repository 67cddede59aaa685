// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The specific-heat calculator: r = Q / m, and the substance whose r lies nearest.
#pragma once

#include "form.h"

class QLineEdit;
class PictureBox;
class PictureButton;
class VclLabel;

class TForm7 : public VclForm {
 public:
  TForm7();

  VclLabel *Label2, *Label3, *Label1, *Label15, *Label16, *Label17, *Label18, *Label19, *Label20,
      *Label29, *Label34, *Label10, *Label9, *Label32, *Label4;
  PictureBox *Image1, *Image3, *Image2, *Image4;
  PictureButton *SpeedButton1, *SpeedButton2;
  QLineEdit *Edit1, *Edit2, *Edit3;

  void SpeedButton1Click();
  void SpeedButton2Click();
};

extern TForm7* Form7;
