// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text is drawn the same whatever fonts and font rules the computer has: the program gives
// fontconfig its own configuration before anything else, so the system's font database is
// never loaded and neither the system's nor the user's rules change how text is drawn.
// Started as the program starts: the configuration is set before the application object is
// made, with a user's font rules in place that turn antialiasing off and make every family
// another one.
// The program's texts are laid out without the shaper (HarfBuzz), glyph for glyph where the
// shaper would put them.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <cstdlib>

#include "look.h"
#include "shaper.h"
#include "support.h"

namespace {

// A user's font rules no program of ours should follow: no antialiasing, and every family
// replaced by DejaVu Sans.
constexpr char kUserRules[] = R"(<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "urn:fontconfig:fonts.dtd">
<fontconfig>
  <match target="font"><edit name="antialias" mode="assign"><bool>false</bool></edit></match>
  <match target="pattern">
    <edit name="family" mode="prepend" binding="strong"><string>DejaVu Sans</string></edit>
  </match>
</fontconfig>
)";

// The glyphs of a one-line text and where they go.
struct Placed {
  QList<quint32> Glyphs;
  QList<QPointF> Positions;
  bool operator==(const Placed&) const = default;
};
Placed Lay(const QString& text, const QFont& font) {
  QTextLayout layout(text, font);
  layout.beginLayout();
  layout.createLine();
  layout.endLayout();
  Placed placed;
  for (const QGlyphRun& run : layout.glyphRuns()) {
    placed.Glyphs += run.glyphIndexes();
    placed.Positions += run.positions();
  }
  return placed;
}

}  // namespace

class FontsTest : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase() {
    RegisterFonts();
    QApplication::setFont(MakeFont(kWindowFont));
  }

  // The system's font database (its cache files) is never read (no cache of a font folder is
  // mapped), and every family there is leads to the program's own face.
  void systemFontsAreNeverLoaded() {
    QImage image(200, 40, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(MakeFont(kWindowFont));
    painter.drawText(5, 25, QStringLiteral("Кількість теплоти"));
    painter.end();
    QCOMPARE(testing::Mapped(QStringLiteral("fontconfig/")), QStringList());
    // Qt's generic names (sans serif, serif, monospace) all lead to it.
    for (const QString& family : QFontDatabase::families())
      QCOMPARE(QFontInfo(QFont(family)).family(), QStringLiteral("Liberation Sans"));
  }

  // The user's rules change nothing: text stays antialiased (edges in shades of grey) and in
  // the program's face, in each face and at the program's sizes.
  void userRulesChangeNothing_data() {
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    // clang-format off
    QTest::newRow("window font")  << 11 << false << false;
    QTest::newRow("bold heading") << 24 << true  << false;
    QTest::newRow("italic unit")  << 19 << true  << true;
    // clang-format on
  }
  void userRulesChangeNothing() {
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = MakeFont(FontStyle{height, bold, italic});
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    QImage image(300, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(5, 45, QStringLiteral("Кількість Qrm"));
    painter.end();
    QSet<QRgb> shades;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) shades.insert(image.pixel(x, y));
    QVERIFY2(shades.size() > 10, qPrintable(QStringLiteral("%1 shades").arg(shades.size())));
  }

  // The program's texts and a pupil's typing (Ukrainian, Latin, digits and the signs the
  // windows show) are laid out with no call of the shaper, in each face and size the windows
  // use, and every glyph is the one the shaper gives, where the shaper puts it.
  void textsAreLaidOutUnshaped_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<bool>("italic");
    const QString ukrainian = QStringLiteral(
        "АБВГҐДЕЄЖЗИІЇЙКЛМНОПРСТУФХЦЧШЩЬЮЯ абвгґдеєжзиіїйклмнопрстуфхцчшщьюя п'ять пʼять п’ять");
    const QString latin = QStringLiteral(
        "ABCDEFGHIJKLMNOPQRSTUVWXYZ abcdefghijklmnopqrstuvwxyz 0123456789 fi fl ffi");
    const QString signs = QStringLiteral(
        "Q = r·m; 2,3·10⁶ Дж/кг × ÷ ± ≈ ∞ − – — … «» → ₁₂ ½ ° % № ¦ ¶ ◊ () [] {} + - * / = < > ? "
        "!");
    // clang-format off
    QTest::newRow("Ukrainian, window font")       << ukrainian << 11 << false << false;
    QTest::newRow("Ukrainian, bold statement")    << ukrainian << 19 << true  << false;
    QTest::newRow("Ukrainian, large bold italic") << ukrainian << 48 << true  << true;
    QTest::newRow("Ukrainian, italic")            << ukrainian << 16 << false << true;
    QTest::newRow("Latin and digits, window font") << latin    << 11 << false << false;
    QTest::newRow("Latin and digits, bold italic") << latin    << 35 << true  << true;
    QTest::newRow("signs, window font")           << signs     << 11 << false << false;
    QTest::newRow("signs, bold")                  << signs     << 24 << true  << false;
    // clang-format on
  }
  void textsAreLaidOutUnshaped() {
    QFETCH(QString, text);
    QFETCH(int, height);
    QFETCH(bool, bold);
    QFETCH(bool, italic);
    const QFont font = MakeFont(FontStyle{height, bold, italic});
    testing::ClearShaperCalls();
    const Placed unshaped = Lay(text, font);
    QCOMPARE(testing::ShaperCalls(), 0);
    QFont shapedFont = font;
    shapedFont.setStyleStrategy(
        QFont::StyleStrategy(font.styleStrategy() & ~QFont::PreferNoShaping));
    const Placed shaped = Lay(text, shapedFont);
    QVERIFY(testing::ShaperCalls() > 0);
    QCOMPARE(unshaped.Glyphs, shaped.Glyphs);
    QCOMPARE(unshaped.Positions, shaped.Positions);
  }
};

int main(int argc, char** argv) {
  QTemporaryDir home;
  if (!home.isValid() || !QDir(home.path()).mkpath(QStringLiteral("fontconfig"))) return 2;
  QFile rules(home.filePath(QStringLiteral("fontconfig/fonts.conf")));
  if (!rules.open(QIODevice::WriteOnly) || rules.write(kUserRules) < 0) return 2;
  rules.close();
  setenv("XDG_CONFIG_HOME", qPrintable(home.path()), 1);

  UseOwnFontConfiguration();
  QApplication app(argc, argv);
  FontsTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_fonts.moc"
