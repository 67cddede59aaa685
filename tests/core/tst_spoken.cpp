// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the words a Ukrainian voice is given: numbers, quantities with their units,
// formulas, the worked substitution and short written texts. Each form was checked with
// `espeak-ng -v uk -q -x`.
#include <QtTest>
#include <string>

#include "spoken.h"

namespace {
// Decodes the result as UTF-8 into the type of the expected columns, since QCOMPARE needs the same
// type on both sides.
QString Q(const std::string& s) { return QString::fromStdString(s); }
}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data is called first to fill a
// table, and the slot of the same name then runs once per row. QFETCH finds a column by its name
// and type, so a column renamed or retyped in one slot must be changed in the other too.
class TestSpoken : public QObject {
  Q_OBJECT

 private slots:
  void number_data() {
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("padded, trailing zeros") << "      1128.500000"  << "1128,5";
    QTest::newRow("whole")                  << "      2257.000000"  << "2257";
    QTest::newRow("zero")                   << "         0.000000"  << "0";
    // The sign is spoken even for zero. A test for "less than zero" would lose it, as -0.0 is not
    // less than 0.
    QTest::newRow("negative zero")          << "        -0.000000"  << "мінус 0";
    QTest::newRow("small")                  << "         0.001111"  << "0,001111";
    QTest::newRow("r box")                  << "   295.00"          << "295";
    QTest::newRow("cut to the box")         << "1234567.8"          << "1234567,8";
    // Only zeros after the point may go: 2257000000000.000 loses its fraction but keeps the nine
    // zeros before the point.
    QTest::newRow("cut after the point")    << "2257000000000.000"  << "2257000000000";
    QTest::newRow("as read")                << "0.5"                << "0,5";
    QTest::newRow("negative as read")       << "-2"                 << "мінус 2";
    // Both parts are trimmed: 2.25700000 becomes 2,257, and E+0036 loses its plus and leading
    // zeros to become 36.
    QTest::newRow("exponent form")          << " 2.25700000E+0036"  << "2,257 помножити на 10 у степені 36";
    QTest::newRow("negative exponent form") << "-2.25700000E+0036"  << "мінус 2,257 помножити на 10 у степені 36";
    QTest::newRow("exponent as read")       << "1e+33"              << "1 помножити на 10 у степені 33";
    QTest::newRow("small exponent")         << "1e-05"              << "1 помножити на 10 у степені мінус 5";
    // The plus is left unspoken, while the minus in the next row is a word of its own.
    QTest::newRow("infinity")               << "             +Inf"  << "нескінченність";
    QTest::newRow("minus infinity")         << "             -Inf"  << "мінус нескінченність";
    QTest::newRow("not a number")           << "NaN"                << "не число";
    // Text that is no number comes back unchanged apart from the blanks around it.
    QTest::newRow("not a number at all")    << "  abc "             << "abc";
    QTest::newRow("empty")                  << ""                   << "";
    // clang-format on
  }
  void number() {
    QFETCH(QString, shown);
    QFETCH(QString, said);
    QCOMPARE(Q(SpokenNumber(shown.toStdString())), said);
  }

