// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit4.h"

#include <QComboBox>
#include <QLineEdit>

#include "access/order.h"
#include "calculator.h"
#include "controls.h"
#include "layout.h"
#include "substancelist.h"

// Works out Q from a typed mass and the r of a picked substance. The constructor builds and binds
// the controls from the constant tables, arranges for the list to be made later and connects the
// handlers. ComboBox1Select then keeps SelectedR up to date on a pick, and SpeedButton1Click
// multiplies it by the mass from Edit1. The result goes to Edit2, first as text and then as the
// worked tooltip.
TForm4* Form4 = nullptr;

namespace {

// One picture serves all four edges, each image placed to end at a border of the 551 by 452
// window: Image2 starts at 542 and is 9 wide, which gives 551.
constexpr char kStrip[] = ":/assets/strip.jpg";

// clang-format off
constexpr ControlRow kLayout[] = {
    Label("Label2", {56, 16, 446, 58}, "Кількість теплоти визначається за формулою ")
        .Font(kHeadingFont).Ink(Colour::Red).Flags(WordWrap),
    Label("Label9", {208, 112, 27, 37}, "Q").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label3", {270, 108, 29, 37}, "m").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label1", {241, 113, 21, 37}, "=").Font(kLetterFont).Ink(Colour::Blue),
    Label("Label15", {208, 160, 113, 24}, "Введіть дані").Font(kPromptFont),
    Label("Label16", {16, 240, 58, 29}, "m =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label17", {224, 240, 40, 29}, "кг").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label18", {344, 360, 64, 29}, "кДж").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label19", {151, 358, 57, 29}, "Q =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label33", {300, 93, 9, 48}, ".").Font(FontStyle{40}).Ink(Colour::Blue),
    Label("Label20", {344, 192, 109, 16}, "Назва речовини").Font(kCaptionFont),
    Image("Image1", {-1, -5, 10, 457}, kStrip),
    Image("Image2", {542, 0, 9, 452}, kStrip),
    Image("Image3", {-33, 435, 584, 17}, kStrip),
    AgainButton(243, 397),
    CalculateButton(243, 320, 81),
    Image("Image4", {-19, -4, 570, 17}, kStrip),
    Label("Label5", {464, 280, 40, 29}, "кг").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label34", {456, 256, 71, 29}, "кДж ").Font(kUnitBarFont).Ink(Colour::Fuchsia),
    Label("Label6", {329, 266, 46, 29}, "r =").Font(kUnitFont).Ink(Colour::Fuchsia),
    Label("Label7", {314, 108, 13, 37}, "r").Font(kLetterFont).Ink(Colour::Blue),
    MassEntry("Edit1", 80, 248, 0),
    Edit("Edit2", {208, 368, 129, 21}).Flags(ReadOnly).Tab(1).Spoken(
        "Кількість теплоти, кДж (результат)", "Обчислена кількість теплоти Q = r·m"),
    RBox(384, 268, 65),
    SubstanceList(328, 224),
};

constexpr Binding<TForm4> kControls[] = {
    BINDING(TForm4, Label2), BINDING(TForm4, Label9), BINDING(TForm4, Label3),
    BINDING(TForm4, Label1), BINDING(TForm4, Label15), BINDING(TForm4, Label16),
    BINDING(TForm4, Label17), BINDING(TForm4, Label18), BINDING(TForm4, Label19),
    BINDING(TForm4, Label33), BINDING(TForm4, Label20), BINDING(TForm4, Image1),
    BINDING(TForm4, Image2), BINDING(TForm4, Image3), BINDING(TForm4, SpeedButton2),
    BINDING(TForm4, SpeedButton1), BINDING(TForm4, Image4), BINDING(TForm4, Label5),
    BINDING(TForm4, Label34), BINDING(TForm4, Label6), BINDING(TForm4, Label7),
    BINDING(TForm4, Edit1), BINDING(TForm4, Edit2), BINDING(TForm4, Edit3),
};
// clang-format on

// Read as the pupil reads it: heading, formula as written, prompt, the mass, the substance
// and its r, the button, the result.
constexpr Reading kReading[] = {
    {.Name = "Label2", .Opening = true},
    {.Name = "Label9",
     .Spoken = "Q = m · r",
     .Pieces = "Label1 Label3 Label33 Label7",
     .Opening = true},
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
static_assert(MatchesLayout(kLayout, kControls, kReading));

}  // namespace

TForm4::TForm4()
    : VclForm(
          {.Caption = "Визначення кількості теплоти", .ClientWidth = 551, .ClientHeight = 452}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);
  FormCreate();  // before a reader running already meets the window

  SetReadingOrder(Client(), kReading);
  connect(SpeedButton1, &PictureButton::clicked, this, &TForm4::SpeedButton1Click);
  // Enter in an entry box does what "Обчислити" does (in the list's field too, see ComboBox1).
  connect(Edit1, &QLineEdit::returnPressed, this, &TForm4::SpeedButton1Click);
  connect(SpeedButton2, &PictureButton::clicked, this, &TForm4::SpeedButton2Click);
  ShowFormula(Edit2, Sought::Heat);
  StartCursorIn(this, Edit1);
}

void TForm4::FormCreate() {
  MakeOnFirstNeed(this, [this] { ComboBox1(); });
}

DropList* TForm4::ComboBox1() {
  // Enter in the list's field does what "Обчислити" does.
  if (comboBox1_ == nullptr)
    comboBox1_ = MakeSubstanceList(
        Client(), kLayout, LaterRow(kLayout, "ComboBox1"), Edit3, this,
        [this] { ComboBox1Select(); }, [this] { SpeedButton1Click(); });
  return comboBox1_;
}

// value_or keeps the last r when no new one comes back: after a pick with r = 100, say, unknown
// text leaves SelectedR at 100, and SubstanceShown then refuses the calculation because no row is
// current.
void TForm4::ComboBox1Select() { SelectedR = ShowPickedR(ComboBox1(), Edit3).value_or(SelectedR); }

void TForm4::SpeedButton1Click() {
  const std::optional<double> m = ReadEntryBox(Edit1, Quantity::Mass);
  // The mass is checked first, so a bad entry shows one message and the list is not looked at.
  if (!m || !SubstanceShown(ComboBox1(), SelectedR)) return;
  const std::optional<double> q = Reported(Heat(SelectedR, *m));
  if (!q) return;
  Edit2->setText(ResultText(*q, 17, 6));
  // r goes before m, in the order of the tooltip's formula Q = r · m, although the window writes m
  // first. Both are numbers, so a swap would compile.
  ShowWorking(Edit2, Sought::Heat, SelectedR, *m);
}

void TForm4::SpeedButton2Click() { close(); }
