#pragma once

#include "form.h"

class TForm3 : public VclForm {
 public:
  TForm3();
};

extern TForm3* Form3;