  // The numbers here are already in the form SpokenNumber gives, with a decimal comma or words.
  // The unit travels as an int, which quantity() casts back to Unit.
  void quantity_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<int>("unit");
    QTest::addColumn<QString>("said");
    const int kJ = int(Unit::KiloJoule), kg = int(Unit::KiloGram);
    const int r = int(Unit::KiloJoulePerKiloGram);
    // clang-format off
    QTest::newRow("1 kg")     << "1"       << kg << "1 кілограм";
    QTest::newRow("2 kg")     << "2"       << kg << "2 кілограми";
    QTest::newRow("5 kg")     << "5"       << kg << "5 кілограмів";
    // 11 takes the plural although it ends in 1; 21 in the next row takes the singular.
    QTest::newRow("11 kg")    << "11"      << kg << "11 кілограмів";
    QTest::newRow("21 kg")    << "21"      << kg << "21 кілограм";
    // The last two digits decide: 112 ends in 12, so its final 2 does not give the form used for
    // 2.
    QTest::newRow("112 kg")   << "112"     << kg << "112 кілограмів";
    QTest::newRow("0,5 kg")   << "0,5"     << kg << "0,5 кілограма";
    QTest::newRow("4514 kJ")  << "4514"    << kJ << "4514 кілоджоулів";
    QTest::newRow("1 kJ")     << "1"       << kJ << "1 кілоджоуль";
    QTest::newRow("3 kJ")     << "3"       << kJ << "3 кілоджоулі";
    // Any fraction takes the genitive singular; the final 5 does not call for the plural as it
    // does in 5 kg.
    QTest::newRow("1128,5 kJ")<< "1128,5"  << kJ << "1128,5 кілоджоуля";
    QTest::newRow("r")        << "2257"    << r  << "2257 кілоджоулів на кілограм";
    QTest::newRow("power")    << "2,257 помножити на 10 у степені 36" << kJ
                              << "2,257 помножити на 10 у степені 36 кілоджоулів";
    // clang-format on
  }
  void quantity() {
    QFETCH(QString, number);
    QFETCH(int, unit);
    QFETCH(QString, said);
    QCOMPARE(Q(SpokenQuantity(number.toStdString(), Unit(unit))), said);
  }

  // The order of the operands depends on what is sought: r and m for heat, Q and r for mass, Q and
  // m for specific heat. The result is passed as displayed text, not recomputed from them.
  void working_data() {
    QTest::addColumn<int>("sought");
    QTest::addColumn<double>("first");
    QTest::addColumn<double>("second");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("heat") << int(Sought::Heat) << 2257.0 << 0.5 << "      1128.500000"
        << "ку дорівнює ер помножити на ем. 2257 кілоджоулів на кілограм помножити на 0,5 кілограма дорівнює 1128,5 кілоджоуля";
    QTest::newRow("mass") << int(Sought::Mass) << 2257.0 << 2257.0 << "         1.000000"
        << "ем дорівнює ку поділити на ер. 2257 кілоджоулів поділити на 2257 кілоджоулів на кілограм дорівнює 1 кілограм";
    // 590 / -2 = -295. The minus does not change the unit's form: -2 is worded like 2, and -295
    // like 295.
    QTest::newRow("specific heat, negative mass") << int(Sought::SpecificHeat) << 590.0 << -2.0 << "  -295.00"
        << "ер дорівнює ку поділити на ем. 590 кілоджоулів поділити на мінус 2 кілограми дорівнює мінус 295 кілоджоулів на кілограм";
    // clang-format on
  }
  void working() {
    QFETCH(int, sought);
    QFETCH(double, first);
    QFETCH(double, second);
    QFETCH(QString, shown);
    QFETCH(QString, said);
    QCOMPARE(Q(SpokenWorking(Sought(sought), first, second, shown.toStdString())), said);
  }

  void words_data() {
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("said");
    // clang-format off
    QTest::newRow("letter")           << "Q"                          << "ку";
    QTest::newRow("label with sign")  << "m ="                        << "ем дорівнює";
    QTest::newRow("unit")             << "кДж"                        << "кілоджоулів";
    // Inside a unit the slash is read "на"; between formula letters, as in Q / r below, it is a
    // division.
    QTest::newRow("unit of r")        << "кДж/кг"                     << "кілоджоулів на кілограм";
    // A unit after a comma changes case and gains "у". A comma before other words, as in "масою m,
    // що", stays as it is.
    QTest::newRow("name with unit")   << "Маса, кг"                   << "Маса, у кілограмах";
    QTest::newRow("name with r unit") << "Теплота, кДж/кг (результат)"<< "Теплота, у кілоджоулях на кілограм (результат)";
    QTest::newRow("comma, no unit")   << "масою m, що"                << "масою ем, що";
    QTest::newRow("formula, no gaps") << "Обчислена маса m = Q / r"   << "Обчислена маса ем дорівнює ку поділити на ер";
    QTest::newRow("raised dot")       << "Q = r·m"                    << "ку дорівнює ер помножити на ем";
    QTest::newRow("letter at the end")<< "дорівнює Q."                << "дорівнює ку.";
    QTest::newRow("letter after comma")<< "масою m, що"               << "масою ем, що";
    // A digit after the letter is read as its index, and a dash between such terms is a minus.
    // Between ordinary words the dash becomes a comma instead.
    QTest::newRow("indices, minus")   << "(t2 - t1)"                  << "(те два мінус те один)";
    QTest::newRow("dash between words")<< "Нагрівання - процес"       << "Нагрівання, процес";
    // The dash adds no second comma where one already stands.
    QTest::newRow("dash after comma") << "так, - ні"                  << "так, ні";
    QTest::newRow("blanks collapse")  << "Що вам необхідно знайти? "  << "Що вам необхідно знайти?";
    // Digits in running text keep their points, so versions and dates are not turned into decimals
    // as SpokenNumber would do.
    QTest::newRow("words stay")       << "Version 2.0, 15.12.2026"    << "Version 2.0, 15.12.2026";
    QTest::newRow("letters in words") << "Маса рідини"                << "Маса рідини";
    // clang-format on
  }
  void words() {
    QFETCH(QString, written);
    QFETCH(QString, said);
    QCOMPARE(Q(SpokenWords(written.toStdString())), said);
  }
};

// No application object is created, so nothing tested here may depend on one or on an event loop.
QTEST_APPLESS_MAIN(TestSpoken)
#include "tst_spoken.moc"
