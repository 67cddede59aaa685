// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The reference windows: the twelve definition cards, the magic-triangle window and the
// About window, checked on the offscreen platform by their data, geometry and pixels.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <functional>

#include "Unit1.h"
#include "Unit2.h"
#include "Unit21.h"
#include "Unit3.h"
#include "Unit4.h"
#include "Unit7.h"
#include "Unit8.h"
#include "cards.h"
#include "controls.h"
#include "pictures.h"
#include "support.h"

namespace {

struct Card {
  DefinitionCard* Form;
  QAction* Item;
};

Card CardOf(int number) {
  switch (number) {
    case 9: return {Form9, Form1->N17};
    case 10: return {Form10, Form1->N7};
    case 11: return {Form11, Form1->N8};
    case 12: return {Form12, Form1->N10};
    case 13: return {Form13, Form1->N9};
    case 14: return {Form14, Form1->N11};
    case 15: return {Form15, Form1->N12};
    case 16: return {Form16, Form1->N13};
    case 17: return {Form17, Form1->N5};
    case 18: return {Form18, Form1->N14};
    case 19: return {Form19, Form1->N15};
    case 20: return {Form20, Form1->N16};
    default: return {nullptr, nullptr};
  }
}

QRgb Rgb(const QImage& image, QPoint at) { return image.pixel(at) | 0xFF000000u; }
QRgb Rgb(Colour colour) { return ToQColor(colour).rgb(); }

using testing::Near;

bool Dark(QColor c) { return c.red() + c.green() + c.blue() < 200; }

// Columns of `image` within `band` holding a pixel for which `ink` holds: first and last.
std::pair<int, int> InkColumns(const QImage& image, const QRect& band,
                               const std::function<bool(QColor)>& ink) {
  int first = -1, last = -1;
  for (int x = band.left(); x <= band.right(); ++x)
    for (int y = band.top(); y <= band.bottom(); ++y)
      if (ink(image.pixelColor(x, y))) {
        if (first < 0) first = x;
        last = x;
        break;
      }
  return {first, last};
}

// The ink of a one-glyph label in its parent's coordinates.
QRect InkOf(const VclLabel* label) {
  const QFontMetrics fm(label->font());
  return fm.tightBoundingRect(label->Text()).translated(label->pos() + QPoint(0, label->Ascent()));
}

int BaselineOf(const VclLabel* label) { return label->y() + label->Ascent(); }

}  // namespace

class TestReference : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    testing::StartProgram();
    Form1->Show();
  }
  void cleanupTestCase() { testing::EndProgram(); }

  void cards_data();
  void cards();
  void allCardsOpenAtOnce();
  void triangleFirstShowing();
  void triangleScrollBars_data();
  void triangleScrollBars();
  void trianglePicture();
  void triangleMarkers_data();
  void triangleMarkers();
  void triangleFormulas();
  void labelsEraseNothingOutsideTheirGaps_data();
  void labelsEraseNothingOutsideTheirGaps();
  void triangleFractionBar();
  void aboutPanel();
  void aboutLabels_data();
  void aboutLabels();
  void aboutKeysAndOk();
};

