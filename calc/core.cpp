// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Calculation core of Kalorina. See core.h for what each function promises.
//
// Reading relies on std::from_chars (correctly rounded, nearest double) once our own
// scanner has checked the accepted form; showing relies on std::to_chars with a given
// precision (exact, ties to even on the binary value), after which the half-up rounding
// at the shown decimals is done on the digit string.
#include "core.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <system_error>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// What the scanner learnt about a text, read left to right along the accepted form.
struct Scan {
  bool Accepted = false;
  std::size_t Stop = 0;  // index of the first character outside the form (size when accepted)
  bool Negative = false;
  std::size_t MantBegin = 0;                   // first character after the sign
  std::size_t MantEnd = 0;                     // one past the mantissa (digits and point)
  std::size_t Digits = 0;                      // mantissa digits read
  std::size_t Point = std::string_view::npos;  // index of the decimal point (or comma)
  // The mantissa digits from the first non-zero one, as an integer while they are at
  // most 19 (SigDigits counts them, saturated), and the decimal scale of its last digit.
  std::uint64_t Mant = 0;
  long long SigDigits = 0;
  long long Scale = 0;
  // Decimal exponent of the leading non-zero mantissa digit, saturated; only meaningful
  // when SigDigits > 0. Tells overflow from underflow.
  long long LeadExp = 0;
};

// Counters stop here; no text is that long, so only an exponent's value can reach it.
constexpr long long kSaturated = 1'000'000'000'000'000;

// Scans `t` along the accepted form. With `comma`, a "," may stand for the point.
Scan ScanNumber(std::string_view t, bool comma) {
  Scan s;
  const char* const p = t.data();
  const std::size_t n = t.size();
  std::size_t i = 0;
  while (i < n && p[i] == ' ') ++i;
  if (i == n) {  // empty or blanks only: not accepted, value 0
    s.Stop = n;
    s.MantBegin = s.MantEnd = n;
    return s;
  }
  if (p[i] == '+' || p[i] == '-') {
    s.Negative = p[i] == '-';
    ++i;
  }
  s.MantBegin = i;
  long long intSig = 0;     // integer digits from the first non-zero one
  long long fracZeros = 0;  // fraction zeros before the first non-zero digit
  long long fracKept = 0;   // fraction digits up to the last one in Mant
  while (i < n && p[i] == '0') ++i;
  for (; i < n && IsDigit(p[i]); ++i) {
    if (++intSig <= 19) s.Mant = s.Mant * 10 + static_cast<std::uint64_t>(p[i] - '0');
    if (intSig > kSaturated) intSig = kSaturated;
  }
  s.SigDigits = intSig;
  if (i < n && (p[i] == '.' || (comma && p[i] == ','))) {
    s.Point = i++;
    if (s.SigDigits == 0)
      for (; i < n && p[i] == '0'; ++i)
        if (fracZeros < kSaturated) ++fracZeros;
    for (; i < n && IsDigit(p[i]); ++i) {
      if (s.SigDigits < 19) {
        s.Mant = s.Mant * 10 + static_cast<std::uint64_t>(p[i] - '0');
        fracKept = fracZeros + (s.SigDigits - intSig) + 1;
      }
      if (s.SigDigits < kSaturated) ++s.SigDigits;
    }
  }
  s.MantEnd = i;
  s.Digits = s.MantEnd - s.MantBegin - (s.Point == std::string_view::npos ? 0 : 1);
  long long exp = 0;
  if (i < n && (p[i] == 'e' || p[i] == 'E')) {
    ++i;
    bool expNegative = false;
    if (i < n && (p[i] == '+' || p[i] == '-')) {
      expNegative = p[i] == '-';
      ++i;
    }
    if (i == n || !IsDigit(p[i])) {
      s.Stop = i;
      return s;
    }
    for (; i < n && IsDigit(p[i]); ++i)
      if (exp < kSaturated) exp = exp * 10 + (p[i] - '0');
    if (expNegative) exp = -exp;
  }
  s.Stop = i;
  s.Accepted = i == n;
  s.LeadExp = intSig > 0 ? exp + intSig - 1 : exp - fracZeros - 1;
  // scale of Mant's last digit; with more than 19 digits the integer part may be cut
  s.Scale = exp - fracKept + (intSig > 19 ? intSig - 19 : 0);
  return s;
}

