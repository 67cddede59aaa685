#pragma once

#include "form.h"

class TForm8 : public VclForm {
 public:
  TForm8();
};

extern TForm8* Form8;
