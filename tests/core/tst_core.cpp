// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the calculation core: reading entries, the result-box text, the formulas and
// their failures, the nearest substance. The randomized checks use fixed seeds.
#include <QtTest>
#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "core.h"
#include "reference.h"

using reference::RefFormat;

namespace {

// Runs the calculation core through Qt Test in two ways. Tables of hand-picked rows come from a
// _data slot, and the slot of the same name then runs once per row, fetching the columns by name.
// Loops over generated input compare the core with an independent result instead: strtod for
// reading, RefFormat for the box text. Doubles are compared through their Hex text, which keeps
// the sign of zero and the last bit apart. RefFormat is itself held to the formatting table before
// the generated checks lean on it.
constexpr double kInf = std::numeric_limits<double>::infinity();

// Shows a double exactly, sign of zero included, so that comparisons are bit for bit.
QByteArray Hex(double v) {
  // The longest finite output, such as -0x1.fffffffffffffp+1023, takes 24 characters, so 48 leave
  // ample room. Unlike ==, comparing this text tells 0x0p+0 from -0x0p+0.
  char buf[48];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

// QCOMPARE prints both QByteArrays when they differ, so a failed row shows the two texts. The
// bytes are taken over unchanged, which keeps UTF-8 text comparable.
QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }

// Outcome columns: "ok" or a failure's name.
QByteArray FailureName(FloatFailure f) {
  // There is no default branch, so a compiler that warns about unhandled enumerators points here
  // when a failure is added. A value outside the three falls through to "?", which matches no
  // outcome in the tables.
  switch (f) {
    case FloatFailure::DivisionByZero: return "DivisionByZero";
    case FloatFailure::InvalidOperation: return "InvalidOperation";
    case FloatFailure::Overflow: return "Overflow";
  }
  return "?";
}

}  // namespace

class TestCore : public QObject {
  Q_OBJECT

 private slots:
  void readNumber_data();
  void readNumber();
  void readEntry_data();
  void readEntry();
  void numberPart_data();
  void numberPart();
  void lookAlikes_data();
  void lookAlikes();
  void latinLetters_data();
  void latinLetters();
  void readNumberMatchesStrtod();
  void readNumberNearMidpoints();
  void formatFixed_data();
  void formatFixed();
  void formatFixedMatchesExactExpansion();
  void formatFixedAroundRoundingEdges();
  void formulas_data();
  void formulas();
  void extendedPrecision_data();
  void extendedPrecision();
  void nearestSubstance_data();
  void nearestSubstance();
  void texts();
  void numberAsRead_data();
  void numberAsRead();
  void working_data();
  void working();
  void formulaTexts();
};

// ---------------------------------------------------------------------------------------

void TestCore::readNumber_data() {
  // The names given here must match the QFETCH names in readNumber, and each row must stream its
  // values in this order and with exactly these types; a plain 0 for the double column would be an
  // int and stop the run.
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("outcome");  // "ok" or a failure
  QTest::addColumn<double>("value");
  // 0 means the whole text was accepted. Otherwise it counts characters from 1, and a text that
  // ends too early gives its length plus one: "1e" has two characters and reports 3.
  QTest::addColumn<int>("position");

  // accepted texts
  QTest::newRow("integer") << QByteArray("1") << QByteArray("ok") << 1.0 << 0;
  QTest::newRow("point") << QByteArray("2.5") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("minus") << QByteArray("-3") << QByteArray("ok") << -3.0 << 0;
  // Leading blanks are skipped, and either letter case introduces the exponent.
  QTest::newRow("blank then exponent") << QByteArray(" 1e3") << QByteArray("ok") << 1000.0 << 0;
  QTest::newRow("E with plus") << QByteArray("1E+05") << QByteArray("ok") << 100000.0 << 0;
  QTest::newRow("small") << QByteArray("0.0000001") << QByteArray("ok") << 1e-7 << 0;
  QTest::newRow("plus, exponent minus")
      << QByteArray("  +12.50e-1") << QByteArray("ok") << 1.25 << 0;
  // Digits are optional on both sides of the point and even before an exponent. A text with none
  // reads as zero and is accepted, where strtod would convert nothing.
  QTest::newRow("lone point") << QByteArray(".") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("lone exponent") << QByteArray("e5") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("fraction only") << QByteArray(".5") << QByteArray("ok") << 0.5 << 0;
  QTest::newRow("trailing point") << QByteArray("5.") << QByteArray("ok") << 5.0 << 0;
  // The sign survives on zero, here and in the next two rows, even when no digit follows it.
  // Comparing with == would not notice its loss.
  QTest::newRow("negative zero") << QByteArray("-0") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("lone minus") << QByteArray("-") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("minus point exponent") << QByteArray("-.E-7") << QByteArray("ok") << -0.0 << 0;
  // These digits are the exact value of the double nearest to 0.1, so any error from handling more
  // than 19 digits would show as a different last bit.
  QTest::newRow("nearest double of many digits")
      << QByteArray("0.1000000000000000055511151231257827021181583404541015625") << QByteArray("ok")
      << 0.1 << 0;
  // 9007199254740993 is 2^53 + 1, midway between the doubles 2^53 and 2^53 + 2. The tie goes to
  // the one with an even significand, 2^53.
  QTest::newRow("half-way rounds to even")
      << QByteArray("9007199254740993") << QByteArray("ok") << 9007199254740992.0 << 0;
  QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << QByteArray("ok")
                                  << DBL_MAX << 0;
  QTest::newRow("denormal") << QByteArray("4.9e-324") << QByteArray("ok") << 4.9406564584124654e-324
                            << 0;
  // Underflow is not a failure: the value becomes zero and keeps its sign, as the next row shows.
  QTest::newRow("too small is zero") << QByteArray("1e-400") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("too small negative") << QByteArray("-1e-400") << QByteArray("ok") << -0.0 << 0;
  // The exponent alone must not decide on overflow, since zero times any power of ten is still
  // zero.
  QTest::newRow("zero, huge exponent") << QByteArray("0e5120") << QByteArray("ok") << 0.0 << 0;
  // The exponent is judged by its value, not by its count of digits: the many zeros and the 2
  // still mean 10^2.
  QTest::newRow("long exponent") << QByteArray("1e0000000000000000000000002") << QByteArray("ok")
                                 << 100.0 << 0;
  QTest::newRow("leading zeros then tiny")
      << QByteArray("0000000000000000000000001e-330") << QByteArray("ok") << 0.0 << 0;
  // overflow
  QTest::newRow("overflow") << QByteArray("1e400") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("overflow negative") << QByteArray("-1e400") << QByteArray("Overflow") << 0.0 << 0;
  // Doubles end at about 1.79769313486231571e308, and half a step further, near
  // 1.79769313486231581e308, rounding leaves the finite range. This text lies beyond that point,
  // while the 157 of the largest-double row lies before it.
  QTest::newRow("just past the largest")
      << QByteArray("1.7976931348623159e308") << QByteArray("Overflow") << 0.0 << 0;
  // The exponent does not fit 32 bits. Wrapping it could give a small number and an accepted
  // result, so it has to end as an overflow.
  QTest::newRow("many digits, huge exponent")
      << QByteArray("0.000001e99999999999") << QByteArray("Overflow") << 0.0 << 0;
  // not accepted: the digits read so far as an integer, and the first bad position
  QTest::newRow("empty") << QByteArray("") << QByteArray("ok") << 0.0 << 1;
  // Three blanks are consumed and the missing number is reported at the place after them, 4.
  QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("ok") << 0.0 << 4;
  QTest::newRow("comma") << QByteArray("2,5") << QByteArray("ok") << 2.0 << 2;
  // The fallback value joins the digits on both sides of the point: 2 and 5 give 25, not 2.5. The
  // x is the fourth character.
  QTest::newRow("letter after fraction") << QByteArray("2.5x") << QByteArray("ok") << 25.0 << 4;
  QTest::newRow("trailing blank") << QByteArray("2.5 ") << QByteArray("ok") << 25.0 << 4;
  // The fallback drops the sign, so a caller must not take this value for the number typed.
  QTest::newRow("no sign in fallback") << QByteArray("-3x") << QByteArray("ok") << 3.0 << 3;
  QTest::newRow("letters") << QByteArray("abc") << QByteArray("ok") << 0.0 << 1;
  QTest::newRow("tab is not a blank") << QByteArray("\t1") << QByteArray("ok") << 0.0 << 1;
  // The missing exponent digit is reported just past the end, and the 1 already read stays as the
  // fallback value.
  QTest::newRow("exponent without digits") << QByteArray("1e") << QByteArray("ok") << 1.0 << 3;
  QTest::newRow("exponent sign without digits")
      << QByteArray("1e+") << QByteArray("ok") << 1.0 << 4;
  // Exponent digits do not enter the fallback: 12.3 gives 123 and the 4 is ignored. The position
  // counts the leading blank too, which puts the x at 8.
  QTest::newRow("after the exponent") << QByteArray(" 12.3e4x") << QByteArray("ok") << 123.0 << 8;
  QTest::newRow("two signs") << QByteArray("--1") << QByteArray("ok") << 0.0 << 2;
  // The second point stops reading at 4, after the digits 1 and 2 have been joined to 12.
  QTest::newRow("two points") << QByteArray("1.2.3") << QByteArray("ok") << 12.0 << 4;
  QTest::newRow("leading zeros in fallback")
      << QByteArray("007.50x") << QByteArray("ok") << 750.0 << 7;
  // Ten digits, the point and fifteen more make 26 characters, so the trailing blank is at 27. The
  // 25 joined digits exceed 64 bits, so the fallback has to be built as a floating value.
  QTest::newRow("long fallback") << QByteArray("1234567890.123456789012345 ") << QByteArray("ok")
                                 << 1234567890123456789012345.0 << 27;
  // the limits of the quick way: 19 digits (leading zeros counted), an exponent of 4
  // digits, a scale of 54 either way; one digit more goes the general way
  QTest::newRow("19 digits") << QByteArray("1234567890123456789") << QByteArray("ok")
                             << 1234567890123456789.0 << 0;
  // Any 19 digits fit an unsigned 64-bit integer, whose maximum is about 1.8 × 10^19; 20 digits
  // need not. This pair of rows stands on either side of that limit.
  QTest::newRow("20 digits") << QByteArray("12345678901234567891") << QByteArray("ok")
                             << 12345678901234567891.0 << 0;
  QTest::newRow("19 digits, leading zeros")
      << QByteArray("0000000000000000012") << QByteArray("ok") << 12.0 << 0;
  // Leading zeros count towards the limit, so this small number takes the general way and must
  // still agree with the 19-digit row before it.
  QTest::newRow("20 digits, leading zeros")
      << QByteArray("00000000000000000012") << QByteArray("ok") << 12.0 << 0;
  QTest::newRow("exponent of 4 digits") << QByteArray("1e0022") << QByteArray("ok") << 1e22 << 0;
  // The same value as the row before, reached by the other way: both ways have to give identical
  // bits wherever they meet.
  QTest::newRow("exponent of 5 digits") << QByteArray("1e00022") << QByteArray("ok") << 1e22 << 0;
  QTest::newRow("scale 54") << QByteArray("1e54") << QByteArray("ok") << 1e54 << 0;
  QTest::newRow("scale 55") << QByteArray("1e55") << QByteArray("ok") << 1e55 << 0;
  // Six decimals and the written exponent add up: -6 - 48 = -54, the last scale inside the limit.
  // The next row makes it -55.
  QTest::newRow("scale -54") << QByteArray("0.000001e-48") << QByteArray("ok") << 1e-54 << 0;
  QTest::newRow("scale -55") << QByteArray("0.000001e-49") << QByteArray("ok") << 1e-55 << 0;
  // near a midpoint between two doubles, where rounding the extended result once more
  // would give the wrong neighbour: one operation, the midpoint itself
  QTest::newRow("near a midpoint, scale -18")
      << QByteArray("4291200252213270172e-18") << QByteArray("ok") << 0x1.12a30661f5f2dp+2 << 0;
  // 10^27 is the largest power of ten exact in a 64-bit significand, because 5^27 < 2^64 < 5^28.
  // Scales such as -18 and 22 therefore need one operation with an exact power, while 42 or 48
  // places need two.
  QTest::newRow("near a midpoint, scale 22")
      << QByteArray("3234630131595975341e22") << QByteArray("ok") << 0x1.7c3a9c1e2a373p+134 << 0;
  // two operations: at the midpoint, and one unit of the extended result either side
  QTest::newRow("near a midpoint, scale -48")
      << QByteArray("9667705105232643146e-48") << QByteArray("ok") << 0x1.882b308fcdedbp-97 << 0;
  // The first of the two operations already carries a rounding error, so the extended result can
  // lie one unit off the midpoint although the true value is on the other side. Trusting the
  // midpoint pattern alone would miss this row and the next.
  QTest::newRow("near a midpoint, one unit below")
      << QByteArray("5353520799362905954e-48") << QByteArray("ok") << 0x1.b25446e3dee8ap-98 << 0;
  QTest::newRow("near a midpoint, one unit above")
      << QByteArray("6107162622086052532e-48") << QByteArray("ok") << 0x1.ef78ce20dbacep-98 << 0;
  QTest::newRow("near a midpoint, scale 42")
      << QByteArray("5246111365901605650e42") << QByteArray("ok") << 0x1.a1e07b25ff689p+201 << 0;
  QTest::newRow("fallback beyond range")
      << QByteArray(400, '9') + "x" << QByteArray("Overflow") << 0.0 << 0;
}