// The twelve cards as a pupil must meet them, typed here again by hand on purpose, not read
// from the program's own table (reference/cards.cpp): each window is compared with a second,
// independent writing of its caption, sizes, place and text, so that a slip in either shows.
// Read from the program's table, the test could only prove that the windows are built as that
// table says, never that the table says what it should.
void TestReference::cards_data() {
  QTest::addColumn<int>("number");
  QTest::addColumn<QString>("caption");
  QTest::addColumn<QSize>("client");
  QTest::addColumn<QRect>("label");  // left, top, wrap width × stored height
  QTest::addColumn<bool>("stored");  // placed at its stored corner (else centred)
  QTest::addColumn<QPoint>("corner");
  QTest::addColumn<QString>("text");

  const QPoint none;
  QTest::newRow("Form9") << 9 << "Кількість теплоти" << QSize(371, 141) << QRect(8, 8, 353, 121)
                         << false << none
                         << "Кількість теплоти - це енергія, яку тіло дістає або втрачає під час "
                            "теплообміну";
  QTest::newRow("Form10") << 10 << "Нагрівання" << QSize(324, 130) << QRect(16, 16, 289, 97)
                          << false << none << "Нагрівання - процес збільшення температури тіла";
  QTest::newRow("Form11") << 11 << "Охолодження" << QSize(298, 132) << QRect(16, 16, 265, 97)
                          << false << none << "Охолодження - процес зменшення температури тіла";
  QTest::newRow("Form12") << 12 << "Плавлення" << QSize(350, 119) << QRect(19, 17, 309, 87) << false
                          << none << "Плавлення - це процес перетворення твердого тіла в рідину";
  QTest::newRow("Form13") << 13 << "Тверднення" << QSize(419, 125) << QRect(16, 16, 385, 89)
                          << false << none
                          << "Тверднення (кристалізація) - це процес перетворення рідини в тверде "
                             "тіло";
  QTest::newRow("Form14") << 14 << "Пароутворення" << QSize(477, 137) << QRect(16, 16, 433, 97)
                          << true << QPoint(192, 114)
                          << "Пароутворення - це процес перетворення рідини ( або твердого тіла) "
                             "в пару";
  QTest::newRow("Form15") << 15 << "Конденсація" << QSize(319, 123) << QRect(16, 16, 285, 87)
                          << true << QPoint(232, 184)
                          << "Конденсація - це процес перетворення пари в рідину";
  QTest::newRow("Form16") << 16 << "Горіння" << QSize(549, 137) << QRect(16, 16, 513, 97) << false
                          << none
                          << "Горіння палива - це самоприскорюючий процес окислення все нових і "
                             "нових атомів Карбону атомами Оксигену";
  QTest::newRow("Form17") << 17 << "Теплообмін" << QSize(495, 157) << QRect(16, 16, 457, 121)
                          << false << none
                          << "Теплообмін (теплопередача) - це процес зміни внутрішньої енергії без "
                             "виконанням роботи над тілом або самим тілом";
  QTest::newRow("Form18") << 18 << "Теплопровідність" << QSize(520, 165) << QRect(24, 16, 473, 129)
                          << false << none
                          << "Теплопровідність - це перенесення енергії від більш нагрітих частин "
                             "тіла до менш нагрітих внаслідок теплового руху і взаємодії частинок";
  QTest::newRow("Form19") << 19 << "Конвекція" << QSize(399, 168) << QRect(24, 16, 353, 129)
                          << false << none
                          << "Конвекція - це теплообмін у рідинах та газах, який супроводжується "
                             "перенесенням речовини";
  QTest::newRow("Form20") << 20 << "Променевий теплообмін" << QSize(505, 234)
                          << QRect(24, 24, 457, 185) << false << none
                          << "Променевий теплообмін (теплове випромінювання) - це процес "
                             "перенесення внутрішньої енергії від одного тіла до іншого внаслідок "
                             "випускання, поширення та поглинання випромінювання";
}

// Each card: its data, its block of text, its menu item and where it appears.
void TestReference::cards() {
  QFETCH(int, number);
  QFETCH(QString, caption);
  QFETCH(QSize, client);
  QFETCH(QRect, label);
  QFETCH(bool, stored);
  QFETCH(QPoint, corner);
  QFETCH(QString, text);
  const Card card = CardOf(number);
  DefinitionCard* form = card.Form;
  QVERIFY(form != nullptr);

  QCOMPARE(form->windowTitle(), caption);
  QCOMPARE(card.Item->text(), caption);
  QCOMPARE(form->Client()->size(), client);
  QCOMPARE(form->Label10->Text(), text);

  // The block starts at the stored corner, is no wider than the wrap width, is as high as
  // its lines and lies inside the window.
  const VclLabel* block = form->Label10;
  QCOMPARE(block->pos(), label.topLeft());
  QVERIFY(block->width() <= label.width());
  QCOMPARE(block->height(), block->LineHeight() * int(block->Lines().size()));
  QVERIFY(QRect(QPoint(), client).contains(block->geometry()));

  // Opened from its menu item; chosen again, the same window stays open.
  QVERIFY(!form->isVisible());
  card.Item->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  card.Item->trigger();
  QVERIFY(form->isVisible());

  const QRect frame = form->frameGeometry();
  if (stored) {
    QCOMPARE(frame.topLeft(), corner);
  } else {
    // Centred on the whole desktop. The offscreen platform makes its frame known only after
    // the first placement, so the corner may be off by the frame's thickness there.
    const QPoint centre =
        CentredPosition(QGuiApplication::primaryScreen()->virtualGeometry(), frame.size());
    const QPoint off = frame.topLeft() - centre;
    const QMargins margins(form->geometry().left() - frame.left(), 0, 0,
                           form->geometry().top() - frame.top());
    QVERIFY2(
        off.x() >= 0 && off.x() <= margins.left() && off.y() >= 0 && off.y() <= margins.bottom(),
        qPrintable(QStringLiteral("corner %1,%2 centre %3,%4")
                       .arg(frame.left())
                       .arg(frame.top())
                       .arg(centre.x())
                       .arg(centre.y())));
  }

  // Pixels: sky blue from the stored left edge, desktop colour left of it and, where the
  // longest line is shorter than the wrap width, right of the block up to the stored edge.
  const QImage shot = testing::GrabClient(form);
  const QColor sky = ToQColor(Colour::SkyBlue), desk = ToQColor(Colour::Background);
  const int y = block->y() + 1;
  QCOMPARE(Rgb(shot, QPoint(block->x(), y)), sky.rgb());
  QCOMPARE(Rgb(shot, QPoint(block->x() - 1, y)), desk.rgb());
  QCOMPARE(Rgb(shot, QPoint(block->x() + block->width() - 1, y)), sky.rgb());
  if (block->width() < label.width()) {
    QCOMPARE(Rgb(shot, QPoint(block->x() + block->width(), y)), desk.rgb());
    QCOMPARE(Rgb(shot, QPoint(label.left() + label.width() - 1, y)), desk.rgb());
  }
  QCOMPARE(Rgb(shot, QPoint(block->x() + 1, block->y() + block->height())), desk.rgb());

  // Each line is centred: as much sky blue left of its ink as right of it.
  for (int i = 0; i < block->Lines().size(); ++i) {
    const QRect band(block->x(), block->y() + i * block->LineHeight(), block->width(),
                     block->LineHeight());
    const auto [first, last] = InkColumns(shot, band, Dark);
    QVERIFY(first >= 0);
    const int leftRoom = first - band.left(), rightRoom = band.right() - last;
    QVERIFY2(std::abs(leftRoom - rightRoom) <= 3,
             qPrintable(
                 QStringLiteral("line %1: %2 left, %3 right").arg(i).arg(leftRoom).arg(rightRoom)));
  }
  testing::SaveShot(form, QStringLiteral("card%1").arg(number));

  // Moved and closed, it comes back where it was moved to.
  const QPoint moved = frame.topLeft() + QPoint(37, 23);
  form->move(moved);
  QTRY_COMPARE(form->frameGeometry().topLeft(), moved);
  form->close();
  QVERIFY(!form->isVisible());
  card.Item->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(form));
  QCOMPARE(form->frameGeometry().topLeft(), moved);
}

