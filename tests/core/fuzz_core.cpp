// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target over reading and showing numbers, linked with the core library in a clang
// build of its own. Built and run by fuzz.sh.
//
// Input: byte 0 picks the width, byte 1 the decimals, the rest is an entry text; when the
// input is long enough its last 8 bytes are also taken as a double. Checks: nothing
// crashes; ReadEntry reads every text ReadNumber accepts the same way, and any text pasted
// between a no-break space and a line break as the text itself; an accepted text reads as
// strtod reads it; FormatFixed keeps the width rule; its text reads back within what its
// digits can say, and within one ulp where those digits are all 18 significant ones.
//
// The core's quick ways against its general ways (core_ways.h) and the exact reference. A text
// QuickRead reads is read the same by the full scan; FormatFixed gives what
// FormatFixedByToChars and the reference give, for the double, the doubles next to the
// point where the 18-digit rounding makes a half near it, and the texts of 17 to 19
// digits at and next to the midpoints around it (read as strtod reads them); the 18
// digits from integer arithmetic are those of std::to_chars.
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "core.h"
#include "core_ways.h"
#include "reference.h"

namespace {

using core_ways::Decimal18;
using core_ways::Decimal18ByIntegers;
using core_ways::Decimal18ByToChars;
using core_ways::FormatFixedByToChars;
using core_ways::QuickRead;
using core_ways::ReadEntryFully;
using core_ways::ReadNumberFully;

[[noreturn]] void Fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz_core: %s: %s\n", what, detail.c_str());
  std::abort();
}

std::string Describe(double x, int width, int decimals, const std::string& text) {
  char buf[128];
  std::snprintf(buf, sizeof buf, "%a (%d,%d) -> \"", x, width, decimals);
  return buf + text + "\"";
}

long double Ulp(double x) {
  const double a = std::fabs(x);
  return static_cast<long double>(std::nextafter(a, INFINITY)) - static_cast<long double>(a);
}

void CheckFormat(double x, int width, int decimals) {
  const std::string text = FormatFixed(x, width, decimals);
  const std::string d = Describe(x, width, decimals, text);
  const int w = std::clamp(width, 0, 100);
  const int dec = std::clamp(decimals, 0, 20);
  const bool exponent = text.find('E') != std::string::npos;
  const bool infinite = text.find("Inf") != std::string::npos;
  const bool nan = text.find("NaN") != std::string::npos;

  // The width rule: exactly `width` characters, except the forms that are never cut.
  std::size_t want = static_cast<std::size_t>(w);
  if (exponent) want = std::max<std::size_t>(want, 10);
  if (infinite) want = std::max<std::size_t>(want, 4);
  if (nan) want = std::max<std::size_t>(want, 3);
  if (text.size() != want) Fail("width", d);
  if (std::isnan(x) != nan || std::isinf(x) != infinite) Fail("kind", d);
  if (nan || infinite) return;
  if (std::fabs(x) >= 0x1p120 && !exponent) Fail("form", d);
  if (std::signbit(x) !=
      (text.find('-') != std::string::npos && text.find('-') < text.find_first_of("0123456789")))
    Fail("sign", d);

  // Read it back.
  const auto back = ReadNumber(text);
  if (!back) {
    // only an exponent form rounded up past the largest double may not read back
    if (!(exponent && back.error() == FloatFailure::Overflow && std::fabs(x) > 1e307))
      Fail("read back", d);
    return;
  }
  if (back->Position != 0) Fail("not accepted back", d);
  const auto v = static_cast<long double>(x);
  const auto got = static_cast<long double>(back->Value);
  const long double err = std::fabs(got - v);
  const long double ax = std::fabs(v);
  long double bound = 0;
  if (exponent) {
    const int n = std::clamp(w - 8, 2, 18);
    const auto e = text.find('E');
    const int exp10 = std::atoi(text.c_str() + e + 1);
    bound = 0.5L * std::pow(10.0L, exp10 - n + 1) * (1 + 1e-15L) + 2 * Ulp(x);
    if (n == 18 && err > Ulp(x)) Fail("exponent form, 18 digits, not exact", d);
  } else {
    const auto point = text.find('.');
    const int shown = point == std::string::npos ? 0 : static_cast<int>(text.size() - point - 1);
    // a cut truncates (up to one unit of the last shown digit), the half-up rounding adds
    // half a unit at the decimals, the 18-digit rounding half a unit of the 18th digit
    const long double digit18 = ax >= 1 ? std::pow(10.0L, std::floor(std::log10(ax)) - 17) : 1e-17L;
    bound = std::pow(10.0L, -shown) + 0.5L * std::pow(10.0L, -dec) + digit18 + 2 * Ulp(x);
    const std::size_t intDigits =
        text.find_first_of("0123456789") == std::string::npos
            ? 0
            : (point == std::string::npos ? text.size() : point) - text.find_first_of("0123456789");
    if (shown == dec && ax >= 1 && intDigits + static_cast<std::size_t>(dec) >= 18 && err > Ulp(x))
      Fail("fixed form, 18 digits, not exact", d);
  }
  if (err > bound) Fail("read back too far", d);
}

// FormatFixed, the general way and the reference agree.
void CheckSame(double x, int width, int decimals) {
  const std::string text = FormatFixed(x, width, decimals);
  if (text != FormatFixedByToChars(x, width, decimals))
    Fail("differs from the general way", Describe(x, width, decimals, text));
  if (!std::isnan(x) &&
      text != reference::RefFormat(x, std::clamp(width, 0, 100), std::clamp(decimals, 0, 20)))
    Fail("differs from the reference", Describe(x, width, decimals, text));
  const double a = std::fabs(x);
  if (a >= 1.0 && a < 0x1p120) {
    const Decimal18 quick = Decimal18ByIntegers(a);
    const Decimal18 general = Decimal18ByToChars(a);
    if (std::memcmp(quick.Digits, general.Digits, sizeof quick.Digits) != 0 ||
        quick.Exponent != general.Exponent)
      Fail("18 digits differ", Describe(x, width, decimals, text));
  }
}

