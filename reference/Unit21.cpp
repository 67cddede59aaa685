#include "Unit21.h"

TForm21* Form21 = nullptr;

TForm21::TForm21() : VclForm({"Магічний трикутник", 760, 442, Colour::SkyBlue, FormSpec::Place::Stored, 153, 189, false, true, 777, 498}) {}