void TestReference::allCardsOpenAtOnce() {
  for (int n = 9; n <= 20; ++n) CardOf(n).Item->trigger();
  for (int n = 9; n <= 20; ++n) QVERIFY(CardOf(n).Form->isVisible());
  QVERIFY(Form1->isVisible());
  for (int n = 9; n <= 20; ++n) CardOf(n).Form->close();
}

void TestReference::triangleFirstShowing() {
  QVERIFY(!Form21->isVisible());
  Form1->N18->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(Form21));
  Form1->N18->trigger();
  QCOMPARE(Form21->windowTitle(), QStringLiteral("Магічний трикутник"));
  QCOMPARE(Form21->frameGeometry().topLeft(), QPoint(153, 189));
  QVERIFY(Form21->windowFlags() & Qt::WindowMaximizeButtonHint);
  QVERIFY(Form21->windowFlags() & Qt::WindowMinimizeButtonHint);
  QCOMPARE(Form21->Client()->size(), QSize(760, 442));
  testing::SaveShot(Form21, QStringLiteral("triangle"));

  // Nothing reaches past the content's 760 × 442: the lowest piece, the second formula's
  // index 2, ends above its bottom edge.
  for (const QWidget* w : Form21->Client()->findChildren<QWidget*>())
    QVERIFY2(w->geometry().right() < 760 && w->y() < 442, qPrintable(w->objectName()));
  QVERIFY(InkOf(Form21->Label34).bottom() < 442);
}

void TestReference::triangleScrollBars_data() {
  QTest::addColumn<QSize>("size");  // the window's client area
  QTest::addColumn<bool>("horizontal");
  QTest::addColumn<bool>("vertical");
  QTest::newRow("as large as the content") << QSize(760, 442) << false << false;
  QTest::newRow("narrower") << QSize(600, 470) << true << false;
  QTest::newRow("lower") << QSize(790, 300) << false << true;
  QTest::newRow("smaller both ways") << QSize(400, 300) << true << true;
  QTest::newRow("enlarged") << QSize(1000, 700) << false << false;
}

