#include "Unit7.h"

TForm7* Form7 = nullptr;

TForm7::TForm7() : VclForm({"Визначення питомої теплоти пароутворення", 550, 450}) {}
