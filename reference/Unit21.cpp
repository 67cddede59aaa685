// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit21.h"

#include <QFontMetrics>
#include <QRegion>
#include <algorithm>

#include "access.h"
#include "controls.h"
#include "layout.h"

TForm21* Form21 = nullptr;

namespace {

constexpr FontSpec kTitle{24, true};
constexpr FontSpec kSentence{16, true};
constexpr FontSpec kLetter{35, true};
constexpr FontSpec kIndex{19};
constexpr FontSpec kMarker{19, true};
constexpr FontSpec kDot{40};
constexpr FontSpec kBar{35, true, false, true};

constexpr Colour kText = Colour::WindowText;
constexpr Colour kSky = Colour::SkyBlue;
constexpr Colour kBlue = Colour::Blue;
constexpr Colour kRed = Colour::Red;

// Sentences: opaque sky blue, word-wrapped, left-aligned.
#define SENTENCE(name, l, t, w, h, text) \
  { Kind::Label, name, l, t, w, h, text, kSentence, kText, WordWrap, -1, kSky }

constexpr ControlSpec kLayout[] = {
    {Kind::Picture, "Image1", 8, 48, 265, 161, ":/assets/triangle.jpg", kWindowFont,
     Colour::Default, Proportional},
    {Kind::Label, "Label10", 256, 8, 270, 29, "\"Магічний трикутник\"", kTitle, kRed,
     WordWrap | Centred, -1, kSky},
    SENTENCE("Label1", 280, 48, 388, 20, "Це метод, що допомагає виводити формули."),
    SENTENCE("Label2", 280, 72, 475, 60,
             "В трикутнику горизонтальна риска вважається рискою дробу, а вертикальна служить "
             "для розділення множників. "),
    SENTENCE("Label3", 280, 136, 440, 40,
             "Наприклад з даної формули для      треба вивести формулу для     ."),
    SENTENCE("Label4", 8, 232, 752, 40,
             "Після знаку \"=\" знаходиться дія множення. Тому в верхній частині трикутника "
             "ставлять величину, що стоїть зліва в формулі (Q)."),
    // The first formula, Q = m·с(t₂ - t₁), right of the picture.
    {Kind::Label, "Label5", 444, 190, 11, 37, "t", kLetter, kBlue},
    {Kind::Label, "Label6", 484, 190, 11, 37, "t", kLetter, kBlue},
    {Kind::Label, "Label7", 408, 189, 18, 37, "с", kLetter, kBlue},
    {Kind::Label, "Label9", 304, 192, 27, 37, "Q", kLetter, kBlue},
    {Kind::Label, "Label8", 496, 202, 10, 24, "1", kIndex, kBlue},
    {Kind::Label, "Label11", 458, 205, 10, 24, "2", kIndex, kBlue},
    {Kind::Label, "Label12", 366, 188, 29, 37, "m", kLetter, kBlue},
    {Kind::Label, "Label13", 337, 193, 21, 37, "=", kLetter, kBlue},
    {Kind::Label, "Label14", 431, 188, 13, 37, "(", kLetter, kBlue},
    {Kind::Label, "Label15", 471, 188, 12, 37, "-", kLetter, kBlue},
    {Kind::Label, "Label16", 511, 188, 13, 37, ")", kLetter, kBlue},
    {Kind::Label, "Label33", 396, 173, 9, 48, ".", kDot, kBlue},
    // Red markers over the gaps of Label3 (placed on the laid-out gaps below).
    {Kind::Label, "Label17", 398, 154, 18, 24, "m", kMarker, kRed},
    {Kind::Label, "Label18", 568, 133, 17, 24, "Q", kMarker, kRed},
    SENTENCE("Label19", 8, 272, 727, 60,
             "Нижню частину трикутника спочатку розділяють вертикальними рисками на стільки "
             "частин, скільки множників (в даному випадку на три), а потім заповнюють утворені "
             "комірки множниками (див. малюнок зверху)."),
    SENTENCE("Label20", 8, 336, 745, 40,
             "Закриваючи в трикутнику потрібну величину, отримують вираз, якому вона дорівнює в "
             "формулі. "),
    SENTENCE("Label21", 8, 376, 285, 20, "Отже для      буде така формула:"),
    {Kind::Label, "Label22", 98, 372, 18, 24, "m", kMarker, kRed},
    // The second formula, m = Q / (с(t₂ - t₁)): the numerator over Label26's bar, the
    // denominator under it.
    {Kind::Label, "Label23", 434, 403, 11, 37, "t", kLetter, kBlue},
    {Kind::Label, "Label24", 474, 402, 11, 37, "t", kLetter, kBlue},
    {Kind::Label, "Label25", 397, 401, 18, 37, "с", kLetter, kBlue},
    {Kind::Label, "Label26", 393, 366, 117, 37, "    Q     ", kBar, kBlue},
    {Kind::Label, "Label27", 486, 415, 10, 24, "1", kIndex, kBlue},
    {Kind::Label, "Label28", 326, 378, 29, 37, "m", kLetter, kBlue},
    {Kind::Label, "Label29", 365, 383, 21, 37, "=", kLetter, kBlue},
    {Kind::Label, "Label30", 421, 401, 13, 37, "(", kLetter, kBlue},
    {Kind::Label, "Label31", 461, 401, 12, 37, "-", kLetter, kBlue},
    {Kind::Label, "Label32", 501, 401, 13, 37, ")", kLetter, kBlue},
    {Kind::Label, "Label34", 448, 418, 10, 24, "2", kIndex, kBlue},
};

#undef SENTENCE

// Where each red marker stands: in the run of blanks after these words of its sentence.
struct Gap {
  VclLabel* TForm21::*Marker;
  VclLabel* TForm21::*Sentence;
  const char* After;
};
constexpr Gap kGaps[] = {
    {&TForm21::Label18, &TForm21::Label3, "з даної формули для"},
    {&TForm21::Label17, &TForm21::Label3, "вивести формулу для"},
    {&TForm21::Label22, &TForm21::Label21, "Отже для"},
};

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

}  // namespace

