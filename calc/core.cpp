// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Calculation core of Kalorina. See core.h for what each function promises.
//
// Numbers are read and shown exactly, the usual ones by short routes of our own, the rest
// by the standard conversions:
// - Reading: QuickRead takes the usual text in one pass (1 to 19 digits, leading zeros
//   counted, an exponent of at most 4 digits, a decimal scale within ±54). Its value is one
//   double operation when both operands are exact doubles, else one or two operations in
//   extended precision, right after rounding to a double unless the extended result lies
//   within 2 units of its last bit from a midpoint between two doubles. Those few, the
//   other texts of the accepted form (more digits, a longer exponent, a larger scale, no
//   digits at all) and text outside it go the general way: the full scan, then
//   std::from_chars where the value is not one exact double operation.
// - Showing: below 2^120 the digits come from integer arithmetic on the binary value of
//   the double (products by powers of five in 128 bits), both roundings included. The
//   exponent form at 2^120 and above, and numbers below 1 with 17 or more decimals or in a
//   box too narrow for their integer digit, take their digits from std::to_chars and are
//   rounded half-up on the digit string: FormatFixedByToChars, the general way, right for
//   every number (the fuzz target compares the two).
#include "core.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <system_error>

#include "core_ways.h"

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The value of a digit character, above 9 for any other character.
unsigned DigitValue(char c) { return static_cast<unsigned char>(c) - unsigned{'0'}; }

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

__extension__ typedef unsigned __int128 Uint128;

// Powers of ten and of five as integers.
template <class T, std::size_t N>
constexpr std::array<T, N> Powers(T base) {
  std::array<T, N> p{};
  T v = 1;
  for (auto& e : p) {
    e = v;
    v *= base;
  }
  return p;
}
constexpr auto kPow10 = Powers<std::uint64_t, 20>(10);  // up to 10^19
constexpr auto kWidePow10 = Powers<Uint128, 39>(10);    // up to 10^38
constexpr auto kPow5 = Powers<std::uint64_t, 18>(5);    // up to 5^17

// The number of decimal digits of n, 0 for 0.
int DecimalLength(std::uint64_t n) {
  const int t = (static_cast<int>(std::bit_width(n | 1)) * 1233) >> 12;  // 1233 / 4096 ≈ log10 2
  return t + (n >= kPow10[static_cast<std::size_t>(t)] ? 1 : 0);
}

int DecimalLength(Uint128 n) {
  const auto high = static_cast<std::uint64_t>(n >> 64);
  if (high == 0) return DecimalLength(static_cast<std::uint64_t>(n));
  const int t = ((64 + static_cast<int>(std::bit_width(high))) * 1233) >> 12;
  return t + (n >= kWidePow10[static_cast<std::size_t>(t)] ? 1 : 0);
}

constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> d{};
  for (std::size_t i = 0; i < 100; ++i) {
    d[2 * i] = static_cast<char>('0' + i / 10);
    d[2 * i + 1] = static_cast<char>('0' + i % 10);
  }
  return d;
}();

void WritePair(char* out, std::uint32_t v) { std::memcpy(out, &kDigitPairs[2 * v], 2); }

// Writes v < 10^9 as exactly 9 digits.
void Write9(char* out, std::uint32_t v) {
  out[0] = static_cast<char>('0' + v / 100000000);
  const std::uint32_t high = v % 100000000 / 10000;
  const std::uint32_t low = v % 10000;
  WritePair(out + 1, high / 100);
  WritePair(out + 3, high % 100);
  WritePair(out + 5, low / 100);
  WritePair(out + 7, low % 100);
}

// Writes n < 10^18 as exactly 18 digits, leading zeros included.
void Write18(char* out, std::uint64_t n) {
  Write9(out, static_cast<std::uint32_t>(n / 1000000000));
  Write9(out + 9, static_cast<std::uint32_t>(n % 1000000000));
}

using core_ways::Decimal18;

