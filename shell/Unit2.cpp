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
#include "access.h"
#include "controls.h"
#include "layout.h"

TForm2* Form2 = nullptr;

namespace {

constexpr FontSpec kLetter{35, true};
constexpr FontSpec kText{24};

constexpr ControlSpec kLayout[] = {
    {Kind::Label, "Label1", 96, 33, 382, 37, "Що вам необхідно знайти? ", FontSpec{33},
     Colour::Red},
    {Kind::Label, "Label9", 55, 102, 27, 37, "Q", kLetter, Colour::Blue},
    {Kind::Label, "Label3", 57, 226, 29, 37, "m", kLetter, Colour::Blue},
    {Kind::Label, "Label10", 96, 232, 273, 29, "Масу рідини (або пари) ", kText},
    {Kind::Label, "Label12", 88, 79, 412, 116,
     "Кількість теплоти, що потрібна для перетворення рідини в пару (або, що виділяється під "
     "час конденсації пари) ",
     kText, Colour::Default, WordWrap},
    {Kind::Label, "Label13", 92, 311, 192, 58, "Питому теплоту пароутворення", kText,
     Colour::Default, WordWrap},
    {Kind::Picture, "Image1", 368, 192, 161, 193, ":/assets/cloud.svg"},
    {Kind::Picture, "Image3", -1, -7, 10, 457, ":/assets/strip.jpg"},
    {Kind::Picture, "Image4", 536, -23, 9, 473, ":/assets/strip.jpg"},
    {Kind::Picture, "Image5", -174, 433, 719, 17, ":/assets/strip.jpg"},
    {Kind::Picture, "Image6", -25, -4, 570, 21, ":/assets/strip.jpg"},
    {Kind::Label, "Label2", 64, 317, 13, 37, "r", kLetter, Colour::Blue},
    {Kind::Radio, "RadioButton2", 35, 111, 17, 17, "", kWindowFont, Colour::Default, 0, 0,
     Colour::Default, nullptr, "Знайти кількість теплоти Q",
     "Відкриває калькулятор кількості теплоти Q = r·m"},
    {Kind::Radio, "RadioButton5", 43, 328, 17, 16, "", kWindowFont, Colour::Default, 0, 1,
     Colour::Default, nullptr, "Знайти питому теплоту пароутворення r",
     "Відкриває калькулятор питомої теплоти пароутворення r = Q / m"},
    {Kind::Radio, "RadioButton1", 40, 240, 17, 17, "", kWindowFont, Colour::Default, 0, 2,
     Colour::Default, nullptr, "Знайти масу m", "Відкриває калькулятор маси m = Q / r"},
};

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

}  // namespace

TForm2::TForm2() : VclForm({"Питання", 545, 450}) {
  const Controls c = BuildControls(Client(), kLayout);
  Label1 = c.Get<VclLabel>("Label1");
  Label9 = c.Get<VclLabel>("Label9");
  Label3 = c.Get<VclLabel>("Label3");
  Label10 = c.Get<VclLabel>("Label10");
  Label12 = c.Get<VclLabel>("Label12");
  Label13 = c.Get<VclLabel>("Label13");
  Image1 = c.Get<PictureBox>("Image1");
  Image3 = c.Get<PictureBox>("Image3");
  Image4 = c.Get<PictureBox>("Image4");
  Image5 = c.Get<PictureBox>("Image5");
  Image6 = c.Get<PictureBox>("Image6");
  Label2 = c.Get<VclLabel>("Label2");
  RadioButton2 = c.Get<QRadioButton>("RadioButton2");
  RadioButton5 = c.Get<QRadioButton>("RadioButton5");
  RadioButton1 = c.Get<QRadioButton>("RadioButton1");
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
