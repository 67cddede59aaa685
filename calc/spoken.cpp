// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "spoken.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <utility>

namespace {

// Turns written numbers, units and formulas into Ukrainian words for a voice. Numbers are trimmed,
// split into sign, mantissa and exponent, and rebuilt with a decimal comma; the unit's ending is
// then chosen from that finished spoken text, so a number must be spoken before its unit is
// attached. The worked substitution chains these steps for both operands and the result. Free text
// takes another path: it is split at blanks and each word is looked up in the constant tables. No
// state is kept between calls.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The result is a view into the caller's text, so it must not outlive that text. Only U+0020 is
// dropped.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// Digits, at most one point and digits: the mantissa of a written number.
bool IsPlainNumber(std::string_view text) {
  bool point = false, digit = false;
  for (const char c : text) {
    if (IsDigit(c)) {
      digit = true;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  // At least one digit is required, so "" and "." are refused, while "5." and ".5" pass.
  return digit;
}

// "1128.500000" → "1128,5"; "2.000" → "2"; "5." → "5".
std::string WithComma(std::string_view plain) {
  std::string out(plain);
  const std::size_t point = out.find('.');
  // Without a point the zeros are part of the integer: "100" must stay "100".
  if (point == std::string::npos) return out;
  while (out.size() > point + 1 && out.back() == '0') out.pop_back();
  // Something is left of the fraction: "1128.500000" has shrunk to "1128.5", and its point at
  // index 4 becomes the comma.
  if (out.size() > point + 1) {
    out[point] = ',';
    return out;
  }
  out.pop_back();
  return out.empty() ? std::string(1, '0') : out;  // "." alone is 0
}

// The forms of a unit's name: after 1, after 2 to 4, after 5 and more (and 11 to 14), and
// after a fraction.
struct Forms {
  std::string_view One, Few, Many, Fraction;
};
constexpr Forms kKiloJoule{"кілоджоуль", "кілоджоулі", "кілоджоулів", "кілоджоуля"};
constexpr Forms kKiloGram{"кілограм", "кілограми", "кілограмів", "кілограма"};

// The order of the tests matters: a power of ten may also hold a comma, and a fraction must be
// caught before its last digit is judged, or "0,5" would be counted like 5.
std::string_view FormFor(std::string_view spokenNumber, const Forms& forms) {
  // Only the last number in the text counts ("2,257 помножити на 10 у степені 36").
  if (spokenNumber.find(' ') != std::string_view::npos &&
      spokenNumber.find("степені") != std::string_view::npos)
    return forms.Many;
  if (spokenNumber.find(',') != std::string_view::npos) return forms.Fraction;
  std::size_t end = spokenNumber.size();
  // Text ending in no digit, such as "нескінченність", takes the plural. Cyrillic UTF-8 bytes
  // never fall in '0'..'9', so testing one byte is enough.
  if (end == 0 || !IsDigit(spokenNumber[end - 1])) return forms.Many;
  const int last = spokenNumber[end - 1] - '0';
  // The tens digit separates 12 (tens 1, so Many) from 22 (tens 2, last 2, so Few). A lone digit,
  // or one after a blank as in "мінус 5", counts as tens 0.
  const int tens = end >= 2 && IsDigit(spokenNumber[end - 2]) ? spokenNumber[end - 2] - '0' : 0;
  if (tens == 1) return forms.Many;
  if (last == 1) return forms.One;
  if (last >= 2 && last <= 4) return forms.Few;
  return forms.Many;
}

struct Letter {
  std::string_view Written, Spoken;
};
// The Latin letters of physics as a Ukrainian teacher names them ("с" is the Cyrillic letter
// some formulas are written with).
constexpr std::array<Letter, 8> kLetters{{
    {"Q", "ку"},
    {"r", "ер"},
    {"m", "ем"},
    {"c", "це"},
    {"с", "це"},
    {"t", "те"},
    {"t1", "те один"},
    {"t2", "те два"},
}};
constexpr std::array<Letter, 6> kSigns{{
    {OperationText(Operation::Times), "помножити на"},
    {OperationText(Operation::Over), "поділити на"},
    {"=", "дорівнює"},
    {UnitText(Unit::KiloJoulePerKiloGram), "кілоджоулів на кілограм"},
    {UnitText(Unit::KiloJoule), "кілоджоулів"},
    {UnitText(Unit::KiloGram), "кілограмів"},
}};

bool IsLetter(std::string_view word) {
  for (const Letter& l : kLetters)
    if (word == l.Written) return true;
  return false;
}

// An unknown word comes back as the same view, so the result may point into the caller's text.
std::string_view SpokenWord(std::string_view word) {
  for (const Letter& l : kLetters)
    if (word == l.Written) return l.Spoken;
  for (const Letter& s : kSigns)
    if (word == s.Written) return s.Spoken;
  return word;
}

// "кг" after a comma: "у кілограмах".
std::string_view MeasuredIn(std::string_view word) {
  if (word == UnitText(Unit::KiloJoulePerKiloGram)) return "у кілоджоулях на кілограм";
  if (word == UnitText(Unit::KiloJoule)) return "у кілоджоулях";
  if (word == UnitText(Unit::KiloGram)) return "у кілограмах";
  return SpokenWord(word);
}

// Requires at <= text.size(), since substr throws beyond it. A remainder shorter than `what`
// simply compares unequal.
bool StartsWith(std::string_view text, std::size_t at, std::string_view what) {
  return text.substr(at, what.size()) == what;
}

}  // namespace

std::string SpokenNumber(std::string_view shown) {
  std::string_view t = Trimmed(shown);
  std::string sign;
  if (!t.empty() && (t.front() == '-' || t.front() == '+')) {
    if (t.front() == '-') sign = "мінус ";
    t.remove_prefix(1);
  }
  if (t == "Inf" || t == "inf") return sign + "нескінченність";
  if (t == "NaN" || t == "nan") return "не число";
  const std::size_t e = t.find_first_of("Ee");
  // Without an exponent e is npos, and substr then takes the whole text.
  const std::string_view mantissa = t.substr(0, e);
  // Falls back to `shown`, not t, because t has already lost its sign.
  if (!IsPlainNumber(mantissa)) return std::string(Trimmed(shown));
  std::string said = sign + WithComma(mantissa);
  if (e == std::string_view::npos) return said;
  std::string_view exponent = t.substr(e + 1);
  std::string exponentSign;
  if (!exponent.empty() && (exponent.front() == '-' || exponent.front() == '+')) {
    if (exponent.front() == '-') exponentSign = "мінус ";
    exponent.remove_prefix(1);
  }
  while (exponent.size() > 1 && exponent.front() == '0') exponent.remove_prefix(1);
  // Leading zeros are gone by now, with one digit kept: "0036" is "36" and "0000" is "0". An
  // exponent that is missing or holds a point makes the whole text come back as written.
  if (exponent.empty() || !IsPlainNumber(exponent) || exponent.find('.') != std::string::npos)
    return std::string(Trimmed(shown));
  return said + " помножити на 10 у степені " + exponentSign + std::string(exponent);
}

std::string SpokenQuantity(std::string_view spokenNumber, Unit unit) {
  std::string said(spokenNumber);
  said += ' ';
  switch (unit) {
    case Unit::KiloJoule: said += FormFor(spokenNumber, kKiloJoule); break;
    case Unit::KiloGram: said += FormFor(spokenNumber, kKiloGram); break;
    // Only the kilojoule part follows the number: "1 кілоджоуль на кілограм", "2 кілоджоулі на
    // кілограм".
    case Unit::KiloJoulePerKiloGram:
      said += FormFor(spokenNumber, kKiloJoule);
      said += " на кілограм";
      break;
  }
  return said;
}

std::string SpokenFormula(Sought sought) {
  switch (sought) {
    case Sought::Heat: return "ку дорівнює ер помножити на ем";
    case Sought::Mass: return "ем дорівнює ку поділити на ер";
    case Sought::SpecificHeat: return "ер дорівнює ку поділити на ем";
  }
  return {};
}

std::string SpokenWorking(Sought sought, double first, double second, std::string_view shown) {
  const FormulaUnits u = UnitsOf(sought);
  std::string said = SpokenFormula(sought);
  said += ". ";
  said += SpokenQuantity(SpokenNumber(NumberAsRead(first)), u.First);
  said += ' ';
  said += SpokenWord(OperationText(u.Sign));
  said += ' ';
  said += SpokenQuantity(SpokenNumber(NumberAsRead(second)), u.Second);
  said += " дорівнює ";
  said += SpokenQuantity(SpokenNumber(shown), u.Result);
  return said;
}

std::string SpokenWords(std::string_view text) {
  // Signs between letters ("r·m") stand apart, as if written with blanks.
  std::string spaced;
  for (std::size_t i = 0; i < text.size();) {
    // The sign takes more than one byte in UTF-8, so it is compared as a string and skipped by its
    // full size.
    if (StartsWith(text, i, "·")) {
      spaced += " · ";
      i += std::string_view("·").size();
    } else if ((text[i] == '/' || text[i] == '=') && !StartsWith(text, i, "/кг")) {
      // "/кг" is left joined so that "кДж/кг" reaches the lookup as one word, while "Q/m" becomes
      // "Q / m".
      spaced += ' ';
      spaced += text[i];
      spaced += ' ';
      ++i;
    } else {
      spaced += text[i];
      ++i;
    }
  }
  std::string said;
  bool afterLetter = false;  // the word before was a letter of physics
  std::string_view rest = spaced;
  while (!rest.empty()) {
    const std::size_t start = rest.find_first_not_of(' ');
    // Only blanks remain, so trailing blanks add nothing to the result.
    if (start == std::string_view::npos) break;
    rest.remove_prefix(start);
    std::size_t end = rest.find(' ');
    if (end == std::string_view::npos) end = rest.size();
    std::string_view word = rest.substr(0, end);
    rest.remove_prefix(end);
    // Brackets before and punctuation after a word stay where they are.
    std::size_t lead = 0;
    while (lead < word.size() && word[lead] == '(') ++lead;
    // The stripped marks are all ASCII, so cutting bytes cannot split a Cyrillic letter. Stopping
    // at lead leaves an empty core for a word made only of such marks.
    std::size_t trail = word.size();
    while (trail > lead &&
           std::string_view(".,:;!?)").find(word[trail - 1]) != std::string_view::npos)
      --trail;
    const std::string_view core = word.substr(lead, trail - lead);
    // Only a dash standing alone counts; "-5" goes on as an ordinary word.
    if (word == "-") {
      // A dash between words is a pause; between letters of physics, a minus.
      if (afterLetter) {
        said += " мінус";
      } else if (!said.empty() && said.back() != ',') {
        // The comma is not doubled if one is already there. It also makes a following unit a
        // measure: "Маса - кг" gives "Маса, у кілограмах".
        said += ',';
      }
      afterLetter = false;
      continue;
    }
    // Judged without brackets and punctuation, so the dash in "(Q) - m" is still a minus.
    afterLetter = IsLetter(core);
    // A unit set off by a comma tells what a quantity is measured in.
    const bool measuredIn = lead == 0 && !said.empty() && said.back() == ',';
    // The blank is added only after the test for a trailing comma above, which it would otherwise
    // hide.
    if (!said.empty()) said += ' ';
    said += word.substr(0, lead);
    said += measuredIn ? MeasuredIn(core) : SpokenWord(core);
    said += word.substr(trail);
  }
  return said;
}