TForm21::TForm21()
    : VclForm({"Магічний трикутник", 760, 442, Colour::SkyBlue, FormSpec::Place::Stored, 153, 189,
               false, true, 777, 498}) {
  const Controls c = BuildControls(Client(), kLayout);
  Image1 = c.Get<PictureBox>("Image1");
  Label10 = c.Get<VclLabel>("Label10");
  Label1 = c.Get<VclLabel>("Label1");
  Label2 = c.Get<VclLabel>("Label2");
  Label3 = c.Get<VclLabel>("Label3");
  Label4 = c.Get<VclLabel>("Label4");
  Label5 = c.Get<VclLabel>("Label5");
  Label6 = c.Get<VclLabel>("Label6");
  Label7 = c.Get<VclLabel>("Label7");
  Label9 = c.Get<VclLabel>("Label9");
  Label8 = c.Get<VclLabel>("Label8");
  Label11 = c.Get<VclLabel>("Label11");
  Label12 = c.Get<VclLabel>("Label12");
  Label13 = c.Get<VclLabel>("Label13");
  Label14 = c.Get<VclLabel>("Label14");
  Label15 = c.Get<VclLabel>("Label15");
  Label16 = c.Get<VclLabel>("Label16");
  Label33 = c.Get<VclLabel>("Label33");
  Label17 = c.Get<VclLabel>("Label17");
  Label18 = c.Get<VclLabel>("Label18");
  Label19 = c.Get<VclLabel>("Label19");
  Label20 = c.Get<VclLabel>("Label20");
  Label21 = c.Get<VclLabel>("Label21");
  Label22 = c.Get<VclLabel>("Label22");
  Label23 = c.Get<VclLabel>("Label23");
  Label24 = c.Get<VclLabel>("Label24");
  Label25 = c.Get<VclLabel>("Label25");
  Label26 = c.Get<VclLabel>("Label26");
  Label27 = c.Get<VclLabel>("Label27");
  Label28 = c.Get<VclLabel>("Label28");
  Label29 = c.Get<VclLabel>("Label29");
  Label30 = c.Get<VclLabel>("Label30");
  Label31 = c.Get<VclLabel>("Label31");
  Label32 = c.Get<VclLabel>("Label32");
  Label34 = c.Get<VclLabel>("Label34");

  // The red markers stand in the gaps the sentences leave, wherever their lines break. A
  // marker's font is larger than its sentence's, so its box reaches above and below the
  // line: it paints only its gap and its own letter, and the lines around keep theirs.
  for (const Gap& gap : kGaps) {
    VclLabel& marker = *(this->*gap.Marker);
    const QRect run = CoverBlankRun(*(this->*gap.Sentence), QString::fromUtf8(gap.After), marker);
    if (run.isNull()) continue;
    const QRect letter = QFontMetrics(marker.font())
                             .tightBoundingRect(marker.Text())
                             .translated(0, marker.Ascent())
                             .adjusted(-1, -1, 1, 1);  // and its anti-aliased edge
    marker.setMask((QRegion(run.translated(-marker.pos())) + QRegion(letter)) &
                   QRegion(marker.rect()));
  }

  SetReadingOrder(Client(), kReading);

  // Indices: kept at their stored distance right of their t, lowered from the t's
  // baseline (the fonts' ascents differ, so the stored tops alone would not lower them).
  for (const Index& pair : kIndices) {
    const VclLabel& letter = *(this->*pair.Letter);
    VclLabel& index = *(this->*pair.Index);
    index.move(index.x(), letter.y() + letter.Ascent() + kIndexDrop - index.Ascent());
  }

  // The fraction bar is Label26's underline: it goes just above the highest piece of the
  // denominator, so that none of their opaque boxes covers it.
  int denominatorTop = Label26->y() + Label26->height();
  for (VclLabel* TForm21::*piece : kDenominator)
    denominatorTop = std::min(denominatorTop, (this->*piece)->y());
  Label26->move(Label26->x(), denominatorTop - BarBottom(*Label26));
}
