// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: the program's title and version and a card of the team that made it.
#pragma once

#include "form.h"

class BevelPanel;
class PictureBox;
class PictureButton;
class VclLabel;

class TForm8 : public VclForm {
 public:
  TForm8();

  BevelPanel* Panel2;
  PictureBox* Image1;
  VclLabel *Label6, *Label7, *Label8, *Comments, *Label9, *Label10, *Label11, *Label12, *Label13;
  PictureButton* SpeedButton1;

  void SpeedButton1Click();
};

extern TForm8* Form8;
