// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "Unit1.h"

#include <QMenuBar>

#include "Unit2.h"
#include "Unit21.h"
#include "Unit8.h"
#include "access/keys.h"
#include "access/order.h"
#include "cards.h"
#include "controls.h"
#include "layout.h"

// Builds the main window, a problem statement laid over pictures, with two buttons and a menu bar.
// The constructor turns the kLayout rows into controls, ties them to the members through
// kControls, then fills the menu from a second table. Buttons and menu entries end in one-line
// handlers that either close this window or show another form through its global pointer. Those
// pointers start out null, so the other forms have to be created before a handler runs.
TForm1* Form1 = nullptr;

namespace {

constexpr FontStyle kStatementFont{24, true};
constexpr FontStyle kLetterFont{37, true, true};
constexpr FontStyle kQFont{40, true, true};

// The runs of blanks are the gaps for the letters m, r and Q, in that order. The constructor finds
// each gap by the word before it, so rewording "масою", "пароутворення" or "дорівнює", or closing
// up the blanks, means changing the Gap list too.
const char kStatement[] =
    "Рідина (або пара) масою      ,  що має питому теплоту пароутворення    , перетворюється в "
    "пару (або конденсується). Кількість теплоти, що потрібна для перетворення рідини в пару "
    "(або, що виділяється під час конденсації пари) дорівнює      .";

// Taken by every label here, since each lies within the box of Image1.
constexpr unsigned kOverlay = Transparent | FixedSize;

// One picture frames three sides: the marble spans x from 9 to 9 + 609 = 618, where the right
// strip starts and runs to 618 + 15 = 633, the client width.
constexpr char kStrip[] = ":/assets/strip.jpg";

// clang-format off
constexpr ControlRow kLayout[] = {
    Image("Image2", {-1, -25, 10, 402}, kStrip),
    Image("Image3", {618, -41, 15, 418}, kStrip),
    Image("Image4", {-84, 367, 719, 17}, kStrip),
    Image("Image1", {9, 0, 609, 369}, ":/assets/marble.jpg"),
    // The waves lie wholly on the marble, under every text: stored drawn on it (assets/).
    Image("Image5", {16, 8, 577, 108}, ":/assets/waves.svg"),
    Label("Label2", {30, 112, 568, 192}, kStatement)
        .Font(kStatementFont).Ink(Colour::Navy).Flags(kOverlay | WordWrap),
    Label("Label1", {342, 101, 48, 57}, "m").Font(kLetterFont).Ink(Colour::Aqua).Flags(kOverlay),
    Label("Label6", {385, 247, 48, 57}, "Q").Font(kQFont).Ink(Colour::Aqua).Flags(kOverlay),
    Label("Label7", {335, 134, 40, 57}, "r").Font(kLetterFont).Ink(Colour::Aqua).Flags(kOverlay),
    Button("SpeedButton1", {419, 311, 81, 33}, ":/assets/face_exit.png")
        .Spoken("Вихід", "Закриває програму"),
    Button("SpeedButton2", {179, 317, 81, 33}, ":/assets/face_continue.png")
        .Spoken("Продовжити", "Відкриває питання про те, що треба знайти"),
    Label("Label3", {144, 24, 185, 49}, "Задача ")
        .Font(FontStyle{48, true, true}).Ink(Colour::Red).Flags(kOverlay),
};

constexpr Binding<TForm1> kControls[] = {
    BINDING(TForm1, Image2), BINDING(TForm1, Image3), BINDING(TForm1, Image4),
    BINDING(TForm1, Image1), BINDING(TForm1, Label2), BINDING(TForm1, Label1),
    BINDING(TForm1, Label6), BINDING(TForm1, Label7), BINDING(TForm1, SpeedButton1),
    BINDING(TForm1, SpeedButton2), BINDING(TForm1, Image5), BINDING(TForm1, Label3),
};
// clang-format on

// Read as the pupil reads it: the heading, the statement (its letters in their gaps), the
// buttons from left to right.
// The heading and the statement are what the window is about.
constexpr Reading kReading[] = {{.Name = "Label3", .Opening = true},
                                {.Name = "Label2", .Opening = true},
                                {"SpeedButton2"},
                                {"SpeedButton1"}};
static_assert(MatchesLayout(kLayout, kControls, kReading));

}  // namespace

