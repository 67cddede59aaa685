#pragma once

#include "form.h"

class TForm7 : public VclForm {
 public:
  TForm7();
};

extern TForm7* Form7;