// Position is compared even for accepted texts: a text that wrongly took the fallback could still
// give a matching value, as 1 would for "1e".
void TestCore::readNumber() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, outcome);
  QFETCH(double, value);
  QFETCH(int, position);
  const auto r = ReadNumber(text.toStdString());
  if (outcome != "ok") {
    QVERIFY(!r.has_value());
    QCOMPARE(FailureName(r.error()), outcome);
    // A failed result holds neither a value nor a position, so the checks below must not run on
    // it.
    return;
  }
  QVERIFY(r.has_value());
  QCOMPARE(Hex(r->Value), Hex(value));
  QCOMPARE(r->Position, position);
}

void TestCore::readEntry_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("outcome");  // "ok", "Unreadable" or a failure
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("position");

  QTest::newRow("plain") << QByteArray("2.5") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("comma") << QByteArray("2,5") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("comma, blanks, exponent")
      << QByteArray(" -0,125e2 ") << QByteArray("ok") << -12.5 << 0;
  QTest::newRow("trailing blanks") << QByteArray("2.5   ") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("empty") << QByteArray("") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("lone comma") << QByteArray(",") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("minus comma") << QByteArray("-,") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("comma before exponent") << QByteArray("1,e2") << QByteArray("ok") << 100.0 << 0;
  QTest::newRow("letter") << QByteArray("2.5x") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("two commas") << QByteArray("1,2,3") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("comma then point") << QByteArray("1,5.2") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("word") << QByteArray("abc") << QByteArray("Unreadable") << 0.0 << 1;
  QTest::newRow("blank inside") << QByteArray("2 5") << QByteArray("Unreadable") << 0.0 << 2;
  QTest::newRow("tab") << QByteArray("\t") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("trailing tab") << QByteArray("2.5\t") << QByteArray("ok") << 2.5 << 0;
  // Pasted: blanks of every kind around the number do not count, but inside it they do.
  // Positions are counted in characters of the whole text.
  QTest::newRow("line break after") << QByteArray("2.5\n") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("Windows line break after")
      << QByteArray("2,5\r\n") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("tab before") << QByteArray("\t-3") << QByteArray("ok") << -3.0 << 0;
  QTest::newRow("no-break spaces around")
      << QByteArray("\u00A012\u00A0") << QByteArray("ok") << 12.0 << 0;
  QTest::newRow("narrow no-break and ideographic spaces")
      << QByteArray("\u202F1e3\u3000") << QByteArray("ok") << 1000.0 << 0;
  QTest::newRow("byte order mark, zero-width space")
      << QByteArray("\uFEFF7\u200B") << QByteArray("ok") << 7.0 << 0;
  QTest::newRow("line separator, direction mark")
      << QByteArray("\u200E5\u2028") << QByteArray("ok") << 5.0 << 0;
  QTest::newRow("only line breaks and no-break spaces")
      << QByteArray("\n\u00A0\r\n") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("line break inside") << QByteArray("2\n5") << QByteArray("Unreadable") << 0.0 << 2;
  QTest::newRow("no-break space inside")
      << QByteArray("1\u00A0000") << QByteArray("Unreadable") << 0.0 << 2;
  QTest::newRow("tab inside, blanks before")
      << QByteArray(" \t1\t2") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("counted in characters after a no-break space")
      << QByteArray("\u00A0\u00A02x") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("full-width digits")
      << QByteArray("\uFF11\uFF12") << QByteArray("Unreadable") << 0.0 << 1;
  QTest::newRow("Arabic-Indic digit after digits")
      << QByteArray("12\u0663") << QByteArray("Unreadable") << 0.0 << 3;
  QTest::newRow("malformed byte after a tab")
      << QByteArray("\t\xFF") << QByteArray("Unreadable") << 0.0 << 2;
  QTest::newRow("unfinished exponent, line break after")
      << QByteArray("1e\n") << QByteArray("Unreadable") << 0.0 << 3;
  QTest::newRow("comma in exponent") << QByteArray("1e2,5") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("exponent without digits")
      << QByteArray("1e ") << QByteArray("Unreadable") << 0.0 << 3;
  QTest::newRow("overflow") << QByteArray("1e400") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("overflow, comma, blank")
      << QByteArray("9,9e999 ") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("tiny reads as zero") << QByteArray("1,0e-999") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("comma, near a midpoint")
      << QByteArray("4,291200252213270172 ") << QByteArray("ok") << 0x1.12a30661f5f2dp+2 << 0;
  QTest::newRow("comma, near a midpoint, two operations")
      << QByteArray("5,353520799362905954e-30") << QByteArray("ok") << 0x1.b25446e3dee8ap-98 << 0;
  QTest::newRow("comma, 20 digits")
      << QByteArray("1234567890,1234567891") << QByteArray("ok") << 1234567890.1234567891 << 0;
}