// Scroll bars come when the window is smaller than its content and go when it is not;
// scrolling moves the whole content; enlarged, the window shows more sky blue.
void TestReference::triangleScrollBars() {
  QFETCH(QSize, size);
  QFETCH(bool, horizontal);
  QFETCH(bool, vertical);
  Form21->Show();
  // Once more after the events: the platform may settle the first placement on the first
  // resize it reports.
  Form21->resize(size);
  QCoreApplication::processEvents();
  Form21->resize(size);
  QTRY_COMPARE(Form21->size(), size);
  QScrollArea* scroller = Form21->Scroller();
  QVERIFY(scroller != nullptr);
  QTRY_COMPARE(scroller->horizontalScrollBar()->isVisible(), horizontal);
  QCOMPARE(scroller->verticalScrollBar()->isVisible(), vertical);
  QCOMPARE(Form21->Client()->size(), QSize(760, 442));
  // The bars are drawn along the window's right and bottom edges.
  const QImage window = Form21->grab().toImage();
  const QRgb sky = Rgb(Colour::SkyBlue);
  if (vertical) QVERIFY(Rgb(window, QPoint(size.width() - 5, 10)) != sky);
  if (horizontal) QVERIFY(Rgb(window, QPoint(10, size.height() - 5)) != sky);

  if (horizontal || vertical) {
    scroller->horizontalScrollBar()->setValue(scroller->horizontalScrollBar()->maximum());
    scroller->verticalScrollBar()->setValue(scroller->verticalScrollBar()->maximum());
    // Scrolled to the end, the content's last column or row is the viewport's last.
    const QPoint viewport = scroller->viewport()->rect().bottomRight();
    const QPoint corner = Form21->Client()->mapTo(scroller->viewport(), QPoint(759, 441));
    if (horizontal) QCOMPARE(corner.x(), viewport.x());
    if (vertical) QCOMPARE(corner.y(), viewport.y());
    scroller->horizontalScrollBar()->setValue(0);
    scroller->verticalScrollBar()->setValue(0);
    QCOMPARE(Form21->Client()->pos(), QPoint(0, 0));
  } else {
    const QImage shot = scroller->viewport()->grab().toImage();
    QCOMPARE(Rgb(shot, QPoint(size.width() - 1, size.height() - 1)), sky);
    QCOMPARE(Rgb(shot, QPoint(0, 0)), sky);
    if (size.width() > 760) testing::SaveShot(Form21, QStringLiteral("triangle-enlarged"));
  }
  if (horizontal && vertical) testing::SaveShot(Form21, QStringLiteral("triangle-scrolled"));
}

// The picture: 265 × 157 from the box's corner, white ground opaque, its fills, and four
// sky-blue rows under it.
void TestReference::trianglePicture() {
  Form21->resize(800, 500);
  QCoreApplication::processEvents();
  QCOMPARE(Form21->Image1->geometry(), QRect(8, 48, 265, 161));
  QCOMPARE(Form21->Image1->DrawnRect(), QRect(0, 0, 265, 157));
  const QImage shot = testing::GrabClient(Form21);
  const QColor sky = ToQColor(Colour::SkyBlue);
  auto near = [](QColor c, QColor want) { return Near(c, want, 12); };
  const QPoint box(8, 48);
  QVERIFY(near(shot.pixelColor(box + QPoint(5, 5)), Qt::white));    // corner of the ground
  QVERIFY(near(shot.pixelColor(box + QPoint(5, 156)), Qt::white));  // last drawn row
  QVERIFY(near(shot.pixelColor(box + QPoint(131, 30)), QColor(0, 255, 127)));   // top triangle
  QVERIFY(near(shot.pixelColor(box + QPoint(70, 95)), QColor(128, 128, 255)));  // left cell
  QVERIFY(near(shot.pixelColor(box + QPoint(264, 5)), Qt::white));              // last drawn column
  for (int y = 157; y < 161; ++y)
    for (int x = 0; x < 265; x += 8) QCOMPARE(Rgb(shot, box + QPoint(x, y)), sky.rgb());
  // Scaled without smoothing: every drawn pixel is a pixel of the picture near the place
  // it maps to, never a blend of neighbours.
  const QImage source = Picture(QStringLiteral(":/assets/triangle.jpg"));
  QCOMPARE(source.size(), QSize(589, 349));
  int blends = 0;
  for (int y = 0; y < 157; ++y)
    for (int x = 0; x < 265; ++x) {
      const QRgb drawn = shot.pixel(box + QPoint(x, y)) | 0xFF000000u;
      const int sx = x * 589 / 265, sy = y * 349 / 157;
      bool found = false;
      for (int dy = -1; dy <= 2 && !found; ++dy)
        for (int dx = -1; dx <= 2 && !found; ++dx) {
          const QPoint p(sx + dx, sy + dy);
          found = source.rect().contains(p) && (source.pixel(p) | 0xFF000000u) == drawn;
        }
      if (!found) ++blends;
    }
  QCOMPARE(blends, 0);
}

