// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation core's quick ways to its results, beside the general ways they must agree
// with, for checking the one against the other (the core's fuzz target). The windows use
// core.h alone.
#pragma once

#include <string>
#include <string_view>

#include "core.h"

namespace core_ways {

// A positive number rounded to 18 significant digits, ties to even on its exact binary
// value: the digits d.ddddd… and the decimal exponent of the first one.
struct Decimal18 {
  char Digits[18];
  int Exponent;
};

// The 18 digits of a > 0 by std::to_chars (the general way). Any positive double.
Decimal18 Decimal18ByToChars(double a);
// The same by integer arithmetic on the binary value (the quick way), for 1 <= a < 2^120.
Decimal18 Decimal18ByIntegers(double a);

// FormatFixed with every digit from std::to_chars and the half-up rounding done on the digit
// string: right for every input, and the way the uncommon ones take.
std::string FormatFixedByToChars(double x, int width, int decimals);

// The one-pass reading of the usual text (a comma taken as the point with `comma`): true with
// its value, or false when the full scan decides.
bool QuickRead(std::string_view text, bool comma, double& value);
// The full scan and reading ReadNumber takes for the texts QuickRead leaves.
Result<ReadResult, FloatFailure> ReadNumberFully(std::string_view text);
// The same for an entry's text (trailing blanks gone, not empty), as ReadEntry takes it.
Result<double, EntryError> ReadEntryFully(std::string_view text);

}  // namespace core_ways