// The error is a variant of Unreadable and FloatFailure. Each branch checks which one is held
// before std::get, which would throw on the wrong one; a failed QVERIFY leaves the slot first.
void TestCore::readEntry() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, outcome);
  QFETCH(double, value);
  QFETCH(int, position);
  const auto r = ReadEntry(text.toStdString());
  if (outcome == "ok") {
    QVERIFY(r.has_value());
    QCOMPARE(Hex(*r), Hex(value));
  } else if (outcome == "Unreadable") {
    QVERIFY(!r.has_value());
    QVERIFY(std::holds_alternative<Unreadable>(r.error()));
    QCOMPARE(std::get<Unreadable>(r.error()).Position, position);
  } else {
    QVERIFY(!r.has_value());
    QVERIFY(std::holds_alternative<FloatFailure>(r.error()));
    QCOMPARE(FailureName(std::get<FloatFailure>(r.error())), outcome);
  }
}

void TestCore::numberPart_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("part");
  QTest::newRow("nothing to cut") << QByteArray("2,5") << QByteArray("2,5");
  QTest::newRow("every kind of blank around")
      << QByteArray("\t \u00A0\u2003\u200B2 5\u00AD\u2069\u0085\r\n") << QByteArray("2 5");
  QTest::newRow("blanks only") << QByteArray(" \u00A0\n") << QByteArray("");
  QTest::newRow("empty") << QByteArray("") << QByteArray("");
  QTest::newRow("letters and digits of other scripts stay")
      << QByteArray("\u00A0\uFF15\u0430 ") << QByteArray("\uFF15\u0430");
  QTest::newRow("a cut sequence is no blank") << QByteArray("5\xC2") << QByteArray("5\xC2");
  QTest::newRow("a stray continuation byte is no blank") << QByteArray(
                                                                "\xA0"
                                                                "5")
                                                         << QByteArray(
                                                                "\xA0"
                                                                "5");
  QTest::newRow("an overlong blank is no blank") << QByteArray(
                                                        "\xC0\xA0"
                                                        "5")
                                                 << QByteArray(
                                                        "\xC0\xA0"
                                                        "5");
}

void TestCore::numberPart() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, part);
  const std::string t = text.toStdString();
  const std::string_view got = NumberPart(t);
  QCOMPARE(QByteArray(got.data(), static_cast<qsizetype>(got.size())), part);
  // A view into the text itself.
  QVERIFY(got.empty() ||
          (got.data() >= t.data() && got.data() + got.size() <= t.data() + t.size()));
}

// Names written with Latin letters that look like Cyrillic ones read as the Cyrillic names.
void TestCore::lookAlikes_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("folded");
  // clang-format off
  QTest::newRow("Latin i in Ефір")              << "Еф" "i" "р"             << "Ефір";
  QTest::newRow("Latin B and o in Вода")        << "Bo" "да"                << "Вода";
  QTest::newRow("Latin a at the end")           << "Вод" "a"                << "Вода";
  QTest::newRow("Latin C and p")                << "C" "пи" "p" "т"         << "Спирт";
  QTest::newRow("capitals")                     << "CK" "ИПИДА" "P"         << "СКИПИДАР";
  QTest::newRow("Latin P, y")                   << "P" "т" "y" "ть"         << "Ртуть";
  QTest::newRow("every capital that looks alike") << "ABCEHIKMOPTXY"      << "АВСЕНІКМОРТХУ";
  QTest::newRow("every small letter that looks alike") << "aceiopxy"       << "асеіорху";
  QTest::newRow("i with two dots")              << "ïÏ"           << "їЇ";
  QTest::newRow("other Latin letters stay")     << "bdfghjklmnqrstuvwzDFGJLNQRSUVWZ" << "bdfghjklmnqrstuvwzDFGJLNQRSUVWZ";
  QTest::newRow("Cyrillic stays")               << "Вода Ефір"              << "Вода Ефір";
  QTest::newRow("marked Latin letters stay")    << "éà"           << "éà";
  QTest::newRow("digits, signs, emoji stay")    << "2.5 😀"         << "2.5 😀";
  // clang-format on
}

void TestCore::lookAlikes() {
  QFETCH(QString, text);
  QFETCH(QString, folded);
  const std::string got = CyrillicLookAlikes(text.toStdString());
  QCOMPARE(QString::fromStdString(got), folded);
  // Positions stay: one UTF-16 unit for one.
  QCOMPARE(QString::fromStdString(got).size(), text.size());
}

// The Latin letters of a text, with their positions in characters; whether it has Cyrillic.
void TestCore::latinLetters_data() {
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QString>("letters");  // "position letter", comma-separated
  QTest::addColumn<bool>("cyrillic");
  // clang-format off
  QTest::newRow("mixed")                  << QByteArray("Boдa")         << "1 B, 2 o, 4 a" << true;
  QTest::newRow("all Cyrillic")           << QByteArray("Вода")              << ""              << true;
  QTest::newRow("all Latin")              << QByteArray("Water")             << "1 W, 2 a, 3 t, 4 e, 5 r" << false;
  QTest::newRow("counted in characters")  << QByteArray("😀 i") << "3 i"           << false;
  QTest::newRow("marked letters, not ×")  << QByteArray("É×ẞ") << "1 É, 3 ẞ" << false;
  QTest::newRow("digits and signs")       << QByteArray("2.5 + ٣")      << ""              << false;
  QTest::newRow("a malformed byte counts as one") << QByteArray("\xFF" "x")     << "2 x"           << false;
  QTest::newRow("Ukrainian letters")      << QByteArray("Ґї")      << ""              << true;
  // clang-format on
}

void TestCore::latinLetters() {
  QFETCH(QByteArray, text);
  QFETCH(QString, letters);
  QFETCH(bool, cyrillic);
  QStringList got;
  for (const LatinLetter& l : LatinLetters(text.toStdString()))
    got << QString::number(l.Position) + QLatin1Char(' ') + QString::fromUcs4(&l.Letter, 1);
  QCOMPARE(got.join(QStringLiteral(", ")), letters);
  QCOMPARE(HasCyrillic(text.toStdString()), cyrillic);
}

