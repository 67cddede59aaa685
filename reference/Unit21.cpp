// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit21.h"

#include <QFontMetrics>
#include <QRegion>
#include <algorithm>
#include <utility>

#include "access/order.h"
#include "controls.h"
#include "layout.h"

TForm21* Form21 = nullptr;

namespace {

constexpr FontStyle kTitle{24, true};
constexpr FontStyle kSentence{16, true};
constexpr FontStyle kLetter{35, true};
constexpr FontStyle kIndex{19};
constexpr FontStyle kMarker{19, true};
constexpr FontStyle kDot{40};
constexpr FontStyle kBar{35, true, false, true};

constexpr Colour kText = Colour::WindowText;
constexpr Colour kSky = Colour::SkyBlue;
constexpr Colour kBlue = Colour::Blue;
constexpr Colour kRed = Colour::Red;

// Sentences: opaque sky blue, word-wrapped, left-aligned.
constexpr ControlRow Sentence(const char* name, Rect place, const char* text) {
  return Label(name, place, text).Font(kSentence).Ink(kText).Flags(WordWrap).Back(kSky);
}
// Pieces of a formula: blue letters, signs and indices.
constexpr ControlRow Piece(const char* name, Rect place, const char* text, FontStyle font) {
  return Label(name, place, text).Font(font).Ink(kBlue);
}

// clang-format off
constexpr ControlRow kLayout[] = {
    Image("Image1", {8, 48, 265, 161}, ":/assets/triangle.jpg").Flags(Proportional),
    Label("Label10", {256, 8, 270, 29}, "\"Магічний трикутник\"")
        .Font(kTitle).Ink(kRed).Flags(WordWrap | Centred).Back(kSky),
    Sentence("Label1", {280, 48, 388, 20}, "Це метод, що допомагає виводити формули."),
    Sentence("Label2", {280, 72, 475, 60},
             "В трикутнику горизонтальна риска вважається рискою дробу, а вертикальна служить "
             "для розділення множників. "),
    Sentence("Label3", {280, 136, 440, 40},
             "Наприклад з даної формули для      треба вивести формулу для     ."),
    Sentence("Label4", {8, 232, 752, 40},
             "Після знаку \"=\" знаходиться дія множення. Тому в верхній частині трикутника "
             "ставлять величину, що стоїть зліва в формулі (Q)."),
    // The first formula, Q = m·с(t₂ - t₁), right of the picture.
    Piece("Label5", {444, 190, 11, 37}, "t", kLetter),
    Piece("Label6", {484, 190, 11, 37}, "t", kLetter),
    Piece("Label7", {408, 189, 18, 37}, "с", kLetter),
    Piece("Label9", {304, 192, 27, 37}, "Q", kLetter),
    Piece("Label8", {496, 202, 10, 24}, "1", kIndex),
    Piece("Label11", {458, 205, 10, 24}, "2", kIndex),
    Piece("Label12", {366, 188, 29, 37}, "m", kLetter),
    Piece("Label13", {337, 193, 21, 37}, "=", kLetter),
    Piece("Label14", {431, 188, 13, 37}, "(", kLetter),
    Piece("Label15", {471, 188, 12, 37}, "-", kLetter),
    Piece("Label16", {511, 188, 13, 37}, ")", kLetter),
    Piece("Label33", {396, 173, 9, 48}, ".", kDot),
    // Red markers over the gaps of Label3 (placed on the laid-out gaps below).
    Label("Label17", {398, 154, 18, 24}, "m").Font(kMarker).Ink(kRed),
    Label("Label18", {568, 133, 17, 24}, "Q").Font(kMarker).Ink(kRed),
    Sentence("Label19", {8, 272, 727, 60},
             "Нижню частину трикутника спочатку розділяють вертикальними рисками на стільки "
             "частин, скільки множників (в даному випадку на три), а потім заповнюють утворені "
             "комірки множниками (див. малюнок зверху)."),
    Sentence("Label20", {8, 336, 745, 40},
             "Закриваючи в трикутнику потрібну величину, отримують вираз, якому вона дорівнює в "
             "формулі. "),
    Sentence("Label21", {8, 376, 285, 20}, "Отже для      буде така формула:"),
    Label("Label22", {98, 372, 18, 24}, "m").Font(kMarker).Ink(kRed),
    // The second formula, m = Q / (с(t₂ - t₁)): the numerator over Label26's bar, the
    // denominator under it.
    Piece("Label23", {434, 403, 11, 37}, "t", kLetter),
    Piece("Label24", {474, 402, 11, 37}, "t", kLetter),
    Piece("Label25", {397, 401, 18, 37}, "с", kLetter),
    Piece("Label26", {393, 366, 117, 37}, "    Q     ", kBar),
    Piece("Label27", {486, 415, 10, 24}, "1", kIndex),
    Piece("Label28", {326, 378, 29, 37}, "m", kLetter),
    Piece("Label29", {365, 383, 21, 37}, "=", kLetter),
    Piece("Label30", {421, 401, 13, 37}, "(", kLetter),
    Piece("Label31", {461, 401, 12, 37}, "-", kLetter),
    Piece("Label32", {501, 401, 13, 37}, ")", kLetter),
    Piece("Label34", {448, 418, 10, 24}, "2", kIndex),
};

constexpr Binding<TForm21> kControls[] = {
    BINDING(TForm21, Image1), BINDING(TForm21, Label10), BINDING(TForm21, Label1),
    BINDING(TForm21, Label2), BINDING(TForm21, Label3), BINDING(TForm21, Label4),
    BINDING(TForm21, Label5), BINDING(TForm21, Label6), BINDING(TForm21, Label7),
    BINDING(TForm21, Label9), BINDING(TForm21, Label8), BINDING(TForm21, Label11),
    BINDING(TForm21, Label12), BINDING(TForm21, Label13), BINDING(TForm21, Label14),
    BINDING(TForm21, Label15), BINDING(TForm21, Label16), BINDING(TForm21, Label33),
    BINDING(TForm21, Label17), BINDING(TForm21, Label18), BINDING(TForm21, Label19),
    BINDING(TForm21, Label20), BINDING(TForm21, Label21), BINDING(TForm21, Label22),
    BINDING(TForm21, Label23), BINDING(TForm21, Label24), BINDING(TForm21, Label25),
    BINDING(TForm21, Label26), BINDING(TForm21, Label27), BINDING(TForm21, Label28),
    BINDING(TForm21, Label29), BINDING(TForm21, Label30), BINDING(TForm21, Label31),
    BINDING(TForm21, Label32), BINDING(TForm21, Label34),
};
// clang-format on

// Each index stands after its t, its baseline this far below the t's: about a seventh of
// the letters' height, as a lowered index is set.
struct Index {
  VclLabel* TForm21::*Letter;
  VclLabel* TForm21::*Index;
};
constexpr Index kIndices[] = {
    {&TForm21::Label5, &TForm21::Label11},
    {&TForm21::Label6, &TForm21::Label8},
    {&TForm21::Label23, &TForm21::Label34},
    {&TForm21::Label24, &TForm21::Label27},
};
constexpr int kIndexDrop = 5;

// The row under an underlined label's underline, from the label's top.
int BarBottom(const VclLabel& label) {
  QFont plain = label.font();
  plain.setUnderline(false);
  const QFontMetrics fm(plain);
  return fm.ascent() + fm.underlinePos() + std::max(1, fm.lineWidth());
}

// The pieces of the second formula's denominator, which stand under Label26's bar.
constexpr VclLabel* TForm21::*kDenominator[] = {
    &TForm21::Label25, &TForm21::Label30, &TForm21::Label23, &TForm21::Label34,
    &TForm21::Label31, &TForm21::Label24, &TForm21::Label27, &TForm21::Label32,
};

// Read as the pupil reads it: the title, the drawing, the sentences from the top (the red
// markers in their gaps), each formula as written where it stands.
constexpr Reading kReading[] = {
    {.Name = "Label10", .Opening = true},
    {"Image1", "Трикутник: угорі Q, унизу m, с і (t2 - t1)"},
    {.Name = "Label1", .Opening = true},
    {"Label2"},
    {"Label3"},
    {"Label9", "Q дорівнює m помножити на с, помножити на різницю t2 і t1",
     "Label13 Label12 Label33 Label7 Label14 Label5 Label11 Label15 Label6 Label8 Label16"},
    {"Label4"},
    {"Label19"},
    {"Label20"},
    {"Label21"},
    {"Label28", "m дорівнює Q поділити на добуток с на різницю t2 і t1",
     "Label29 Label26 Label25 Label30 Label23 Label34 Label31 Label24 Label27 Label32"},
};
static_assert(MatchesLayout(kLayout, kControls, kReading));

// Places what stands by the measured texts: the markers in their gaps, the indices after their
// letters, the fraction bar over its denominator.
void Arrange(TForm21& w) {
  // The red markers stand in the gaps the sentences leave, each in the run of blanks after
  // its words, wherever the lines break. A marker's font is larger than its sentence's, so
  // its box reaches above and below the line: it paints only its gap and its own letter, and
  // the lines around keep theirs.
  const std::pair<VclLabel*, Gap> markers[] = {
      {w.Label3, {w.Label18, "з даної формули для"}},
      {w.Label3, {w.Label17, "вивести формулу для"}},
      {w.Label21, {w.Label22, "Отже для"}},
  };
  for (const auto& [sentence, gap] : markers) {
    VclLabel& marker = *gap.Letter;
    const QRect run = CoverBlankRun(*sentence, gap);
    if (run.isNull()) continue;
    const QRect letter = QFontMetrics(marker.font())
                             .tightBoundingRect(marker.Text())
                             .translated(0, marker.Ascent())
                             .adjusted(-1, -1, 1, 1);  // and its anti-aliased edge
    marker.setMask((QRegion(run.translated(-marker.pos())) + QRegion(letter)) &
                   QRegion(marker.rect()));
  }

  // Indices: kept at their stored distance right of their t, lowered from the t's
  // baseline (the fonts' ascents differ, so the stored tops alone would not lower them).
  for (const Index& pair : kIndices) {
    const VclLabel& letter = *(w.*pair.Letter);
    VclLabel& index = *(w.*pair.Index);
    index.move(index.x(), letter.y() + letter.Ascent() + kIndexDrop - index.Ascent());
  }

  // The fraction bar is Label26's underline: it goes just above the highest piece of the
  // denominator, so that none of their opaque boxes covers it.
  int denominatorTop = w.Label26->y() + w.Label26->height();
  for (VclLabel* TForm21::*piece : kDenominator)
    denominatorTop = std::min(denominatorTop, (w.*piece)->y());
  w.Label26->move(w.Label26->x(), denominatorTop - BarBottom(*w.Label26));
}

}  // namespace

TForm21::TForm21()
    : VclForm({.Caption = "Магічний трикутник",
               .ClientWidth = 760,
               .ClientHeight = 442,
               .Placement = FormLayout::Place::Stored,
               .Left = 153,
               .Top = 189,
               .Sizeable = true,
               .OuterWidth = 777,
               .OuterHeight = 498}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);

  SetReadingOrder(Client(), kReading);

  WhenMeasured([this] { Arrange(*this); });
}
