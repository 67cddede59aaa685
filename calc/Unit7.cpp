// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit7.h"

#include <QLineEdit>

#include "access.h"
#include "calculator.h"
#include "controls.h"
#include "layout.h"

TForm7* Form7 = nullptr;

namespace {

constexpr char kStrip[] = ":/assets/strip.jpg";

constexpr ControlSpec kLayout[] = {
    {Kind::Label, "Label2", 80, 24, 410, 58,
     "Питома теплота пароутворення визначається за формулою ", kHeadingFont, Colour::Red, WordWrap},
    {Kind::Label, "Label3", 275, 112, 29, 37, "m", kLetterFont, Colour::Blue},
    {Kind::Label, "Label1", 235, 102, 21, 37, "=", kLetterFont, Colour::Blue},
    {Kind::Label, "Label15", 192, 160, 113, 24, "Введіть дані", kPromptFont},
    {Kind::Label, "Label16", 185, 354, 46, 29, "r =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label17", 384, 360, 40, 29, "кг", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label18", 216, 192, 64, 29, "кДж", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label19", 23, 190, 57, 29, "Q =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label20", 264, 248, 58, 29, "m =", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label29", 472, 248, 40, 29, "кг", kUnitFont, Colour::Fuchsia},
    {Kind::Label, "Label34", 376, 336, 64, 29, "кДж", kUnitBarFont, Colour::Fuchsia},
    {Kind::Label, "Label10", 265, 84, 47, 37, " Q ", kBarLetterFont, Colour::Blue},
    {Kind::Label, "Label9", 40, 360, 0, 0, "", FontSpec{16, true}, Colour::Red},
    {Kind::Label, "Label32", 16, 336, 165, 16, "Можливо ця речовина", FontSpec{13, true},
     Colour::Green},
    {Kind::Picture, "Image1", -1, -7, 10, 457, kStrip},
    {Kind::Picture, "Image3", -169, 433, 719, 17, kStrip},
    {Kind::Picture, "Image2", 541, -23, 9, 473, kStrip},
    CalculateButton(240, 312, 89),
    {Kind::Picture, "Image4", -19, -4, 570, 13, kStrip},
    AgainButton(243, 397),
    {Kind::Label, "Label4", 214, 99, 13, 37, "r", kLetterFont, Colour::Blue},
    {Kind::Edit, "Edit1", 240, 360, 121, 21, "", kWindowFont, Colour::Default, ReadOnly, 0,
     Colour::Default, nullptr, "Питома теплота пароутворення, кДж/кг (результат)",
     "Обчислене r = Q / m; нижче назва найближчої речовини"},
    HeatEntry("Edit2", 80, 200, 1),
    MassEntry("Edit3", 328, 256, 2),
};

// Read as the pupil reads it: heading, formula as written, prompt, the heat, the mass, the
// button, the result and the substance it may be.
constexpr Reading kReading[] = {
    {.Name = "Label2", .Opening = true},
    {.Name = "Label4", .Spoken = "r = Q / m", .Pieces = "Label1 Label10 Label3", .Opening = true},
    {"Label15"},
    {"Label19"},
    {"Edit2"},
    {"Label18"},
    {"Label20"},
    {"Edit3"},
    {"Label29"},
    {"SpeedButton1"},
    {"Label16"},
    {"Edit1"},
    {"Label34", "кДж/кг", "Label17"},
    {"Label32"},
    {"Label9"},
    {"SpeedButton2"},
};

}  // namespace

TForm7::TForm7() : VclForm({"Визначення питомої теплоти пароутворення", 550, 450}) {
  const Controls c = BuildControls(Client(), kLayout);
  Label2 = c.Get<VclLabel>("Label2");
  Label3 = c.Get<VclLabel>("Label3");
  Label1 = c.Get<VclLabel>("Label1");
  Label15 = c.Get<VclLabel>("Label15");
  Label16 = c.Get<VclLabel>("Label16");
  Label17 = c.Get<VclLabel>("Label17");
  Label18 = c.Get<VclLabel>("Label18");
  Label19 = c.Get<VclLabel>("Label19");
  Label20 = c.Get<VclLabel>("Label20");
  Label29 = c.Get<VclLabel>("Label29");
  Label34 = c.Get<VclLabel>("Label34");
  Label10 = c.Get<VclLabel>("Label10");
  Label9 = c.Get<VclLabel>("Label9");
  Label32 = c.Get<VclLabel>("Label32");
  Image1 = c.Get<PictureBox>("Image1");
  Image3 = c.Get<PictureBox>("Image3");
  Image2 = c.Get<PictureBox>("Image2");
  SpeedButton1 = c.Get<PictureButton>("SpeedButton1");
  Image4 = c.Get<PictureBox>("Image4");
  SpeedButton2 = c.Get<PictureButton>("SpeedButton2");
  Label4 = c.Get<VclLabel>("Label4");
  Edit1 = c.Get<QLineEdit>("Edit1");
  Edit2 = c.Get<QLineEdit>("Edit2");
  Edit3 = c.Get<QLineEdit>("Edit3");

  SetReadingOrder(Client(), kReading);
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm7::SpeedButton1Click);
  // Enter in an entry box does what "Обчислити" does.
  connect(Edit2, &QLineEdit::returnPressed, this, &TForm7::SpeedButton1Click);
  connect(Edit3, &QLineEdit::returnPressed, this, &TForm7::SpeedButton1Click);
  connect(SpeedButton2, &PictureButton::clicked, this, &TForm7::SpeedButton2Click);
  ShowFormula(Edit1, Sought::SpecificHeat);
  StartCursorIn(this, Edit2);
}

void TForm7::SpeedButton1Click() {
  const std::optional<double> q = ReadEntryBox(Edit2, Quantity::Heat);
  if (!q) return;
  const std::optional<double> m = ReadEntryBox(Edit3, Quantity::Mass);
  if (!m) return;
  const std::optional<double> r = Reported(SpecificHeat(*q, *m));
  if (!r) return;
  const std::optional<std::size_t> row = NearestSubstance(*r);
  Edit1->setText(ResultText(*r, 9, 2));
  Label9->SetText(row ? SubstanceName(*row) : QStringLiteral("Немає в таблиці"));
  ShowWorking(Edit1, Sought::SpecificHeat, *q, *m,
              Label32->Text() + QLatin1Char(' ') + Label9->Text() + QLatin1Char('.'));
}

void TForm7::SpeedButton2Click() { close(); }
