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

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Shows a double exactly, sign of zero included, so that comparisons are bit for bit.
QByteArray Hex(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%a", v);
  return buf;
}

QByteArray Bytes(const std::string& s) { return QByteArray::fromStdString(s); }

// Outcome columns: "ok" or a failure's name.
QByteArray FailureName(FloatFailure f) {
  switch (f) {
    case FloatFailure::DivisionByZero: return "DivisionByZero";
    case FloatFailure::InvalidOperation: return "InvalidOperation";
    case FloatFailure::Overflow: return "Overflow";
  }
  return "?";
}

// ---------------------------------------------------------------------------------------
// An independent reference for the result-box text: the exact decimal expansion of the
// double by big-number arithmetic, then the rounding rules applied digit by digit.

// Exact decimal digits of |x| (finite): integer part (no leading zeros, "0" if none) and
// fraction part (all digits of the exact expansion).
struct ExactDecimal {
  std::string Int;
  std::string Frac;
};

ExactDecimal Expand(double x) {
  int e = 0;
  const double f = std::frexp(std::fabs(x), &e);  // |x| = f * 2^e, f in [0.5, 1)
  auto mant = static_cast<std::uint64_t>(std::ldexp(f, 53));
  e -= 53;  // |x| = mant * 2^e
  std::vector<std::uint64_t> limbs{mant % 1000000000u, mant / 1000000000u % 1000000000u,
                                   mant / 1000000000000000000u};  // base 1e9, little end
  auto mul = [&limbs](std::uint64_t factor) {
    std::uint64_t carry = 0;
    for (auto& l : limbs) {
      const std::uint64_t v = l * factor + carry;
      l = v % 1000000000u;
      carry = v / 1000000000u;
    }
    while (carry) {
      limbs.push_back(carry % 1000000000u);
      carry /= 1000000000u;
    }
  };
  int fracDigits = 0;
  if (e >= 0) {
    for (int k = e; k > 0; k -= 29) mul(std::uint64_t{1} << std::min(k, 29));
  } else {
    // mant * 2^e = mant * 5^-e / 10^-e
    for (int k = -e; k > 0; k -= 12) {
      std::uint64_t p = 1;
      for (int i = 0; i < std::min(k, 12); ++i) p *= 5;
      mul(p);
    }
    fracDigits = -e;
  }
  std::string all;
  for (std::size_t i = limbs.size(); i-- > 0;) {
    char buf[16];
    std::snprintf(buf, sizeof buf, i + 1 == limbs.size() ? "%llu" : "%09llu",
                  static_cast<unsigned long long>(limbs[i]));
    all += buf;
  }
  if (static_cast<int>(all.size()) <= fracDigits)
    all.insert(0, static_cast<std::size_t>(fracDigits) - all.size() + 1, '0');
  ExactDecimal d;
  d.Int = all.substr(0, all.size() - static_cast<std::size_t>(fracDigits));
  d.Frac = all.substr(all.size() - static_cast<std::size_t>(fracDigits));
  const auto nz = d.Int.find_first_not_of('0');
  d.Int = nz == std::string::npos ? "0" : d.Int.substr(nz);
  return d;
}

// Rounds digit string `s` (a number with `intLen` integer digits) to its first `keep`
// digits. Ties go to even when `evenTies`, else up. May lengthen the integer part.
void RoundDigits(std::string& s, std::size_t& intLen, std::size_t keep, bool evenTies) {
  if (keep >= s.size()) {
    s.resize(keep, '0');
    return;
  }
  bool up = false;
  const char first = s[keep];
  if (first > '5') {
    up = true;
  } else if (first == '5') {
    const bool rest = s.find_first_not_of('0', keep + 1) != std::string::npos;
    up = !evenTies || rest || (keep > 0 && (s[keep - 1] - '0') % 2 == 1);
  }
  s.resize(keep);
  if (up) {
    std::size_t i = keep;
    while (i > 0 && s[i - 1] == '9') s[--i] = '0';
    if (i == 0) {
      s.insert(s.begin(), '1');
      ++intLen;
    } else {
      ++s[i - 1];
    }
  }
}

