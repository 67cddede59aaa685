// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The magic-triangle window: how a formula is rearranged with the triangle, worked for
// Q = m·c(t₂ − t₁). The only window the user can resize; it scrolls when smaller than its
// content.
#pragma once

#include "form.h"

class PictureBox;
class VclLabel;

class TForm21 : public VclForm {
 public:
  TForm21();

  PictureBox* Image1;
  VclLabel *Label10, *Label1, *Label2, *Label3, *Label4, *Label5, *Label6, *Label7, *Label9,
      *Label8, *Label11, *Label12, *Label13, *Label14, *Label15, *Label16, *Label33, *Label17,
      *Label18, *Label19, *Label20, *Label21, *Label22, *Label23, *Label24, *Label25, *Label26,
      *Label27, *Label28, *Label29, *Label30, *Label31, *Label32, *Label34;
};

extern TForm21* Form21;