void TestReference::triangleMarkers_data() {
  QTest::addColumn<QString>("marker");
  QTest::addColumn<QString>("sentence");
  QTest::addColumn<QString>("after");
  QTest::addColumn<QString>("letter");
  QTest::newRow("Q in Label3") << "Label18"
                               << "Label3"
                               << "з даної формули для"
                               << "Q";
  QTest::newRow("m in Label3") << "Label17"
                               << "Label3"
                               << "вивести формулу для"
                               << "m";
  QTest::newRow("m in Label21") << "Label22"
                                << "Label21"
                                << "Отже для"
                                << "m";
}

// Each red marker stands in its run of blanks, on the run's baseline, drawn in red, and
// covers none of the sentence's letters.
void TestReference::triangleMarkers() {
  QFETCH(QString, marker);
  QFETCH(QString, sentence);
  QFETCH(QString, after);
  QFETCH(QString, letter);
  const auto* m = testing::Find<VclLabel>(Form21->Client(), marker);
  const auto* s = testing::Find<VclLabel>(Form21->Client(), sentence);
  QVERIFY(m && s);
  QCOMPARE(m->Text(), letter);
  const QRect run = s->BlankRunAfter(after).translated(s->pos());
  QVERIFY(!run.isNull());
  QVERIFY(run.width() >= m->width());
  // Its letter is drawn whole: what it may paint takes in all of its ink.
  const QRect ink = InkOf(m).translated(-m->pos());
  QVERIFY(m->mask().isEmpty() || (QRegion(ink) - m->mask()).isEmpty());
  // Inside the run, left and right.
  QVERIFY2(m->x() >= run.left() && m->geometry().right() <= run.right(),
           qPrintable(QStringLiteral("marker %1..%2, run %3..%4")
                          .arg(m->x())
                          .arg(m->geometry().right())
                          .arg(run.left())
                          .arg(run.right())));
  // On the run's line: the same baseline.
  QCOMPARE(BaselineOf(m), run.top() + s->Ascent());
  // Red ink in the gap, and the sentence's letters on both sides still black.
  const QImage shot = testing::GrabClient(Form21);
  const auto [first, last] =
      InkColumns(shot, run, [](QColor c) { return c.red() > 200 && c.green() < 80; });
  QVERIFY(first >= run.left() && last <= run.right());
  const QRect line(s->x(), run.top(), s->width(), s->LineHeight());
  QVERIFY(InkColumns(shot, QRect(run.left() - 8, run.top(), 8, run.height()), Dark).first >= 0);
  // The characters on both sides of the run are still visible next to it.
  QVERIFY(InkColumns(shot, QRect(run.right() + 1, run.top(), 8, run.height()), Dark).first >= 0);
  QVERIFY(line.contains(run));
}

void TestReference::labelsEraseNothingOutsideTheirGaps_data() {
  QTest::addColumn<QString>("window");
  // The labels laid over a sentence's run of blanks: "label|sentence|words before the run".
  QTest::addColumn<QStringList>("gaps");
  QTest::newRow("main window") << "Form1"
                               << QStringList{"Label1|Label2|масою", "Label7|Label2|пароутворення",
                                              "Label6|Label2|дорівнює"};
  QTest::newRow("question") << "Form2" << QStringList{};
  QTest::newRow("heat") << "Form4" << QStringList{};
  QTest::newRow("mass") << "Form3" << QStringList{};
  QTest::newRow("specific heat") << "Form7" << QStringList{};
  QTest::newRow("magic triangle") << "Form21"
                                  << QStringList{"Label18|Label3|з даної формули для",
                                                 "Label17|Label3|вивести формулу для",
                                                 "Label22|Label21|Отже для"};
  QTest::newRow("about") << "Form8" << QStringList{};
  for (int number = 9; number <= 20; ++number)
    QTest::newRow(qPrintable(QStringLiteral("card %1").arg(number)))
        << QStringLiteral("Form%1").arg(number) << QStringList{};
}

