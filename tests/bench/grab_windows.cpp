// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Grabs every window of the program as it is first shown, each to <folder>/<n>.png (n in the order
// they are made, the main window 1), made as the program makes them; run on the offscreen platform
// at the scale to look at (QT_SCALE_FACTOR). Two folders of grabs, made before and after a change,
// compare byte for byte (tests/bench/same_pixels.sh). Usage: grab_windows <folder>
#include <QApplication>
#include <QDir>
#include <QTest>
#include <cstdio>

#include "form.h"
#include "registry.h"
#include "support.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: grab_windows <folder>\n");
    return 2;
  }
  UseOwnFontConfiguration();
  QApplication app(argc, argv);
  const QString folder = QString::fromLocal8Bit(argv[1]);
  if (!QDir().mkpath(folder)) return 1;
  testing::StartProgram();
  int failed = 0, n = 0;
  for (VclForm* form : Registry::Forms()) {
    form->Show();
    if (!QTest::qWaitForWindowExposed(form)) ++failed;
    const QImage shot = form->grab().toImage();
    if (!shot.save(folder + QStringLiteral("/%1.png").arg(++n, 2, 10, QLatin1Char('0')))) ++failed;
  }
  testing::EndProgram();
  return failed == 0 ? 0 : 1;
}