TForm1::TForm1()
    : VclForm({.Caption = "Калорина.", .ClientWidth = 633, .ClientHeight = 384, .Main = true}) {
  BindControls(*this, BuildControls(Client(), kLayout), kControls);

  // The letters stand in the gaps the statement leaves, wherever its lines happen to break:
  // each in the run of blanks after its word.
  WhenMeasured([this] {
    for (const Gap& gap :
         {Gap{Label1, "масою"}, Gap{Label7, "пароутворення"}, Gap{Label6, "дорівнює"}})
      CoverBlankRun(*Label2, gap);
  });
  SetReadingOrder(Client(), kReading);

  MainMenu1 = new QMenuBar(this);
  MainMenu1->setFont(font());
  struct Item {
    QMenu* TForm1::*Heading;
    QAction* TForm1::*Action;
    const char* Caption;
    void (TForm1::*Handler)();
  };
  N1 = MainMenu1->addMenu(QStringLiteral("Файл"));
  N4 = MainMenu1->addMenu(QStringLiteral("Види теплообміну"));
  N2 = MainMenu1->addMenu(QStringLiteral("Теплові процеси"));
  N3 = MainMenu1->addMenu(QStringLiteral("Довідка"));
  static constexpr Item kItems[] = {
      {&TForm1::N1, &TForm1::N21, "Запустити", &TForm1::N21Click},
      {&TForm1::N1, &TForm1::N6, "Вихід", &TForm1::N6Click},
      {&TForm1::N4, &TForm1::N5, "Теплообмін", &TForm1::N5Click},
      {&TForm1::N4, &TForm1::N14, "Теплопровідність", &TForm1::N14Click},
      {&TForm1::N4, &TForm1::N15, "Конвекція", &TForm1::N15Click},
      {&TForm1::N4, &TForm1::N16, "Променевий теплообмін", &TForm1::N16Click},
      {&TForm1::N2, &TForm1::N17, "Кількість теплоти", &TForm1::N17Click},
      {&TForm1::N2, &TForm1::N7, "Нагрівання", &TForm1::N7Click},
      {&TForm1::N2, &TForm1::N8, "Охолодження", &TForm1::N8Click},
      {&TForm1::N2, &TForm1::N10, "Плавлення", &TForm1::N10Click},
      {&TForm1::N2, &TForm1::N9, "Тверднення", &TForm1::N9Click},
      {&TForm1::N2, &TForm1::N11, "Пароутворення", &TForm1::N11Click},
      {&TForm1::N2, &TForm1::N12, "Конденсація", &TForm1::N12Click},
      {&TForm1::N2, &TForm1::N13, "Горіння", &TForm1::N13Click},
      {&TForm1::N3, &TForm1::N18, "\"Магічний трикутник\"", &TForm1::N18Click},
      {&TForm1::N3, &TForm1::N20, "Про програму", &TForm1::N20Click},
  };
  for (const Item& item : kItems) {
    QAction* action = (this->*item.Heading)->addAction(QString::fromUtf8(item.Caption));
    this->*item.Action = action;
    connect(action, &QAction::triggered, this, item.Handler);
  }
  SetMenuBar(MainMenu1);
  OpenMenusFromKeyboard(MainMenu1);

  connect(SpeedButton1, &PictureButton::clicked, this, &TForm1::SpeedButton1Click);
  connect(SpeedButton2, &PictureButton::clicked, this, &TForm1::SpeedButton2Click);
}

void TForm1::N21Click() { Form2->Show(); }
void TForm1::SpeedButton2Click() { Form2->Show(); }
void TForm1::N6Click() { close(); }
void TForm1::SpeedButton1Click() { close(); }
// Card forms and menu entries are numbered separately: N10 opens Form12 but N9 opens Form13. Match
// them by caption against the card rows, where Form9 is row 9 - 9 = 0.
void TForm1::N17Click() { Form9->Show(); }
void TForm1::N7Click() { Form10->Show(); }
void TForm1::N8Click() { Form11->Show(); }
void TForm1::N10Click() { Form12->Show(); }
void TForm1::N9Click() { Form13->Show(); }
void TForm1::N11Click() { Form14->Show(); }
void TForm1::N12Click() { Form15->Show(); }
void TForm1::N13Click() { Form16->Show(); }
// The four kinds of heat exchange are the last card rows, 8 to 11, shown by Form17 to Form20.
void TForm1::N5Click() { Form17->Show(); }
void TForm1::N14Click() { Form18->Show(); }
void TForm1::N15Click() { Form19->Show(); }
void TForm1::N16Click() { Form20->Show(); }
void TForm1::N18Click() { Form21->Show(); }
void TForm1::N20Click() { Form8->Show(); }