// No label draws over what another label shows, except inside the run of blanks it is laid
// over: with and without each label, the window's pixels differ only where no other label
// shows anything, or inside that label's gap. (A marker's opaque box that reaches into the
// line above erases the letters there.)
void TestReference::labelsEraseNothingOutsideTheirGaps() {
  QFETCH(QString, window);
  QFETCH(QStringList, gaps);
  QHash<QString, VclForm*> forms{{"Form1", Form1}, {"Form2", Form2}, {"Form3", Form3},
                                 {"Form4", Form4}, {"Form7", Form7}, {"Form21", Form21},
                                 {"Form8", Form8}};
  for (int number = 9; number <= 20; ++number)
    forms.insert(QStringLiteral("Form%1").arg(number), CardOf(number).Form);
  VclForm* form = forms.value(window);
  QVERIFY(form);
  QList<VclLabel*> labels;  // (VclLabel has no meta-object of its own for findChildren)
  for (QWidget* child : form->Client()->findChildren<QWidget*>())
    if (auto* label = dynamic_cast<VclLabel*>(child)) labels << label;
  QVERIFY(!labels.isEmpty());
  QHash<const VclLabel*, QRect> gapOf;
  for (const QString& row : gaps) {
    const QStringList part = row.split(QLatin1Char('|'));
    const auto* label = testing::Find<VclLabel>(form->Client(), part[0]);
    const auto* sentence = testing::Find<VclLabel>(form->Client(), part[1]);
    QVERIFY(label && sentence);
    const QRect run = sentence->BlankRunAfter(part[2]).translated(sentence->pos());
    QVERIFY2(!run.isNull(), qPrintable(row));
    gapOf.insert(label, run);
  }
  const QImage all = testing::GrabClient(form);
  for (VclLabel* label : labels) label->hide();
  const QImage none = testing::GrabClient(form);
  for (VclLabel* label : labels) label->show();
  QStringList faults;
  for (VclLabel* label : labels) {
    label->hide();
    const QImage without = testing::GrabClient(form);
    label->show();
    const QRect gap = gapOf.value(label);
    // A label paints within its rectangle; a margin round it shows a paint that goes astray.
    const QRect own = QRect(label->mapTo(form->Client(), QPoint()), label->size());
    const QRect box = own.adjusted(-8, -8, 8, 8).intersected(all.rect());
    int erased = 0;
    QRect where;
    for (int y = box.top(); y <= box.bottom(); ++y)
      for (int x = box.left(); x <= box.right(); ++x) {
        const QPoint p(x, y);
        if (all.pixel(p) == without.pixel(p) || gap.contains(p)) continue;
        // Within its rectangle, where no other label shows anything, it paints its own.
        if (own.contains(p) && without.pixel(p) == none.pixel(p)) continue;
        ++erased;
        where |= QRect(p, QSize(1, 1));
      }
    if (erased > 0)
      faults << QStringLiteral("%1: %2 pixels in %3,%4 %5x%6")
                    .arg(label->objectName())
                    .arg(erased)
                    .arg(where.x())
                    .arg(where.y())
                    .arg(where.width())
                    .arg(where.height());
  }
  // The main window's large Q, taller than a line of the statement, reaches the descender
  // of "д" in the line above its gap; its letters are transparent, so only the two strokes
  // cross, and no place in the gap clears it.
  QEXPECT_FAIL("main window", "the large Q touches the descender of the line above", Continue);
  QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
}

// The pieces of each formula in reading order, their ink not overlapping; each index
// stands after its t, lowered below the t's baseline.
void TestReference::triangleFormulas() {
  const QList<const VclLabel*> first = {Form21->Label9,  Form21->Label13, Form21->Label12,
                                        Form21->Label33, Form21->Label7,  Form21->Label14,
                                        Form21->Label5,  Form21->Label11, Form21->Label15,
                                        Form21->Label6,  Form21->Label8,  Form21->Label16};
  const QList<const VclLabel*> denominator = {Form21->Label25, Form21->Label30, Form21->Label23,
                                              Form21->Label34, Form21->Label31, Form21->Label24,
                                              Form21->Label27, Form21->Label32};
  for (const auto& row : {first, denominator}) {
    QString read;
    for (int i = 0; i < row.size(); ++i) {
      read += row[i]->Text();
      if (i > 0)
        QVERIFY2(InkOf(row[i - 1]).right() < InkOf(row[i]).left(),
                 qPrintable(row[i - 1]->objectName() + QLatin1Char('/') + row[i]->objectName()));
    }
    QVERIFY(read == QStringLiteral("Q=m.с(t2-t1)") || read == QStringLiteral("с(t2-t1)"));
  }
  const std::pair<const VclLabel*, const VclLabel*> indices[] = {
      {Form21->Label5, Form21->Label11},
      {Form21->Label6, Form21->Label8},
      {Form21->Label23, Form21->Label34},
      {Form21->Label24, Form21->Label27}};
  for (const auto& [t, index] : indices) {
    QCOMPARE(t->Text(), QStringLiteral("t"));
    QVERIFY2(BaselineOf(index) > BaselineOf(t), qPrintable(index->objectName()));
    QVERIFY(InkOf(index).top() > InkOf(t).top());
    QVERIFY(InkOf(index).left() > InkOf(t).right());
    QVERIFY(InkOf(index).left() - InkOf(t).right() <= 4);
  }
  // The multiplication dot is raised: above the baseline of m and с.
  QVERIFY(InkOf(Form21->Label33).bottom() < BaselineOf(Form21->Label12) - 4);
}

