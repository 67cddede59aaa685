// What the three calculator windows share: their fonts, reading an entry box or telling
// the pupil why it cannot be read, reporting a failed calculation, and the text of a
// result box.
#pragma once

#include <QString>
#include <optional>

#include "core.h"
#include "look.h"

class QLineEdit;

// The fonts of the calculator windows (all "MS Sans Serif" faces, here Liberation Sans).
inline constexpr FontSpec kHeadingFont{24, true};                 // red heading
inline constexpr FontSpec kLetterFont{35, true};                  // blue formula letters
inline constexpr FontSpec kBarLetterFont{35, true, false, true};  // a numerator over its bar
inline constexpr FontSpec kUnitFont{24, true, true};              // fuchsia "m =", "кг", ...
inline constexpr FontSpec kUnitBarFont{24, true, true, true};     // a unit's numerator over its bar
inline constexpr FontSpec kPromptFont{20};                        // "Введіть дані"
inline constexpr FontSpec kCaptionFont{13};                       // "Назва речовини"

// The quantity an entry box holds, as its rejection message names it.
enum class Quantity { Heat, Mass };

// The message for an entry whose text cannot be read: the quantity, the text quoted, the
// 1-based position of the first character that cannot be read, and how fractions are written.
QString RejectionMessage(Quantity quantity, const QString& text, int position);

// Reads an entry box the way pupils write numbers ("2,5" and "2.5"; empty reads 0). When
// the text cannot be read, the failure box says why and the keyboard focus goes back to
// the box, its cursor before the unreadable character; a number beyond the range of a
// double is reported as the overflow failure. Either way nothing is returned.
std::optional<double> ReadEntryBox(QLineEdit* entry, Quantity quantity);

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

// A substance's name as the windows show it.
QString SubstanceName(std::size_t row);
