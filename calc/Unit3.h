// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The mass calculator: m = Q / r, with r picked from the substance list.
#pragma once

#include <cstdint>

#include "form.h"

class DropList;
class QLineEdit;
class PictureBox;
class PictureButton;
class VclLabel;

class TForm3 : public VclForm {
 public:
  TForm3();

  VclLabel *Label2, *Label9, *Label3, *Label1, *Label15, *Label16, *Label17, *Label18, *Label19,
      *Label20, *Label10, *Label34, *Label21, *Label5;
  PictureBox *Image1, *Image2, *Image3, *Image4;
  PictureButton *SpeedButton1, *SpeedButton2;
  QLineEdit *Edit1, *Edit2, *Edit3;
  // The substance list, made when the window is first shown, when a screen reader is active,
  // or when first asked for here, whichever comes first.
  DropList* ComboBox1();

  // r of the substance picked last in this window (the heat calculator has its own).
  std::int32_t SelectedR = 0;

  void FormCreate();
  void ComboBox1Select();
  void SpeedButton1Click();
  void SpeedButton2Click();

 private:
  DropList* comboBox1_ = nullptr;
};

extern TForm3* Form3;
