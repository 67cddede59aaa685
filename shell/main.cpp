// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Kalorina: start-up. Answers --help and --version, refuses any other argument, makes sure
// there is a display to show windows on, then creates every window once, showing the main
// window as soon as it is made, and runs the event loop until the main window closes.
#include <langinfo.h>

#include <QApplication>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <span>
#include <sstream>

#include "access/access.h"
#include "look.h"
#include "registry.h"
#include "startup.h"
#include "wm_client.h"

namespace {

// Qt 6.4 and 6.8 differ here: Qt 6.8 warns at start-up when the locale's character set is not
// UTF-8 (LANG unset, or "C") and then switches the character set to UTF-8 itself. The program
// depends on no regional setting, so it makes that switch first, without a word.
void UseUnicodeCharacterSet() {
  std::setlocale(LC_ALL, "");
  if (std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0) return;
  setenv("LC_ALL", "C.UTF-8", 1);
  std::setlocale(LC_ALL, "");
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1) {
    const std::span<const char* const> arguments(argv + 1, static_cast<std::size_t>(argc - 1));
    // Written through C's streams: the standard C++ streams would be set up at every start,
    // arguments or not, for these few lines.
    std::ostringstream out, err;
    const std::optional<int> status = HandleArguments(arguments, out, err);
    std::fputs(out.str().c_str(), stdout);
    std::fputs(err.str().c_str(), stderr);
    if (status) return *status;
  }

  const DisplayEnvironment env = ReadDisplayEnvironment();
  if (!HasDisplay(env)) {
    std::fputs(kNeedsDesktopMessage, stderr);
    std::fputc('\n', stderr);
    return 1;
  }
  if (const std::string platform = ChoosePlatform(env); !platform.empty()) {
    setenv("QT_QPA_PLATFORM", platform.c_str(), 1);
  }

  // Qt is given the program's name alone, so that none of its own command-line options
  // (-reverse, -platform, -style, ...) can be taken; its environment variables still work.
  static char fallbackName[] = "kalorina";
  char* qtArgv[] = {argc > 0 && argv[0] ? argv[0] : fallbackName, nullptr};
  int qtArgc = 1;
  UseOwnFontConfiguration();
  UseUnicodeCharacterSet();
  BeginDisplayWatch();
  PrepareAccessibility();
  QApplication app(qtArgc, qtArgv);
  if (QGuiApplication::screens().isEmpty()) {
    // The platform started without a screen to show anything on (a framebuffer platform
    // with no framebuffer): no display, as far as the pupil is concerned.
    DropDisplayWatch();
    std::fputs(kNeedsDesktopMessage, stderr);
    std::fputc('\n', stderr);
    return 1;
  }
  EndDisplayWatch();
  // The frames are learned while the main window is built: asked of the manager, or framed
  // around a stand-in of the main window's kind (fixed) now and of the other kind once the
  // main window is on the screen.
  WmClient::LearnFrames(WmClient::WindowKind::Fixed);
  WmClient::FollowInput();

  PrepareApplication();
  // The program's accessible faces are installed before any window is made: Qt 6.8 makes a
  // window's face as the window is made, and a face once made is kept.
  AttachAccessibility();
  QGuiApplication::setDesktopFileName(QStringLiteral("ua.kalorina.Kalorina"));
  Registry::Start();
  const int status = QApplication::exec();
  Registry::DestroyForms();
  return status;
}