std::string RefExponent(double x, int width) {
  const int n = std::clamp(width - 8, 2, 18);
  const ExactDecimal d = Expand(x);
  const std::string all = d.Int + d.Frac;
  int exp10 = 0;
  std::string sig(18, '0');
  const auto first = all.find_first_not_of('0');
  if (first != std::string::npos) {
    exp10 = static_cast<int>(d.Int.size()) - 1 - static_cast<int>(first);
    sig = all.substr(first);
    std::size_t len = 1;
    RoundDigits(sig, len, 18, true);  // 18 significant digits, ties to even
    if (len == 2) ++exp10;
    sig.resize(18);
    len = 1;
    RoundDigits(sig, len, static_cast<std::size_t>(n), false);  // then half-up at n
    if (len == 2) ++exp10;
  }
  char e[16];
  std::snprintf(e, sizeof e, "%c%04d", exp10 < 0 ? '-' : '+', std::abs(exp10) % 10000);
  std::string s(1, std::signbit(x) ? '-' : ' ');
  s.push_back(sig[0]);
  s.push_back('.');
  s.append(sig, 1, static_cast<std::size_t>(n) - 1);
  s.push_back('E');
  s.append(e);
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  return s;
}

std::string RefFormat(double x, int width, int decimals) {
  if (std::isinf(x)) {
    std::string s = x > 0 ? "+Inf" : "-Inf";
    if (static_cast<int>(s.size()) < width)
      s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
    return s;
  }
  if (std::fabs(x) >= std::ldexp(1.0, 120)) return RefExponent(x, width);
  const ExactDecimal d = Expand(x);
  std::string all = d.Int + d.Frac;
  std::size_t intLen = d.Int.size();
  // 18 significant digits, at most 17 decimals, ties to even.
  const auto first = all.find_first_not_of('0');
  std::size_t keep = intLen + 17;
  if (first != std::string::npos) keep = std::min(keep, first + 18);
  const std::size_t kept = keep;
  RoundDigits(all, intLen, keep, true);
  const std::size_t fracKept = kept > d.Int.size() ? kept - d.Int.size() : 0;
  if (all.size() < intLen) all.resize(intLen, '0');  // zeros after the 18th digit
  const auto dec = static_cast<std::size_t>(decimals);
  if (fracKept > dec) {
    RoundDigits(all, intLen, intLen + dec, false);
  } else {
    all.resize(intLen + dec, '0');
  }
  const auto nz = all.find_first_not_of('0');
  if (nz == std::string::npos || nz >= intLen) {  // integer part 0
    all.erase(0, intLen - 1);
    intLen = 1;
  } else {
    all.erase(0, nz);
    intLen -= nz;
  }
  const bool negative = std::signbit(x);
  if (intLen + (negative ? 1 : 0) > static_cast<std::size_t>(width)) return RefExponent(x, width);
  std::string s = negative ? "-" : "";
  s.append(all, 0, intLen);
  if (dec > 0) {
    s.push_back('.');
    s.append(all, intLen);
  }
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
  s.resize(std::min<std::size_t>(s.size(), static_cast<std::size_t>(width)));
  return s;
}

}  // namespace

class TestCore : public QObject {
  Q_OBJECT

 private slots:
  void readNumber_data();
  void readNumber();
  void readEntry_data();
  void readEntry();
  void readNumberMatchesStrtod();
  void formatFixed_data();
  void formatFixed();
  void formatFixedMatchesExactExpansion();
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
  QTest::addColumn<QByteArray>("text");
  QTest::addColumn<QByteArray>("outcome");  // "ok" or a failure
  QTest::addColumn<double>("value");
  QTest::addColumn<int>("position");