// Label26's underline is one unbroken bar over the whole label, under its Q and over every
// piece of the denominator; m = stands level with it.
void TestReference::triangleFractionBar() {
  const QImage shot = testing::GrabClient(Form21);
  const VclLabel* bar = Form21->Label26;
  auto blue = [](QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; };
  // Under the leading blanks only the bar is drawn: find its rows there.
  int top = -1, bottom = -1;
  for (int y = bar->y(); y < bar->y() + bar->height(); ++y)
    if (blue(shot.pixelColor(bar->x() + 2, y))) {
      if (top < 0) top = y;
      bottom = y;
    }
  QVERIFY(top >= 0);
  for (int x = bar->x(); x < bar->x() + bar->width(); ++x)
    for (int y = top; y <= bottom; ++y)
      QVERIFY2(blue(shot.pixelColor(x, y)),
               qPrintable(QStringLiteral("bar broken at %1, %2").arg(x).arg(y)));
  const QFontMetrics fm(bar->font());
  const QRect qInk =
      fm.tightBoundingRect(QStringLiteral("Q"))
          .translated(bar->pos() +
                      QPoint(fm.horizontalAdvance(QStringLiteral("    ")), bar->Ascent()));
  QVERIFY(qInk.top() < top);
  QVERIFY(qInk.left() > bar->x() + bar->width() / 4 &&
          qInk.right() < bar->x() + 3 * bar->width() / 4);
  for (const VclLabel* piece :
       {Form21->Label25, Form21->Label30, Form21->Label23, Form21->Label34, Form21->Label31,
        Form21->Label24, Form21->Label27, Form21->Label32}) {
    QVERIFY2(InkOf(piece).top() > bottom, qPrintable(piece->objectName()));
    QVERIFY(InkOf(piece).left() >= bar->x());
  }
  // m and = at the left, their middle near the bar's height.
  for (const VclLabel* piece : {Form21->Label28, Form21->Label29}) {
    const QRect ink = InkOf(piece);
    QVERIFY(ink.right() < bar->x());
    QVERIFY2(ink.top() < top + 4 && ink.bottom() > bottom - 4, qPrintable(piece->objectName()));
  }
}

// The About window's panel: sunken outer ring, raised inner ring, white fill; the picture
// stretched to its box.
void TestReference::aboutPanel() {
  Form1->N20->trigger();
  QVERIFY(QTest::qWaitForWindowExposed(Form8));
  QCOMPARE(Form8->windowTitle(), QStringLiteral("Про програму"));
  QCOMPARE(Form8->Client()->size(), QSize(291, 272));
  QCOMPARE(Form8->Panel2->geometry(), QRect(8, 8, 273, 209));
  QCOMPARE(Form8->SpeedButton1->geometry(), QRect(104, 229, 89, 33));
  testing::SaveShot(Form8, QStringLiteral("about"));

  const QImage shot = testing::GrabClient(Form8);
  const QColor shadow = ToQColor(Colour::BtnShadow), light = ToQColor(Colour::BtnHighlight);
  const QColor fill = ToQColor(Colour::HighlightText);
  QVERIFY(shadow != light && light != ToQColor(Colour::SkyBlue));
  const QRect outer(8, 8, 273, 209);
  const QRect inner = outer.adjusted(1, 1, -1, -1);
  QCOMPARE(Rgb(shot, QPoint(outer.left() + 50, outer.top())), shadow.rgb());
  QCOMPARE(Rgb(shot, QPoint(outer.left(), outer.top() + 50)), shadow.rgb());
  QCOMPARE(Rgb(shot, QPoint(outer.left() + 50, outer.bottom())), light.rgb());
  QCOMPARE(Rgb(shot, QPoint(outer.right(), outer.top() + 50)), light.rgb());
  QCOMPARE(Rgb(shot, QPoint(inner.left() + 50, inner.top())), light.rgb());
  QCOMPARE(Rgb(shot, QPoint(inner.left(), inner.top() + 150)), light.rgb());
  QCOMPARE(Rgb(shot, QPoint(inner.left() + 50, inner.bottom())), shadow.rgb());
  QCOMPARE(Rgb(shot, QPoint(inner.right(), inner.top() + 150)), shadow.rgb());
  QCOMPARE(Rgb(shot, QPoint(outer.left() + 2, outer.top() + 2)), fill.rgb());
  QCOMPARE(Rgb(shot, QPoint(outer.right() - 2, outer.bottom() - 2)), fill.rgb());
  QCOMPARE(Rgb(shot, QPoint(outer.left() - 1, outer.top() + 50)), ToQColor(Colour::SkyBlue).rgb());

  QCOMPARE(Form8->Image1->parentWidget(), Form8->Panel2);
  QCOMPARE(Form8->Image1->geometry(), QRect(8, 8, 81, 97));
  QCOMPARE(Form8->Image1->DrawnRect(), QRect(0, 0, 81, 97));
  // The emblem's sky at the picture's top and its ground at the bottom are drawn.
  QVERIFY(Rgb(shot, outer.topLeft() + QPoint(8 + 40, 8 + 1)) != fill.rgb());
  QVERIFY(Rgb(shot, outer.topLeft() + QPoint(8 + 80, 8 + 96)) != fill.rgb());
}

