// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The program's pictures and fonts must be reachable from any program that
// links kalorina_assets, at their resource paths, in the sizes and colours the
// windows rely on.
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QSvgRenderer>
#include <QtTest>
#include <cstdlib>

namespace {

// One sample point for a picture: the pixel to read, counted from 0 at the top left, and the
// colour expected there.
struct Probe {
  QPoint At;
  QColor Colour;
};

// The tolerance is inclusive and applies to each channel on its own, alpha included, so 0 demands
// an exact match. With 24, an expected red of 183 accepts 159 to 207.
bool Near(QColor a, QColor b, int tolerance) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance && std::abs(a.alpha() - b.alpha()) <= tolerance;
}

QString Describe(QColor c) {
  return QStringLiteral("rgba(%1,%2,%3,%4)")
      .arg(c.red())
      .arg(c.green())
      .arg(c.blue())
      .arg(c.alpha());
}

// Raster files are decoded; an SVG is drawn at its own size on a transparent ground.
QImage Load(const QString& path) {
  // A raster file that cannot be decoded gives a null image, the same sign of failure as an
  // invalid SVG gives below.
  if (!path.endsWith(QLatin1String(".svg"))) return QImage(path);
  QSvgRenderer renderer(path);
  if (!renderer.isValid()) return {};
  QImage image(renderer.viewBox().size(), QImage::Format_ARGB32);
  // A new QImage holds uninitialised memory. Without the fill, pixels the SVG leaves unpainted
  // would be arbitrary and the transparent corner probes could fail.
  image.fill(Qt::transparent);
  QPainter painter(&image);
  renderer.render(&painter);
  return image;
}

}  // namespace

// Test table cells are stored by meta-type, so the probe list is declared to Qt before addColumn
// and QFETCH use it. The macro specialises a Qt template and must stand outside the unnamed
// namespace.
Q_DECLARE_METATYPE(QList<Probe>)

class TestAssets : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test pairs a slot with the one of the same name plus _data and runs it once for every row;
  // largeIcon has no table and runs once.
  void pictures_data();
  void pictures();
  void fonts_data();
  void fonts();
  void largeIcon();
};

// Each row must give its values in the order of the columns. A row with uniform set needs at least
// one probe, because pictures() takes the reference colour from the first.
void TestAssets::pictures_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<QSize>("size");
  QTest::addColumn<QList<Probe>>("probes");
  QTest::addColumn<int>("tolerance");
  QTest::addColumn<bool>("uniform");    // every pixel must match the first probe
  QTest::addColumn<int>("maxColours");  // 0: any number

  const QColor strip(0, 114, 184);
  const QColor white(255, 255, 255);
  const QColor black(0, 0, 0);
  const QColor green(0, 255, 127);
  const QColor violet(128, 128, 255);
  const QColor none(0, 0, 0, 0);
  const QColor plate(183, 207, 247);  // the face's ground beside the word

  // The single probe gives the colour that all 142 × 55 pixels are then held to, within 2 per
  // channel.
  QTest::newRow("frame strip") << ":/assets/strip.jpg" << QSize(142, 55)
                               << QList<Probe>{{{0, 0}, strip}} << 2 << true << 0;
  QTest::newRow("marble") << ":/assets/marble.jpg" << QSize(94, 94) << QList<Probe>{} << 0 << false
                          << 0;
  QTest::newRow("waves") << ":/assets/waves.svg" << QSize(577, 108)
                         << QList<Probe>{{{0, 0}, none}, {{576, 107}, none}} << 0 << false << 0;
  QTest::newRow("cloud") << ":/assets/cloud.svg" << QSize(161, 193)
                         << QList<Probe>{{{0, 0}, none}, {{80, 60}, QColor(244, 250, 255)}} << 2
                         << false << 0;
  // The row name is also part of the file name: "exit" tests :/assets/face_exit.png. The "face_"
  // in the path is what makes pictures() check for a missing alpha channel too.
  for (const char* name : {"exit", "continue", "calculate", "again", "ok"})
    QTest::newRow(name) << QStringLiteral(":/assets/face_%1.png").arg(QLatin1String(name))
                        << QSize(85, 33) << QList<Probe>{{{4, 16}, plate}, {{80, 16}, plate}} << 24
                        << false << 0;
  // A limit above 0 does two things in pictures(): it caps the distinct colours and requires the
  // file to be stored with a palette.
  QTest::newRow("icon") << ":/assets/icon.png" << QSize(32, 32)
                        << QList<Probe>{{{31, 0}, white}, {{0, 31}, white}} << 0 << false << 16;
  QTest::newRow("icon 128") << ":/assets/icon-128.png" << QSize(128, 128)
                            << QList<Probe>{{{127, 0}, white}, {{0, 127}, white}} << 0 << false
                            << 0;
  QTest::newRow("magic triangle") << ":/assets/triangle.jpg" << QSize(589, 349)
                                  << QList<Probe>{{{3, 3}, white},     {{585, 346}, white},
                                                  {{291, 165}, green}, {{60, 320}, violet},
                                                  {{250, 320}, green}, {{540, 330}, green},
                                                  {{291, 179}, black}, {{195, 300}, black},
                                                  {{309, 300}, black}}
                                  << 6 << false << 0;
  QTest::newRow("emblem") << ":/assets/emblem.jpg" << QSize(460, 581) << QList<Probe>{} << 0
                          << false << 0;
}