  // accepted texts
  QTest::newRow("integer") << QByteArray("1") << QByteArray("ok") << 1.0 << 0;
  QTest::newRow("point") << QByteArray("2.5") << QByteArray("ok") << 2.5 << 0;
  QTest::newRow("minus") << QByteArray("-3") << QByteArray("ok") << -3.0 << 0;
  QTest::newRow("blank then exponent") << QByteArray(" 1e3") << QByteArray("ok") << 1000.0 << 0;
  QTest::newRow("E with plus") << QByteArray("1E+05") << QByteArray("ok") << 100000.0 << 0;
  QTest::newRow("small") << QByteArray("0.0000001") << QByteArray("ok") << 1e-7 << 0;
  QTest::newRow("plus, exponent minus")
      << QByteArray("  +12.50e-1") << QByteArray("ok") << 1.25 << 0;
  QTest::newRow("lone point") << QByteArray(".") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("lone exponent") << QByteArray("e5") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("fraction only") << QByteArray(".5") << QByteArray("ok") << 0.5 << 0;
  QTest::newRow("trailing point") << QByteArray("5.") << QByteArray("ok") << 5.0 << 0;
  QTest::newRow("negative zero") << QByteArray("-0") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("lone minus") << QByteArray("-") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("minus point exponent") << QByteArray("-.E-7") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("nearest double of many digits")
      << QByteArray("0.1000000000000000055511151231257827021181583404541015625") << QByteArray("ok")
      << 0.1 << 0;
  QTest::newRow("half-way rounds to even")
      << QByteArray("9007199254740993") << QByteArray("ok") << 9007199254740992.0 << 0;
  QTest::newRow("largest double") << QByteArray("1.7976931348623157e308") << QByteArray("ok")
                                  << DBL_MAX << 0;
  QTest::newRow("denormal") << QByteArray("4.9e-324") << QByteArray("ok") << 4.9406564584124654e-324
                            << 0;
  QTest::newRow("too small is zero") << QByteArray("1e-400") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("too small negative") << QByteArray("-1e-400") << QByteArray("ok") << -0.0 << 0;
  QTest::newRow("zero, huge exponent") << QByteArray("0e5120") << QByteArray("ok") << 0.0 << 0;
  QTest::newRow("long exponent") << QByteArray("1e0000000000000000000000002") << QByteArray("ok")
                                 << 100.0 << 0;
  QTest::newRow("leading zeros then tiny")
      << QByteArray("0000000000000000000000001e-330") << QByteArray("ok") << 0.0 << 0;
  // overflow
  QTest::newRow("overflow") << QByteArray("1e400") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("overflow negative") << QByteArray("-1e400") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("just past the largest")
      << QByteArray("1.7976931348623159e308") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("many digits, huge exponent")
      << QByteArray("0.000001e99999999999") << QByteArray("Overflow") << 0.0 << 0;
  // not accepted: the digits read so far as an integer, and the first bad position
  QTest::newRow("empty") << QByteArray("") << QByteArray("ok") << 0.0 << 1;
  QTest::newRow("blanks only") << QByteArray("   ") << QByteArray("ok") << 0.0 << 4;
  QTest::newRow("comma") << QByteArray("2,5") << QByteArray("ok") << 2.0 << 2;
  QTest::newRow("letter after fraction") << QByteArray("2.5x") << QByteArray("ok") << 25.0 << 4;
  QTest::newRow("trailing blank") << QByteArray("2.5 ") << QByteArray("ok") << 25.0 << 4;
  QTest::newRow("no sign in fallback") << QByteArray("-3x") << QByteArray("ok") << 3.0 << 3;
  QTest::newRow("letters") << QByteArray("abc") << QByteArray("ok") << 0.0 << 1;
  QTest::newRow("tab is not a blank") << QByteArray("\t1") << QByteArray("ok") << 0.0 << 1;
  QTest::newRow("exponent without digits") << QByteArray("1e") << QByteArray("ok") << 1.0 << 3;
  QTest::newRow("exponent sign without digits")
      << QByteArray("1e+") << QByteArray("ok") << 1.0 << 4;
  QTest::newRow("after the exponent") << QByteArray(" 12.3e4x") << QByteArray("ok") << 123.0 << 8;
  QTest::newRow("two signs") << QByteArray("--1") << QByteArray("ok") << 0.0 << 2;
  QTest::newRow("two points") << QByteArray("1.2.3") << QByteArray("ok") << 12.0 << 4;
  QTest::newRow("leading zeros in fallback")
      << QByteArray("007.50x") << QByteArray("ok") << 750.0 << 7;
  QTest::newRow("long fallback") << QByteArray("1234567890.123456789012345 ") << QByteArray("ok")
                                 << 1234567890123456789012345.0 << 27;
  QTest::newRow("fallback beyond range")
      << QByteArray(400, '9') + "x" << QByteArray("Overflow") << 0.0 << 0;
}

