// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include <QComboBox>
#include <QLineEdit>

#include "access.h"
#include "calculator.h"
#include "controls.h"
#include "layout.h"
#include "substancelist.h"

TForm4* Form4 = nullptr;

namespace {

constexpr char kStrip[] = ":/assets/strip.jpg";

constexpr ControlSpec kLayout[] = {
    {Kind::Label, "Label2", 56, 16, 446, 58, "Кількість теплоти визначається за формулою ",
     kHeadingFont, Colour::Red, WordWrap},
    {Kind::Label, "Label9", 208, 112, 27, 37, "Q", kLetterFont, Colour::Blue},
    {Kind::Label, "Label3", 270, 108, 29, 37, "m", kLetterFont, Colour::Blue},
    {Kind::Label, "Label1", 241, 113, 21, 37, "=", kLetterFont, Colour::Blue},
    {Kind::Label, "Label15", 208, 160, 113, 24, "Введіть дані", kPromptFont},
    {Kind::Label, "Label16", 16, 240, 58, 29, "m =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label17", 224, 240, 40, 29, "кг", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label18", 344, 360, 64, 29, "кДж", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label19", 151, 358, 57, 29, "Q =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label33", 300, 93, 9, 48, ".", FontSpec{40}, Colour::Blue},
    {Kind::Label, "Label20", 344, 192, 109, 16, "Назва речовини", kCaptionFont},
    {Kind::Picture, "Image1", -1, -5, 10, 457, kStrip},
    {Kind::Picture, "Image2", 542, 0, 9, 452, kStrip},
    {Kind::Picture, "Image3", -33, 435, 584, 17, kStrip},
    AgainButton(243, 397),
    CalculateButton(243, 320, 81),
    {Kind::Picture, "Image4", -19, -4, 570, 17, kStrip},
    {Kind::Label, "Label5", 464, 280, 40, 29, "кг", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label34", 456, 256, 71, 29, "кДж ", kUnitBarFont, Colour::Fuchsia},
    {Kind::Label, "Label6", 329, 266, 46, 29, "r =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label7", 314, 108, 13, 37, "r", kLetterFont, Colour::Blue},
    MassEntry("Edit1", 80, 248, 0),
    {Kind::Edit, "Edit2", 208, 368, 129, 21, "", kWindowFont, Colour::Default, ReadOnly, 1,
     Colour::Default, nullptr, "Кількість теплоти, кДж (результат)",
     "Обчислена кількість теплоти Q = r·m"},
    RBox(384, 268, 65),
    SubstanceList(328, 224),
};

// Read as the pupil reads it: heading, formula as written, prompt, the mass, the substance
// and its r, the button, the result.
constexpr Reading kReading[] = {
    {"Label2"},
    {"Label9", "Q = m · r", "Label1 Label3 Label33 Label7"},
    {"Label15"},
    {"Label16"},
    {"Edit1"},
    {"Label17"},
    {"Label20"},
    {"ComboBox1"},
    {"Label6"},
    {"Edit3"},
    {"Label34", "кДж/кг", "Label5"},
    {"SpeedButton1"},
    {"Label19"},
    {"Edit2"},
    {"Label18"},
    {"SpeedButton2"},
};

}  // namespace

TForm4::TForm4() : VclForm({"Визначення кількості теплоти", 551, 452}) {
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
  Label33 = c.Get<VclLabel>("Label33");
  Label20 = c.Get<VclLabel>("Label20");
  Image1 = c.Get<PictureBox>("Image1");
  Image2 = c.Get<PictureBox>("Image2");
  Image3 = c.Get<PictureBox>("Image3");
  SpeedButton2 = c.Get<PictureButton>("SpeedButton2");
  SpeedButton1 = c.Get<PictureButton>("SpeedButton1");
  Image4 = c.Get<PictureBox>("Image4");
  Label5 = c.Get<VclLabel>("Label5");
  Label34 = c.Get<VclLabel>("Label34");
  Label6 = c.Get<VclLabel>("Label6");
  Label7 = c.Get<VclLabel>("Label7");
  Edit1 = c.Get<QLineEdit>("Edit1");
  Edit2 = c.Get<QLineEdit>("Edit2");
  Edit3 = c.Get<QLineEdit>("Edit3");
  ComboBox1 = c.Get<QComboBox>("ComboBox1");

  SetReadingOrder(Client(), kReading);
  InstallSubstanceList(ComboBox1, Edit3, this, [this] { ComboBox1Select(); });
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm4::SpeedButton1Click);
  // Enter in an entry box or in the list's field does what "Обчислити" does.
  connect(Edit1, &QLineEdit::returnPressed, this, &TForm4::SpeedButton1Click);
  connect(ComboBox1->lineEdit(), &QLineEdit::returnPressed, this, &TForm4::SpeedButton1Click);
  connect(SpeedButton2, &PictureButton::clicked, this, &TForm4::SpeedButton2Click);
  ShowFormula(Edit2, Sought::Heat);
  StartCursorIn(this, Edit1);
  FormCreate();
}

void TForm4::FormCreate() { FillSubstanceList(ComboBox1); }

void TForm4::ComboBox1Select() { SelectedR = ShowPickedR(ComboBox1, Edit3); }

void TForm4::SpeedButton1Click() {
  const std::optional<double> m = ReadEntryBox(Edit1, Quantity::Mass);
  if (!m || !SubstanceShown(ComboBox1, SelectedR)) return;
  const std::optional<double> q = Reported(Heat(SelectedR, *m));
  if (!q) return;
  Edit2->setText(ResultText(*q, 17, 6));
  ShowWorking(Edit2, Sought::Heat, SelectedR, *m);
}

void TForm4::SpeedButton2Click() { close(); }
