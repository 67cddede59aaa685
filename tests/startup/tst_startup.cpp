// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up before the first window: the command line, the display check, the choice of the
// windowing platform, and the messages held back while the application object is made.
#include <QLoggingCategory>
#include <QtTest>
#include <sstream>
#include <string>
#include <vector>

#include "startup.h"

namespace {

constexpr int kRuns = -1;  // the program goes on to show its windows

// Messages that reach the handler installed before the watch.
QStringList seen;
void Collect(QtMsgType, const QMessageLogContext& context, const QString& text) {
  seen << QString::fromLatin1(context.category ? context.category : "") + QStringLiteral(": ") +
              text;
}

Q_LOGGING_CATEGORY(lcPlatform, "kalorina.test.platform")

}  // namespace

class TestStartup : public QObject {
  Q_OBJECT
 private slots:
  void Arguments_data();
  void Arguments();
  void Display_data();
  void Display();
  void HeldMessagesPassOn();
};

void TestStartup::Arguments_data() {
  QTest::addColumn<QStringList>("arguments");
  QTest::addColumn<int>("status");
  QTest::addColumn<QString>("out");          // what goes to the standard output
  QTest::addColumn<bool>("outFirstLine");    // whether `out` is only its first line
  QTest::addColumn<QStringList>("outAlso");  // and what else it says
  QTest::addColumn<QString>("err");          // the one line, or empty

  const QString usage = QStringLiteral("Використання / usage: kalorina [--help | --version]");
  const QStringList helpSays{"--version", "takes no other options"};
  const QString version = QStringLiteral("kalorina " KALORINA_VERSION "\n");
  const auto unknown = [](const QString& a) {
    return QStringLiteral(
               "kalorina: невідомий параметр «%1» / unknown option '%1' "
               "(kalorina --help)")
        .arg(a);
  };
  const auto extra = [](const QString& a) {
    return QStringLiteral(
               "kalorina: зайвий параметр «%1» / unexpected argument '%1' "
               "(kalorina --help)")
        .arg(a);
  };
  const QString none;
  const QStringList nothing;
  // clang-format off
  QTest::newRow("none")             << QStringList{}                         << kRuns << none    << false << nothing  << none;
  QTest::newRow("--help")           << QStringList{"--help"}                 << 0     << usage   << true  << helpSays << none;
  QTest::newRow("--version")        << QStringList{"--version"}              << 0     << version << false << nothing  << none;
  // Qt's own options are refused like any other.
  QTest::newRow("-reverse")         << QStringList{"-reverse"}               << 2     << none    << false << nothing  << unknown("-reverse");
  QTest::newRow("-platform")        << QStringList{"-platform", "offscreen"} << 2     << none    << false << nothing  << unknown("-platform");
  QTest::newRow("--foo")            << QStringList{"--foo"}                  << 2     << none    << false << nothing  << unknown("--foo");
  QTest::newRow("x")                << QStringList{"x"}                      << 2     << none    << false << nothing  << unknown("x");
  QTest::newRow("-h")               << QStringList{"-h"}                     << 2     << none    << false << nothing  << unknown("-h");
  QTest::newRow("--help=x")         << QStringList{"--help=x"}               << 2     << none    << false << nothing  << unknown("--help=x");
  QTest::newRow("empty")            << QStringList{""}                       << 2     << none    << false << nothing  << unknown("");
  QTest::newRow("--help x")         << QStringList{"--help", "x"}            << 2     << none    << false << nothing  << extra("x");
  QTest::newRow("--version --help") << QStringList{"--version", "--help"}    << 2     << none    << false << nothing  << extra("--help");
  QTest::newRow("line break")       << QStringList{"a\nb\tc"}                << 2     << none    << false << nothing  << unknown("a?b?c");
  // clang-format on
}

void TestStartup::Arguments() {
  QFETCH(QStringList, arguments);
  QFETCH(int, status);
  QFETCH(QString, out);
  QFETCH(bool, outFirstLine);
  QFETCH(QStringList, outAlso);
  QFETCH(QString, err);

  std::vector<QByteArray> bytes;
  for (const QString& a : arguments) bytes.push_back(a.toUtf8());
  std::vector<const char*> pointers;
  for (const QByteArray& b : bytes) pointers.push_back(b.constData());
  std::ostringstream outStream, errStream;
  const std::optional<int> result = HandleArguments(pointers, outStream, errStream);

  QCOMPARE(result.value_or(kRuns), status);
  const QString gotOut = QString::fromStdString(outStream.str());
  const QString gotErr = QString::fromStdString(errStream.str());
  QCOMPARE(outFirstLine ? gotOut.section(u'\n', 0, 0) : gotOut, out);
  for (const QString& said : outAlso) QVERIFY2(gotOut.contains(said), qPrintable(said));
  QVERIFY(gotOut.isEmpty() || gotOut.endsWith(u'\n'));
  QCOMPARE(gotErr, err.isEmpty() ? err : err + u'\n');
}

void TestStartup::Display_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<QString>("platform");
  QTest::addColumn<bool>("hasDisplay");
  QTest::addColumn<QString>("chosen");

  // clang-format off
  QTest::newRow("nothing")                        << ""   << ""          << ""            << false << "";
  QTest::newRow("X only")                         << ":0" << ""          << ""            << true  << "";
  QTest::newRow("Wayland only keeps Qt's choice") << ""   << "wayland-0" << ""            << true  << "";
  QTest::newRow("Wayland with X goes to X")       << ":0" << "wayland-0" << ""            << true  << "xcb";
  QTest::newRow("user's wayland kept")            << ":0" << "wayland-0" << "wayland"     << true  << "";
  QTest::newRow("user's list kept")               << ":0" << "wayland-0" << "wayland;xcb" << true  << "";
  QTest::newRow("offscreen without display")      << ""   << ""          << "offscreen"   << true  << "";
  QTest::newRow("xcb chosen without display")     << ""   << ""          << "xcb"         << true  << "";
  // clang-format on
}

void TestStartup::Display() {
  QFETCH(QString, display);
  QFETCH(QString, wayland);
  QFETCH(QString, platform);
  QFETCH(bool, hasDisplay);
  QFETCH(QString, chosen);

  const DisplayEnvironment env{display.toStdString(), wayland.toStdString(),
                               platform.toStdString()};
  QCOMPARE(HasDisplay(env), hasDisplay);
  QCOMPARE(QString::fromStdString(ChoosePlatform(env)), chosen);
}

// What the platform logs while it starts is held, then passed on unchanged once the
// application object stands.
void TestStartup::HeldMessagesPassOn() {
  seen.clear();
  const QtMessageHandler before = qInstallMessageHandler(Collect);
  BeginDisplayWatch();
  qCWarning(lcPlatform, "could not find a screen");
  qCInfo(lcPlatform) << "second";
  const QStringList whileWatching = seen;
  EndDisplayWatch();
  qWarning("after");
  const QStringList afterwards = seen;
  qInstallMessageHandler(before);

  QVERIFY(whileWatching.isEmpty());
  QCOMPARE(afterwards, (QStringList{"kalorina.test.platform: could not find a screen",
                                    "kalorina.test.platform: second", "default: after"}));
}

QTEST_GUILESS_MAIN(TestStartup)
#include "tst_startup.moc"
