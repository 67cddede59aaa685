// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit3.h"

#include <QComboBox>
#include <QLineEdit>

#include "access/order.h"
#include "calculator.h"
#include "controls.h"
#include "layout.h"
#include "substancelist.h"

// Solves m = Q / r in a window described by constant tables: one places the controls, one ties
// their names to the class's pointers, one sets the order they are read in. The constructor fills
// the pointers first and then wires the buttons and Enter to the handlers. A pick in the list
// reaches SelectedR through ComboBox1Select, and SpeedButton1Click later divides the heat from
// Edit2 by it and fills Edit1. The list itself is made late, so code reaches it through
// ComboBox1().
TForm3* Form3 = nullptr;

namespace {

constexpr char kStrip[] = ":/assets/strip.jpg";

// clang-format off
constexpr ControlRow kLayout[] = {
    Label("Label2", {56, 16, 426, 58}, "Маса рідини (пари) визначається за формулою ")
        .Font(kHeadingFont).Ink(Colour::Red).Flags(WordWrap),
    Label("Label9", {281, 62, 47, 37}, " Q ").Font(kBarLetterFont).Ink(Colour::Blue),
    Label("Label3", {214, 74, 29, 37}, "m").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label1", {253, 79, 21, 37}, "=").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label15", {208, 136, 113, 24}, "Введіть дані").Font(kPromptFont),
    Label("Label16", {152, 352, 58, 29}, "m =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label17", {352, 352, 40, 29}, "кг").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label18", {224, 176, 64, 29}, "кДж").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label19", {31, 174, 57, 29}, "Q =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label20", {344, 176, 109, 16}, "Назва речовини").Font(kCaptionFont),
    Image("Image1", {-1, -7, 10, 457}, kStrip),
    Image("Image2", {541, -23, 9, 473}, kStrip),
    Image("Image3", {-169, 433, 719, 17}, kStrip),
    CalculateButton(240, 304, 89),
    Image("Image4", {-20, -4, 570, 17}, kStrip),
    AgainButton(243, 397),
    Label("Label10", {464, 264, 40, 29}, "кг").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label34", {456, 240, 71, 29}, "кДж ").Font(kUnitBarFont).Ink(Colour::Fuchsia),
    Label("Label21", {337, 250, 46, 29}, "r =").Font(kUnitFont).Ink(Colour::Fuchsia),
    // Transparent, unlike the other labels: its top rows lie over the fraction bar, which
    // with this font runs lower than the letter's stored height allowed for.
    Label("Label5", {298, 96, 13, 37}, "r").Font(kLetterFont).Ink(Colour::Blue).Flags(Transparent),
    Edit("Edit1", {216, 360, 129, 21}).Flags(ReadOnly).Tab(0).Spoken(
        "Маса, кг (результат)", "Обчислена маса m = Q / r"),
    HeatEntry("Edit2", 88, 184, 1),
    RBox(392, 252, 57),
    SubstanceList(328, 208),
};

constexpr Binding<TForm3> kControls[] = {
    BINDING(TForm3, Label2), BINDING(TForm3, Label9), BINDING(TForm3, Label3),
    BINDING(TForm3, Label1), BINDING(TForm3, Label15), BINDING(TForm3, Label16),
    BINDING(TForm3, Label17), BINDING(TForm3, Label18), BINDING(TForm3, Label19),
    BINDING(TForm3, Label20), BINDING(TForm3, Image1), BINDING(TForm3, Image2),
    BINDING(TForm3, Image3), BINDING(TForm3, SpeedButton1), BINDING(TForm3, Image4),
    BINDING(TForm3, SpeedButton2), BINDING(TForm3, Label10), BINDING(TForm3, Label34),
    BINDING(TForm3, Label21), BINDING(TForm3, Label5), BINDING(TForm3, Edit1),
    BINDING(TForm3, Edit2), BINDING(TForm3, Edit3),
};
// clang-format on

// Read as the pupil reads it: heading, formula as written, prompt, the heat, the substance
// and its r, the button, the result.
constexpr Reading kReading[] = {
    {.Name = "Label2", .Opening = true},
    {.Name = "Label3", .Spoken = "m = Q / r", .Pieces = "Label1 Label9 Label5", .Opening = true},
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
static_assert(MatchesLayout(kLayout, kControls, kReading));

}  // namespace

TForm3::TForm3()
    : VclForm({.Caption = "Визначення маси", .ClientWidth = 550, .ClientHeight = 450}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);
  FormCreate();  // before a reader running already meets the window

  SetReadingOrder(Client(), kReading);
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm3::SpeedButton1Click);
  // Enter in an entry box does what "Обчислити" does (in the list's field too, see ComboBox1).
  connect(Edit2, &QLineEdit::returnPressed, this, &TForm3::SpeedButton1Click);
  connect(SpeedButton2, &PictureButton::clicked, this, &TForm3::SpeedButton2Click);
  ShowFormula(Edit1, Sought::Mass);
  StartCursorIn(this, Edit2);
}

void TForm3::FormCreate() {
  MakeOnFirstNeed(this, [this] { ComboBox1(); });
}

DropList* TForm3::ComboBox1() {
  // Enter in the list's field does what "Обчислити" does.
  if (comboBox1_ == nullptr)
    comboBox1_ = MakeSubstanceList(
        Client(), kLayout, LaterRow(kLayout, "ComboBox1"), Edit3, this,
        [this] { ComboBox1Select(); }, [this] { SpeedButton1Click(); });
  return comboBox1_;
}

// When ShowPickedR returns nothing, the former r is kept. SelectedR then stays nonzero with no
// name in the field, which is how SubstanceShown tells this case from a window with no pick yet.
void TForm3::ComboBox1Select() { SelectedR = ShowPickedR(ComboBox1(), Edit3).value_or(SelectedR); }

// Each early return leaves Edit1 and its tooltip as they were before the click.
void TForm3::SpeedButton1Click() {
  // The test below is for a missing value, not for zero: an empty box gives q = 0 and goes on.
  const std::optional<double> q = ReadEntryBox(Edit2, Quantity::Heat);
  if (!q || !SubstanceShown(ComboBox1(), SelectedR)) return;
  const std::optional<double> m = Reported(Mass(*q, SelectedR));
  if (!m) return;
  // Must precede ShowWorking, which takes the result from Edit1's text.
  Edit1->setText(ResultText(*m, 17, 6));
  ShowWorking(Edit1, Sought::Mass, *q, SelectedR);
}

void TForm3::SpeedButton2Click() { close(); }
