// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for start-up: a bare Qt program of the program's structure with nothing of
// its own in it. It links the same Qt modules and libraries, is linked the same way,
// gives fontconfig the same configuration of its own (no system fonts), registers the same four
// embedded faces, and makes one shown 633 x 384 window and 19 hidden top-level windows of 20
// stock widgets each; it draws nothing of its own.
// With --system-fonts it leaves fontconfig to load the system's font database, as a Qt program
// does by default.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QSvgRenderer>
#include <QWidget>
#include <cstring>
#include <memory>
#include <vector>

#include "look.h"

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--system-fonts") != 0) UseOwnFontConfiguration();
  QApplication app(argc, argv);
  RegisterFonts();
  // Qt SVG is linked and loaded as the program's is, though nothing is drawn with it.
  const QSvgRenderer noPicture;
  QWidget main;
  main.setWindowTitle(QStringLiteral("Bare window"));
  main.resize(633, 384);
  std::vector<std::unique_ptr<QWidget>> hidden;
  for (int w = 0; w < 19; ++w) {
    auto window = std::make_unique<QWidget>();
    for (int i = 0; i < 20; ++i) {
      QWidget* child = i % 4 == 0 ? static_cast<QWidget*>(new QLineEdit(window.get()))
                                  : new QLabel(QStringLiteral("Мітка %1").arg(i), window.get());
      child->move(10 * i, 12 * i);
    }
    hidden.push_back(std::move(window));
  }
  main.show();
  return QApplication::exec();
}