void TestCore::readNumber() {
  QFETCH(QByteArray, text);
  QFETCH(QByteArray, outcome);
  QFETCH(double, value);
  QFETCH(int, position);
  const auto r = ReadNumber(text.toStdString());
  if (outcome != "ok") {
    QVERIFY(!r.has_value());
    QCOMPARE(FailureName(r.error()), outcome);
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
  QTest::newRow("tab") << QByteArray("\t") << QByteArray("Unreadable") << 0.0 << 1;
  QTest::newRow("trailing tab") << QByteArray("2.5\t") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("comma in exponent") << QByteArray("1e2,5") << QByteArray("Unreadable") << 0.0 << 4;
  QTest::newRow("exponent without digits")
      << QByteArray("1e ") << QByteArray("Unreadable") << 0.0 << 3;
  QTest::newRow("overflow") << QByteArray("1e400") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("overflow, comma, blank")
      << QByteArray("9,9e999 ") << QByteArray("Overflow") << 0.0 << 0;
  QTest::newRow("tiny reads as zero") << QByteArray("1,0e-999") << QByteArray("ok") << 0.0 << 0;
}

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

// Generated accepted texts read as strtod reads them (strtod is correctly rounded in
// glibc); the same text with a comma and trailing blanks reads the same by ReadEntry.
void TestCore::readNumberMatchesStrtod() {
  std::mt19937_64 rng(20240611);
  auto pick = [&rng](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  const char* digitsPool[] = {"0123456789", "0", "9", "5", "1"};
  for (int i = 0; i < 20000; ++i) {
    std::string t(static_cast<std::size_t>(pick(0, 2)), ' ');
    const int sign = pick(0, 2);
    if (sign == 1) t += '+';
    if (sign == 2) t += '-';
    const std::string pool = digitsPool[pick(0, 4)];
    auto digits = [&](int count) {
      for (int k = 0; k < count; ++k)
        t += pool[static_cast<std::size_t>(pick(0, static_cast<int>(pool.size()) - 1))];
    };
    const int intCount = pick(0, 3) == 0 ? pick(0, 40) : pick(0, 8);
    digits(intCount);
    int fracCount = 0;
    std::size_t point = std::string::npos;
    if (pick(0, 1)) {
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
      t += std::to_string(pick(0, 2) == 0 ? pick(290, 345) : pick(0, 30));
    }
    if (t.find_first_not_of(' ') == std::string::npos) continue;  // not accepted, see the table
    const auto got = ReadNumber(t);
    errno = 0;
    char* end = nullptr;
    double expected = std::strtod(t.c_str(), &end);
    const bool overflow = errno == ERANGE && std::isinf(expected);
    if (intCount + fracCount == 0) expected = sign == 2 ? -0.0 : 0.0;  // strtod reads nothing here
    if (overflow) {
      QVERIFY2(!got.has_value() && got.error() == FloatFailure::Overflow, t.c_str());
      continue;
    }
    QVERIFY2(got.has_value(), t.c_str());
    QCOMPARE(got->Position, 0);
    QVERIFY2(Hex(got->Value) == Hex(expected),
             (t + " read as " + Hex(got->Value).toStdString()).c_str());

    std::string entry = t + std::string(static_cast<std::size_t>(pick(0, 2)), ' ');
    if (point != std::string::npos) entry[point] = ',';
    const auto e = ReadEntry(entry);
    QVERIFY2(e.has_value() && Hex(*e) == Hex(expected), entry.c_str());
  }
}

// ---------------------------------------------------------------------------------------

void TestCore::formatFixed_data() {
  QTest::addColumn<double>("x");
  QTest::addColumn<int>("width");
  QTest::addColumn<int>("decimals");
  QTest::addColumn<QByteArray>("text");

  QTest::newRow("heat box") << 2257.0 << 17 << 6 << QByteArray("      2257.000000");
  QTest::newRow("zero") << 0.0 << 17 << 6 << QByteArray("         0.000000");
  QTest::newRow("negative zero") << -0.0 << 17 << 6 << QByteArray("        -0.000000");
  QTest::newRow("negative, shown as zero") << -1e-300 << 17 << 6 << QByteArray("        -0.000000");
  QTest::newRow("half-up, not half-even") << 0.125 << 9 << 2 << QByteArray("     0.13");
  QTest::newRow("negative half-up") << -0.005 << 9 << 2 << QByteArray("    -0.01");
  QTest::newRow("below the half stays down") << 2.675 << 9 << 2 << QByteArray("     2.67");
  QTest::newRow("carry adds a digit") << 9.9999999 << 17 << 6 << QByteArray("        10.000000");
  QTest::newRow("cut drops decimals")
      << 2257000000000.0 << 17 << 6 << QByteArray("2257000000000.000");
  QTest::newRow("cut drops decimals, r box") << 1234567.891 << 9 << 2 << QByteArray("1234567.8");
  QTest::newRow("cut drops the point") << 123456789.0 << 9 << 2 << QByteArray("123456789");
  QTest::newRow("carry fills the box") << 99999999.996 << 9 << 2 << QByteArray("100000000");
  QTest::newRow("half-up on the exact binary tie")
      << 123456789012345.625 << 20 << 2 << QByteArray("  123456789012345.63");
  QTest::newRow("18th digit tie to even, down")
      << 123456789012345.0625 << 22 << 6 << QByteArray("123456789012345.062000");
  QTest::newRow("18th digit tie to even, up")
      << 123456789012345.1875 << 22 << 6 << QByteArray("123456789012345.188000");
  QTest::newRow("zeros after the 18th digit")
      << std::nextafter(0x1p120, 0.0) << 40 << 2
      << QByteArray("1329227995784915730000000000000000000.00");
  QTest::newRow("no decimals") << 2.5 << 5 << 0 << QByteArray("    3");
  QTest::newRow("plus infinity") << kInf << 17 << 6 << QByteArray("             +Inf");
  QTest::newRow("minus infinity") << -kInf << 9 << 2 << QByteArray("     -Inf");
  // the exponent form from 2^120 up
  QTest::newRow("exponent form") << 2.257e36 << 17 << 6 << QByteArray(" 2.25700000E+0036");
  QTest::newRow("exponent form negative")
      << -2.257e36 << 17 << 6 << QByteArray("-2.25700000E+0036");
  QTest::newRow("exponent form at 2^120") << 0x1p120 << 17 << 6 << QByteArray(" 1.32922800E+0036");
  QTest::newRow("exponent form, 18 digits")
      << 0x1p120 << 30 << 6 << QByteArray("     1.32922799578491587E+0036");
  QTest::newRow("exponent form carry")
      << 9.9999999999e40 << 17 << 6 << QByteArray(" 1.00000000E+0041");
  QTest::newRow("largest double") << DBL_MAX << 17 << 6 << QByteArray(" 1.79769313E+0308");
  // instead of cutting integer digits, the exponent form
  QTest::newRow("integer digits beyond the box")
      << 2257e15 << 17 << 6 << QByteArray(" 2.25700000E+0018");
  QTest::newRow("integer digits beyond the r box") << 1e10 << 9 << 2 << QByteArray(" 1.0E+0010");
  QTest::newRow("sign pushes beyond the r box")
      << -123456789.0 << 9 << 2 << QByteArray("-1.2E+0008");
  QTest::newRow("carry pushes beyond the r box")
      << 999999999.996 << 9 << 2 << QByteArray(" 1.0E+0009");
  QTest::newRow("no width") << 5.0 << 0 << 2 << QByteArray(" 5.0E+0000");
}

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
        std::uint64_t bits = rng();
        std::memcpy(&x, &bits, sizeof x);
        if (!std::isfinite(x)) x = 1.0;
        break;
      }
      case 1:  // short decimals as a pupil types them
        x = static_cast<double>(pick(0, 9999999)) / std::pow(10.0, pick(0, 9));
        break;
      case 2:  // near a tie at a shown decimal
        x = (static_cast<double>(pick(0, 999999)) + 0.5) / std::pow(10.0, pick(0, 6));
        x = std::nextafter(x, pick(0, 1) ? kInf : -kInf);
        break;
      case 3:  // around powers of ten and the widths of the boxes
        x = std::pow(10.0, pick(-20, 40)) *
            (1.0 - std::ldexp(static_cast<double>(pick(-40, 40)), -52));
        break;
      default:  // anywhere in magnitude, beyond 2^120 too
        x = std::ldexp(static_cast<double>(rng() >> 11), pick(-1100, 960));
        break;
    }
    if (pick(0, 1)) x = -x;
    const int width = pick(0, 3) ? (pick(0, 1) ? 17 : 9) : pick(0, 45);
    const int decimals = pick(0, 3) ? (width == 9 ? 2 : 6) : pick(0, 20);
    const std::string got = FormatFixed(x, width, decimals);
    const std::string expected = RefFormat(x, width, decimals);
    if (got != expected) {
      const std::string msg = Hex(x).toStdString() + " (" + std::to_string(width) + "," +
                              std::to_string(decimals) + "): \"" + got + "\" vs \"" + expected +
                              "\"";
      QFAIL(msg.c_str());
    }
  }
}

