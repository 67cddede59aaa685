// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Memory benchmark (a figure, not a test): the mass calculator refuses a heat that is not a
// number 1,000 times, each time in the real failure box, which is closed as soon as it is
// shown. Prints the resident memory and the numbers of widgets, windows and objects under the
// application after 0, 10, 100, 600 and 1,000 boxes, and the growth per box between them.
// Run on the offscreen platform: QT_QPA_PLATFORM=offscreen failure_boxes [boxes]
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>
#include <cstdio>
#include <cstdlib>

#include "Unit3.h"
#include "support.h"

namespace {
long ResidentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return -1;
}
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int boxes = argc > 1 ? std::atoi(argv[1]) : 1000;
  testing::StartProgram();
  Form3->Show();
  // Closes the box once it is the modal window: the box's own event loop runs the timer. Each
  // box quotes a text of its own, as a class of pupils would type.
  auto refuse = [](int turn) {
    Form3->Edit2->setText(QStringLiteral("%1 кДж").arg(turn));
    QTimer::singleShot(0, [] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget()))
        box->done(QMessageBox::Ok);
    });
    Form3->SpeedButton1Click();
  };
  std::printf("%6s %12s %8s %8s %8s %14s\n", "boxes", "memory (KiB)", "widgets", "windows",
              "objects", "per box (KiB)");
  long lastMemory = 0;
  int last = 0;
  for (int done = 0; done <= boxes; ++done) {
    if (done == 0 || done == 10 || done == 100 || done == 600 || done == boxes) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
      const long memory = ResidentKiB();
      std::printf("%6d %12ld %8lld %8lld %8lld %14.2f\n", done, memory,
                  qlonglong(QApplication::allWidgets().size()),
                  qlonglong(QGuiApplication::allWindows().size()),
                  qlonglong(qApp->findChildren<QObject*>().size()),
                  done > last ? double(memory - lastMemory) / (done - last) : 0.0);
      lastMemory = memory;
      last = done;
    }
    if (done < boxes) refuse(done);
  }
  testing::EndProgram();
  return 0;
}
