// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen of another density (QT_SCALE_FACTOR 2 or 1.5, set by the test's runner)
// every window scales as a whole: the letters and markers stay on their gaps, the fraction
// bars under their numerators, pictures are scaled, the frame strips where they were.
#include <QApplication>
#include <QTest>
#include <cmath>

#include "Unit1.h"
#include "Unit21.h"
#include "Unit4.h"
#include "controls.h"
#include "support.h"

namespace {

using testing::Near;

// A window's content as device pixels, and the scale between them and the layout's pixels.
struct Shot {
  QImage Image;
  qreal Scale;
  QColor At(QPointF logical) const {
    return Image.pixelColor(int(std::floor(logical.x() * Scale)),
                            int(std::floor(logical.y() * Scale)));
  }
  // The device columns, within a layout rectangle, holding pixels near a colour.
  std::pair<int, int> Columns(const QRect& logical, const QColor& colour, int tolerance) const {
    const QRect r(int(logical.left() * Scale), int(logical.top() * Scale),
                  int(logical.width() * Scale), int(logical.height() * Scale));
    int first = INT_MAX, last = INT_MIN;
    for (int y = r.top(); y <= r.bottom(); ++y)
      for (int x = r.left(); x <= r.right(); ++x)
        if (Image.valid(x, y) && Near(Image.pixelColor(x, y), colour, tolerance)) {
          first = std::min(first, x);
          last = std::max(last, x);
        }
    return {first, last};
  }
};

Shot Take(VclForm* form) {
  form->Show();
  QImage image = testing::GrabClient(form);
  return {image, image.devicePixelRatio()};
}

const QColor kStripBlue(0, 114, 184);
const QColor kSkyBlue(166, 202, 240);

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    testing::StartProgram();
    QVERIFY2(qApp->devicePixelRatio() > 1.0, "run with QT_SCALE_FACTOR above 1");
  }
  void cleanupTestCase() { testing::EndProgram(); }

  void mainWindowScalesAsAWhole() {
    const Shot shot = Take(Form1);
    testing::SaveShot(Form1, QStringLiteral("main-x%1").arg(shot.Scale));
    QCOMPARE(shot.Image.width(), qRound(633 * shot.Scale));
    QVERIFY(Near(shot.At({3, 200}), kStripBlue, 3));
    QVERIFY(Near(shot.At({625, 200}), kStripBlue, 3));
    QVERIFY(Near(shot.At({300, 376}), kStripBlue, 3));
    // Each aqua letter's ink lies within its gap of the statement, in device pixels.
    const QColor aqua(0, 255, 255);
    struct Gap {
      VclLabel* Letter;
      const char* After;
    };
    for (const Gap& gap : {Gap{Form1->Label1, "масою"}, Gap{Form1->Label7, "пароутворення"},
                           Gap{Form1->Label6, "дорівнює"}}) {
      const QString after = QString::fromUtf8(gap.After);
      const QRect run = Form1->Label2->BlankRunAfter(after).translated(Form1->Label2->pos());
      // Only the rows of the gap's line: a letter's box may reach the line above.
      const QRect rows(gap.Letter->x(), run.top(), gap.Letter->width(), run.height());
      const auto [first, last] = shot.Columns(rows, aqua, 40);
      QVERIFY2(first != INT_MAX, gap.After);
      QVERIFY2(first >= std::floor(run.left() * shot.Scale) - 1 &&
                   last <= std::ceil((run.right() + 1) * shot.Scale) + 1,
               qPrintable(QStringLiteral("%1: ink %2..%3, gap %4..%5 (device pixels)")
                              .arg(after)
                              .arg(first)
                              .arg(last)
                              .arg(run.left() * shot.Scale)
                              .arg((run.right() + 1) * shot.Scale)));
    }
  }

  void heatCalculatorFractionBar() {
    const Shot shot = Take(Form4);
    testing::SaveShot(Form4, QStringLiteral("heat-x%1").arg(shot.Scale));
    QCOMPARE(shot.Image.width(), qRound(551 * shot.Scale));
    QVERIFY(Near(shot.At({3, 200}), kStripBlue, 3));
    QCOMPARE(shot.At({30, 150}), kSkyBlue);
    // The underline of "кДж " runs the whole label wide: a fuchsia row under the letters.
    const VclLabel* bar = Form4->Label34;
    const QFontMetrics fm(bar->font());
    const qreal y = bar->y() + fm.ascent() + fm.underlinePos() + 0.5;
    const QColor fuchsia(255, 0, 255);
    for (qreal x : {bar->x() + 2.0, bar->x() + bar->width() / 2.0, bar->x() + bar->width() - 3.0}) {
      bool found = false;
      for (int dy = -1; dy <= 1 && !found; ++dy)
        found = Near(shot.At({x, y + dy / shot.Scale}), fuchsia, 60);
      QVERIFY2(found, qPrintable(QStringLiteral("no bar at x %1").arg(x)));
    }
  }

  void trianglePictureAndMarkers() {
    const Shot shot = Take(Form21);
    Form21->resize(Form21->Client()->size() + QSize(40, 40));
    testing::SaveShot(Form21, QStringLiteral("triangle-x%1").arg(shot.Scale));
    const QRect drawn = Form21->Image1->DrawnRect().translated(Form21->Image1->pos());
    QCOMPARE(drawn.size(), QSize(265, 157));
    const Shot full = Take(Form21);
    QVERIFY(Near(full.At(drawn.topLeft() + QPoint(3, 3)), Qt::white, 8));  // the white ground
    QCOMPARE(full.At({drawn.left() + 100.0, drawn.bottom() + 2.5}), kSkyBlue);  // rows under it
    // Each red marker covers its run of blanks.
    struct Marker {
      VclLabel *Label, *Sentence;
      const char* After;
    };
    for (const Marker& m : {Marker{Form21->Label18, Form21->Label3, "з даної формули для"},
                            Marker{Form21->Label17, Form21->Label3, "вивести формулу для"},
                            Marker{Form21->Label22, Form21->Label21, "Отже для"}}) {
      const QString after = QString::fromUtf8(m.After);
      const QRect run = m.Sentence->BlankRunAfter(after).translated(m.Sentence->pos());
      const auto [first, last] = full.Columns(m.Label->geometry(), QColor(255, 0, 0), 60);
      QVERIFY2(first != INT_MAX, m.After);
      QVERIFY2(first >= std::floor(run.left() * full.Scale) - 1 &&
                   last <= std::ceil((run.right() + 1) * full.Scale) + 1,
               m.After);
    }
  }
};

QTEST_MAIN(ScaleTest)
#include "tst_scale.moc"
