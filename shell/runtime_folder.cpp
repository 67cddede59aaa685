// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program writes nothing, also where the session gives no runtime folder (no
// XDG_RUNTIME_DIR: a login through su or a plain console). Qt 6.4's application object looks
// in the runtime folder for the mark a Flatpak sandbox leaves there, and without the variable
// Qt makes a stand-in folder under the temporary folder to look in, saying so on stderr; later
// Qt versions look for the sandbox's mark elsewhere and never ask. This file answers that
// look-up for the program: where the session has no runtime folder, nothing is in one, so
// looking there finds nothing, and no folder is made. Every other look-up goes on to Qt.
//
// It works by the program defining QStandardPaths::locate itself: Qt's libraries call it
// through the dynamic linker, which takes the program's own definition first. Only the
// program is built with this file; the libraries and tests use Qt's look-up as it is.
#include <dlfcn.h>

#include <QStandardPaths>
#include <QString>

QString QStandardPaths::locate(StandardLocation type, const QString& fileName,
                               LocateOptions options) {
  if (type == RuntimeLocation && qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) return {};
  using Locate = QString (*)(StandardLocation, const QString&, LocateOptions);
  // The name Qt's own definition has in its library (Itanium C++ mangling).
  static const auto qtLocate = reinterpret_cast<Locate>(dlsym(
      RTLD_NEXT,
      "_ZN14QStandardPaths6locateENS_16StandardLocationERK7QString6QFlagsINS_12LocateOptionEE"));
  return qtLocate ? qtLocate(type, fileName, options) : QString();
}