// ---------------------------------------------------------------------------------------

void TestCore::formulas_data() {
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
  QTest::newRow("heat denormal") << QByteArray("heat") << 1.0 << 5e-324 << ok << 5e-324;
  QTest::newRow("heat infinity") << QByteArray("heat") << 2257.0 << kInf << ok << kInf;
  QTest::newRow("heat infinity, negative r") << QByteArray("heat") << -5.0 << kInf << ok << -kInf;
  QTest::newRow("heat 0 × infinity") << QByteArray("heat") << 0.0 << kInf << invalid << 0.0;
  QTest::newRow("heat 0 × -infinity") << QByteArray("heat") << 0.0 << -kInf << invalid << 0.0;
  QTest::newRow("heat overflow") << QByteArray("heat") << 2257.0 << 1e306 << over << 0.0;
  QTest::newRow("heat overflow negative") << QByteArray("heat") << -2.0 << DBL_MAX << over << 0.0;
  QTest::newRow("heat largest passes") << QByteArray("heat") << 1.0 << DBL_MAX << ok << DBL_MAX;
  QTest::newRow("heat NaN") << QByteArray("heat") << 2257.0 << std::nan("") << invalid << 0.0;

  QTest::newRow("mass") << QByteArray("mass") << 4514.0 << 2257.0 << ok << 2.0;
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
  QTest::newRow("specific finite ÷ ∞") << QByteArray("specific") << -5.0 << kInf << ok << -0.0;
  QTest::newRow("specific overflow") << QByteArray("specific") << 1e300 << 1e-300 << over << 0.0;
  QTest::newRow("specific overflow by denormal")
      << QByteArray("specific") << 1.0 << 1e-310 << over << 0.0;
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
  QTest::addColumn<QByteArray>("a");
  QTest::addColumn<QByteArray>("b");
  QTest::addColumn<double>("value");
  QTest::addColumn<QByteArray>("box");  // FormatFixed(value, 17, 6)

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
  const double x = ReadNumber(a.toStdString())->Value;
  const double y = ReadNumber(b.toStdString())->Value;
  double plain = 0;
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
  QVERIFY(Hex(plain) != Hex(value));  // plain double arithmetic rounds once, differently
  QCOMPARE(Bytes(FormatFixed(*r, 17, 6)), box);
}