// Generated accepted texts read as strtod reads them (strtod is correctly rounded in
// glibc); the same text with a comma and trailing blanks reads the same by ReadEntry.
void TestCore::readNumberMatchesStrtod() {
  // The engine's sequence is fixed by the standard, but the distributions are left to the library.
  // A failure therefore repeats on the same standard library, while another may generate other
  // texts. The order of the pick calls matters too: adding one shifts everything after it.
  std::mt19937_64 rng(20240611);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // One pool serves a whole text. The single-digit pools make runs that random digits almost never
  // do: zeros for leading zeros and zero values, nines for carries, fives for near ties.
  const char* digitsPool[] = {"0123456789", "0", "9", "5", "1"};
  for (int i = 0; i < 20000; ++i) {
    std::string t(static_cast<std::size_t>(pick(0, 2)), ' ');
    const int sign = pick(0, 2);
    if (sign == 1) t += '+';
    if (sign == 2) t += '-';
    const std::string pool = digitsPool[pick(0, 4)];
    // Appends to t by reference, drawing from the pool chosen above; a count of 0 adds nothing,
    // which is how texts without digits arise.
    auto digits = [&](int count) {
      for (int k = 0; k < count; ++k)
        t += pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
    };
    // A quarter of the texts may have up to 40 digits on this side and so pass the 19-digit limit;
    // the others have at most 8 and mostly stay within it.
    const int intCount = pick(0, 3) == 0 ? pick(0, 40) : pick(0, 8);
    digits(intCount);
    int fracCount = 0;
    std::size_t point = std::string::npos;
    if (pick(0, 1)) {
      // The index is kept because the entry built at the end of the loop replaces this very
      // character by a comma.
      point = t.size();
      t += '.';
      fracCount = pick(0, 3) == 0 ? pick(0, 40) : pick(0, 8);
      digits(fracCount);
    }
    if (pick(0, 1)) {
      t += pick(0, 1) ? 'e' : 'E';
      const int es = pick(0, 2);
      if (es == 1) t += '+';
      if (es == 2) t += '-';
      // A third of the exponents lie between 290 and 345, where, depending on the sign and the
      // digits, doubles overflow, turn denormal or vanish to zero. The others stay within everyday
      // sizes.
      t += std::to_string(pick(0, 2) == 0 ? pick(290, 345) : pick(0, 30));
    }
    if (t.find_first_not_of(' ') == std::string::npos) continue;  // not accepted, see the table
    const auto got = ReadNumber(t);
    // strtod sets errno on a range error but does not clear it on success, so a value left by an
    // earlier round would be mistaken for one.
    errno = 0;
    char* end = nullptr;
    double expected = std::strtod(t.c_str(), &end);
    // ERANGE may be set for results that are too small as well. The test for infinity separates
    // overflow from those, which must be accepted.
    const bool overflow = errno == ERANGE && std::isinf(expected);
    // For a text such as "-.e5" strtod converts nothing and returns plain zero, while ReadNumber
    // accepts it and keeps the minus. The expected value is therefore set by hand from the sign
    // drawn above.
    if (intCount + fracCount == 0) expected = sign == 2 ? -0.0 : 0.0;  // strtod reads nothing here
    // An overflow has no value to compare, so the round ends here, before the ReadEntry check.
    if (overflow) {
      QVERIFY2(!got.has_value() && got.error() == FloatFailure::Overflow, t.c_str());
      continue;
    }
    QVERIFY2(got.has_value(), t.c_str());
    QCOMPARE(got->Position, 0);
    QVERIFY2(Hex(got->Value) == Hex(expected),
             (t + " read as " + Hex(got->Value).toStdString()).c_str());

    // The blanks go at the end, so the remembered index of the point still holds in the copy.
    std::string entry = t + std::string(static_cast<std::size_t>(pick(0, 2)), ' ');
    if (point != std::string::npos) entry[point] = ',';
    const auto e = ReadEntry(entry);
    QVERIFY2(e.has_value() && Hex(*e) == Hex(expected), entry.c_str());
  }
}

// Texts of 17 to 19 significant digits at and next to the midpoint between two doubles,
// the values that take the most care to read right, across the exponents of the quick
// way and beyond: read as strtod reads them, by ReadNumber and (with a comma) ReadEntry.
void TestCore::readNumberNearMidpoints() {
  std::mt19937_64 rng(1813);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  int checked = 0;
  std::string wrong;
  auto read = [&](const std::string& t, double expected) {
    const auto got = ReadNumber(t);
    if (!got || got->Position != 0 || Hex(got->Value) != Hex(expected)) {
      wrong = t + " read as " + (got ? Hex(got->Value).toStdString() : "a failure");
      return false;
    }
    std::string entry = t;
    entry[1] = ',';
    const auto e = ReadEntry(entry);
    if (!e || Hex(*e) != Hex(expected)) {
      wrong = entry + " read as " + (e ? Hex(*e).toStdString() : "a failure");
      return false;
    }
    ++checked;
    return true;
  };
  for (int i = 0; i < 6000 && wrong.empty(); ++i) {
    const int exp10 = pick(0, 4) ? pick(-40, 76) : pick(-320, 300);
    const double x = std::uniform_real_distribution<double>(1.0, 10.0)(rng) * std::pow(10.0, exp10);
    reference::ForMidpointTexts(x, read);
  }
  QVERIFY2(wrong.empty(), wrong.c_str());
  QVERIFY(checked > 40000);
}

// ---------------------------------------------------------------------------------------

