/*
 * Declares the heat calculator's window and the global pointer to it.
 */
#pragma once

#include "form.h"

class TForm4 : public VclForm {
 public:
  TForm4();
};

extern TForm4* Form4;
