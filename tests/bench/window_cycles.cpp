// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Memory over many openings (a figure, not a test): started as the program starts, with the
// main window shown, every other window is opened and closed, one after the other, a number
// of times (a cycle opens and closes each once). Prints the resident and the private memory
// after the first cycle, the tenth and the last, and the growth per cycle from the tenth on.
// Run under an X server with a manager (tests/bench/cycles.sh).
// Usage: window_cycles [cycles, default 100]
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QWindow>
#include <cstdio>
#include <cstdlib>

#include "Unit1.h"
#include "form.h"
#include "look.h"
#include "registry.h"
#include "wm_client.h"

namespace {

// Resident memory of this process, KiB: all of it, the private part (which also counts the
// image buffers shared with the X server once the server lets go of them), and the heap and
// other anonymous memory.
struct Memory {
  long Resident = 0, Private = 0, Anonymous = 0;
};

Memory Now() {
  QFile rollup(QStringLiteral("/proc/self/smaps_rollup"));
  Memory m;
  if (!rollup.open(QIODevice::ReadOnly)) return m;
  for (const QByteArray& line : rollup.readAll().split('\n')) {
    const QList<QByteArray> words = line.simplified().split(' ');
    if (words.size() < 2) continue;
    if (words[0] == "Rss:") m.Resident = words[1].toLong();
    if (words[0] == "Anonymous:") m.Anonymous = words[1].toLong();
    if (words[0] == "Private_Clean:" || words[0] == "Private_Dirty:")
      m.Private += words[1].toLong();
  }
  return m;
}

// Runs the event loop until `done` holds; false when it has not within ten seconds.
template <class F>
bool Until(F done) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > 10000) return false;
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const int cycles = argc > 1 ? std::atoi(argv[1]) : 100;
  static char name[] = "kalorina";
  char* qtArgv[] = {name, nullptr};
  int qtArgc = 1;
  UseOwnFontConfiguration();
  QApplication app(qtArgc, qtArgv);
  WmClient::LearnFrames(WmClient::WindowKind::Fixed);
  PrepareApplication();
  Registry::CreateForms();
  Form1->Show();
  WmClient::LearnOtherFramesOnceShown(Form1);
  if (!Until([] { return Form1->windowHandle() && Form1->windowHandle()->isExposed(); })) return 1;
  Memory first, tenth;
  for (int cycle = 1; cycle <= cycles; ++cycle) {
    for (VclForm* form : Registry::Forms()) {
      if (form == Form1) continue;
      form->Show();
      if (!Until([form] { return form->windowHandle() && form->windowHandle()->isExposed(); })) {
        std::fprintf(stderr, "%s was not shown\n", qPrintable(form->windowTitle()));
        return 1;
      }
      form->close();
      if (!Until([form] { return !form->isVisible(); })) {
        std::fprintf(stderr, "%s was not closed\n", qPrintable(form->windowTitle()));
        return 1;
      }
    }
    if (cycle == 1) first = Now();
    if (cycle == 10) tenth = Now();
  }
  const Memory last = Now();
  const auto print = [](const char* when, const Memory& m) {
    std::printf("%s: resident %.1f MiB, private %.1f MiB, anonymous %.1f MiB\n", when,
                m.Resident / 1024.0, m.Private / 1024.0, m.Anonymous / 1024.0);
  };
  print("after cycle 1", first);
  print("after cycle 10", tenth);
  print(qPrintable(QStringLiteral("after cycle %1").arg(cycles)), last);
  if (cycles > 10)
    std::printf(
        "growth per cycle from cycle 10 on: resident %.2f KiB, private %.2f KiB, "
        "anonymous %.2f KiB\n",
        double(last.Resident - tenth.Resident) / (cycles - 10),
        double(last.Private - tenth.Private) / (cycles - 10),
        double(last.Anonymous - tenth.Anonymous) / (cycles - 10));
  Registry::DestroyForms();
  return 0;
}
