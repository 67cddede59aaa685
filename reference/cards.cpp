// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards.h"

#include <array>

#include "access/order.h"
#include "controls.h"
#include "layout.h"

namespace {

constexpr auto kCentred = FormLayout::Place::Centred;
constexpr auto kStored = FormLayout::Place::Stored;
constexpr Colour kDesktop = Colour::Background;

// One row per card, Form9 to Form20. The window's left and top are its outer corner; only
// the cards placed at their stored corner use them, the others are centred when first shown.
// Each row: the window, the label (left, top, wrap width, stored height), then the label's text.
// clang-format off
constexpr std::array<CardRow, 12> kCards{{
    {{.Caption = "Кількість теплоти", .ClientWidth = 371, .ClientHeight = 141, .Back = kDesktop,
      .Placement = kCentred, .Left = 331, .Top = 273},
     8, 8, 353, 121,
     "Кількість теплоти - це енергія, яку тіло дістає або втрачає під час теплообміну"},
    {{.Caption = "Нагрівання", .ClientWidth = 324, .ClientHeight = 130, .Back = kDesktop,
      .Placement = kCentred, .Left = 422, .Top = 317},
     16, 16, 289, 97,
     "Нагрівання - процес збільшення температури тіла"},
    {{.Caption = "Охолодження", .ClientWidth = 298, .ClientHeight = 132, .Back = kDesktop,
      .Placement = kCentred, .Left = 195, .Top = 107},
     16, 16, 265, 97,
     "Охолодження - процес зменшення температури тіла"},
    {{.Caption = "Плавлення", .ClientWidth = 350, .ClientHeight = 119, .Back = kDesktop,
      .Placement = kCentred, .Left = 329, .Top = 290},
     19, 17, 309, 87,
     "Плавлення - це процес перетворення твердого тіла в рідину"},
    {{.Caption = "Тверднення", .ClientWidth = 419, .ClientHeight = 125, .Back = kDesktop,
      .Placement = kCentred, .Left = 221, .Top = 200},
     16, 16, 385, 89,
     "Тверднення (кристалізація) - це процес перетворення рідини в тверде тіло"},
    {{.Caption = "Пароутворення", .ClientWidth = 477, .ClientHeight = 137, .Back = kDesktop,
      .Placement = kStored, .Left = 192, .Top = 114},
     16, 16, 433, 97,
     "Пароутворення - це процес перетворення рідини ( або твердого тіла) в пару"},
    {{.Caption = "Конденсація", .ClientWidth = 319, .ClientHeight = 123, .Back = kDesktop,
      .Placement = kStored, .Left = 232, .Top = 184},
     16, 16, 285, 87,
     "Конденсація - це процес перетворення пари в рідину"},
    {{.Caption = "Горіння", .ClientWidth = 549, .ClientHeight = 137, .Back = kDesktop,
      .Placement = kCentred, .Left = 192, .Top = 114},
     16, 16, 513, 97,
     "Горіння палива - це самоприскорюючий процес окислення все нових і нових атомів "
     "Карбону атомами Оксигену"},
    {{.Caption = "Теплообмін", .ClientWidth = 495, .ClientHeight = 157, .Back = kDesktop,
      .Placement = kCentred, .Left = 217, .Top = 269},
     16, 16, 457, 121,
     "Теплообмін (теплопередача) - це процес зміни внутрішньої енергії без виконанням "
     "роботи над тілом або самим тілом"},
    {{.Caption = "Теплопровідність", .ClientWidth = 520, .ClientHeight = 165, .Back = kDesktop,
      .Placement = kCentred, .Left = 204, .Top = 164},
     24, 16, 473, 129,
     "Теплопровідність - це перенесення енергії від більш нагрітих частин тіла до менш "
     "нагрітих внаслідок теплового руху і взаємодії частинок"},
    {{.Caption = "Конвекція", .ClientWidth = 399, .ClientHeight = 168, .Back = kDesktop,
      .Placement = kCentred, .Left = 137, .Top = 173},
     24, 16, 353, 129,
     "Конвекція - це теплообмін у рідинах та газах, який супроводжується перенесенням "
     "речовини"},
    {{.Caption = "Променевий теплообмін", .ClientWidth = 505, .ClientHeight = 234, .Back = kDesktop,
      .Placement = kCentred, .Left = 166, .Top = 120},
     24, 24, 457, 185,
     "Променевий теплообмін (теплове випромінювання) - це процес перенесення внутрішньої "
     "енергії від одного тіла до іншого внаслідок випускання, поширення та поглинання "
     "випромінювання"},
}};
// clang-format on

constexpr int kFirstCard = 9;

}  // namespace

const CardRow& CardRowOf(int formNumber) { return kCards.at(std::size_t(formNumber - kFirstCard)); }

DefinitionCard::DefinitionCard(const CardRow& row) : VclForm(row.Form) {
  // Black bold text on a sky-blue block, wrapped within the stored width, lines centred,
  // the block as large as its text.
  const ControlRow label[] = {
      Label("Label10", {row.LabelLeft, row.LabelTop, row.WrapWidth, row.StoredHeight}, row.Text)
          .Font(FontStyle{24, true})
          .Ink(Colour::WindowText)
          .Flags(WordWrap | Centred)
          .Back(Colour::SkyBlue),
  };
  static constexpr Binding<DefinitionCard> kControls[] = {BINDING(DefinitionCard, Label10)};
  BindControls(*this, BuildControls(Client(), label), kControls);
  // The definition is what the card is about: said whenever the card is activated.
  constexpr Reading kReading[] = {{.Name = "Label10", .Opening = true}};
  SetReadingOrder(Client(), kReading);
}

TForm9* Form9 = nullptr;
TForm9::TForm9() : DefinitionCard(CardRowOf(9)) {}

TForm10* Form10 = nullptr;
TForm10::TForm10() : DefinitionCard(CardRowOf(10)) {}

TForm11* Form11 = nullptr;
TForm11::TForm11() : DefinitionCard(CardRowOf(11)) {}

TForm12* Form12 = nullptr;
TForm12::TForm12() : DefinitionCard(CardRowOf(12)) {}

TForm13* Form13 = nullptr;
TForm13::TForm13() : DefinitionCard(CardRowOf(13)) {}

TForm14* Form14 = nullptr;
TForm14::TForm14() : DefinitionCard(CardRowOf(14)) {}

TForm15* Form15 = nullptr;
TForm15::TForm15() : DefinitionCard(CardRowOf(15)) {}

TForm16* Form16 = nullptr;
TForm16::TForm16() : DefinitionCard(CardRowOf(16)) {}

TForm17* Form17 = nullptr;
TForm17::TForm17() : DefinitionCard(CardRowOf(17)) {}

TForm18* Form18 = nullptr;
TForm18::TForm18() : DefinitionCard(CardRowOf(18)) {}

TForm19* Form19 = nullptr;
TForm19::TForm19() : DefinitionCard(CardRowOf(19)) {}

TForm20* Form20 = nullptr;
TForm20::TForm20() : DefinitionCard(CardRowOf(20)) {}