// The doubles next to the point near x where the 18-digit rounding makes a first dropped
// decimal of 5: n + 0.5 - 0.5 × 10^-k units of the last decimal, k the rounding's step.
void CheckRoundingEdge(double x, int width, int decimals) {
  const int dec = std::clamp(decimals, 0, 16);
  const long double y = std::fabs(static_cast<long double>(x)) * std::pow(10.0L, dec);
  if (!(y < 1e17L)) return;
  const auto n = static_cast<std::uint64_t>(y);
  std::string text = std::to_string(n);
  const int length = n == 0 ? 0 : static_cast<int>(text.size());
  const int k = 17 - std::max(length - 1, dec);
  if (k < 1) return;
  text += '4' + std::string(static_cast<std::size_t>(k - 1), '9') + '5';
  text += "e-" + std::to_string(k + 1 + dec);
  double edge = std::strtod(text.c_str(), nullptr);
  edge = std::nextafter(std::nextafter(edge, 0.0), 0.0);
  for (int j = 0; j < 5; ++j, edge = std::nextafter(edge, INFINITY)) {
    CheckSame(std::signbit(x) ? -edge : edge, width, dec);
  }
}

// QuickRead's value is the full scan's.
void CheckQuickRead(std::string_view text) {
  double quick = 0;
  if (QuickRead(text, false, quick)) {
    const auto full = ReadNumberFully(text);
    if (!full || full->Position != 0 || std::memcmp(&full->Value, &quick, sizeof quick) != 0)
      Fail("quick and full reading differ", std::string(text));
  }
  std::string_view entry = text;
  while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
  if (!entry.empty() && QuickRead(entry, true, quick)) {
    const auto full = ReadEntryFully(entry);
    if (!full || std::memcmp(&*full, &quick, sizeof quick) != 0)
      Fail("quick and full entry reading differ", std::string(text));
  }
}

// Texts of 17 to 19 digits at and next to the midpoint above x, read as strtod reads them.
void CheckMidpointTexts(double x) {
  reference::ForMidpointTexts(x, [](const std::string& t, double expected) {
    const auto got = ReadNumber(t);
    if (!got || got->Position != 0 || std::memcmp(&got->Value, &expected, sizeof expected) != 0)
      Fail("midpoint text read wrong", t);
    CheckQuickRead(t);
    return true;
  });
}

void CheckAll(double x, int width, int decimals) {
  CheckFormat(x, width, decimals);
  CheckSame(x, width, decimals);
  CheckRoundingEdge(x, width, decimals);
  CheckMidpointTexts(x);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const int width = data[0] % 48;
  const int decimals = data[1] % 24;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);

  CheckQuickRead(text);
  const auto number = ReadNumber(text);
  const auto entry = ReadEntry(text);
  if (number && number->Position == 0) {
    const double v = number->Value;
    if (!entry || std::memcmp(&*entry, &v, sizeof v) != 0)
      Fail("ReadEntry differs", std::string(text));
    // strtod agrees where the text has mantissa digits and no NUL inside
    if (text.find('\0') == std::string_view::npos &&
        text.find_first_of("0123456789") != std::string_view::npos &&
        text.find_first_of("0123456789") < text.find_first_of("eE")) {
      const std::string copy(text);
      errno = 0;
      const double s = std::strtod(copy.c_str(), nullptr);
      if (std::memcmp(&s, &v, sizeof v) != 0) Fail("strtod differs", copy);
    }
    CheckAll(v, width, decimals);
  } else if (!number) {
    if (number.error() != FloatFailure::Overflow) Fail("ReadNumber failure", std::string(text));
  } else {
    const int p = number->Position;
    if (p < 1 || static_cast<std::size_t>(p) > text.size() + 1) Fail("position", std::string(text));
    if (!(number->Value >= 0) || std::signbit(number->Value))
      Fail("fallback value", std::string(text));
  }
  if (!entry && std::holds_alternative<Unreadable>(entry.error())) {
    const int p = std::get<Unreadable>(entry.error()).Position;
    if (p < 1 || static_cast<std::size_t>(p) > text.size() + 1)
      Fail("entry position", std::string(text));
  }
  // Pasted between a no-break space and a line break, an entry reads the same, a bad
  // character one position further on.
  {
    const std::string pasted = "\u00A0" + std::string(text) + "\n";
    const auto again = ReadEntry(pasted);
    bool same = entry.has_value() == again.has_value();
    if (same && entry) {
      same = std::memcmp(&*entry, &*again, sizeof(double)) == 0;
    } else if (same) {
      const auto* p = std::get_if<Unreadable>(&entry.error());
      const auto* q = std::get_if<Unreadable>(&again.error());
      same = (p == nullptr) == (q == nullptr) &&
             (p ? q->Position == p->Position + 1
                : std::get<FloatFailure>(entry.error()) == std::get<FloatFailure>(again.error()));
    }
    if (!same) Fail("entry between blanks reads otherwise", std::string(text));
  }

  if (size >= 10) {
    double x = 0;
    std::memcpy(&x, data + size - 8, sizeof x);
    CheckAll(x, width, decimals);
  }
  return 0;
}
