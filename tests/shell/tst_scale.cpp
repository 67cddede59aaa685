// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// On a screen of another density (QT_SCALE_FACTOR 1.25, 1.5 or 2, set by the test's runner;
// also 1 for the faces' pixels) every window scales as a whole: the letters and markers stay
// on their gaps, the fraction bars under their numerators, pictures are scaled, the frame
// strips where they were, and the button faces are drawn sharp for the density.
#include <QApplication>
#include <QTest>
#include <cmath>

#include "Unit1.h"
#include "Unit21.h"
#include "Unit4.h"
#include "Unit8.h"
#include "controls.h"
#include "pictures.h"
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

// How sharply a button face's lettering is drawn, in device pixels. Every face's letters
// have no green (black and reds) and its plate much of it, so the green channel tells
// ink (below 50) from the plate (above 140); what lies between is an edge pixel. Each edge
// pixel's width is the shorter of its runs of edge pixels along its row and its column: a
// rendering at the device's own resolution crosses an edge in at most one pixel, a
// bitmap scaled up smears it over two or more.
struct Sharpness {
  int EdgePixels = 0;
  int Wide = 0;  // edge pixels whose edge is two or more pixels wide
  double WideShare() const { return EdgePixels ? double(Wide) / EdgePixels : 0.0; }
};

Sharpness MeasureEdges(const QImage& image, const QRect& area) {
  auto isEdge = [&](int x, int y) {
    const int g = qGreen(image.pixel(x, y));
    return g >= 50 && g <= 140;
  };
  auto run = [&](int x, int y, int dx, int dy) {
    int n = 1;
    for (int i = 1; area.contains(x - i * dx, y - i * dy) && isEdge(x - i * dx, y - i * dy); ++i)
      ++n;
    for (int i = 1; area.contains(x + i * dx, y + i * dy) && isEdge(x + i * dx, y + i * dy); ++i)
      ++n;
    return n;
  };
  Sharpness s;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x) {
      if (!isEdge(x, y)) continue;
      ++s.EdgePixels;
      if (std::min(run(x, y, 1, 0), run(x, y, 0, 1)) >= 2) ++s.Wide;
    }
  return s;
}

// The box around a face's ink (green below 50) within an area, in pixels' edges.
QRectF InkBox(const QImage& image, const QRect& area) {
  int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (qGreen(image.pixel(x, y)) < 50) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (left == INT_MAX) return {};
  return QRectF(QPointF(left, top), QPointF(right + 1, bottom + 1));
}

const QColor kStripBlue(0, 114, 184);
const QColor kSkyBlue(166, 202, 240);

}  // namespace

class ScaleTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() { testing::StartProgram(); }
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
    for (const Gap& gap : {Gap{Form1->Label1, "масою"}, Gap{Form1->Label7, "пароутворення"},
                           Gap{Form1->Label6, "дорівнює"}}) {
      const QString& after = gap.After;
      const QRect run = Form1->Label2->BlankRunAfter(after).translated(Form1->Label2->pos());
      // Only the rows of the gap's line: a letter's box may reach the line above.
      const QRect rows(gap.Letter->x(), run.top(), gap.Letter->width(), run.height());
      const auto [first, last] = shot.Columns(rows, aqua, 40);
      QVERIFY2(first != INT_MAX, qPrintable(after));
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

  void buttonFacesAreSharp_data() {
    QTest::addColumn<QWidget*>("button");
    QTest::addColumn<QString>("face");
    QTest::newRow("exit") << static_cast<QWidget*>(Form1->SpeedButton1)
                          << QStringLiteral(":/assets/face_exit.png");
    QTest::newRow("continue") << static_cast<QWidget*>(Form1->SpeedButton2)
                              << QStringLiteral(":/assets/face_continue.png");
    QTest::newRow("calculate") << static_cast<QWidget*>(Form4->SpeedButton1)
                               << QStringLiteral(":/assets/face_calculate.png");
    QTest::newRow("again") << static_cast<QWidget*>(Form4->SpeedButton2)
                           << QStringLiteral(":/assets/face_again.png");
    QTest::newRow("ok") << static_cast<QWidget*>(Form8->SpeedButton1)
                        << QStringLiteral(":/assets/face_ok.png");
  }
  // A face is drawn for the screen's density, not scaled up from its 1× bitmap: its
  // letters' edges are no wider than in the 1× bitmap itself (a few edge pixels of slack).
  // It keeps its place and its one-pixel shift when held, in layout pixels. At 1× the
  // button shows the 1× bitmap pixel for pixel.
  void buttonFacesAreSharp() {
    QFETCH(QWidget*, button);
    QFETCH(QString, face);
    auto* form = dynamic_cast<VclForm*>(button->window());
    QVERIFY(form);
    const auto* picture = static_cast<PictureButton*>(button);
    const QImage bitmap = Picture(face);
    QCOMPARE(bitmap.size(), QSize(85, 33));
    const QPoint at = button->mapTo(form->Client(), QPoint());
    const QRect inner = QRect(at, button->size()).adjusted(2, 2, -2, -2);
    QRectF inks[2];  // the letters' ink when up and when held, in device pixels
    qreal scale = 0;
    for (const bool held : {false, true}) {
      static_cast<QAbstractButton*>(button)->setDown(held);
      const Shot shot = Take(form);
      scale = shot.Scale;
      const QPoint origin = at + picture->FaceOrigin() + (held ? QPoint(1, 1) : QPoint());
      const QRect covered = QRect(origin, QSize(85, 33)).intersected(inner);
      const QString state = QStringLiteral("%1 at %2%3")
                                .arg(face)
                                .arg(shot.Scale)
                                .arg(held ? QStringLiteral(", held") : QString());
      if (shot.Scale == 1.0) {
        int differing = 0;
        for (int y = covered.top(); y <= covered.bottom(); ++y)
          for (int x = covered.left(); x <= covered.right(); ++x)
            differing += shot.Image.pixel(x, y) != bitmap.pixel(QPoint(x, y) - origin);
        QVERIFY2(differing == 0, qPrintable(state));
      }
      // The lettering: inside the face's bevel and the button's frame.
      const QRect shown = covered.adjusted(3, 3, -3, -3);
      const QRect device(QPoint(int(std::ceil(shown.left() * shot.Scale)),
                                int(std::ceil(shown.top() * shot.Scale))),
                         QPoint(int(std::floor((shown.right() + 1) * shot.Scale)) - 1,
                                int(std::floor((shown.bottom() + 1) * shot.Scale)) - 1));
      const Sharpness drawn = MeasureEdges(shot.Image, device);
      const Sharpness own = MeasureEdges(bitmap, shown.translated(-origin));
      const QString figures =
          QStringLiteral(
              "%1: %2 of %3 edge pixels on edges two or more wide (%4 %), 1× bitmap %5 %")
              .arg(state)
              .arg(drawn.Wide)
              .arg(drawn.EdgePixels)
              .arg(100.0 * drawn.WideShare(), 0, 'f', 1)
              .arg(100.0 * own.WideShare(), 0, 'f', 1);
      qInfo("%s", qPrintable(figures));
      QVERIFY2(drawn.WideShare() <= own.WideShare() + 0.08, qPrintable(figures));
      // The ink lies where the 1× bitmap has it, within the rounding of the larger drawing.
      inks[held] = InkBox(shot.Image, device);
      const QRectF own1x = InkBox(bitmap, shown.translated(-origin)).translated(origin);
      const QRectF ink(inks[held].topLeft() / shot.Scale, inks[held].size() / shot.Scale);
      const QString where = QStringLiteral("%1: ink %2,%3 to %4,%5, 1× bitmap %6,%7 to %8,%9")
                                .arg(state)
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.right())
                                .arg(ink.bottom())
                                .arg(own1x.left())
                                .arg(own1x.top())
                                .arg(own1x.right())
                                .arg(own1x.bottom());
      QVERIFY2(std::abs(ink.left() - own1x.left()) <= 1.5 &&
                   std::abs(ink.right() - own1x.right()) <= 1.5 &&
                   std::abs(ink.top() - own1x.top()) <= 1.5 &&
                   std::abs(ink.bottom() - own1x.bottom()) <= 1.5,
               qPrintable(where));
    }
    static_cast<QAbstractButton*>(button)->setDown(false);
    // Held, the ink moves one layout pixel right and down (to a device pixel's rounding).
    const QPointF moved = inks[1].topLeft() - inks[0].topLeft();
    QVERIFY2(std::abs(moved.x() - scale) <= 1.0 && std::abs(moved.y() - scale) <= 1.0 &&
                 std::abs(inks[1].width() - inks[0].width()) <= 1.0 &&
                 std::abs(inks[1].height() - inks[0].height()) <= 1.0,
             qPrintable(QStringLiteral("moved %1,%2 device pixels, size %3x%4 and %5x%6")
                            .arg(moved.x())
                            .arg(moved.y())
                            .arg(inks[0].width())
                            .arg(inks[0].height())
                            .arg(inks[1].width())
                            .arg(inks[1].height())));
  }

  void trianglePictureAndMarkers() {
    const Shot shot = Take(Form21);
    Form21->resize(Form21->Client()->size() + QSize(40, 40));
    testing::SaveShot(Form21, QStringLiteral("triangle-x%1").arg(shot.Scale));
    const QRect drawn = Form21->Image1->DrawnRect().translated(Form21->Image1->pos());
    QCOMPARE(drawn.size(), QSize(265, 157));
    const Shot full = Take(Form21);
    QVERIFY(Near(full.At(drawn.topLeft() + QPoint(3, 3)), Qt::white, 8));       // the white ground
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