void TestReference::aboutLabels_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QPoint>("place");  // on the panel
  QTest::addColumn<int>("room");      // the width its text has
  QTest::addColumn<int>("lineHeight");
  QTest::addColumn<QColor>("ink");
  QTest::addColumn<bool>("bold");
  const QColor black = ToQColor(Colour::WindowText);
  QTest::newRow("Label6 title") << "Label6" << QPoint(112, 5) << 134 << 15 << black << true;
  // "Version 2.0" is the program's own text; in our font it is 3 pixels wider than 53.
  QTest::newRow("Label7 version") << "Label7" << QPoint(152, 56) << 57 << 12 << black << false;
  QTest::newRow("Label9 team") << "Label9" << QPoint(128, 72) << 102 << 17 << QColor(0, 0, 128)
                               << true;
  QTest::newRow("Label8 name") << "Label8" << QPoint(103, 93) << 162 << 17 << QColor(0, 0, 128)
                               << true;
  QTest::newRow("Label12 role") << "Label12" << QPoint(131, 112) << 102 << 15 << QColor(255, 0, 0)
                                << false;
  QTest::newRow("Label13 contact")
      << "Label13" << QPoint(83, 129) << 117 << 15 << QColor(0, 0, 255) << false;
  QTest::newRow("Label10 what") << "Label10" << QPoint(28, 148) << 228 << 12 << QColor(0, 128, 128)
                                << false;
  QTest::newRow("Label11 for whom")
      << "Label11" << QPoint(31, 161) << 209 << 12 << QColor(0, 128, 128) << false;
  QTest::newRow("Comments date") << "Comments" << QPoint(64, 183) << 167 << 12 << black << false;
}

// Every label of the About window at its place, one line within its room, in its font and
// colour, opaque on the panel's white.
void TestReference::aboutLabels() {
  QFETCH(QString, name);
  QFETCH(QPoint, place);
  QFETCH(int, room);
  QFETCH(int, lineHeight);
  QFETCH(QColor, ink);
  QFETCH(bool, bold);
  const auto* label = testing::Find<VclLabel>(Form8->Panel2, name);
  QVERIFY(label != nullptr);
  QCOMPARE(label->parentWidget(), Form8->Panel2);
  QCOMPARE(label->pos(), place);
  QCOMPARE(label->Lines().size(), 1);
  QVERIFY2(label->width() <= room, qPrintable(QString::number(label->width())));
  QCOMPARE(label->height(), lineHeight);
  QCOMPARE(label->font().bold(), bold);
  QVERIFY(!label->Text().trimmed().isEmpty());
  Form8->Show();
  const QImage shot = Form8->Panel2->grab().toImage();
  bool inked = false;
  for (int y = label->y(); y < label->y() + label->height() && !inked; ++y)
    for (int x = label->x(); x < label->x() + label->width() && !inked; ++x)
      inked = Near(shot.pixelColor(x, y), ink, 20);
  QVERIFY2(inked, "no pixel of the label's colour");
  QCOMPARE(Rgb(shot, label->pos()), Rgb(Colour::HighlightText));
}

// No control takes the focus; Enter and Escape leave the window open; OK hides it.
void TestReference::aboutKeysAndOk() {
  Form8->Show();
  for (const QWidget* w : Form8->findChildren<QWidget*>())
    if (w->isVisibleTo(Form8)) QCOMPARE(w->focusPolicy(), Qt::NoFocus);
  QTest::keyClick(Form8, Qt::Key_Return);
  QTest::keyClick(Form8, Qt::Key_Enter);
  QTest::keyClick(Form8, Qt::Key_Escape);
  QVERIFY(Form8->isVisible());
  QTest::mouseClick(Form8->SpeedButton1, Qt::LeftButton);
  QVERIFY(!Form8->isVisible());
  QVERIFY(Form1->isVisible());
  Form1->N20->trigger();
  QVERIFY(Form8->isVisible());
  Form8->close();
}

QTEST_MAIN(TestReference)
#include "tst_reference.moc"