// The 18 digits of a > 0 by std::to_chars. Any positive double.
Decimal18 Decimal18ByToChars(double a) {
  char buf[40];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::scientific, 17);
  Decimal18 d;
  d.Digits[0] = buf[0];
  std::memcpy(d.Digits + 1, buf + 2, 17);
  // buf[19] is 'e', then the exponent's sign and digits
  int e = 0;
  for (const char* p = buf + 21; p < r.ptr; ++p) e = e * 10 + (*p - '0');
  d.Exponent = buf[20] == '-' ? -e : e;
  return d;
}

// The binary value of a finite a >= 0: Mant × 2^Exp, Mant below 2^53.
struct Binary {
  std::uint64_t Mant;
  int Exp;
};

Binary Decompose(double a) {
  const auto bits = std::bit_cast<std::uint64_t>(a);
  const auto biased = static_cast<int>(bits >> 52 & 0x7ff);
  const std::uint64_t fraction = bits & ((std::uint64_t{1} << 52) - 1);
  if (biased == 0) return {fraction, -1074};  // zero and the denormals
  return {fraction | std::uint64_t{1} << 52, biased - 1075};
}

// The same 18 digits by integer arithmetic, for 1 <= a < 2^120.
Decimal18 Decimal18ByIntegers(double a) {
  const Binary b = Decompose(a);
  std::uint64_t n = 0;  // the 18 digits as an integer
  int e = 0;
  if (b.Exp >= 0) {  // an integer, 2^52 <= a < 2^120
    const Uint128 v = Uint128{b.Mant} << b.Exp;
    e = DecimalLength(v) - 1;
    if (e <= 17) {
      n = static_cast<std::uint64_t>(v) * kPow10[static_cast<std::size_t>(17 - e)];
    } else {  // drop the last e - 17 (at most 19) digits
      const std::uint64_t p = kPow10[static_cast<std::size_t>(e - 17)];
      const Uint128 q = v / p;
      const auto rest = static_cast<std::uint64_t>(v - q * p);
      n = static_cast<std::uint64_t>(q);
      if (rest > p / 2 || (rest == p / 2 && (n & 1) != 0)) ++n;
    }
  } else {  // a = Mant / 2^w with w <= 52
    const int w = -b.Exp;
    e = DecimalLength(b.Mant >> w) - 1;  // 0 … 15
    // a × 10^(17 - e) = Mant × 5^(17 - e) × 2^(17 - e - w), below 2^93 before the shift
    const int j = 17 - e;
    const Uint128 x = Uint128{b.Mant} * kPow5[static_cast<std::size_t>(j)];
    if (j >= w) {
      n = static_cast<std::uint64_t>(x << (j - w));
    } else {
      const int z = w - j;
      n = static_cast<std::uint64_t>(x >> z);
      const Uint128 rest = x & ((Uint128{1} << z) - 1);
      const Uint128 half = Uint128{1} << (z - 1);
      if (rest > half || (rest == half && (n & 1) != 0)) ++n;
    }
  }
  Decimal18 d;
  if (n == kPow10[18]) {  // 99…9.5 rounded up to the next power of ten
    n = kPow10[17];
    ++e;
  }
  Write18(d.Digits, n);
  d.Exponent = e;
  return d;
}

