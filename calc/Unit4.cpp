#include "Unit4.h"

TForm4* Form4 = nullptr;

TForm4::TForm4() : VclForm({"Визначення кількості теплоти", 551, 452}) {}
