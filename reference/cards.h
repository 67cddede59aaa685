#pragma once

#include "form.h"

class TForm9 : public VclForm {
 public:
  TForm9();
};
extern TForm9* Form9;

class TForm10 : public VclForm {
 public:
  TForm10();
};
extern TForm10* Form10;

class TForm11 : public VclForm {
 public:
  TForm11();
};
extern TForm11* Form11;

class TForm12 : public VclForm {
 public:
  TForm12();
};
extern TForm12* Form12;

class TForm13 : public VclForm {
 public:
  TForm13();
};
extern TForm13* Form13;

class TForm14 : public VclForm {
 public:
  TForm14();
};
extern TForm14* Form14;

class TForm15 : public VclForm {
 public:
  TForm15();
};
extern TForm15* Form15;

class TForm16 : public VclForm {
 public:
  TForm16();
};
extern TForm16* Form16;

class TForm17 : public VclForm {
 public:
  TForm17();
};
extern TForm17* Form17;

class TForm18 : public VclForm {
 public:
  TForm18();
};
extern TForm18* Form18;

class TForm19 : public VclForm {
 public:
  TForm19();
};
extern TForm19* Form19;

class TForm20 : public VclForm {
 public:
  TForm20();
};
extern TForm20* Form20;