void TestCore::formatFixed_data() {
  // Width 17 with 6 decimals and width 9 with 2 are the two boxes used in most rows. Other widths
  // and decimals bring out one rule at a time.
  QTest::addColumn<double>("x");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QByteArray>("text");

  QTest::newRow("heat box") << 2257.0 << 17 << 6 << QByteArray("      2257.000000");
  QTest::newRow("zero") << 0.0 << 17 << 6 << QByteArray("         0.000000");
  // The sign comes from the number itself and not from the digits shown, so -0 and the tiny
  // negative in the next row both keep their minus.
  QTest::newRow("negative zero") << -0.0 << 17 << 6 << QByteArray("        -0.000000");
  QTest::newRow("negative, shown as zero") << -1e-300 << 17 << 6 << QByteArray("        -0.000000");
  // 0.125 is exact in binary, so this is a true tie: printf-style rounding to even would give
  // 0.12.
  QTest::newRow("half-up, not half-even") << 0.125 << 9 << 2 << QByteArray("     0.13");
  QTest::newRow("negative half-up") << -0.005 << 9 << 2 << QByteArray("    -0.01");
  // The double nearest to 2.675 is about 2.67499999999999982, below the tie even at 18 digits, so
  // it stays at 2.67.
  QTest::newRow("below the half stays down") << 2.675 << 9 << 2 << QByteArray("     2.67");
  QTest::newRow("carry adds a digit") << 9.9999999 << 17 << 6 << QByteArray("        10.000000");
  // The full text has 13 digits, the point and 6 decimals, 20 characters. The box keeps the first
  // 17, which leaves three decimals.
  QTest::newRow("cut drops decimals")
      << 2257000000000.0 << 17 << 6 << QByteArray("2257000000000.000");
  // The cut does not round again: 1234567.89 loses its last character and shows .8, where rounding
  // to one decimal would give .9.
  QTest::newRow("cut drops decimals, r box") << 1234567.891 << 9 << 2 << QByteArray("1234567.8");
  QTest::newRow("cut drops the point") << 123456789.0 << 9 << 2 << QByteArray("123456789");
  // Rounding comes before the cut: 99999999.996 first becomes 100000000.00, whose nine integer
  // digits then fill the box.
  QTest::newRow("carry fills the box") << 99999999.996 << 9 << 2 << QByteArray("100000000");
  QTest::newRow("half-up on the exact binary tie")
      << 123456789012345.625 << 20 << 2 << QByteArray("  123456789012345.63");
  // The value has 19 significant digits, so the 18-digit rounding meets a tie: .0625 goes to the
  // even .062. The next row's .1875 goes up to .188. The remaining decimals are filled with zeros.
  QTest::newRow("18th digit tie to even, down")
      << 123456789012345.0625 << 22 << 6 << QByteArray("123456789012345.062000");
  QTest::newRow("18th digit tie to even, up")
      << 123456789012345.1875 << 22 << 6 << QByteArray("123456789012345.188000");
  // Just below 2^120 the fixed form still applies. Past the 18th significant digit zeros are
  // written, not the further digits of the binary value.
  QTest::newRow("zeros after the 18th digit")
      << std::nextafter(0x1p120, 0.0) << 40 << 2
      << QByteArray("1329227995784915730000000000000000000.00");
  QTest::newRow("no decimals") << 2.5 << 5 << 0 << QByteArray("    3");
  // An infinity shows its sign even when positive, and is padded to the width like a number.
  QTest::newRow("plus infinity") << kInf << 17 << 6 << QByteArray("             +Inf");
  QTest::newRow("minus infinity") << -kInf << 9 << 2 << QByteArray("     -Inf");
  // the exponent form from 2^120 up
  QTest::newRow("exponent form") << 2.257e36 << 17 << 6 << QByteArray(" 2.25700000E+0036");
  // The form spends 9 characters on the sign place, first digit, point, E, exponent sign and four
  // exponent digits. Width 17 thus leaves 8 decimals; a positive number has a blank in the sign
  // place.
  QTest::newRow("exponent form negative")
      << -2.257e36 << 17 << 6 << QByteArray("-2.25700000E+0036");
  QTest::newRow("exponent form at 2^120") << 0x1p120 << 17 << 6 << QByteArray(" 1.32922800E+0036");
  // Width 30 would leave room for 21 decimals, but the digits stop at 18 and the rest is padded on
  // the left.
  QTest::newRow("exponent form, 18 digits")
      << 0x1p120 << 30 << 6 << QByteArray("     1.32922799578491587E+0036");
  // A carry through all nines has to raise the exponent, from 40 to 41, rather than produce two
  // digits before the point.
  QTest::newRow("exponent form carry")
      << 9.9999999999e40 << 17 << 6 << QByteArray(" 1.00000000E+0041");
  QTest::newRow("largest double") << DBL_MAX << 17 << 6 << QByteArray(" 1.79769313E+0308");
  // instead of cutting integer digits, the exponent form
  QTest::newRow("integer digits beyond the box")
      << 2257e15 << 17 << 6 << QByteArray(" 2.25700000E+0018");
  // Eleven integer digits do not fit nine places. The shortest exponent form keeps one decimal and
  // takes 10 characters, so here the text is wider than its box; callers cannot rely on the width
  // as a maximum.
  QTest::newRow("integer digits beyond the r box") << 1e10 << 9 << 2 << QByteArray(" 1.0E+0010");
  // The minus counts: nine digits would fit, ten characters do not.
  QTest::newRow("sign pushes beyond the r box")
      << -123456789.0 << 9 << 2 << QByteArray("-1.2E+0008");
  // The integer digits are counted after rounding: 999999999.996 becomes 1000000000.00, ten
  // digits, and only then turns out too long.
  QTest::newRow("carry pushes beyond the r box")
      << 999999999.996 << 9 << 2 << QByteArray(" 1.0E+0009");
  QTest::newRow("no width") << 5.0 << 0 << 2 << QByteArray(" 5.0E+0000");
  QTest::newRow("zero, no width") << 0.0 << 0 << 2 << QByteArray(" 0.0E+0000");
  QTest::newRow("below 1, box too narrow for the sign")
      << -0.5 << 1 << 2 << QByteArray("-5.0E-0001");
  // Two places hold the minus and the zero, so the fixed form is kept and cut, in contrast to
  // width 1 in the row before.
  QTest::newRow("below 1, sign and digit just fit") << -0.5 << 2 << 2 << QByteArray("-0");
  // The 18-digit rounding lifts a first dropped decimal just below 5 to 5: from the
  // smallest such double on the box rounds up, where a single rounding would not; the
  // double before it stays down.
  QTest::newRow("18 digits make a half, r box, down")
      << 0x1.47ae147ae1475p-8 << 9 << 2 << QByteArray("     0.00");
  QTest::newRow("18 digits make a half, r box, up")
      << 0x1.47ae147ae1476p-8 << 9 << 2 << QByteArray("     0.01");
  QTest::newRow("18 digits make a half, below 1, down")
      << 0x1.f9ad85dfa8719p-4 << 17 << 6 << QByteArray("         0.123456");
  QTest::newRow("18 digits make a half, below 1, up")
      << 0x1.f9ad85dfa871ap-4 << 17 << 6 << QByteArray("         0.123457");
  QTest::newRow("18 digits make a half, thousands, down")
      << 0x1.f7b8cf56eac85p+9 << 17 << 6 << QByteArray("      1007.443827");
  QTest::newRow("18 digits make a half, thousands, up")
      << 0x1.f7b8cf56eac86p+9 << 17 << 6 << QByteArray("      1007.443828");
  // Seven integer digits leave 11 decimals within 18, so the edge lies at 3490441.827834499995:
  // from there the first rounding gives 3490441.82783450000, and rounding half up then gives
  // .827835. This double lies below the edge and the next row's above it.
  QTest::newRow("18 digits make a half, millions, down")
      << 0x1.aa144e9f67b1bp+21 << 17 << 6 << QByteArray("   3490441.827834");
  QTest::newRow("18 digits make a half, millions, up")
      << 0x1.aa144e9f67b1cp+21 << 17 << 6 << QByteArray("   3490441.827835");
  // integer digits and decimals: 17 (two roundings) and 18 (one, then zeros)
  QTest::newRow("17 digits in all")
      << 0x1.6fee0e1a9e065p+33 << 20 << 6 << QByteArray("  12345678901.234568");
  // Twelve integer digits and six decimals make exactly 18, so the 18-digit rounding already ends
  // at the last decimal shown and no second rounding follows.
  QTest::newRow("18 digits in all")
      << 0x1.cbe991a14587ep+36 << 20 << 6 << QByteArray(" 123456789012.345673");
  // Eleven integer digits, so 17 in all; its partner 10^11 has twelve and reaches 18. The count of
  // integer digits has to be right on both sides of a power of ten.
  QTest::newRow("17 digits in all, just below a power of ten")
      << 0x1.74876e7ffffffp+36 << 20 << 6 << QByteArray("  99999999999.999985");
  QTest::newRow("18 digits in all, a power of ten")
      << 1e11 << 20 << 6 << QByteArray(" 100000000000.000000");
  QTest::newRow("17 integer digits")
      << 0x1.6345785d89fffp+56 << 24 << 0 << QByteArray("       99999999999999984");
  QTest::newRow("18 integer digits") << 1e17 << 24 << 0 << QByteArray("      100000000000000000");
  QTest::newRow("zeros after the 18th digit, 10^35")
      << 1e35 << 40 << 2 << QByteArray("  99999999999999996900000000000000000.00");
  // 16 decimals take two roundings; from 17 on, the 17 decimals and zeros after them
  QTest::newRow("16 decimals") << 0.1 << 30 << 16 << QByteArray("            0.1000000000000000");
  QTest::newRow("17 decimals") << 0.1 << 30 << 17 << QByteArray("           0.10000000000000001");
  // The 17 decimals of the row before, followed by three zeros; the further digits of the binary
  // value are not shown.
  QTest::newRow("20 decimals") << 0.1 << 30 << 20 << QByteArray("        0.10000000000000001000");
  QTest::newRow("17 decimals above 1")
      << 1.5 << 25 << 17 << QByteArray("      1.50000000000000000");
  // The value is about 0.99999999999999988898. Seventeen decimals give ...89, and rounding that to
  // sixteen gives ...9 without carrying to 1.
  QTest::newRow("16 decimals below 1, rounded twice")
      << 0x1.fffffffffffffp-1 << 25 << 16 << QByteArray("       0.9999999999999999");
  QTest::newRow("17 decimals below 1")
      << 0x1.fffffffffffffp-1 << 25 << 17 << QByteArray("      0.99999999999999989");
  // denormals
  QTest::newRow("smallest denormal")
      << 0x0.0000000000001p-1022 << 17 << 6 << QByteArray("         0.000000");
  QTest::newRow("smallest denormal, negative")
      << -0x0.0000000000001p-1022 << 17 << 6 << QByteArray("        -0.000000");
  QTest::newRow("smallest denormal, 20 decimals")
      << 0x0.0000000000001p-1022 << 30 << 20 << QByteArray("        0.00000000000000000000");
  QTest::newRow("smallest normal, 20 decimals")
      << 0x1p-1022 << 30 << 20 << QByteArray("        0.00000000000000000000");
  // the exponent form below 2^120, its digits from the binary value
  QTest::newRow("exponent form, carry below 2^120")
      << 9.9999999995e20 << 17 << 6 << QByteArray(" 1.00000000E+0021");
  QTest::newRow("exponent form, just below 2^120")
      << 0x1.fffffffffffffp+119 << 17 << 6 << QByteArray(" 1.32922800E+0036");
  // The digits ending in 573 are those of the fixed form of this number in the 40-wide row; 2^120
  // itself ends in 587.
  QTest::newRow("exponent form, just below 2^120, 18 digits")
      << 0x1.fffffffffffffp+119 << 30 << 6 << QByteArray("     1.32922799578491573E+0036");
  QTest::newRow("exponent form, 10^17") << 1e17 << 17 << 6 << QByteArray(" 1.00000000E+0017");
  // Seventeen digits would fit, but the minus makes 18 characters.
  QTest::newRow("exponent form, -10^16") << -1e16 << 17 << 6 << QByteArray("-1.00000000E+0016");
  QTest::newRow("exponent form, r box, 10^20") << 1e20 << 9 << 2 << QByteArray(" 1.0E+0020");
}

// Both implementations face the same hand-written texts, so an error in a row, in the core or in
// the reference shows here, where the generated checks would see just a disagreement between two
// functions.
void TestCore::formatFixed() {
  QFETCH(double, x);
  QFETCH(int, width);
  QFETCH(int, decimals);
  QFETCH(QByteArray, text);
  QCOMPARE(Bytes(FormatFixed(x, width, decimals)), text);
  QCOMPARE(Bytes(RefFormat(x, width, decimals)), text);  // the reference agrees on the table
}

