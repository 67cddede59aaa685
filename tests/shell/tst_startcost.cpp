// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What start-up leaves undone until a pupil can see it, and what it never loads: every window
// is made at start, but only the main window's texts are measured; a window's texts are
// measured before it is first shown; the pictures are decoded without loading Qt's image
// plugins; and text is drawn from the program's own faces, also where the system has the same
// faces installed.
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTest>

#include "Unit1.h"
#include "Unit21.h"
#include "Unit4.h"
#include "cards.h"
#include "controls.h"
#include "form.h"
#include "look.h"
#include "pictures.h"
#include "registry.h"
#include "support.h"

namespace {

// The libraries and files the program has mapped whose path holds `part`.
QStringList Mapped(const QString& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString path = QString::fromUtf8(line.mid(line.indexOf('/')));
    if (line.contains('/') && path.contains(part) && !found.contains(path)) found.append(path);
  }
  return found;
}

// The labels of a window and whether each has measured its text.
QList<bool> Measured(const QWidget* window) {
  QList<bool> measured;
  for (const QWidget* widget : window->findChildren<QWidget*>())
    if (const auto* label = dynamic_cast<const VclLabel*>(widget))
      measured.append(label->Measured());
  return measured;
}

}  // namespace

class StartCostTest : public QObject {
  Q_OBJECT

 private slots:
  // Made as the program makes them at start: every window, the main one shown.
  void initTestCase() {
    PrepareApplication();
    Registry::CreateForms();
    QCOMPARE(Registry::Forms().size(), 19);
  }
  void cleanupTestCase() { Registry::DestroyForms(); }

  void onlyTheShownWindowMeasuresItsTexts() {
    for (const VclForm* form : Registry::Forms()) {
      const QList<bool> measured = Measured(form);
      QVERIFY2(!measured.isEmpty(), qPrintable(form->windowTitle()));
      QVERIFY2(!measured.contains(true), qPrintable(form->windowTitle()));
    }
    Form1->Show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QVERIFY(!Measured(Form1).contains(false));
    for (const VclForm* form : Registry::Forms())
      if (form != Form1) QVERIFY2(!Measured(form).contains(true), qPrintable(form->windowTitle()));
  }

  // A window first shown later has its texts measured and what stands by them placed before
  // it is drawn: the letters in their gaps, the labels sized to their texts.
  void aWindowShownLaterIsMeasuredBeforeItIsDrawn() {
    Form21->Show();
    QVERIFY(!Measured(Form21).contains(false));
    // The marker "Q" stands in the run of blanks after "з даної формули для".
    const QRect run = Form21->Label3->BlankRunAfter(QStringLiteral("з даної формули для"))
                          .translated(Form21->Label3->pos());
    QVERIFY(!run.isNull());
    QVERIFY(Form21->Label18->geometry().intersects(run));
    // A card's block takes the height of its lines.
    Form9->Show();
    const VclLabel* block = Form9->Label10;
    QCOMPARE(block->height(), block->LineHeight() * int(block->Lines().size()));
    Form21->close();
    Form9->close();
  }

  // Asking a label of a window no one has opened for its lines measures it at once.
  void askingForLinesMeasures() {
    VclLabel* heading = Form4->Label2;
    QVERIFY(!heading->Measured());
    QCOMPARE(heading->Lines().size(), 2);
    QVERIFY(heading->Measured());
  }

  // Decoding every picture of the program and drawing the main window load no image plugin
  // (Qt loads all of them to guess a format it is not told).
  void noImagePluginIsLoaded() {
    for (const char* path : {":/assets/strip.jpg", ":/assets/marble.jpg", ":/assets/triangle.jpg",
                             ":/assets/emblem.jpg", ":/assets/face_exit.png",
                             ":/assets/face_ok@2x.png", ":/assets/icon-128.png"})
      QVERIFY2(!Picture(QString::fromLatin1(path)).isNull(), path);
    (void)Form1->grab();
    QCOMPARE(Mapped(QStringLiteral("/imageformats/")), QStringList());
  }

  // Each of the four faces is the program's own: where Liberation Sans is installed on the
  // system too, none of its files is opened.
  void textIsDrawnFromTheProgramsOwnFaces_data() {
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // clang-format off
    QTest::newRow("regular")     << false << false;
    QTest::newRow("bold")        << true  << false;
    QTest::newRow("italic")      << false << true;
    QTest::newRow("bold italic") << true  << true;
    // clang-format on
  }
  void textIsDrawnFromTheProgramsOwnFaces() {
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    QImage image(200, 60, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(MakeFont(FontSpec{24, bold, italic}));
    painter.drawText(10, 40, QStringLiteral("Кількість Qrm"));
    painter.end();
    QCOMPARE(Mapped(QStringLiteral("LiberationSans")), QStringList());
  }
};

QTEST_MAIN(StartCostTest)
#include "tst_startcost.moc"
