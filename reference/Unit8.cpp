#include "Unit8.h"

TForm8* Form8 = nullptr;

TForm8::TForm8() : VclForm({"Про програму", 291, 272}) {}