void TestAssets::pictures() {
  QFETCH(QString, path);
  QFETCH(QSize, size);
  QFETCH(QList<Probe>, probes);
  QFETCH(int, tolerance);
  QFETCH(bool, uniform);
  QFETCH(int, maxColours);

  // Checked before decoding, so that a resource that was not linked in is reported by its path and
  // not as a broken picture.
  QVERIFY2(QFile::exists(path), qPrintable(path));
  const QImage image = Load(path);
  QVERIFY2(!image.isNull(), "does not decode");
  // The size must be settled before the probes, whose coordinates are only valid inside a picture
  // of the expected size.
  QCOMPARE(image.size(), size);

  for (const Probe& probe : probes) {
    const QColor got = image.pixelColor(probe.At);
    QVERIFY2(Near(got, probe.Colour, tolerance),
             qPrintable(QStringLiteral("at %1,%2: %3, expected %4")
                            .arg(probe.At.x())
                            .arg(probe.At.y())
                            .arg(Describe(got), Describe(probe.Colour))));
  }
  if (uniform) {
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x)
        QVERIFY2(Near(image.pixelColor(x, y), probes.first().Colour, tolerance),
                 qPrintable(QStringLiteral("at %1,%2: %3")
                                .arg(x)
                                .arg(y)
                                .arg(Describe(image.pixelColor(x, y)))));
  }
  if (maxColours > 0) {
    // pixel() yields the colour itself, not the palette index, so two palette entries of the same
    // colour count once.
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) colours.insert(image.pixel(x, y));
    QVERIFY2(colours.size() <= maxColours, qPrintable(QString::number(colours.size())));
    // colorCount() is 0 for an image without a colour table, so the lower bound rejects a
    // true-colour file even if it uses few colours.
    QVERIFY(image.colorCount() > 0 && image.colorCount() <= maxColours);  // stored indexed
  }
  if (path.contains(QLatin1String("face_")))
    QVERIFY2(!image.hasAlphaChannel(), "button faces are 24-bit RGB");
}

void TestAssets::fonts_data() {
  QTest::addColumn<QString>("style");
  QTest::addColumn<bool>("bold");
  QTest::addColumn<bool>("italic");
  QTest::newRow("regular") << "Regular" << false << false;
  QTest::newRow("bold") << "Bold" << true << false;
  QTest::newRow("italic") << "Italic" << false << true;
  QTest::newRow("bold italic") << "BoldItalic" << true << true;
}