// ---------------------------------------------------------------------------------------

void TestCore::nearestSubstance_data() {
  QTest::addColumn<double>("r");
  QTest::addColumn<int>("row");  // -1: none

  QTest::newRow("water") << 2257.0 << 0;
  QTest::newRow("equal distance keeps the earlier row") << 295.0 << 2;
  QTest::newRow("half rounds to even, up") << 327.5 << 1;
  QTest::newRow("just below the half") << 327.49999999999994 << 3;
  QTest::newRow("half rounds to even, down") << 322.5 << 3;
  QTest::newRow("alcohol") << 1578.5 << 4;
  QTest::newRow("upper edge") << 12256.0 << 0;
  QTest::newRow("upper edge, half down") << 12256.5 << 0;
  QTest::newRow("past the upper edge") << 12257.0 << -1;
  QTest::newRow("just past the upper half") << std::nextafter(12256.5, kInf) << -1;
  QTest::newRow("negative") << -2257.0 << 2;
  QTest::newRow("lower edge") << -9709.0 << 2;
  QTest::newRow("lower edge, half to even") << -9709.5 << -1;
  QTest::newRow("negative zero") << -0.0 << 2;
  QTest::newRow("no 32-bit wrap") << 4294969553.0 << -1;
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
  QCOMPARE(got.has_value() ? static_cast<int>(*got) : -1, row);
}