// Exact powers of ten as doubles.
constexpr std::array<double, 23> kPowersOfTen{1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

// The value of an accepted mantissa-and-exponent text `body` (no blanks, no sign, at
// least one mantissa digit, "." as the point): nearest double, or Overflow.
Result<double, FloatFailure> ConvertBody(std::string_view body, const Scan& s) {
  double v = 0.0;
  if (s.SigDigits == 0) {
    v = 0.0;
  } else if (s.SigDigits <= 19 && s.Mant <= (std::uint64_t{1} << 53) && s.Scale >= -22 &&
             s.Scale <= 22) {
    // Both operands exact, so one correctly rounded operation gives the nearest double.
    const auto m = static_cast<double>(s.Mant);
    v = s.Scale >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(s.Scale)]
                     : m / kPowersOfTen[static_cast<std::size_t>(-s.Scale)];
  } else {
    const auto r = std::from_chars(body.data(), body.data() + body.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
      if (s.LeadExp > 0) return FloatFailure::Overflow;
      v = 0.0;  // too small for a double: reads quietly as zero
    }
  }
  return s.Negative ? -v : v;
}

// The value of an accepted text (also "", blanks only), sign applied.
Result<double, FloatFailure> AcceptedValue(std::string_view t, const Scan& s) {
  if (s.Digits == 0) return s.Negative ? -0.0 : 0.0;  // ".", "e5", "-" read as 0
  return ConvertBody(t.substr(s.MantBegin), s);
}

// The value of a text outside the form: the digits read before the stop, integer and
// fraction digits together, as an integer without sign and without the point's scaling.
Result<double, FloatFailure> FallbackValue(std::string_view t, const Scan& s) {
  const std::size_t end = std::min(s.Stop, s.MantEnd);
  std::uint64_t small = 0;
  std::size_t significant = 0;
  for (std::size_t i = s.MantBegin; i < end; ++i) {
    if (!IsDigit(t[i])) continue;
    if (significant == 0 && t[i] == '0') continue;
    if (++significant > 19) break;
    small = small * 10 + static_cast<std::uint64_t>(t[i] - '0');
  }
  if (significant <= 19) return static_cast<double>(small);  // exact conversion, one rounding
  std::string digits;
  digits.reserve(end - s.MantBegin);
  for (std::size_t i = s.MantBegin; i < end; ++i)
    if (IsDigit(t[i])) digits.push_back(t[i]);
  double v = 0.0;
  const auto r = std::from_chars(digits.data(), digits.data() + digits.size(), v);
  if (r.ec == std::errc::result_out_of_range) return FloatFailure::Overflow;
  return v;
}

// The smallest magnitude that no longer rounds to a finite double: DBL_MAX plus half an
// ulp (ties go to the even neighbour, which is infinity).
constexpr long double kDoubleOverflowEdge = 0x1.fffffffffffff8p1023L;

// Stores an extended-precision result as a double. `ld` comes from operands that were
// checked already; a finite value beyond the double range is the Overflow failure.
Result<double, FloatFailure> Store(long double ld) {
  if (!std::isinf(ld) && std::fabs(ld) >= kDoubleOverflowEdge) return FloatFailure::Overflow;
  return static_cast<double>(ld);
}

// The 18 significant digits of a > 0, rounded ties to even on its exact binary value,
// into `digits`; returns the decimal exponent of the first one.
int Scientific18(double a, char (&digits)[18]) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
  digits[0] = buf[0];
  std::memcpy(digits + 1, buf + 2, 17);
  // buf[19] is 'e', then the exponent's sign and digits
  int e = 0;
  for (const char* p = buf + 21; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  return buf[20] == '-' ? -e : e;
}

