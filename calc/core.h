// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Calculation core of Kalorina: the substance table, reading entry texts,
// the three formulas, the nearest substance and the text of a result box.
// Pure functions, no Qt, no global state; failures are returned as values.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "result.h"

// One substance: its name (UTF-8) and specific heat of vaporisation r in kJ/kg.
struct tdani {
  std::string_view Name;
  std::int32_t R;
};

// The five substances, in the order of the lists and of the nearest-substance tie-break.
inline constexpr std::array<tdani, 5> Substances{{
    {"Вода", 2257},
    {"Ефір", 355},
    {"Ртуть", 290},
    {"Скипидар", 300},
    {"Спирт", 900},
}};

// The three floating-point failures a calculation can end in.
enum class FloatFailure { DivisionByZero, InvalidOperation, Overflow };

// The failure's message, without a full stop: "Floating point division by zero",
// "Invalid floating point operation", "Floating point overflow".
std::string_view FailureMessage(FloatFailure failure);

// A number read from a text: the value, and 0 when the whole text was read, otherwise
// the 1-based position of the first character outside the accepted form.
struct ReadResult {
  double Value;
  int Position;
};

// Reads the accepted form: blanks (U+0020 only), optional sign, digits, optional "."
// and digits, optional exponent (E/e, optional sign, at least one digit), then the end.
// Empty digit parts read as 0 ("." and "e5" are 0, "-0" is negative zero). The value is
// the nearest double; a magnitude beyond the double range is the Overflow failure, a tiny
// one reads as a denormal or zero. The empty or all-blank text reads 0 at the position
// one past the blanks. Text outside the form gives the digits read before the first bad
// character as an integer (no point scaling, no sign) and that character's position (one
// past the end when the text stops too early, as in "1e"); digits beyond the double range
// there are the Overflow failure too.
Result<ReadResult, FloatFailure> ReadNumber(std::string_view text);

// Why an entry could not be read: the 1-based position of its first unreadable character.
struct Unreadable {
  int Position;
};
using EntryError = std::variant<FloatFailure, Unreadable>;

// Characters that show as blank space or as nothing: the Unicode white space (the blank,
// the tab, line breaks, the no-break and other spaces) and the invisible formatting marks
// (the soft hyphen, zero-width spaces and joiners, direction marks, the byte order mark).
bool IsBlank(char32_t c);

// An entry's text (UTF-8) without the blanks (IsBlank) before and after it: what holds the
// number when a pupil pastes it with a line break, a tab or a no-break space around it.
std::string_view NumberPart(std::string_view text);

// Reads what a pupil types into an entry box: what ReadNumber accepts (also the empty and
// all-blank text, read as 0), with the blanks before and after it ignored (NumberPart) and
// one "," allowed where the decimal point may stand ("2,5" is 2.5). Anything else, a blank
// inside the number included, is Unreadable at its first bad character, its position
// counted in characters (code points) of the whole text; a magnitude beyond the double
// range is the Overflow failure.
Result<double, EntryError> ReadEntry(std::string_view text);

// A substance name as a pupil may write it with the keyboard still in the Latin layout:
// every Latin letter that looks like a Cyrillic one (a c e i o p x y ï, A B C E H I K M O
// P T X Y Ï) replaced by that Cyrillic letter (i by the Ukrainian і), the rest as it is.
// UTF-8 in and out; each replaced letter and its replacement are one UTF-16 unit each, so
// positions in the text stay where they were.
std::string CyrillicLookAlikes(std::string_view text);

// A Latin letter found in a text: its 1-based position in characters (code points) and
// the letter.
struct LatinLetter {
  int Position;
  char32_t Letter;
};

// The Latin letters of a UTF-8 text, in order: A-Z, a-z and the Latin letters with marks
// (U+00C0..U+024F but × and ÷, U+1E00..U+1EFF).
std::vector<LatinLetter> LatinLetters(std::string_view text);

// Whether a UTF-8 text holds a Cyrillic letter (U+0400..U+04FF).
bool HasCyrillic(std::string_view text);

