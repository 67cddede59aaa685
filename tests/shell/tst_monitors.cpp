// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Placement on two monitors (the offscreen platform's screens, laid out by the test's
// configuration: a main monitor and a projector, either one primary, side by side, of one
// density or two): each window centred on one monitor and wholly on it, or at its stored
// corner of it; the main window on the primary monitor, every other on the monitor of the
// window it was opened from.
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QWindow>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit21.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "Unit8.h"
#include "cards.h"
#include "form.h"
#include "registry.h"
#include "support.h"

namespace {

QScreen* Other(const QScreen* monitor) {
  for (QScreen* screen : QGuiApplication::screens())
    if (screen != monitor) return screen;
  return nullptr;
}

// Why `frame` is not centred on `monitor` and wholly on it; empty when it is.
QString NotCentredOn(const QRect& frame, const QScreen* monitor) {
  const QRect on = monitor->geometry();
  const QPoint centred = CentredPosition(on, frame.size());
  if (on.contains(frame) && frame.topLeft() == centred) return {};
  return QStringLiteral("frame %1,%2 %3x%4, centred on %5 (%6,%7 %8x%9) would be %10,%11")
      .arg(frame.x())
      .arg(frame.y())
      .arg(frame.width())
      .arg(frame.height())
      .arg(monitor->name())
      .arg(on.x())
      .arg(on.y())
      .arg(on.width())
      .arg(on.height())
      .arg(centred.x())
      .arg(centred.y());
}

// Why `frame` does not stand at `corner` of `monitor`, wholly on it; empty when it does.
QString NotAtCornerOf(const QRect& frame, const QPoint& corner, const QScreen* monitor) {
  const QRect on = monitor->geometry();
  if (on.contains(frame) && frame.topLeft() == on.topLeft() + corner) return {};
  return QStringLiteral("frame %1,%2 %3x%4, not at %5,%6 of %7 (%8,%9 %10x%11)")
      .arg(frame.x())
      .arg(frame.y())
      .arg(frame.width())
      .arg(frame.height())
      .arg(corner.x())
      .arg(corner.y())
      .arg(monitor->name())
      .arg(on.x())
      .arg(on.y())
      .arg(on.width())
      .arg(on.height());
}

// Moves window `form` so that it stands centred on `monitor`.
void CentreOn(VclForm* form, const QScreen* monitor) {
  const QRect frame = form->frameGeometry();
  form->move(CentredPosition(monitor->geometry(), frame.size()) + (form->pos() - frame.topLeft()));
}

}  // namespace

class MonitorsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    QCOMPARE(QGuiApplication::screens().size(), 2);
    testing::StartProgram();
    Form1->Show();
  }
  void cleanupTestCase() { testing::EndProgram(); }
  void cleanup() {
    for (VclForm* form : Registry::Forms())
      if (form != Form1) form->hide();
  }

  void mainWindowCentredOnThePrimaryMonitor() {
    const QString problem = NotCentredOn(Form1->frameGeometry(), QGuiApplication::primaryScreen());
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }

  // Each window is shown for the first time (only the first showing places it) from the
  // window `from`, standing centred on the primary monitor or on the other one; `second`,
  // when named, is then shown from the first.
  void openedOnTheMonitorOfItsOpener_data() {
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("fromOnPrimary");
    QTest::addColumn<QString>("window");
    QTest::addColumn<QString>("second");
    // clang-format off
    QTest::newRow("a card from the main window on the primary") << "Form1" << true << "Form9" << "";
    QTest::newRow("a stored corner from it")     << "Form1" << true  << "Form15" << "";
    QTest::newRow("the magic triangle from it")  << "Form1" << true  << "Form21" << "";
    QTest::newRow("a card from the main window on the other") << "Form1" << false << "Form10" << "";
    QTest::newRow("a stored corner from it there") << "Form1" << false << "Form14" << "";
    QTest::newRow("the About window from it")    << "Form1" << false << "Form8" << "";
    QTest::newRow("question, then calculator, on the other")
        << "Form1" << false << "Form2" << "Form4";
    // clang-format on
  }
  void openedOnTheMonitorOfItsOpener() {
    QFETCH(QString, from);
    QFETCH(bool, fromOnPrimary);
    QFETCH(QString, window);
    QFETCH(QString, second);
    QScreen* primary = QGuiApplication::primaryScreen();
    QScreen* monitor = fromOnPrimary ? primary : Other(primary);
    VclForm* opener = testing::FormNamed(from);
    CentreOn(opener, monitor);
    opener->Show();  // the window the pupil is in
    // Moved onto a monitor of another density, the window's own rectangle follows the native
    // window's once Qt has handled the platform's report of the move (at once on Qt 6.4, from
    // the event queue on Qt 6.8), as it has long before a pupil can open another window.
    QTRY_COMPARE(opener->geometry(), opener->windowHandle()->geometry());
    for (const QString& name : {window, second}) {
      if (name.isEmpty()) continue;
      VclForm* form = testing::FormNamed(name);
      QVERIFY(form);
      form->Show();
      const QString problem =
          form == Form14   ? NotAtCornerOf(form->frameGeometry(), {192, 114}, monitor)
          : form == Form15 ? NotAtCornerOf(form->frameGeometry(), {232, 184}, monitor)
          : form == Form21 ? NotAtCornerOf(form->frameGeometry(), {153, 189}, monitor)
                           : NotCentredOn(form->frameGeometry(), monitor);
      QVERIFY2(problem.isEmpty(), qPrintable(name + ": " + problem));
    }
  }

  // The calculator shown from a question window the pupil dragged to the other monitor
  // opens there, whichever monitor the main window is on.
  void theOpenerNotTheMainWindow() {
    QScreen* primary = QGuiApplication::primaryScreen();
    CentreOn(Form1, primary);
    Form1->Show();
    Form2->Show();  // shown before: comes back where it was
    CentreOn(Form2, Other(primary));
    Form7->Show();
    const QString problem = NotCentredOn(Form7->frameGeometry(), Other(primary));
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
  }
};

QTEST_MAIN(MonitorsTest)
#include "tst_monitors.moc"
