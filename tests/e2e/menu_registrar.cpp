// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// A desktop's global menu, as far as a program can tell: it owns the registrar's name on the
// session bus (a program that hands its menu bars to a global menu looks for that name) and
// answers nothing. Runs until it is ended.
#include <QCoreApplication>
#include <QDBusConnection>
#include <cstdio>

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected() ||
      !bus.registerService(QStringLiteral("com.canonical.AppMenu.Registrar"))) {
    std::fputs("menu_registrar: no session bus, or the name is taken\n", stderr);
    return 1;
  }
  return QCoreApplication::exec();
}