// The 18 digits of a >= 0 the quickest exact way (all zeros for 0).
Decimal18 Digits18(double a) {
  if (a >= 1.0 && a < 0x1p120) return Decimal18ByIntegers(a);
  if (a > 0.0) return Decimal18ByToChars(a);
  Decimal18 zero{};
  std::memset(zero.Digits, '0', sizeof zero.Digits);
  return zero;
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

// The exponent form of x from the 18 digits of |x|: sign position, n significant digits
// rounded half-up, "E", exponent sign and four exponent digits.
std::string ExponentForm(double x, int width, Decimal18 d) {
  const int n = std::clamp(width - 8, 2, 18);
  if (n < 18 && d.Digits[n] >= '5' && IncrementDigits(d.Digits, static_cast<std::size_t>(n))) {
    d.Digits[0] = '1';
    ++d.Exponent;
  }
  char out[32];
  std::size_t k = 0;
  out[k++] = std::signbit(x) ? '-' : ' ';
  out[k++] = d.Digits[0];
  out[k++] = '.';
  std::memcpy(out + k, d.Digits + 1, static_cast<std::size_t>(n - 1));
  k += static_cast<std::size_t>(n - 1);
  out[k++] = 'E';
  const int e = d.Exponent;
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

// The layout below copies whole blocks of digits: kIntegerRoom characters from the first
// digit (more than the 37 integer digits there can be) and kDecimalsRoom after the integer
// digits (more than the 20 decimals there can be). Digit buffers are that long.
constexpr std::size_t kIntegerRoom = 40;
constexpr std::size_t kDecimalsRoom = 24;

// The fixed form of digits that are rounded already: intLen integer digits, then `dec`
// decimals, at `digits`; the sign, blanks in front up to width, then the cut to width.
// The caller has seen that the sign and the integer digits fit.
std::string FixedText(bool negative, const char* digits, std::size_t intLen, std::size_t dec,
                      int width) {
  const std::size_t full = intLen + (negative ? 1 : 0) + (dec > 0 ? dec + 1 : 0);
  const auto w = static_cast<std::size_t>(width);
  const std::size_t pad = full < w ? w - full : 0;
  // The text is laid out whole in `out` (only the part past the width is left over),
  // copying fixed-size blocks, then cut to the width: only decimals and the point can go.
  char out[kMaxWidth + 1 + kIntegerRoom + 1 + kDecimalsRoom];
  std::memset(out, ' ', kMaxWidth);
  char* p = out + pad;
  if (negative) *p++ = '-';
  std::memcpy(p, digits, kIntegerRoom);
  p += intLen;
  *p++ = '.';  // past the width when there are no decimals
  std::memcpy(p, digits + intLen, kDecimalsRoom);
  return std::string(out, w);
}

// Lays the 18 digits of 1 <= |x| < 2^120 out as integer digits (zeros after the 18th) and
// fraction digits into buf; returns the number of integer digits, fracLen the fraction's.
std::size_t Spread18(const Decimal18& d, char* buf, std::size_t& fracLen) {
  std::memcpy(buf, d.Digits, 18);
  const auto e = static_cast<std::size_t>(d.Exponent);  // 0 … 36
  if (e <= 17) {
    fracLen = 17 - e;
  } else {
    std::memset(buf + 18, '0', e - 17);
    fracLen = 0;
  }
  return e + 1;
}

// Room for a carry, 37 integer digits and the decimals.
constexpr std::size_t kDigitBuffer = 1 + 37 + kDecimalsRoom;
static_assert(kDigitBuffer >= 1 + kIntegerRoom);

// The fixed form from the digits rounded to 18 significant digits (at most 17 decimals):
// intLen integer digits and fracLen fraction digits from buf[1] (buf[0] is free for a
// carry), rounded half-up at the shown decimals, or zeros after the digits there are.
// Empty when the sign and the integer digits do not fit the width.
std::string RoundedText(double x, char (&buf)[kDigitBuffer], std::size_t intLen,
                        std::size_t fracLen, int decimals, int width) {
  const auto dec = static_cast<std::size_t>(decimals);
  char* digits = buf + 1;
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
  if (intLen + (negative ? 1 : 0) > static_cast<std::size_t>(width)) return {};
  return FixedText(negative, digits, intLen, dec, width);
}

// NaN and the infinities, blanks in front up to width.
bool SpecialText(double x, int width, std::string& s) {
  if (std::isfinite(x)) return false;
  s = std::isnan(x) ? "NaN" : x > 0 ? "+Inf" : "-Inf";
  PadFront(s, width);
  return true;
}

// FormatFixed with every digit from std::to_chars and the half-up rounding done on the
// digit string: right for every input, and the way the uncommon ones take.
std::string FormatFixedByToChars(double x, int width, int decimals) {
  width = std::clamp(width, 0, kMaxWidth);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (std::string s; SpecialText(x, width, s)) return s;
  const double a = std::fabs(x);
  auto exponentForm = [&] {
    Decimal18 d = Digits18(0.0);
    if (a > 0.0) d = Decimal18ByToChars(a);
    return ExponentForm(x, width, d);
  };
  if (a >= 0x1p120) return exponentForm();

  // The number as digits: integer digits then fraction digits, rounded to 18 significant
  // digits but to no more than 17 decimal places, ties to even.
  char buf[kDigitBuffer] = {};
  std::size_t intLen = 0;
  std::size_t fracLen = 0;
  if (a >= 1.0) {
    intLen = Spread18(Decimal18ByToChars(a), buf + 1, fracLen);
  } else {
    char f[32];
    const auto r = std::to_chars(f, f + sizeof f, a, std::chars_format::fixed, 17);
    const char* point = std::find(f, r.ptr, '.');
    intLen = static_cast<std::size_t>(point - f);
    std::memcpy(buf + 1, f, intLen);
    fracLen = static_cast<std::size_t>(r.ptr - point - 1);
    std::memcpy(buf + 1 + intLen, point + 1, fracLen);
  }
  std::string s = RoundedText(x, buf, intLen, fracLen, decimals, width);
  return s.empty() ? exponentForm() : s;
}

// a × 10^dec rounded as a box shows it, for dec <= 16: first to 18 significant digits but
// at most 17 decimals of a, ties to even, then half-up to an integer. Exact, from the
// binary value. False when a × 10^dec reaches 10^17: then integer digits and decimals
// reach 18 and there is no second rounding.
bool ScaledForBox(double a, int dec, std::uint64_t& shown) {
  const Binary b = Decompose(a);
  // a × 10^dec = x × 2^s exactly, x below 2^53 × 5^16 < 2^91
  const Uint128 x = Uint128{b.Mant} * kPow5[static_cast<std::size_t>(dec)];
  const int s = b.Exp + dec;
  if (s >= 0) {  // an integer; a normal double then, so x >= 2^52 and 2^(52 + s) <= a × 10^dec
    if (s > 4) return false;
    const Uint128 y = x << s;
    if (y >= kPow10[17]) return false;
    shown = static_cast<std::uint64_t>(y);
    return true;
  }
  const int w = -s;  // a × 10^dec = n + f, f = rest / 2^w
  if (w > 91) {      // below 2^-1.8: n is 0 and f too small to round up
    shown = 0;
    return true;
  }
  const Uint128 n = x >> w;
  if (n >= kPow10[17]) return false;
  shown = static_cast<std::uint64_t>(n);
  const Uint128 rest = x & ((Uint128{1} << w) - 1);
  const Uint128 half = Uint128{1} << (w - 1);
  // The 18-digit rounding steps by 10^-k in units of the last shown decimal, with k =
  // 17 - (the decimal exponent of a, at least 0) - dec, at least 1. It makes the first
  // dropped decimal 5 or more exactly when f > 1/2 - 10^-k / 2 (f is never equal to that:
  // it is a binary fraction, and that number has 5^k in its denominator).
  bool up = rest >= half;
  if (!up) {
    // f > 1/2 - 10^-k / 2  <=>  (half - rest) × 5^k < 2^(w - 1 - k)
    const int k = 17 - std::max(DecimalLength(shown) - 1, dec);
    const Uint128 d = half - rest;
    if (w - 1 - k >= 0) {
      const Uint128 limit = Uint128{1} << (w - 1 - k);
      // d < limit keeps d × 5^k below 2^(90 - k) × 5^k < 2^114
      up = d < limit && d * kPow5[static_cast<std::size_t>(k)] < limit;
    }  // else f is a multiple of 2^-w, at least 10^-k away from 1/2 unless equal
  }
  if (up) ++shown;
  return true;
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

static_assert(std::numeric_limits<long double>::digits == 64,
              "extended precision: the x87 format with a 64-bit significand");

// Powers of ten in extended precision, all exact: 10^27 = 5^27 × 2^27 and 5^27 < 2^64.
constexpr std::array<long double, 28> kExtendedPowersOfTen = [] {
  std::array<long double, 28> p{};
  long double v = 1;
  for (auto& e : p) {
    e = v;
    v *= 10;
  }
  return p;
}();

// mant × 10^scale rounded to the nearest double, for 0 < mant < 2^64 and |scale| <= 54, by
// way of extended precision: one or two operations with exact powers of ten, each rounded
// to 64 bits, leave the result less than 2 units of its last bit from the exact value
// (half a unit after one). Rounding it to 53 bits then gives the nearest double, unless it
// lies within 2 units of a midpoint between two doubles (the 11 bits below a double's last
// bit read 0x400 at the midpoint): false there, and no value.
bool ScaleExtended(std::uint64_t mant, long long scale, double& value) {
  long double r = static_cast<long double>(mant);
  const auto k = static_cast<std::size_t>(scale < 0 ? -scale : scale);
  const std::size_t first = std::min<std::size_t>(k, 27);
  if (scale >= 0) {
    r *= kExtendedPowersOfTen[first];
    if (k > 27) r *= kExtendedPowersOfTen[k - 27];
  } else {
    r /= kExtendedPowersOfTen[first];
    if (k > 27) r /= kExtendedPowersOfTen[k - 27];
  }
  std::uint64_t significand = 0;  // the 64 significand bits come first in memory
  std::memcpy(&significand, &r, sizeof significand);
  if ((significand & 0x7ff) - 0x3fe <= 4) return false;  // 0x3fe … 0x402
  value = static_cast<double>(r);
  return true;
}

// The usual text in one lean pass: blanks, a sign, digits with at most one point (or a
// comma, with `comma`), 1 to 19 digits in all, an exponent of at most 4 digits, then the
// end. Gives its value when mant × 10^scale is one exact double operation or the extended
// scaling is sure of it. False for anything else, and the full scan decides: texts outside
// that shape (no digits, more than 19, leading zeros counted; a longer exponent; text
// outside the accepted form), a scale beyond ±54, and the values near a midpoint.
[[gnu::always_inline]] inline bool QuickRead(std::string_view text, bool comma, double& value) {
  const char* p = text.data();
  const char* const end = p + text.size();
  while (p < end && *p == ' ') ++p;
  if (p == end) return false;
  const bool negative = *p == '-';
  if (negative || *p == '+') ++p;
  std::uint64_t mant = 0;  // wraps beyond 19 digits, and is not used then
  const char* const first = p;
  for (unsigned digit = 0; p < end && (digit = DigitValue(*p)) <= 9; ++p) mant = mant * 10 + digit;
  long long digits = p - first;
  long long scale = 0;
  if (p < end && (*p == '.' || (comma && *p == ','))) {
    const char* const fraction = ++p;
    for (unsigned digit = 0; p < end && (digit = DigitValue(*p)) <= 9; ++p)
      mant = mant * 10 + digit;
    digits += p - fraction;
    scale = fraction - p;
  }
  if (digits == 0 || digits > 19) return false;
  if (p < end && (*p == 'e' || *p == 'E')) {
    ++p;
    bool expNegative = false;
    if (p < end && (*p == '+' || *p == '-')) expNegative = *p++ == '-';
    const char* const expFirst = p;
    int exp = 0;
    for (unsigned digit = 0; p < end && p - expFirst < 4 && (digit = DigitValue(*p)) <= 9; ++p)
      exp = exp * 10 + static_cast<int>(digit);
    if (p == expFirst) return false;
    scale += expNegative ? -exp : exp;
  }
  if (p != end) return false;
  double v = 0.0;
  if (mant == 0) {
    v = 0.0;
  } else if (mant <= (std::uint64_t{1} << 53) && scale >= -22 && scale <= 22) {
    // Both operands exact, so one correctly rounded operation gives the nearest double.
    const auto m = static_cast<double>(mant);
    v = scale >= 0 ? m * kPowersOfTen[static_cast<std::size_t>(scale)]
                   : m / kPowersOfTen[static_cast<std::size_t>(-scale)];
  } else if (scale < -54 || scale > 54 || !ScaleExtended(mant, scale, v)) {
    return false;
  }
  value = negative ? -v : v;
  return true;
}

}  // namespace

namespace {

// The full scan and reading, for the texts QuickRead leaves. Out of line, so that the
// quick way does not pay for what this one keeps in registers.
[[gnu::noinline]] Result<ReadResult, FloatFailure> ReadNumberFully(std::string_view text) {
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

// The same for an entry's text, trailing blanks gone, not empty.
[[gnu::noinline]] Result<double, EntryError> ReadEntryFully(std::string_view text) {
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

}  // namespace

Result<ReadResult, FloatFailure> ReadNumber(std::string_view text) {
  if (double v = 0.0; QuickRead(text, false, v)) return ReadResult{v, 0};
  return ReadNumberFully(text);
}

namespace {

// One character decoded from UTF-8: its code point and its length in bytes. A byte that
// begins no well-formed sequence is one character of its own, U+FFFD.
struct Decoded {
  char32_t Code;
  std::size_t Length;
};

constexpr char32_t kReplacement = 0xFFFD;

bool Continuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

Decoded DecodeAt(std::string_view t, std::size_t i) {
  const auto b = static_cast<unsigned char>(t[i]);
  if (b < 0x80) return {b, 1};
  std::size_t length = 0;
  char32_t code = 0;
  char32_t least = 0;
  if (b >= 0xC2 && b <= 0xDF) {
    length = 2, code = b & 0x1F, least = 0x80;
  } else if (b >= 0xE0 && b <= 0xEF) {
    length = 3, code = b & 0x0F, least = 0x800;
  } else if (b >= 0xF0 && b <= 0xF4) {
    length = 4, code = b & 0x07, least = 0x10000;
  } else {
    return {kReplacement, 1};
  }
  if (t.size() - i < length) return {kReplacement, 1};
  for (std::size_t k = 1; k < length; ++k) {
    if (!Continuation(t[i + k])) return {kReplacement, 1};
    code = (code << 6) | (static_cast<unsigned char>(t[i + k]) & 0x3F);
  }
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
    return {kReplacement, 1};
  return {code, length};
}

// The last character of a non-empty text.
Decoded DecodeLast(std::string_view t) {
  std::size_t begin = t.size() - 1;
  while (begin > 0 && t.size() - begin < 4 && Continuation(t[begin])) --begin;
  const Decoded d = DecodeAt(t, begin);
  if (begin + d.Length == t.size()) return d;
  return {kReplacement, 1};
}

// Characters (code points) in a text, a byte outside any well-formed sequence counted as one.
int CharacterCount(std::string_view t) {
  int count = 0;
  for (std::size_t i = 0; i < t.size(); i += DecodeAt(t, i).Length)
    if (count < std::numeric_limits<int>::max()) ++count;
  return count;
}

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// A Latin letter and the Cyrillic letter it looks like.
struct LookAlike {
  char32_t Latin, Cyrillic;
};
constexpr LookAlike kLookAlikes[] = {
    {U'A', U'А'}, {U'B', U'В'}, {U'C', U'С'}, {U'E', U'Е'}, {U'H', U'Н'}, {U'I', U'І'},
    {U'K', U'К'}, {U'M', U'М'}, {U'O', U'О'}, {U'P', U'Р'}, {U'T', U'Т'}, {U'X', U'Х'},
    {U'Y', U'У'}, {U'a', U'а'}, {U'c', U'с'}, {U'e', U'е'}, {U'i', U'і'}, {U'o', U'о'},
    {U'p', U'р'}, {U'x', U'х'}, {U'y', U'у'}, {U'Ï', U'Ї'}, {U'ï', U'ї'},
};

bool IsLatinLetter(char32_t c) {
  return (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z') ||
         (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7) || (c >= 0x1E00 && c <= 0x1EFF);
}

}  // namespace

bool IsBlank(char32_t c) {
  if (c <= 0x20) return c == 0x20 || (c >= 0x09 && c <= 0x0D);
  if (c < 0x85) return false;
  switch (c) {
    case 0x85:    // next line
    case 0xA0:    // no-break space
    case 0xAD:    // soft hyphen
    case 0x061C:  // Arabic letter mark
    case 0x1680:  // Ogham space mark
    case 0x180E:  // Mongolian vowel separator
    case 0x2028:
    case 0x2029:  // line and paragraph separators
    case 0x202F:  // narrow no-break space
    case 0x205F:  // medium mathematical space
    case 0x3000:  // ideographic space
    case 0xFEFF:  // zero-width no-break space, the byte order mark
      return true;
    default:
      // spaces of set widths, zero-width space, joiners and direction marks; embeddings,
      // overrides and isolates; the word joiner and the invisible operators
      return (c >= 0x2000 && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) ||
             (c >= 0x2060 && c <= 0x2064) || (c >= 0x2066 && c <= 0x206F);
  }
}

std::string_view NumberPart(std::string_view text) {
  // The usual text begins and ends with a printable ASCII character.
  const auto plain = [](char c) { return c > ' ' && static_cast<unsigned char>(c) < 0x80; };
  if (!text.empty() && plain(text.front()) && plain(text.back())) return text;
  const auto ascii = [](char c) { return static_cast<unsigned char>(c) < 0x80; };
  std::size_t begin = 0;
  while (begin < text.size()) {
    const Decoded d = ascii(text[begin]) ? Decoded{static_cast<unsigned char>(text[begin]), 1}
                                         : DecodeAt(text, begin);
    if (!IsBlank(d.Code)) break;
    begin += d.Length;
  }
  text.remove_prefix(begin);
  while (!text.empty()) {
    const Decoded d =
        ascii(text.back()) ? Decoded{static_cast<unsigned char>(text.back()), 1} : DecodeLast(text);
    if (!IsBlank(d.Code)) break;
    text.remove_suffix(d.Length);
  }
  return text;
}

namespace {

// ReadEntry past its quick way: `number` is `text`'s NumberPart, not empty. Out of line,
// as ReadEntryFully is.
[[gnu::noinline]] Result<double, EntryError> ReadEntrySlowly(std::string_view text,
                                                             std::string_view number) {
  if (double v = 0.0; QuickRead(number, true, v)) return v;
  const Result<double, EntryError> read = ReadEntryFully(number);
  if (read || !std::holds_alternative<Unreadable>(read.error())) return read;
  // Everything before the bad character is ASCII; the blanks cut off before it may not be.
  const int before =
      CharacterCount(text.substr(0, static_cast<std::size_t>(number.data() - text.data())));
  const int at = std::get<Unreadable>(read.error()).Position;
  return EntryError{Unreadable{at > std::numeric_limits<int>::max() - before ? at : before + at}};
}

}  // namespace

Result<double, EntryError> ReadEntry(std::string_view text) {
  // The usual text, with no blank or other character beyond ASCII at its ends: the quick way.
  if (!text.empty() && text.front() > ' ' && text.back() > ' ') {
    if (double v = 0.0; QuickRead(text, true, v)) return v;
  }
  const std::string_view number = NumberPart(text);
  if (number.empty()) return 0.0;  // empty or blanks only
  return ReadEntrySlowly(text, number);
}

std::string CyrillicLookAlikes(std::string_view text) {
  std::string out;
  out.reserve(text.size() + 8);
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    const auto* found = std::find_if(std::begin(kLookAlikes), std::end(kLookAlikes),
                                     [&d](const LookAlike& l) { return l.Latin == d.Code; });
    if (found != std::end(kLookAlikes)) {
      AppendUtf8(out, found->Cyrillic);
    } else {
      out.append(text.substr(i, d.Length));  // as it was, also a malformed byte
    }
    i += d.Length;
  }
  return out;
}

std::vector<LatinLetter> LatinLetters(std::string_view text) {
  std::vector<LatinLetter> letters;
  int position = 0;
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (position < std::numeric_limits<int>::max()) ++position;
    if (IsLatinLetter(d.Code)) letters.push_back({position, d.Code});
    i += d.Length;
  }
  return letters;
}

bool HasCyrillic(std::string_view text) {
  for (std::size_t i = 0; i < text.size();) {
    const Decoded d = DecodeAt(text, i);
    if (d.Code >= 0x400 && d.Code <= 0x4FF) return true;
    i += d.Length;
  }
  return false;
}

std::string FormatFixed(double x, int width, int decimals) {
  width = std::clamp(width, 0, kMaxWidth);
  decimals = std::clamp(decimals, 0, kMaxDecimals);
  if (std::string s; SpecialText(x, width, s)) return s;
  const double a = std::fabs(x);
  if (a >= 0x1p120) return ExponentForm(x, width, Decimal18ByToChars(a));
  const bool negative = std::signbit(x);

  // Both roundings at once by integer arithmetic while integer digits and decimals stay
  // below 18.
  if (std::uint64_t shown = 0; decimals <= 16 && ScaledForBox(a, decimals, shown)) {
    const auto dec = static_cast<std::size_t>(decimals);
    const std::size_t len = std::max(static_cast<std::size_t>(DecimalLength(shown)), dec + 1);
    char digits[18 + kIntegerRoom] = {};  // at most 17 of the 18 are shown
    Write18(digits, shown);
    const std::size_t intLen = len - dec;
    if (intLen + (negative ? 1 : 0) > static_cast<std::size_t>(width))
      return ExponentForm(x, width, Digits18(a));
    return FixedText(negative, digits + 18 - len, intLen, dec, width);
  }
  // Otherwise the 18 digits and zeros after them, with no second rounding.
  if (a >= 1.0) {
    const Decimal18 d = Decimal18ByIntegers(a);
    if (static_cast<std::size_t>(d.Exponent) + 1 + (negative ? 1 : 0) >
        static_cast<std::size_t>(width))
      return ExponentForm(x, width, d);
    char buf[kDigitBuffer] = {};
    std::size_t fracLen = 0;
    const std::size_t intLen = Spread18(d, buf + 1, fracLen);
    return RoundedText(x, buf, intLen, fracLen, decimals, width);
  }
  return FormatFixedByToChars(x, width, decimals);  // below 1 with 17 or more decimals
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
  const FormulaUnits u = UnitsOf(sought);
  while (!shown.empty() && shown.front() == ' ') shown.remove_prefix(1);
  std::string text(FormulaText(sought));
  text += " = ";
  text += NumberAsRead(first);
  text += ' ';
  text += UnitText(u.First);
  text += ' ';
  text += OperationText(u.Sign);
  text += ' ';
  // A negative number after the sign goes in brackets, as it is written by hand.
  const bool bracket = std::signbit(second);
  if (bracket) text += '(';
  text += NumberAsRead(second);
  text += ' ';
  text += UnitText(u.Second);
  if (bracket) text += ')';
  text += " = ";
  text += shown;
  text += ' ';
  text += UnitText(u.Result);
  return text;
}

// The quick and general ways, for checking: each is the core's own, called as the core calls it.
namespace core_ways {
Decimal18 Decimal18ByToChars(double a) { return ::Decimal18ByToChars(a); }
Decimal18 Decimal18ByIntegers(double a) { return ::Decimal18ByIntegers(a); }
std::string FormatFixedByToChars(double x, int width, int decimals) {
  return ::FormatFixedByToChars(x, width, decimals);
}
bool QuickRead(std::string_view text, bool comma, double& value) {
  return ::QuickRead(text, comma, value);
}
Result<ReadResult, FloatFailure> ReadNumberFully(std::string_view text) {
  return ::ReadNumberFully(text);
}
Result<double, EntryError> ReadEntryFully(std::string_view text) { return ::ReadEntryFully(text); }
}  // namespace core_ways
