// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// What the three calculator windows share: their fonts, reading an entry box or telling
// the pupil why it cannot be read, reporting a failed calculation, and the text of a
// result box.
#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "core.h"
#include "layout.h"
#include "look.h"

class QComboBox;
class QLineEdit;
class QWidget;

// The fonts of the calculator windows (all "MS Sans Serif" faces, here Liberation Sans).
inline constexpr FontStyle kHeadingFont{24, true};                 // red heading
inline constexpr FontStyle kLetterFont{35, true};                  // blue formula letters
inline constexpr FontStyle kBarLetterFont{35, true, false, true};  // a numerator over its bar
inline constexpr FontStyle kUnitFont{24, true, true};              // fuchsia "m =", "кг", ...
inline constexpr FontStyle kUnitBarFont{24, true, true, true};  // a unit's numerator over its bar
inline constexpr FontStyle kPromptFont{20};                     // "Введіть дані"
inline constexpr FontStyle kCaptionFont{13};                    // "Назва речовини"

// Rows of the controls every calculator has, each at its own place in its window.
constexpr ControlRow CalculateButton(int left, int top, int width) {
  return Button("SpeedButton1", {left, top, width, 33}, ":/assets/face_calculate.png")
      .Spoken("Обчислити", "Обчислює результат з введених даних");
}
constexpr ControlRow AgainButton(int left, int top) {
  return Button("SpeedButton2", {left, top, 81, 33}, ":/assets/face_again.png")
      .Spoken("Спочатку", "Ховає калькулятор");
}
constexpr ControlRow HeatEntry(const char* name, int left, int top, int tab) {
  return Edit(name, {left, top, 129, 21})
      .Tab(tab)
      .Spoken("Кількість теплоти, кДж", "Введіть кількість теплоти в кілоджоулях");
}
constexpr ControlRow MassEntry(const char* name, int left, int top, int tab) {
  return Edit(name, {left, top, 129, 21})
      .Tab(tab)
      .Spoken("Маса, кг", "Введіть масу рідини або пари в кілограмах");
}
// The r of the picked substance and the list it is picked from.
constexpr ControlRow RBox(int left, int top, int width) {
  return Edit("Edit3", {left, top, width, 21})
      .Flags(ReadOnly)
      .Tab(2)
      .Spoken("Питома теплота пароутворення, кДж/кг", "r вибраної речовини");
}
constexpr ControlRow SubstanceList(int left, int top) {
  return Combo("ComboBox1", {left, top, 145, 21})
      .Flags(Later)  // made when first needed: the window's ComboBox1()
      .Tab(3)
      .Spoken("Назва речовини", "Виберіть речовину або почніть писати її назву");
}

// The quantity an entry box holds, as its rejection message names it.
enum class Quantity { Heat, Mass };

// The message for an entry whose text cannot be read: the quantity, the text quoted, the
// 1-based position of the first character that cannot be read (or, when the number stops
// before it is complete, as "1e" does, the text it stops after), and how fractions are
// written. A long text is quoted with its middle left out, the unreadable character kept;
// each quote is isolated from the direction of the sentence around it. A quote shows what
// the pupil could not see by a sign: a line break "¶", a tab "→", a blank other than the
// plain one "˽", an invisible formatting mark "¦"; a digit of another script than 0-9 and a
// character the program's font has no glyph for show as "◊", and a last sentence says
// what that sign stands for.
QString RejectionMessage(Quantity quantity, const QString& text, int position);

// Reads an entry box the way pupils write numbers ("2,5" and "2.5"; empty reads 0). When
// the text cannot be read, the failure box says why and the keyboard focus goes back to
// the box, its cursor before the unreadable character; a number beyond the range of a
// double is reported as the overflow failure. Either way nothing is returned.
std::optional<double> ReadEntryBox(QLineEdit* entry, Quantity quantity);

// The message for a list's field that holds no substance's name once one was picked: the
// text as the pupil sees it, quoted (or that nothing is chosen; "◊" as RejectionMessage
// says), which of its letters are Latin when it has some, and the five names to choose from.
QString ChooseSubstanceMessage(const QString& fieldText);

// Whether a calculation may go on with `selectedR`, the r of the substance picked last in
// `list`'s window: yes while the list's field holds the picked name (its r is in the r box),
// and before any pick (`selectedR` is then 0, as no substance has r 0). Once a substance was
// picked, a field that holds no name has emptied the r box: the failure box asks the pupil
// to choose a substance, the keyboard focus goes to the field with its text selected, and
// the answer is no.
bool SubstanceShown(QComboBox* list, std::int32_t selectedR);

// Reports a failed calculation in the failure box.
void ReportFailure(FloatFailure failure);

// The value of a calculation, or nothing after its failure has been reported.
inline std::optional<double> Reported(const Result<double, FloatFailure>& result) {
  if (result) return *result;
  ReportFailure(result.error());
  return std::nullopt;
}

// The text of a result box.
QString ResultText(double x, int width, int decimals);

// A result box's tooltip before any calculation: the formula alone ("Q = r · m").
void ShowFormula(QLineEdit* answer, Sought sought);
// After a successful calculation, the result box's tooltip gives the worked substitution:
// the formula, the two numbers as read (in the formula's order) and the result as the box
// shows it; its accessible description gives the same in words, and a screen reader says
// it at once, followed by `more` (the guessed substance) when given.
void ShowWorking(QLineEdit* answer, Sought sought, double first, double second,
                 const QString& more = {});

// On each showing of `window`, the keyboard cursor goes to `first`, the first box the pupil
// types into, unless it is in a box the pupil types into already (an editable entry box or
// the substance list's field). The tab order stays as it is.
void StartCursorIn(QWidget* window, QLineEdit* first);

// A substance's name as the windows show it.
QString SubstanceName(std::size_t row);
