// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The main window: the problem statement over its background, and the menu that opens
// every other window.
#pragma once

#include "form.h"

class QAction;
class QMenu;
class QMenuBar;
class VclLabel;
class PictureBox;
class PictureButton;

class TForm1 : public VclForm {
 public:
  TForm1();

  PictureBox *Image2, *Image3, *Image4, *Image1, *Image5;
  VclLabel *Label2, *Label1, *Label6, *Label7, *Label3;
  PictureButton *SpeedButton1, *SpeedButton2;
  QMenuBar* MainMenu1;
  QMenu *N1, *N4, *N2, *N3;
  QAction *N21, *N6, *N5, *N14, *N15, *N16, *N17, *N7, *N8, *N10, *N9, *N11, *N12, *N13, *N18,
      *N20;

  void N21Click();
  void SpeedButton2Click();
  void N6Click();
  void SpeedButton1Click();
  void N17Click();
  void N7Click();
  void N8Click();
  void N10Click();
  void N9Click();
  void N11Click();
  void N12Click();
  void N13Click();
  void N5Click();
  void N14Click();
  void N15Click();
  void N16Click();
  void N18Click();
  void N20Click();
};

extern TForm1* Form1;
