// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The words a Ukrainian voice is given for what the windows write in signs: numbers with a
// decimal comma and without padding or trailing zeros, formulas and units in words, the
// Latin letters of physics as a Ukrainian teacher says them. The screen keeps its own
// texts; only what a screen reader speaks goes through here. Pure functions, no Qt; every
// text is UTF-8.
#pragma once

#include <string>
#include <string_view>

#include "core.h"

// A number as a result box or the working writes it, said: blanks dropped, "," for the
// point, trailing zeros of the fraction and a bare point dropped ("  1128.500000" gives
// "1128,5", "0.000000" gives "0"), "мінус" for a minus ("-0.5" gives "мінус 0,5"), an
// exponent as a power of ten (" 2.25700000E+0036" and "2.257e+36" give "2,257 помножити на
// 10 у степені 36"), "нескінченність" for "Inf" and "не число" for "NaN". Any other text
// comes back with its blanks trimmed.
std::string SpokenNumber(std::string_view shown);

// A spoken number with its unit in the form the number asks for: "1 кілограм",
// "2 кілограми", "5 кілограмів", "0,5 кілограма", "2257 кілоджоулів на кілограм".
std::string SpokenQuantity(std::string_view spokenNumber, Unit unit);

// The formula a calculator applies, in words: "ку дорівнює ер помножити на ем",
// "ем дорівнює ку поділити на ер", "ер дорівнює ку поділити на ем".
std::string SpokenFormula(Sought sought);

// The worked substitution in words: the formula, the two numbers it takes with their units
// and the result as its box shows it (`shown`): "ку дорівнює ер помножити на ем. 2257
// кілоджоулів на кілограм помножити на 2 кілограми дорівнює 4514 кілоджоулів".
std::string SpokenWorking(Sought sought, double first, double second, std::string_view shown);

// A short written text said in words, word by word: a lone Latin letter of physics (Q, r,
// m, c, t, and t with an index) by its Ukrainian name; "=", "·" and "/" between blanks or
// letters as "дорівнює", "помножити на" and "поділити на"; a lone "-" between letters as
// "мінус" and between words as a pause (a comma); the units "кДж", "кг" and "кДж/кг" by
// their names ("кг" gives "кілограмів", "r·m" gives "ер помножити на ем"), and after a
// comma as what a quantity is measured in ("Маса, кг" gives "Маса, у кілограмах").
// Punctuation around a word stays, every other word stays as written, and runs of blanks
// become one.
std::string SpokenWords(std::string_view text);