// Adds one to the last digit of digits[0..len), with carries. Returns true when the carry
// runs out of the top (all digits were 9 and are now 0).
bool IncrementDigits(char* digits, std::size_t len) {
  for (std::size_t i = len; i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  return true;
}

void PadFront(std::string& s, int width) {
  if (static_cast<int>(s.size()) < width)
    s.insert(0, static_cast<std::size_t>(width) - s.size(), ' ');
}

constexpr int kMaxWidth = 100;
constexpr int kMaxDecimals = 20;

// The exponent form: sign position, n significant digits rounded half-up (after the
// rounding to 18 digits ties to even), "E", exponent sign and four exponent digits.
std::string ExponentForm(double x, int width) {
  const int n = std::clamp(width - 8, 2, 18);
  const double a = std::fabs(x);
  char digits[18];
  int e = 0;
  if (a == 0.0) {
    std::memset(digits, '0', sizeof digits);
  } else {
    e = Scientific18(a, digits);
    if (n < 18 && digits[n] >= '5' && IncrementDigits(digits, static_cast<std::size_t>(n))) {
      digits[0] = '1';
      ++e;
    }
  }
  char out[32];
  std::size_t k = 0;
  out[k++] = std::signbit(x) ? '-' : ' ';
  out[k++] = digits[0];
  out[k++] = '.';
  std::memcpy(out + k, digits + 1, static_cast<std::size_t>(n - 1));
  k += static_cast<std::size_t>(n - 1);
  out[k++] = 'E';
  out[k++] = e < 0 ? '-' : '+';
  const int ae = e < 0 ? -e : e;
  out[k++] = static_cast<char>('0' + ae / 1000);
  out[k++] = static_cast<char>('0' + ae / 100 % 10);
  out[k++] = static_cast<char>('0' + ae / 10 % 10);
  out[k++] = static_cast<char>('0' + ae % 10);
  std::string s(out, k);
  PadFront(s, width);
  return s;
}

}  // namespace

std::string_view FailureMessage(FloatFailure failure) {
  switch (failure) {
    case FloatFailure::DivisionByZero: return "Floating point division by zero";
    case FloatFailure::InvalidOperation: return "Invalid floating point operation";
    case FloatFailure::Overflow: return "Floating point overflow";
  }
  return "Invalid floating point operation";
}

namespace {

// The common case in one pass: blanks, a sign, then a body that std::from_chars reads to
// the end. Its grammar there (digits, point, digits, exponent, at least one mantissa
// digit) is exactly the accepted form, so the value is the one the full scan would give.
bool QuickRead(std::string_view text, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p == ' ') ++p;
  bool negative = false;
  if (p < end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  if (p == end || !(IsDigit(*p) || *p == '.')) return false;  // also keeps out "inf", "nan"
  double v = 0.0;
  const auto r = std::from_chars(p, end, v);
  if (r.ec != std::errc() || r.ptr != end) return false;
  value = negative ? -v : v;
  return true;
}

}  // namespace

Result<ReadResult, FloatFailure> ReadNumber(std::string_view text) {
  if (double v = 0.0; QuickRead(text, v)) return ReadResult{v, 0};
  const Scan s = ScanNumber(text, false);
  if (s.Accepted) {
    const auto v = AcceptedValue(text, s);
    if (!v) return v.error();
    return ReadResult{*v, 0};
  }
  const int position =
      static_cast<int>(std::min<std::size_t>(s.Stop, std::numeric_limits<int>::max() - 1)) + 1;
  const auto v = FallbackValue(text, s);
  if (!v) return v.error();
  return ReadResult{*v, position};
}

Result<double, EntryError> ReadEntry(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  if (text.empty()) return 0.0;  // empty or blanks only
  if (double v = 0.0; QuickRead(text, v)) return v;
  const Scan s = ScanNumber(text, true);
  if (!s.Accepted) {
    return EntryError{Unreadable{
        static_cast<int>(std::min<std::size_t>(s.Stop, std::numeric_limits<int>::max() - 1)) + 1}};
  }
  Result<double, FloatFailure> v = 0.0;
  if (s.Digits == 0) {
    v = s.Negative ? -0.0 : 0.0;
  } else if (s.Point == std::string_view::npos || text[s.Point] == '.') {
    v = ConvertBody(text.substr(s.MantBegin), s);
  } else {
    std::string body(text.substr(s.MantBegin));
    body[s.Point - s.MantBegin] = '.';
    v = ConvertBody(body, s);
  }
  if (!v) return EntryError{v.error()};
  return *v;
}