// The text of a result box: fixed notation with `decimals` decimals (ties of the 18-digit
// rounding to even, then half-up at `decimals`), "-" whenever the sign bit is set, blanks
// in front up to `width`; "+Inf"/"-Inf" for infinities; an exponent form (" d.ddddE+dddd")
// at 2^120 and above, and also where the sign and integer digits alone exceed `width`.
// Otherwise cut to `width` characters (only decimals and the point are ever cut). The
// exponent form and "+Inf"/"-Inf" are never cut (at least 10 and 4 characters); NaN gives
// "NaN". No point when `decimals` is 0. `width` is taken in 0..100, `decimals` in 0..20.
std::string FormatFixed(double x, int width, int decimals);

// The index of the substance whose R lies nearest to r rounded to an integer (ties to even),
// the earlier row on equal distance, none when no row lies within 9999 or r is not finite.
std::optional<std::size_t> NearestSubstance(double r);

// Q = r × m in kJ (r in kJ/kg, m in kg), computed in extended precision, stored as a double.
Result<double, FloatFailure> Heat(std::int32_t r, double m);
// m = Q ÷ r in kg (Q in kJ, r in kJ/kg), computed in extended precision, stored as a double.
Result<double, FloatFailure> Mass(double q, std::int32_t r);
// r = Q ÷ m in kJ/kg (Q in kJ, m in kg), computed in extended precision, stored as a double.
Result<double, FloatFailure> SpecificHeat(double q, double m);

// The r box text of a substance: its R in plain decimal digits ("2257", "-5").
std::string RText(std::int32_t r);

// The quantity a calculator finds.
enum class Sought { Heat, Mass, SpecificHeat };

// The formula that finds it, as a pupil writes it: "Q = r · m", "m = Q / r", "r = Q / m".
std::string_view FormulaText(Sought sought);

// The units of the calculators, as written: "кДж", "кг", "кДж/кг".
enum class Unit { KiloJoule, KiloGram, KiloJoulePerKiloGram };
constexpr std::string_view UnitText(Unit unit) {
  switch (unit) {
    case Unit::KiloJoule: return "кДж";
    case Unit::KiloGram: return "кг";
    case Unit::KiloJoulePerKiloGram: return "кДж/кг";
  }
  return {};
}

// The operation of a formula, as written: "·", "/".
enum class Operation { Times, Over };
constexpr std::string_view OperationText(Operation operation) {
  return operation == Operation::Times ? "·" : "/";
}

// What a calculator's formula works on, for the working on the screen and in words alike:
// the units of the two numbers it takes (in the formula's order), the operation between
// them and the unit of its result.
struct FormulaUnits {
  Unit First;
  Operation Sign;
  Unit Second, Result;
};
constexpr FormulaUnits UnitsOf(Sought sought) {
  switch (sought) {
    case Sought::Heat:
      return {Unit::KiloJoulePerKiloGram, Operation::Times, Unit::KiloGram,
              Unit::KiloJoule};  // Q = r · m
    case Sought::Mass:
      return {Unit::KiloJoule, Operation::Over, Unit::KiloJoulePerKiloGram,
              Unit::KiloGram};  // m = Q / r
    case Sought::SpecificHeat:
      return {Unit::KiloJoule, Operation::Over, Unit::KiloGram,
              Unit::KiloJoulePerKiloGram};  // r = Q / m
  }
  return {};
}

// A number as the pupil's working quotes it: the fewest digits that read back to the same
// double, written plainly when its decimal exponent lies within -4..14 ("100000", "0.0001",
// "2.5"), in exponent form beyond ("1e+33", "1e-05"); a minus whenever the sign bit is set.
std::string NumberAsRead(double x);

// The worked substitution: the formula, then the two numbers it takes (in the formula's
// order: r and m, Q and r, Q and m) with their units, then the result as its box shows it
// (`shown`, its blanks in front dropped) with its unit, as in
// "Q = r · m = 2257 кДж/кг · 1 кг = 2257.000000 кДж". A negative second number stands in
// brackets with its unit: "590 кДж / (-2 кг)".
std::string Working(Sought sought, double first, double second, std::string_view shown);