// Doubles of every kind against the reference built on the exact decimal expansion.
void TestCore::formatFixedMatchesExactExpansion() {
  std::mt19937_64 rng(77);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (int i = 0; i < 20000; ++i) {
    double x = 0;
    switch (pick(0, 4)) {
      case 0: {  // any finite bit pattern
        // Sixty-four random bits spread evenly over exponents, denormals included. memcpy
        // reinterprets them without breaking the aliasing rules.
        std::uint64_t bits = rng();
        std::memcpy(&x, &bits, sizeof x);
        // Infinities have rows in the table, and NaN is left out of this comparison, so both are
        // replaced by a plain number.
        if (!std::isfinite(x)) x = 1.0;
        break;
      }
      case 1:  // short decimals as a pupil types them
        x = static_cast<double>(pick(0, 9999999)) / std::pow(10.0, pick(0, 9));
        break;
      case 2:  // near a tie at a shown decimal
        // Half a unit at the last decimal shown, then one double up or down, so the right answer
        // hangs on the last bit.
        x = (static_cast<double>(pick(0, 999999)) + 0.5) / std::pow(10.0, pick(0, 6));
        x = std::nextafter(x, pick(0, 1) ? kInf : -kInf);
        break;
      case 3:  // around powers of ten and the widths of the boxes
        x = std::pow(10.0, pick(-20, 40)) *
            (1.0 - std::ldexp(static_cast<double>(pick(-40, 40)), -52));
        break;
      default:  // anywhere in magnitude, beyond 2^120 too
        // The shift leaves 53 bits, which a double holds exactly. The scale stays below 2^(53 +
        // 960) = 2^1013, so x is finite, and at the low end it reaches denormals and zero.
        x = std::ldexp(static_cast<double>(rng() >> 11), pick(-1100, 960));
        break;
    }
    if (pick(0, 1)) x = -x;
    // Three quarters of the rounds use a real box width and the rest any width up to 45, 0
    // included. The decimals are drawn the same way, so odd pairs of width and decimals occur too.
    const int width = pick(0, 3) ? (pick(0, 1) ? 17 : 9) : pick(0, 45);
    const int decimals = pick(0, 3) ? (width == 9 ? 2 : 6) : pick(0, 20);
    const std::string got = FormatFixed(x, width, decimals);
    const std::string expected = RefFormat(x, width, decimals);
    // The message is put together only on a mismatch, and shows the number bit for bit so that it
    // can be copied into the table as a row.
    if (got != expected) {
      const std::string msg = Hex(x).toStdString() + " (" + std::to_string(width) + "," +
                              std::to_string(decimals) + "): \"" + got + "\" vs \"" + expected +
                              "\"";
      QFAIL(msg.c_str());
    }
  }
}

// The edges where the quick way decides: the point at which the 18-digit rounding makes a
// first dropped decimal of 5 (n + 0.5 - 0.5 × 10^-k units of the last decimal shown, k
// the 18-digit rounding's step there), and where integer digits and decimals reach 18.
// The doubles at and next to each edge against the reference.
void TestCore::formatFixedAroundRoundingEdges() {
  std::mt19937_64 rng(1807);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  // Returns a bool rather than using QVERIFY inside, because that macro returns from the function
  // it stands in, here the lambda, and the loops would go on. The warning gives the details that
  // QVERIFY(check(...)) cannot.
  auto check = [](double x, int width, int decimals) {
    const std::string got = FormatFixed(x, width, decimals);
    const std::string expected = RefFormat(x, width, decimals);
    if (got == expected) return true;
    qWarning("%s (%d,%d): \"%s\" vs \"%s\"", Hex(x).constData(), width, decimals, got.c_str(),
             expected.c_str());
    return false;
  };
  for (int i = 0; i < 4000; ++i) {
    const int decimals = pick(0, 2) ? (pick(0, 1) ? 6 : 2) : pick(0, 16);
    const int length = pick(1, 17);  // digits of n
    std::string text = std::to_string(pick(1, 9));
    while (static_cast<int>(text.size()) < length) text += static_cast<char>('0' + pick(0, 9));
    // k is how many digits the 18-digit rounding keeps beyond the last decimal shown. A value
    // below 1 has its leading 0 counted as a digit, hence the larger of length - 1 and decimals.
    // For n = 1 and 2 decimals, k = 17 - 2 = 15.
    const int k = 17 - std::max(length - 1, decimals);
    if (k < 1) continue;
    // Appends the fraction of a unit: 4, then k - 1 nines, then 5. With n = 1 and k = 15 that is
    // 1.4999999999999995 units of 0.01, and the exponent e-18 places it at 0.014999999999999995.
    // With k = 1 there are no nines and the fraction is .45.
    text += '4' + std::string(static_cast<std::size_t>(k - 1), '9') + '5';
    text += "e-" + std::to_string(k + 1 + decimals);
    const double edge = std::strtod(text.c_str(), nullptr);
    double x = edge;
    // Steps back three doubles, so that the seven rounds of the next loop cover the edge, three
    // below and three above.
    for (int j = 0; j < 3; ++j) x = std::nextafter(x, 0.0);
    for (int j = 0; j < 7; ++j, x = std::nextafter(x, kInf)) {
      // Width 45 leaves room for the full text, so the rounding itself is compared. The negative
      // copy takes any width and so also meets the cut and the exponent form.
      QVERIFY(check(x, 45, decimals));
      QVERIFY(check(-x, pick(0, 45), decimals));
    }
  }
  // powers of ten and their neighbours, every number of decimals
  for (int e = -20; e <= 36; ++e) {
    // Going through text gives the double nearest to the power, which std::pow need not do. The
    // highest, 10^36, still lies below 2^120, about 1.33 × 10^36, where the exponent form takes
    // over.
    const double p = std::strtod(("1e" + std::to_string(e)).c_str(), nullptr);
    double x = p;
    for (int j = 0; j < 3; ++j) x = std::nextafter(x, 0.0);
    for (int j = 0; j < 7; ++j, x = std::nextafter(x, kInf))
      for (int decimals = 0; decimals <= 20; ++decimals) {
        QVERIFY(check(x, 45, decimals));
        // The narrow box makes the same values run into the cut and the change to the exponent
        // form, right where the count of integer digits changes.
        QVERIFY(check(x, decimals == 6 ? 17 : 9, decimals));
      }
  }
}

// ---------------------------------------------------------------------------------------