void TestAssets::fonts() {
  QFETCH(QString, style);
  QFETCH(bool, bold);
  QFETCH(bool, italic);

  QFile file(QStringLiteral(":/fonts/LiberationSans-%1.ttf").arg(style));
  QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
  // The id is -1 when the data is not a usable font. Nothing removes the font again, so faces from
  // earlier rows stay registered in later ones.
  const int id = QFontDatabase::addApplicationFontFromData(file.readAll());
  QVERIFY(id >= 0);
  QCOMPARE(QFontDatabase::applicationFontFamilies(id), QStringList{"Liberation Sans"});

  QFont font(QStringLiteral("Liberation Sans"));
  font.setPixelSize(11);
  font.setBold(bold);
  font.setItalic(italic);
  font.setHintingPreference(QFont::PreferNoHinting);
  // QFontInfo describes the font actually matched, not the one asked for, so a substituted family
  // or a missing style shows up here.
  const QFontInfo info(font);
  QCOMPARE(info.family(), QStringLiteral("Liberation Sans"));
  QCOMPARE(info.bold(), bold);
  QCOMPARE(info.italic(), italic);
}

// The large icon is drawn at its size from the vector icon, not the 32-pixel bitmap
// enlarged; the vector icon keeps the bitmap's look.
void TestAssets::largeIcon() {
  // Both pictures are brought to one opaque format, so alpha plays no part in the comparisons
  // below.
  const QImage small =
      QImage(QStringLiteral(":/assets/icon.png")).convertToFormat(QImage::Format_RGB32);
  const QImage large =
      QImage(QStringLiteral(":/assets/icon-128.png")).convertToFormat(QImage::Format_RGB32);
  QCOMPARE(large.size(), QSize(128, 128));
  // An enlarged bitmap changes colour only every fourth pixel.
  int between = 0;
  // Counts changes between horizontal neighbours except where x is a multiple of 4. A bitmap
  // enlarged four times without smoothing would score 0. x starts at 1 because the pixel to the
  // left is read.
  for (int y = 0; y < 128; ++y)
    for (int x = 1; x < 128; ++x)
      between += x % 4 != 0 && large.pixel(x, y) != large.pixel(x - 1, y);
  QVERIFY2(between >= 500,
           qPrintable(QStringLiteral("%1 changes between the 4-pixel grid").arg(between)));

  // Read from the source directory compiled in as a string literal, not from the resources, so
  // that directory must exist when the test runs.
  QSvgRenderer svg(QStringLiteral(KALORINA_ASSET_SOURCE_DIR "/icon.svg"));
  QVERIFY(svg.isValid());
  QCOMPARE(svg.defaultSize(), QSize(32, 32));
  // Draws the icon scaled to a square of the given size on white, since an RGB32 image cannot keep
  // transparency.
  auto render = [&svg](int size) {
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    svg.render(&painter, QRectF(0, 0, size, size));
    return image;
  };
  const QImage drawn = render(128);
  int differing = 0;
  for (int y = 0; y < 128; ++y)
    for (int x = 0; x < 128; ++x)
      differing += !Near(drawn.pixelColor(x, y), large.pixelColor(x, y), 2);
  QCOMPARE(differing, 0);
  // At 32 pixels each 4 × 4 block is about as light as the bitmap's (hinting makes the
  // bitmap's letters a little narrower than their outlines).
  const QImage drawn32 = render(32);
  // Mean grey of one 4 × 4 block, given in block coordinates 0 to 7 and rounded down. Twelve white
  // and four black pixels give 3060 / 16 = 191.
  auto blockGrey = [](const QImage& image, int bx, int by) {
    int sum = 0;
    for (int y = 0; y < 4; ++y)
      for (int x = 0; x < 4; ++x) sum += qGray(image.pixel(bx * 4 + x, by * 4 + y));
    return sum / 16;
  };
  // Keeps the largest difference over all 64 blocks. Against a white block of 255, one with four
  // black pixels (191) differs by 64 and passes; five black pixels give 175, a difference of 80,
  // and fail.
  int worst = 0;
  for (int by = 0; by < 8; ++by)
    for (int bx = 0; bx < 8; ++bx)
      worst = std::max(worst, std::abs(blockGrey(drawn32, bx, by) - blockGrey(small, bx, by)));
  QVERIFY2(worst <= 64, qPrintable(QStringLiteral("a block differs by %1 grey levels").arg(worst)));
}

QTEST_MAIN(TestAssets)
#include "tst_assets.moc"