std::string FormatFixed(double x, int width, int decimals) {
  width = std::clamp(width, 0, kMaxWidth);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (std::isnan(x)) {
    std::string s = "NaN";
    PadFront(s, width);
    return s;
  }
  if (std::isinf(x)) {
    std::string s = x > 0 ? "+Inf" : "-Inf";
    PadFront(s, width);
    return s;
  }
  const double a = std::fabs(x);
  if (a >= 0x1p120) return ExponentForm(x, width);

  // The number as digits: integer digits then fraction digits, rounded to 18 significant
  // digits but to no more than 17 decimal places, ties to even.
  char buf[64];
  std::size_t intLen = 0;
  std::size_t fracLen = 0;
  if (a >= 1.0) {
    char d[18];
    const int e = Scientific18(a, d);  // 0 <= e <= 36
    if (e <= 17) {
      std::memcpy(buf, d, 18);
      intLen = static_cast<std::size_t>(e) + 1;
      fracLen = 17 - static_cast<std::size_t>(e);
    } else {
      std::memcpy(buf, d, 18);
      std::memset(buf + 18, '0', static_cast<std::size_t>(e) - 17);
      intLen = static_cast<std::size_t>(e) + 1;
    }
  } else {
    char f[32];
    const auto r = std::to_chars(f, f + sizeof f, a, std::chars_format::fixed, 17);
    const char* point = std::find(f, r.ptr, '.');
    intLen = static_cast<std::size_t>(point - f);
    std::memcpy(buf, f, intLen);
    fracLen = static_cast<std::size_t>(r.ptr - point - 1);
    std::memcpy(buf + intLen, point + 1, fracLen);
  }

  // Then half-up at the shown decimals, or zeros beyond the digits there are.
  const auto dec = static_cast<std::size_t>(decimals);
  char* digits = buf + 1;  // buf[0] is kept free for a carry into a new leading digit
  std::memmove(digits, buf, intLen + fracLen);
  if (fracLen > dec) {
    if (digits[intLen + dec] >= '5' && IncrementDigits(digits, intLen + dec)) {
      --digits;
      digits[0] = '1';
      ++intLen;
    }
  } else {
    std::memset(digits + intLen + fracLen, '0', dec - fracLen);
  }

  const bool negative = std::signbit(x);
  const std::size_t head = intLen + (negative ? 1 : 0);
  if (head > static_cast<std::size_t>(width)) return ExponentForm(x, width);

  std::string s;
  const std::size_t full = head + (dec > 0 ? dec + 1 : 0);
  const auto w = static_cast<std::size_t>(width);
  const std::size_t pad = full < w ? w - full : 0;
  s.resize(std::min(full + pad, w));  // the cut: only decimals and the point can go
  char* p = s.data();
  char* const end = p + s.size();
  std::memset(p, ' ', pad);
  p += pad;
  if (negative) *p++ = '-';
  std::memcpy(p, digits, intLen);
  p += intLen;
  if (dec > 0 && p < end) {
    *p++ = '.';
    std::memcpy(p, digits + intLen, static_cast<std::size_t>(end - p));
  }
  return s;
}

std::optional<std::size_t> NearestSubstance(double r) {
  if (!std::isfinite(r)) return std::nullopt;
  // Round to the nearest integer, ties to even, without depending on the rounding mode.
  double k = std::floor(r);
  if (k != r) {  // |r| < 2^52 here, so k + 0.5 is exact
    const double half = k + 0.5;
    if (r > half || (r == half && std::fmod(k, 2.0) != 0.0)) k += 1.0;
  }
  // A row counts only within 9999 of its R; far outside every row, none.
  constexpr double kFar = 1e6;
  if (k < -kFar || k > kFar) return std::nullopt;
  const auto ki = static_cast<std::int64_t>(k);
  std::int64_t best = 10000;
  std::optional<std::size_t> chosen;
  for (std::size_t i = 0; i < Substances.size(); ++i) {
    const std::int64_t d = ki > Substances[i].R ? ki - Substances[i].R : Substances[i].R - ki;
    if (d < best) {
      best = d;
      chosen = i;
    }
  }
  return chosen;
}

