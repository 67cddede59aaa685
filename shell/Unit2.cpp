// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit2.h"

#include <QButtonGroup>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QRadioButton>

#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "access/order.h"
#include "controls.h"
#include "layout.h"

TForm2* Form2 = nullptr;

namespace {

constexpr FontStyle kLetter{35, true};
constexpr FontStyle kText{24};

constexpr char kStrip[] = ":/assets/strip.jpg";

// clang-format off
constexpr ControlRow kLayout[] = {
    Label("Label1", {96, 33, 382, 37}, "Що вам необхідно знайти? ")
        .Font(FontStyle{33}).Ink(Colour::Red),
    Label("Label9", {55, 102, 27, 37}, "Q").Font(kLetter).Ink(Colour::Blue),
    Label("Label3", {57, 226, 29, 37}, "m").Font(kLetter).Ink(Colour::Blue),
    Label("Label10", {96, 232, 273, 29}, "Масу рідини (або пари) ").Font(kText),
    Label("Label12", {88, 79, 412, 116},
          "Кількість теплоти, що потрібна для перетворення рідини в пару (або, що виділяється під "
          "час конденсації пари) ").Font(kText).Flags(WordWrap),
    Label("Label13", {92, 311, 192, 58}, "Питому теплоту пароутворення")
        .Font(kText).Flags(WordWrap),
    Image("Image1", {368, 192, 161, 193}, ":/assets/cloud.svg"),
    Image("Image3", {-1, -7, 10, 457}, kStrip),
    Image("Image4", {536, -23, 9, 473}, kStrip),
    Image("Image5", {-174, 433, 719, 17}, kStrip),
    Image("Image6", {-25, -4, 570, 21}, kStrip),
    Label("Label2", {64, 317, 13, 37}, "r").Font(kLetter).Ink(Colour::Blue),
    Radio("RadioButton2", {35, 111, 17, 17}).Tab(0).Spoken(
        "Знайти кількість теплоти Q", "Відкриває калькулятор кількості теплоти Q = r·m"),
    Radio("RadioButton5", {43, 328, 17, 16}).Tab(1).Spoken(
        "Знайти питому теплоту пароутворення r",
        "Відкриває калькулятор питомої теплоти пароутворення r = Q / m"),
    Radio("RadioButton1", {40, 240, 17, 17}).Tab(2).Spoken(
        "Знайти масу m", "Відкриває калькулятор маси m = Q / r"),
};

constexpr Binding<TForm2> kControls[] = {
    BINDING(TForm2, Label1), BINDING(TForm2, Label9), BINDING(TForm2, Label3),
    BINDING(TForm2, Label10), BINDING(TForm2, Label12), BINDING(TForm2, Label13),
    BINDING(TForm2, Image1), BINDING(TForm2, Image3), BINDING(TForm2, Image4),
    BINDING(TForm2, Image5), BINDING(TForm2, Image6), BINDING(TForm2, Label2),
    BINDING(TForm2, RadioButton2), BINDING(TForm2, RadioButton5), BINDING(TForm2, RadioButton1),
};
// clang-format on

// The labels that stand for a choice, its large letter and its description: a click on
// one is a click on the choice's radio button.
struct Buddy {
  VclLabel* TForm2::*Label;
  QRadioButton* TForm2::*Choice;
};
constexpr Buddy kBuddies[] = {
    {&TForm2::Label9, &TForm2::RadioButton2}, {&TForm2::Label12, &TForm2::RadioButton2},
    {&TForm2::Label3, &TForm2::RadioButton1}, {&TForm2::Label10, &TForm2::RadioButton1},
    {&TForm2::Label2, &TForm2::RadioButton5}, {&TForm2::Label13, &TForm2::RadioButton5},
};

// The question, then each choice from the top: its button, its letter, its words.
constexpr Reading kReading[] = {
    {.Name = "Label1", .Opening = true},
    {"RadioButton2"},
    {"Label9"},
    {"Label12"},
    {"RadioButton1"},
    {"Label3"},
    {"Label10"},
    {"RadioButton5"},
    {"Label2"},
    {"Label13"},
};
static_assert(MatchesLayout(kLayout, kControls, kReading));

}  // namespace

TForm2::TForm2() : VclForm({.Caption = "Питання", .ClientWidth = 545, .ClientHeight = 450}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);
  SetReadingOrder(Client(), kReading);

  // One group: checking one choice clears the others.
  auto* group = new QButtonGroup(this);
  for (QRadioButton* choice : {RadioButton2, RadioButton5, RadioButton1}) group->addButton(choice);
  connect(RadioButton2, &QRadioButton::clicked, this, &TForm2::RadioButton2Click);
  connect(RadioButton1, &QRadioButton::clicked, this, &TForm2::RadioButton1Click);
  connect(RadioButton5, &QRadioButton::clicked, this, &TForm2::RadioButton5Click);
  for (QRadioButton* choice : {RadioButton2, RadioButton5, RadioButton1})
    choice->installEventFilter(this);
  for (const Buddy& buddy : kBuddies) (this->*buddy.Label)->installEventFilter(this);
}

bool TForm2::eventFilter(QObject* watched, QEvent* event) {
  // A label of a choice: the left button pressed on it and let go over it clicks the choice,
  // which takes the focus as a click on it would.
  for (const Buddy& buddy : kBuddies) {
    VclLabel* label = this->*buddy.Label;
    if (watched != label) continue;
    if (event->type() != QEvent::MouseButtonPress && event->type() != QEvent::MouseButtonRelease &&
        event->type() != QEvent::MouseButtonDblClick)
      return false;
    const auto* mouse = static_cast<QMouseEvent*>(event);
    if (mouse->button() != Qt::LeftButton) return false;
    if (event->type() == QEvent::MouseButtonRelease &&
        label->rect().contains(mouse->position().toPoint())) {
      QRadioButton* choice = this->*buddy.Choice;
      choice->setFocus(Qt::MouseFocusReason);
      choice->click();
    }
    return true;
  }
  if (event->type() != QEvent::KeyPress) return VclForm::eventFilter(watched, event);
  // The choices as they stand from top to bottom, each with its keys: the Latin letter and
  // the Ukrainian letter on the same key.
  struct Choice {
    QRadioButton* Button;
    int Latin, Ukrainian;
  };
  const Choice choices[] = {{RadioButton2, Qt::Key_Q, 0x0419},   // Й
                            {RadioButton1, Qt::Key_M, 0x042C},   // Ь
                            {RadioButton5, Qt::Key_R, 0x041A}};  // К
  const int key = static_cast<QKeyEvent*>(event)->key();
  for (const Choice& choice : choices) {
    if (key == choice.Latin || key == choice.Ukrainian) {
      choice.Button->click();
      return true;
    }
  }
  int at = 0;
  while (at < 3 && choices[at].Button != watched) ++at;
  if (at == 3) return false;
  switch (key) {
    case Qt::Key_Up:
    case Qt::Key_Left: choices[(at + 2) % 3].Button->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_Down:
    case Qt::Key_Right: choices[(at + 1) % 3].Button->setFocus(Qt::OtherFocusReason); return true;
    case Qt::Key_Return:
    case Qt::Key_Enter: choices[at].Button->click(); return true;
    default: return false;  // Space clicks the focused choice as any button does
  }
}

void TForm2::RadioButton2Click() {
  Form4->Show();
  close();
}

void TForm2::RadioButton1Click() {
  Form3->Show();
  close();
}

void TForm2::RadioButton5Click() {
  Form7->Show();
  close();
}
