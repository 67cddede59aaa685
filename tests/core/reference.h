// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// An independent reference for the result-box text: the exact decimal expansion of the
// double by big-number arithmetic, then the rounding rules applied digit by digit; and the
// texts that take the most care to read right, with the value strtod reads for each.
// Shared by the core's tests and its fuzz target; it uses nothing of the core.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

namespace reference {

// Exact decimal digits of |x| (finite): integer part (no leading zeros, "0" if none) and
// fraction part (all digits of the exact expansion).
struct ExactDecimal {
  std::string Int;
  std::string Frac;
};

inline ExactDecimal Expand(double x) {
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
inline void RoundDigits(std::string& s, std::size_t& intLen, std::size_t keep, bool evenTies) {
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

inline std::string RefExponent(double x, int width) {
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

inline std::string RefFormat(double x, int width, int decimals) {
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

// Calls check(text, value) for each text of 17 to 19 significant digits at the midpoint
// between x and the next double away from zero, and one unit of its last digit below and
// above (where that needs no borrow or carry), with the double strtod reads it as: the texts
// that take the most care to read right. None for 0, an infinity or NaN, or the largest
// double. Stops when check returns false; returns whether every check returned true.
template <class Check>
bool ForMidpointTexts(double x, Check&& check) {
  if (!std::isfinite(x) || x == 0) return true;
  const double next = std::nextafter(x, x > 0 ? std::numeric_limits<double>::infinity()
                                              : -std::numeric_limits<double>::infinity());
  if (!std::isfinite(next)) return true;
  // exact in extended precision: 54 bits
  const long double mid = (static_cast<long double>(x) + static_cast<long double>(next)) / 2;
  for (int digits = 17; digits <= 19; ++digits) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.*Le", digits - 1, mid);
    const std::string text = buf;
    const std::size_t last = text.find('e') - 1;
    for (int step = -1; step <= 1; ++step) {
      std::string t = text;
      if (step != 0) {
        if (t[last] == (step < 0 ? '0' : '9')) continue;
        t[last] = static_cast<char>(t[last] + step);
      }
      if (!check(t, std::strtod(t.c_str(), nullptr))) return false;
    }
  }
  return true;
}

}  // namespace reference