void TestCore::formulas_data() {
  // a and b are the operands in the order of the formula's parameters, so a is r for "heat" but q
  // for the other two.
  QTest::addColumn<QByteArray>("formula");  // "heat" (r, m), "mass" (q, r), "specific" (q, m)
  QTest::addColumn<double>("a");
  QTest::addColumn<double>("b");
  QTest::addColumn<QByteArray>("outcome");
  QTest::addColumn<double>("value");

  const QByteArray ok = "ok", div0 = "DivisionByZero", invalid = "InvalidOperation",
                   over = "Overflow";
  QTest::newRow("heat") << QByteArray("heat") << 2257.0 << 2.0 << ok << 4514.0;
  QTest::newRow("heat huge") << QByteArray("heat") << 2257.0 << 1e33 << ok << 2.257e36;
  QTest::newRow("heat negative zero") << QByteArray("heat") << 2257.0 << -0.0 << ok << -0.0;
  // A denormal result is neither flushed to zero nor reported as a failure.
  QTest::newRow("heat denormal") << QByteArray("heat") << 1.0 << 5e-324 << ok << 5e-324;
  // An infinite operand gives an infinite result without a failure; overflow is reported when
  // finite operands leave the range, as 2257 × 10^306 does.
  QTest::newRow("heat infinity") << QByteArray("heat") << 2257.0 << kInf << ok << kInf;
  QTest::newRow("heat infinity, negative r") << QByteArray("heat") << -5.0 << kInf << ok << -kInf;
  QTest::newRow("heat 0 × infinity") << QByteArray("heat") << 0.0 << kInf << invalid << 0.0;
  QTest::newRow("heat 0 × -infinity") << QByteArray("heat") << 0.0 << -kInf << invalid << 0.0;
  QTest::newRow("heat overflow") << QByteArray("heat") << 2257.0 << 1e306 << over << 0.0;
  QTest::newRow("heat overflow negative") << QByteArray("heat") << -2.0 << DBL_MAX << over << 0.0;
  QTest::newRow("heat largest passes") << QByteArray("heat") << 1.0 << DBL_MAX << ok << DBL_MAX;
  // A NaN operand is reported as an invalid operation, so no NaN comes back as a value.
  QTest::newRow("heat NaN") << QByteArray("heat") << 2257.0 << std::nan("") << invalid << 0.0;

  QTest::newRow("mass") << QByteArray("mass") << 4514.0 << 2257.0 << ok << 2.0;
  // A zero divisor gives three outcomes: division by zero for a finite nonzero dividend, an
  // invalid operation for zero, and a plain infinity for an infinite one. Testing the divisor
  // alone would merge them.
  QTest::newRow("mass by zero") << QByteArray("mass") << 10.0 << 0.0 << div0 << 0.0;
  QTest::newRow("mass negative by zero") << QByteArray("mass") << -10.0 << 0.0 << div0 << 0.0;
  QTest::newRow("mass 0 ÷ 0") << QByteArray("mass") << 0.0 << 0.0 << invalid << 0.0;
  QTest::newRow("mass -0 ÷ 0") << QByteArray("mass") << -0.0 << 0.0 << invalid << 0.0;
  QTest::newRow("mass infinity ÷ 0") << QByteArray("mass") << -kInf << 0.0 << ok << -kInf;
  QTest::newRow("mass infinity") << QByteArray("mass") << kInf << 2257.0 << ok << kInf;
  QTest::newRow("mass underflow passes") << QByteArray("mass") << 5e-324 << 2257.0 << ok << 0.0;

  QTest::newRow("specific") << QByteArray("specific") << 4514.0 << 2.0 << ok << 2257.0;
  QTest::newRow("specific by zero") << QByteArray("specific") << 10.0 << 0.0 << div0 << 0.0;
  QTest::newRow("specific by negative zero")
      << QByteArray("specific") << 10.0 << -0.0 << div0 << 0.0;
  QTest::newRow("specific 0 ÷ 0") << QByteArray("specific") << 0.0 << -0.0 << invalid << 0.0;
  QTest::newRow("specific ∞ ÷ ∞") << QByteArray("specific") << kInf << -kInf << invalid << 0.0;
  QTest::newRow("specific ∞ ÷ finite") << QByteArray("specific") << kInf << -2.0 << ok << -kInf;
  QTest::newRow("specific ∞ ÷ 0") << QByteArray("specific") << kInf << -0.0 << ok << -kInf;
  // A finite number divided by infinity is zero with the combined sign, here -0.
  QTest::newRow("specific finite ÷ ∞") << QByteArray("specific") << -5.0 << kInf << ok << -0.0;
  QTest::newRow("specific overflow") << QByteArray("specific") << 1e300 << 1e-300 << over << 0.0;
  QTest::newRow("specific overflow by denormal")
      << QByteArray("specific") << 1.0 << 1e-310 << over << 0.0;
  // DBL_MAX is (1 - 2^-53) × 2^1024, so the quotient is exactly 2^1024, the first power of two
  // beyond the range.
  QTest::newRow("specific overflow just past")
      << QByteArray("specific") << DBL_MAX << 1.0 - 0x1p-53 << over << 0.0;
  QTest::newRow("specific largest passes")
      << QByteArray("specific") << DBL_MAX << 1.0 << ok << DBL_MAX;
  QTest::newRow("specific NaN") << QByteArray("specific") << std::nan("") << 1.0 << invalid << 0.0;
}

void TestCore::formulas() {
  QFETCH(QByteArray, formula);
  QFETCH(double, a);
  QFETCH(double, b);
  QFETCH(QByteArray, outcome);
  QFETCH(double, value);
  // The conditional evaluates just the chosen call, which matters for the casts: converting an
  // infinity or NaN to int32 is undefined. Rows must therefore keep r finite and within 32 bits,
  // as a for "heat" and as b for "mass".
  const auto r = formula == "heat"   ? Heat(static_cast<std::int32_t>(a), b)
                 : formula == "mass" ? Mass(a, static_cast<std::int32_t>(b))
                                     : SpecificHeat(a, b);
  if (outcome == "ok") {
    QVERIFY(r.has_value());
    QCOMPARE(Hex(*r), Hex(value));
  } else {
    QVERIFY(!r.has_value());
    QCOMPARE(FailureName(r.error()), outcome);
  }
}

// Operands where rounding to 64 bits first and then to 53 differs from one rounding in
// plain double arithmetic. The first one shows in the Q box.
void TestCore::extendedPrecision_data() {
  QTest::addColumn<QByteArray>("formula");
  // Operands are given as text and pass through ReadNumber, the way typed numbers do.
  QTest::addColumn<QByteArray>("a");
  QTest::addColumn<QByteArray>("b");
  QTest::addColumn<double>("value");
  QTest::addColumn<QByteArray>("box");  // FormatFixed(value, 17, 6)

  // The exact product is 8.5980415, a tie at the sixth decimal, so the last bit of the result
  // decides between 8.598041 and 8.598042.
  QTest::newRow("heat, visible in the box")
      << QByteArray("heat") << QByteArray("2257") << QByteArray("0.0038095") << 0x1.132327ed84d34p+3
      << QByteArray("         8.598042");
  QTest::newRow("heat, large r") << QByteArray("heat") << QByteArray("100055")
                                 << QByteArray("0.241") << 24113.254999999997
                                 << QByteArray("     24113.255000");
  QTest::newRow("mass") << QByteArray("mass") << QByteArray("11.5") << QByteArray("999999937")
                        << 0x1.8b23137d229d4p-27 << QByteArray("         0.000000");
  QTest::newRow("specific") << QByteArray("specific") << QByteArray("361") << QByteArray("4.3")
                            << 0x1.4fd05f417d06p+6 << QByteArray("        83.953488");
}

void TestCore::extendedPrecision() {
  QFETCH(QByteArray, formula);
  QFETCH(QByteArray, a);
  QFETCH(QByteArray, b);
  QFETCH(double, value);
  QFETCH(QByteArray, box);
  // The result is dereferenced without a check, so the rows must hold texts that ReadNumber
  // accepts.
  const double x = ReadNumber(a.toStdString())->Value;
  const double y = ReadNumber(b.toStdString())->Value;
  double plain = 0;
  // Result needs a starting value; each branch below replaces it.
  Result<double, FloatFailure> r = 0.0;
  if (formula == "heat") {
    r = Heat(static_cast<std::int32_t>(x), y);
    plain = x * y;
  } else if (formula == "mass") {
    r = Mass(x, static_cast<std::int32_t>(y));
    plain = x / y;
  } else {
    r = SpecificHeat(x, y);
    plain = x / y;
  }
  QVERIFY(r.has_value());
  QCOMPARE(Hex(*r), Hex(value));
  // Keeps the rows meaningful: if both ways agreed, a core using plain doubles would pass too. It
  // relies on double expressions being evaluated in double precision; a build that computes them
  // in extended registers would fail here.
  QVERIFY(Hex(plain) != Hex(value));  // plain double arithmetic rounds once, differently
  QCOMPARE(Bytes(FormatFixed(*r, 17, 6)), box);
}

// ---------------------------------------------------------------------------------------

void TestCore::nearestSubstance_data() {
  // r is rounded to an integer, halves to even, before distances are compared; several rows rest
  // on this.
  QTest::addColumn<double>("r");
  QTest::addColumn<int>("row");  // -1: none

  QTest::newRow("water") << 2257.0 << 0;
  QTest::newRow("equal distance keeps the earlier row") << 295.0 << 2;
  // 327.5 becomes 328 and finds row 1, while the double just below it becomes 327 and finds row 3.
  // One unit is enough to change the nearest row.
  QTest::newRow("half rounds to even, up") << 327.5 << 1;
  QTest::newRow("just below the half") << 327.49999999999994 << 3;
  QTest::newRow("half rounds to even, down") << 322.5 << 3;
  QTest::newRow("alcohol") << 1578.5 << 4;
  // 12256 - 2257 = 9999 still finds water and 12257, at 10000, finds nothing. 12256.5 rounds to
  // the even 12256 and passes, but the next double up rounds to 12257.
  QTest::newRow("upper edge") << 12256.0 << 0;
  QTest::newRow("upper edge, half down") << 12256.5 << 0;
  QTest::newRow("past the upper edge") << 12257.0 << -1;
  QTest::newRow("just past the upper half") << std::nextafter(12256.5, kInf) << -1;
  QTest::newRow("negative") << -2257.0 << 2;
  QTest::newRow("lower edge") << -9709.0 << 2;
  // The lower edge mirrors this: -9709 is accepted, and -9709.5 goes to the even -9710, which is
  // out of reach.
  QTest::newRow("lower edge, half to even") << -9709.5 << -1;
  QTest::newRow("negative zero") << -0.0 << 2;
  // This is 2^32 + 2257, which would look like water if it were cut to 32 bits.
  QTest::newRow("no 32-bit wrap") << 4294969553.0 << -1;
  // 10^19 exceeds the signed 64-bit maximum of about 9.22 × 10^18, so converting it would be
  // undefined; the range has to be settled before any conversion. Infinities and NaN below need
  // the same care.
  QTest::newRow("beyond 64 bits") << 1e19 << -1;
  QTest::newRow("huge negative") << -1e300 << -1;
  QTest::newRow("infinity") << kInf << -1;
  QTest::newRow("minus infinity") << -kInf << -1;
  QTest::newRow("NaN") << std::nan("") << -1;
}

