// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "registry.h"

#include "Unit1.h"
#include "Unit2.h"
#include "Unit21.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "Unit8.h"
#include "cards.h"
#include "wm_client.h"

namespace Registry {
namespace {
// Built on the first call, so enrolling works however early it happens.
QList<VclForm*>& List() {
  static QList<VclForm*> forms;
  return forms;
}
QList<VclForm*>& Recent() {
  static QList<VclForm*> recent;  // most recently active first
  return recent;
}
}  // namespace

void Enrol(VclForm* form) { List().append(form); }

namespace {
// The windows after the main one, in the program's order.
void CreateOtherForms() {
  CreateForm(Form2);
  CreateForm(Form4);
  CreateForm(Form7);
  CreateForm(Form8);
  CreateForm(Form3);
  CreateForm(Form9);
  CreateForm(Form10);
  CreateForm(Form11);
  CreateForm(Form12);
  CreateForm(Form13);
  CreateForm(Form14);
  CreateForm(Form15);
  CreateForm(Form16);
  CreateForm(Form17);
  CreateForm(Form18);
  CreateForm(Form19);
  CreateForm(Form20);
  CreateForm(Form21);
}
}  // namespace

void CreateForms() {
  CreateForm(Form1);
  CreateOtherForms();
}

void Start() {
  CreateForm(Form1);
  Form1->Show();
  WmClient::LearnOtherFramesOnceShown(Form1);
  CreateOtherForms();
}

const QList<VclForm*>& Forms() { return List(); }

void Activated(VclForm* form) {
  // Taking the form out first keeps it listed once: with A, B, C listed, activating C gives C, A,
  // B.
  Recent().removeAll(form);
  Recent().prepend(form);
}

VclForm* Next(VclForm* closing) {
  // Hidden and minimised forms stay listed, so their state is checked at each call.
  for (VclForm* form : Recent())
    if (form != closing && form->isVisible() && !form->isMinimized()) return form;
  return nullptr;
}

void DestroyForms() {
  // Emptied before the deletes, so these plain pointers don't outlive their forms.
  Recent().clear();
  for (VclForm* form : List()) delete form;
  List().clear();
}

}  // namespace Registry
