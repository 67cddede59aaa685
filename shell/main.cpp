// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kalorina: start-up. Creates every window once, shows the main window and runs the event
// loop until the main window closes.
#include <QApplication>
#include <QIcon>
#include <QStyleFactory>

#include "Unit1.h"
#include "look.h"
#include "registry.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  PrepareApplication();
  QGuiApplication::setDesktopFileName(QStringLiteral("ua.kalorina.Kalorina"));
  Registry::CreateForms();
  Form1->Show();
  const int status = QApplication::exec();
  Registry::DestroyForms();
  return status;
}