void TestCore::texts() {
  QCOMPARE(Bytes(RText(2257)), QByteArray("2257"));
  QCOMPARE(Bytes(RText(-5)), QByteArray("-5"));
  QCOMPARE(Bytes(RText(0)), QByteArray("0"));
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
  QTest::newRow("last digit that matters")
      << 0.30000000000000004 << QByteArray("0.30000000000000004");
  QTest::newRow("hundred thousand stays plain") << 100000.0 << QByteArray("100000");
  QTest::newRow("ten thousandth stays plain") << 0.0001 << QByteArray("0.0001");
  QTest::newRow("below a ten thousandth") << 0.00001 << QByteArray("1e-05");
  QTest::newRow("largest plain") << 999999999999999.0 << QByteArray("999999999999999");
  QTest::newRow("1e15 in exponent form") << 1e15 << QByteArray("1e+15");
  QTest::newRow("huge") << 1e33 << QByteArray("1e+33");
  QTest::newRow("huge, many digits") << 1.2345e300 << QByteArray("1.2345e+300");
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
  QCOMPARE(back->Position, 0);
  QCOMPARE(Hex(back->Value), Hex(value));
}

// The worked substitution of each formula: the formula, the numbers as read with their
// units, and the result as its box shows it without the blanks in front.
void TestCore::working_data() {
  QTest::addColumn<int>("sought");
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
  QTest::newRow("result cut to its box")
      << r << 1234567.891 << 1.0 << QByteArray("1234567.8")
      << QByteArray("r = Q / m = 1234567.891 кДж / 1 кг = 1234567.8 кДж/кг");
  QTest::newRow("negative first number: no brackets")
      << mass << -4514.0 << 2257.0 << QByteArray("        -2.000000")
      << QByteArray("m = Q / r = -4514 кДж / 2257 кДж/кг = -2.000000 кг");
  QTest::newRow("negative second number in brackets with its unit")
      << heat << 2257.0 << -1.0 << QByteArray("     -2257.000000")
      << QByteArray("Q = r · m = 2257 кДж/кг · (-1 кг) = -2257.000000 кДж");
  QTest::newRow("negative divisor") << r << 590.0 << -2.0 << QByteArray("  -295.00")
                                    << QByteArray("r = Q / m = 590 кДж / (-2 кг) = -295.00 кДж/кг");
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
  const std::string got = Working(s, first, second, shown.toStdString());
  QCOMPARE(Bytes(got), text);
  // It begins with the formula alone, which the result box tells before any calculation.
  QVERIFY(got.starts_with(std::string(FormulaText(s)) + " = "));
}

void TestCore::formulaTexts() {
  QVERIFY(FormulaText(Sought::Heat) == "Q = r · m");
  QVERIFY(FormulaText(Sought::Mass) == "m = Q / r");
  QVERIFY(FormulaText(Sought::SpecificHeat) == "r = Q / m");
}

QTEST_APPLESS_MAIN(TestCore)
#include "tst_core.moc"