void TestCore::nearestSubstance() {
  QFETCH(double, r);
  QFETCH(int, row);
  const auto got = NearestSubstance(r);
  // An empty result is mapped to -1, which cannot be a row index, so one int column serves both
  // cases.
  QCOMPARE(got.has_value() ? static_cast<int>(*got) : -1, row);
}

void TestCore::texts() {
  QCOMPARE(Bytes(RText(2257)), QByteArray("2257"));
  QCOMPARE(Bytes(RText(-5)), QByteArray("-5"));
  QCOMPARE(Bytes(RText(0)), QByteArray("0"));
  // The smallest int32 has no positive counterpart in 32 bits, so a version that negates first and
  // then prints would overflow.
  QCOMPARE(Bytes(RText(std::numeric_limits<std::int32_t>::min())), QByteArray("-2147483648"));
  QVERIFY(FailureMessage(FloatFailure::DivisionByZero) == "Floating point division by zero");
  QVERIFY(FailureMessage(FloatFailure::InvalidOperation) == "Invalid floating point operation");
  QVERIFY(FailureMessage(FloatFailure::Overflow) == "Floating point overflow");
}

// A number as the worked substitution quotes it: the shortest text that reads back to the
// same double, in plain digits for everyday sizes and in exponent form beyond them.
void TestCore::numberAsRead_data() {
  QTest::addColumn<double>("value");
  QTest::addColumn<QByteArray>("text");
  QTest::newRow("integer") << 1.0 << QByteArray("1");
  QTest::newRow("table r") << 2257.0 << QByteArray("2257");
  QTest::newRow("fraction") << 2.5 << QByteArray("2.5");
  QTest::newRow("no binary noise") << 0.1 << QByteArray("0.1");
  // All 17 digits are needed here, because 0.3 reads back as a different double.
  QTest::newRow("last digit that matters")
      << 0.30000000000000004 << QByteArray("0.30000000000000004");
  // The exponent form 1e+05 would be one character shorter, so the choice goes by size and not by
  // length.
  QTest::newRow("hundred thousand stays plain") << 100000.0 << QByteArray("100000");
  QTest::newRow("ten thousandth stays plain") << 0.0001 << QByteArray("0.0001");
  QTest::newRow("below a ten thousandth") << 0.00001 << QByteArray("1e-05");
  // Fifteen digits are the most written plainly; the next integer, 10^15, switches to the exponent
  // form.
  QTest::newRow("largest plain") << 999999999999999.0 << QByteArray("999999999999999");
  QTest::newRow("1e15 in exponent form") << 1e15 << QByteArray("1e+15");
  QTest::newRow("huge") << 1e33 << QByteArray("1e+33");
  QTest::newRow("huge, many digits") << 1.2345e300 << QByteArray("1.2345e+300");
  // One digit is enough to single out the smallest denormal, so the text is 5e-324 although the
  // row was written as 4.9e-324.
  QTest::newRow("tiny") << 4.9e-324 << QByteArray("5e-324");
  QTest::newRow("negative") << -3.0 << QByteArray("-3");
  QTest::newRow("negative huge") << -1e33 << QByteArray("-1e+33");
  QTest::newRow("zero") << 0.0 << QByteArray("0");
  QTest::newRow("negative zero") << -0.0 << QByteArray("-0");
}

void TestCore::numberAsRead() {
  QFETCH(double, value);
  QFETCH(QByteArray, text);
  const std::string got = NumberAsRead(value);
  QCOMPARE(Bytes(got), text);
  // It reads back to the very same double.
  const Result<ReadResult, FloatFailure> back = ReadNumber(got);
  QVERIFY(back);
  // A rejected text could still yield a value through the fallback, so the position has to be 0
  // before the value counts.
  QCOMPARE(back->Position, 0);
  QCOMPARE(Hex(back->Value), Hex(value));
}

// The worked substitution of each formula: the formula, the numbers as read with their
// units, and the result as its box shows it without the blanks in front.
void TestCore::working_data() {
  // The enumeration travels as an int column and is cast back in working().
  QTest::addColumn<int>("sought");
  // The operands follow the order of the formula on the right of the equals sign: r and m, q and
  // r, or q and m.
  QTest::addColumn<double>("first");
  QTest::addColumn<double>("second");
  QTest::addColumn<QByteArray>("shown");
  QTest::addColumn<QByteArray>("text");
  const int heat = int(Sought::Heat), mass = int(Sought::Mass), r = int(Sought::SpecificHeat);
  QTest::newRow("heat") << heat << 2257.0 << 1.0 << QByteArray("      2257.000000")
                        << QByteArray("Q = r · m = 2257 кДж/кг · 1 кг = 2257.000000 кДж");
  QTest::newRow("mass") << mass << 4514.0 << 2257.0 << QByteArray("         2.000000")
                        << QByteArray("m = Q / r = 4514 кДж / 2257 кДж/кг = 2.000000 кг");
  QTest::newRow("specific heat") << r << 590.0 << 2.0 << QByteArray("   295.00")
                                 << QByteArray("r = Q / m = 590 кДж / 2 кг = 295.00 кДж/кг");
  QTest::newRow("fractions as read")
      << heat << 900.0 << 2.5 << QByteArray("      2250.000000")
      << QByteArray("Q = r · m = 900 кДж/кг · 2.5 кг = 2250.000000 кДж");
  QTest::newRow("huge mass, result in exponent form")
      << heat << 2257.0 << 1e33 << QByteArray(" 2.25700000E+0036")
      << QByteArray("Q = r · m = 2257 кДж/кг · 1e+33 кг = 2.25700000E+0036 кДж");
  // The operand is quoted in full, while the result repeats the box with its cut .8; it is taken
  // from the text shown and not worked out again.
  QTest::newRow("result cut to its box")
      << r << 1234567.891 << 1.0 << QByteArray("1234567.8")
      << QByteArray("r = Q / m = 1234567.891 кДж / 1 кг = 1234567.8 кДж/кг");
  QTest::newRow("negative first number: no brackets")
      << mass << -4514.0 << 2257.0 << QByteArray("        -2.000000")
      << QByteArray("m = Q / r = -4514 кДж / 2257 кДж/кг = -2.000000 кг");
  // A negative number after an operator is bracketed together with its unit, so that "· -1" does
  // not occur. The first operand follows an equals sign and needs no brackets.
  QTest::newRow("negative second number in brackets with its unit")
      << heat << 2257.0 << -1.0 << QByteArray("     -2257.000000")
      << QByteArray("Q = r · m = 2257 кДж/кг · (-1 кг) = -2257.000000 кДж");
  QTest::newRow("negative divisor") << r << 590.0 << -2.0 << QByteArray("  -295.00")
                                    << QByteArray("r = Q / m = 590 кДж / (-2 кг) = -295.00 кДж/кг");
  // Brackets go by the sign bit: a comparison with < 0 would miss -0 and leave its minus bare.
  QTest::newRow("negative zero counts as negative")
      << heat << 0.0 << -0.0 << QByteArray("        -0.000000")
      << QByteArray("Q = r · m = 0 кДж/кг · (-0 кг) = -0.000000 кДж");
}

void TestCore::working() {
  QFETCH(int, sought);
  QFETCH(double, first);
  QFETCH(double, second);
  QFETCH(QByteArray, shown);
  QFETCH(QByteArray, text);
  const auto s = static_cast<Sought>(sought);
  // shown is passed with its leading blanks, as the box holds it, so the row also proves that they
  // are removed.
  const std::string got = Working(s, first, second, shown.toStdString());
  QCOMPARE(Bytes(got), text);
  // It begins with the formula alone, which the result box tells before any calculation.
  QVERIFY(got.starts_with(std::string(FormulaText(s)) + " = "));
}

// The literals hold the middle dot as bytes, so this file and the core must be compiled with the
// same character encoding.
void TestCore::formulaTexts() {
  QVERIFY(FormulaText(Sought::Heat) == "Q = r · m");
  QVERIFY(FormulaText(Sought::Mass) == "m = Q / r");
  QVERIFY(FormulaText(Sought::SpecificHeat) == "r = Q / m");
}

// Supplies a main without an application object, which is enough as nothing here needs an event
// loop. The .moc include after it is required because a Q_OBJECT class is defined in a source
// file; without it the meta-object code would be missing at link time.
QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
