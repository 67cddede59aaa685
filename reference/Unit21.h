#pragma once

#include "form.h"

class TForm21 : public VclForm {
 public:
  TForm21();
};

extern TForm21* Form21;
