// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit7.h"

#include <QLineEdit>

#include "access/order.h"
#include "calculator.h"
#include "controls.h"
#include "layout.h"

// Finds r from a typed heat and mass and names the substance it may belong to. Nothing is
// remembered between calculations apart from what the controls show, since both numbers are read
// afresh from Edit2 and Edit3 on each run. SpeedButton1Click is reached from the button and from
// Enter in either box; it checks the inputs in turn, divides, looks up the nearest substance and
// only then writes the result, the name and the tooltip.
TForm7* Form7 = nullptr;

namespace {

constexpr char kStrip[] = ":/assets/strip.jpg";

// clang-format off
constexpr ControlRow kLayout[] = {
    Label("Label2", {80, 24, 410, 58}, "Питома теплота пароутворення визначається за формулою ")
        .Font(kHeadingFont).Ink(Colour::Red).Flags(WordWrap),
    Label("Label3", {275, 112, 29, 37}, "m").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label1", {235, 102, 21, 37}, "=").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label15", {192, 160, 113, 24}, "Введіть дані").Font(kPromptFont),
    Label("Label16", {185, 354, 46, 29}, "r =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label17", {384, 360, 40, 29}, "кг").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label18", {216, 192, 64, 29}, "кДж").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label19", {23, 190, 57, 29}, "Q =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label20", {264, 248, 58, 29}, "m =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label29", {472, 248, 40, 29}, "кг").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label34", {376, 336, 64, 29}, "кДж").Font(kUnitBarFont).Ink(Colour::Fuchsia),
    Label("Label10", {265, 84, 47, 37}, " Q ").Font(kBarLetterFont).Ink(Colour::Blue),
    Label("Label9", {40, 360, 0, 0}, "").Font(FontStyle{16, true}).Ink(Colour::Red),
    Label("Label32", {16, 336, 165, 16}, "Можливо ця речовина")
        .Font(FontStyle{13, true}).Ink(Colour::Green),
    Image("Image1", {-1, -7, 10, 457}, kStrip),
    Image("Image3", {-169, 433, 719, 17}, kStrip),
    Image("Image2", {541, -23, 9, 473}, kStrip),
    CalculateButton(240, 312, 89),
    Image("Image4", {-19, -4, 570, 13}, kStrip),
    AgainButton(243, 397),
    Label("Label4", {214, 99, 13, 37}, "r").Font(kLetterFont).Ink(Colour::Blue),
    Edit("Edit1", {240, 360, 121, 21}).Flags(ReadOnly).Tab(0).Spoken(
        "Питома теплота пароутворення, кДж/кг (результат)",
        "Обчислене r = Q / m; нижче назва найближчої речовини"),
    HeatEntry("Edit2", 80, 200, 1),
    MassEntry("Edit3", 328, 256, 2),
};

constexpr Binding<TForm7> kControls[] = {
    BINDING(TForm7, Label2), BINDING(TForm7, Label3), BINDING(TForm7, Label1),
    BINDING(TForm7, Label15), BINDING(TForm7, Label16), BINDING(TForm7, Label17),
    BINDING(TForm7, Label18), BINDING(TForm7, Label19), BINDING(TForm7, Label20),
    BINDING(TForm7, Label29), BINDING(TForm7, Label34), BINDING(TForm7, Label10),
    BINDING(TForm7, Label9), BINDING(TForm7, Label32), BINDING(TForm7, Image1),
    BINDING(TForm7, Image3), BINDING(TForm7, Image2), BINDING(TForm7, SpeedButton1),
    BINDING(TForm7, Image4), BINDING(TForm7, SpeedButton2), BINDING(TForm7, Label4),
    BINDING(TForm7, Edit1), BINDING(TForm7, Edit2), BINDING(TForm7, Edit3),
};
// clang-format on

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
static_assert(MatchesLayout(kLayout, kControls, kReading));

}  // namespace

TForm7::TForm7()
    : VclForm({.Caption = "Визначення питомої теплоти пароутворення",
               .ClientWidth = 550,
               .ClientHeight = 450}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);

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
  // The guess said as a sentence: "Можливо ця речовина Вода.", or, with no substance near,
  // one that says so.
  const QString guess =
      row ? Label32->Text() + QLatin1Char(' ') + Label9->Text() + QLatin1Char('.')
          : QStringLiteral("У таблиці немає речовини з такою питомою теплотою пароутворення.");
  ShowWorking(Edit1, Sought::SpecificHeat, *q, *m, guess);
}

void TForm7::SpeedButton2Click() { close(); }
