#include "cards.h"

TForm9* Form9 = nullptr;
TForm9::TForm9() : VclForm({"Кількість теплоти", 371, 141, Colour::Background}) {}

TForm10* Form10 = nullptr;
TForm10::TForm10() : VclForm({"Нагрівання", 324, 130, Colour::Background}) {}

TForm11* Form11 = nullptr;
TForm11::TForm11() : VclForm({"Охолодження", 298, 132, Colour::Background}) {}

TForm12* Form12 = nullptr;
TForm12::TForm12() : VclForm({"Плавлення", 350, 119, Colour::Background}) {}

TForm13* Form13 = nullptr;
TForm13::TForm13() : VclForm({"Тверднення", 419, 125, Colour::Background}) {}

TForm14* Form14 = nullptr;
TForm14::TForm14() : VclForm({"Пароутворення", 477, 137, Colour::Background}) {}

TForm15* Form15 = nullptr;
TForm15::TForm15() : VclForm({"Конденсація", 319, 123, Colour::Background}) {}

TForm16* Form16 = nullptr;
TForm16::TForm16() : VclForm({"Горіння", 549, 137, Colour::Background}) {}

TForm17* Form17 = nullptr;
TForm17::TForm17() : VclForm({"Теплообмін", 495, 157, Colour::Background}) {}

TForm18* Form18 = nullptr;
TForm18::TForm18() : VclForm({"Теплопровідність", 520, 165, Colour::Background}) {}

TForm19* Form19 = nullptr;
TForm19::TForm19() : VclForm({"Конвекція", 399, 168, Colour::Background}) {}

TForm20* Form20 = nullptr;
TForm20::TForm20() : VclForm({"Променевий теплообмін", 505, 234, Colour::Background}) {}

