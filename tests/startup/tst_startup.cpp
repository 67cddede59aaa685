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
  QTest::addColumn<QString>("out");  // all of it, or its first line for the help
  QTest::addColumn<QString>("err");  // the one line, or empty

  const QString usage = QStringLiteral("Використання / usage: kalorina [--help | --version]");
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
  QTest::newRow("none") << QStringList{} << kRuns << QString() << QString();
  QTest::newRow("--help") << QStringList{"--help"} << 0 << usage << QString();
  QTest::newRow("--version") << QStringList{"--version"} << 0
                             << QStringLiteral("kalorina " KALORINA_VERSION "\n") << QString();
  // Qt's own options are refused like any other.
  QTest::newRow("-reverse") << QStringList{"-reverse"} << 2 << QString() << unknown("-reverse");
  QTest::newRow("-platform") << QStringList{"-platform", "offscreen"} << 2 << QString()
                             << unknown("-platform");
  QTest::newRow("--foo") << QStringList{"--foo"} << 2 << QString() << unknown("--foo");
  QTest::newRow("x") << QStringList{"x"} << 2 << QString() << unknown("x");
  QTest::newRow("-h") << QStringList{"-h"} << 2 << QString() << unknown("-h");
  QTest::newRow("--help=x") << QStringList{"--help=x"} << 2 << QString() << unknown("--help=x");
  QTest::newRow("empty") << QStringList{""} << 2 << QString() << unknown("");
  QTest::newRow("--help x") << QStringList{"--help", "x"} << 2 << QString() << extra("x");
  QTest::newRow("--version --help")
      << QStringList{"--version", "--help"} << 2 << QString() << extra("--help");
  QTest::newRow("line break") << QStringList{"a\nb\tc"} << 2 << QString() << unknown("a?b?c");
}

void TestStartup::Arguments() {
  QFETCH(QStringList, arguments);
  QFETCH(int, status);
  QFETCH(QString, out);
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
  if (arguments == QStringList{"--help"}) {
    QCOMPARE(gotOut.section(u'\n', 0, 0), out);
    QVERIFY(gotOut.contains(u"--version"));
    QVERIFY(gotOut.contains(u"takes no other options"));
    QVERIFY(gotOut.endsWith(u'\n'));
  } else {
    QCOMPARE(gotOut, out);
  }
  QCOMPARE(gotErr, err.isEmpty() ? err : err + u'\n');
}

void TestStartup::Display_data() {
  QTest::addColumn<QString>("display");
  QTest::addColumn<QString>("wayland");
  QTest::addColumn<QString>("platform");
  QTest::addColumn<bool>("hasDisplay");
  QTest::addColumn<QString>("chosen");

  QTest::newRow("nothing") << ""
                           << ""
                           << "" << false << "";
  QTest::newRow("X only") << ":0"
                          << ""
                          << "" << true << "";
  QTest::newRow("Wayland only keeps Qt's choice") << ""
                                                  << "wayland-0"
                                                  << "" << true << "";
  QTest::newRow("Wayland with X goes to X") << ":0"
                                            << "wayland-0"
                                            << "" << true << "xcb";
  QTest::newRow("user's wayland kept") << ":0"
                                       << "wayland-0"
                                       << "wayland" << true << "";
  QTest::newRow("user's list kept") << ":0"
                                    << "wayland-0"
                                    << "wayland;xcb" << true << "";
  QTest::newRow("offscreen without display") << ""
                                             << ""
                                             << "offscreen" << true << "";
  QTest::newRow("xcb chosen without display") << ""
                                              << ""
                                              << "xcb" << true << "";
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
