// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit3.h"

#include <QComboBox>
#include <QLineEdit>

#include "access.h"
#include "calculator.h"
#include "controls.h"
#include "layout.h"
#include "substancelist.h"

TForm3* Form3 = nullptr;

namespace {

constexpr char kStrip[] = ":/assets/strip.jpg";

constexpr ControlSpec kLayout[] = {
    {Kind::Label, "Label2", 56, 16, 426, 58, "Маса рідини (пари) визначається за формулою ",
     kHeadingFont, Colour::Red, WordWrap},
    {Kind::Label, "Label9", 281, 62, 47, 37, " Q ", kBarLetterFont, Colour::Blue},
    {Kind::Label, "Label3", 214, 74, 29, 37, "m", kLetterFont, Colour::Blue},
    {Kind::Label, "Label1", 253, 79, 21, 37, "=", kLetterFont, Colour::Blue},
    {Kind::Label, "Label15", 208, 136, 113, 24, "Введіть дані", kPromptFont},
    {Kind::Label, "Label16", 152, 352, 58, 29, "m =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label17", 352, 352, 40, 29, "кг", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label18", 224, 176, 64, 29, "кДж", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label19", 31, 174, 57, 29, "Q =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label20", 344, 176, 109, 16, "Назва речовини", kCaptionFont},
    {Kind::Picture, "Image1", -1, -7, 10, 457, kStrip},
    {Kind::Picture, "Image2", 541, -23, 9, 473, kStrip},
    {Kind::Picture, "Image3", -169, 433, 719, 17, kStrip},
    CalculateButton(240, 304, 89),
    {Kind::Picture, "Image4", -20, -4, 570, 17, kStrip},
    AgainButton(243, 397),
    {Kind::Label, "Label10", 464, 264, 40, 29, "кг", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label34", 456, 240, 71, 29, "кДж ", kUnitBarFont, Colour::Fuchsia},
    {Kind::Label, "Label21", 337, 250, 46, 29, "r =", kUnitFont, Colour::Fuchsia},
    // Transparent, unlike the other labels: its top rows lie over the fraction bar, which
    // with this font runs lower than the letter's stored height allowed for.
    {Kind::Label, "Label5", 298, 96, 13, 37, "r", kLetterFont, Colour::Blue, Transparent},
    {Kind::Edit, "Edit1", 216, 360, 129, 21, "", kWindowFont, Colour::Default, ReadOnly, 0,
     Colour::Default, nullptr, "Маса, кг (результат)", "Обчислена маса m = Q / r"},
    HeatEntry("Edit2", 88, 184, 1),
    RBox(392, 252, 57),
    SubstanceList(328, 208),
};

// Read as the pupil reads it: heading, formula as written, prompt, the heat, the substance
// and its r, the button, the result.
constexpr Reading kReading[] = {
    {"Label2"},
    {"Label3", "m = Q / r", "Label1 Label9 Label5"},
    {"Label15"},
    {"Label19"},
    {"Edit2"},
    {"Label18"},
    {"Label20"},
    {"ComboBox1"},
    {"Label21"},
    {"Edit3"},
    {"Label34", "кДж/кг", "Label10"},
    {"SpeedButton1"},
    {"Label16"},
    {"Edit1"},
    {"Label17"},
    {"SpeedButton2"},
};

}  // namespace

TForm3::TForm3() : VclForm({"Визначення маси", 550, 450}) {
  const Controls c = BuildControls(Client(), kLayout);
  Label2 = c.Get<VclLabel>("Label2");
  Label9 = c.Get<VclLabel>("Label9");
  Label3 = c.Get<VclLabel>("Label3");
  Label1 = c.Get<VclLabel>("Label1");
  Label15 = c.Get<VclLabel>("Label15");
  Label16 = c.Get<VclLabel>("Label16");
  Label17 = c.Get<VclLabel>("Label17");
  Label18 = c.Get<VclLabel>("Label18");
  Label19 = c.Get<VclLabel>("Label19");
  Label20 = c.Get<VclLabel>("Label20");
  Image1 = c.Get<PictureBox>("Image1");
  Image2 = c.Get<PictureBox>("Image2");
  Image3 = c.Get<PictureBox>("Image3");
  SpeedButton1 = c.Get<PictureButton>("SpeedButton1");
  Image4 = c.Get<PictureBox>("Image4");
  SpeedButton2 = c.Get<PictureButton>("SpeedButton2");
  Label10 = c.Get<VclLabel>("Label10");
  Label34 = c.Get<VclLabel>("Label34");
  Label21 = c.Get<VclLabel>("Label21");
  Label5 = c.Get<VclLabel>("Label5");
  Edit1 = c.Get<QLineEdit>("Edit1");
  Edit2 = c.Get<QLineEdit>("Edit2");
  Edit3 = c.Get<QLineEdit>("Edit3");
  ComboBox1 = c.Get<QComboBox>("ComboBox1");

  SetReadingOrder(Client(), kReading);
  InstallSubstanceList(ComboBox1, Edit3, this, [this] { ComboBox1Select(); });
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm3::SpeedButton1Click);
  // Enter in an entry box or in the list's field does what "Обчислити" does.
  connect(Edit2, &QLineEdit::returnPressed, this, &TForm3::SpeedButton1Click);
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TForm3::SpeedButton1Click);
  connect(SpeedButton2, &PictureButton::clicked, this, &TForm3::SpeedButton2Click);
  ShowFormula(Edit1, Sought::Mass);
  StartCursorIn(this, Edit2);
  FormCreate();
}

void TForm3::FormCreate() { FillSubstanceList(ComboBox1); }

void TForm3::ComboBox1Select() { SelectedR = ShowPickedR(ComboBox1, Edit3); }

void TForm3::SpeedButton1Click() {
  const std::optional<double> q = ReadEntryBox(Edit2, Quantity::Heat);
  if (!q || !SubstanceShown(ComboBox1, SelectedR)) return;
  const std::optional<double> m = Reported(Mass(*q, SelectedR));
  if (!m) return;
  Edit1->setText(ResultText(*m, 17, 6));
  ShowWorking(Edit1, Sought::Mass, *q, SelectedR);
}

void TForm3::SpeedButton2Click() { close(); }