Result<double, FloatFailure> Heat(std::int32_t r, double m) {
  if (std::isnan(m)) return FloatFailure::InvalidOperation;
  if (std::isinf(m) && r == 0) return FloatFailure::InvalidOperation;  // 0 × infinity
  return Store(static_cast<long double>(r) * static_cast<long double>(m));
}

Result<double, FloatFailure> Mass(double q, std::int32_t r) {
  if (std::isnan(q)) return FloatFailure::InvalidOperation;
  if (r == 0) {
    if (q == 0.0) return FloatFailure::InvalidOperation;  // 0 ÷ 0
    if (std::isfinite(q)) return FloatFailure::DivisionByZero;
    return q;  // infinity ÷ 0 is infinity of the same sign (the 0 is +0)
  }
  return Store(static_cast<long double>(q) / static_cast<long double>(r));
}

Result<double, FloatFailure> SpecificHeat(double q, double m) {
  if (std::isnan(q) || std::isnan(m)) return FloatFailure::InvalidOperation;
  if (m == 0.0) {
    if (q == 0.0) return FloatFailure::InvalidOperation;  // 0 ÷ 0
    if (std::isfinite(q)) return FloatFailure::DivisionByZero;
    // infinity ÷ ±0: infinity, negative when exactly one sign bit is set
    return std::signbit(q) != std::signbit(m) ? -std::numeric_limits<double>::infinity()
                                              : std::numeric_limits<double>::infinity();
  }
  if (std::isinf(q) && std::isinf(m)) return FloatFailure::InvalidOperation;  // ∞ ÷ ∞
  return Store(static_cast<long double>(q) / static_cast<long double>(m));
}

std::string RText(std::int32_t r) {
  char buf[16];
  const auto res = std::to_chars(buf, buf + sizeof buf, r);
  return std::string(buf, res.ptr);
}

std::string_view FormulaText(Sought sought) {
  switch (sought) {
    case Sought::Heat: return "Q = r · m";
    case Sought::Mass: return "m = Q / r";
    case Sought::SpecificHeat: return "r = Q / m";
  }
  return {};
}

std::string NumberAsRead(double x) {
  // The shortest digits in exponent form tell the decimal exponent; everyday sizes are
  // then written again, as shortest, in plain digits.
  char buf[64];  // at most 17 digits, a sign, a point and four zeros or an exponent
  auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::scientific);
  const char* e = std::find(buf, r.ptr, 'e');
  int exponent = 0;
  if (e != r.ptr) std::from_chars(e + (e[1] == '+' ? 2 : 1), r.ptr, exponent);
  if (x == 0 || (exponent >= -4 && exponent <= 14))
    r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::fixed);
  return std::string(buf, r.ptr);
}

std::string Working(Sought sought, double first, double second, std::string_view shown) {
  struct Units {
    std::string_view First, Sign, Second, Result;
  };
  static constexpr std::array<Units, 3> kUnits{{
      {"кДж/кг", "·", "кг", "кДж"},  // Q = r · m
      {"кДж", "/", "кДж/кг", "кг"},  // m = Q / r
      {"кДж", "/", "кг", "кДж/кг"},  // r = Q / m
  }};
  const Units& u = kUnits.at(static_cast<std::size_t>(sought));
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  std::string text(FormulaText(sought));
  text += " = ";
  text += NumberAsRead(first);
  text += ' ';
  text += u.First;
  text += ' ';
  text += u.Sign;
  text += ' ';
  // A negative number after the sign goes in brackets, as it is written by hand.
  const bool bracket = std::signbit(second);
  if (bracket) text += '(';
  text += NumberAsRead(second);
  text += ' ';
  text += u.Second;
  if (bracket) text += ')';
  text += " = ";
  text += shown;
  text += ' ';
  text += u.Result;
  return text;
}
