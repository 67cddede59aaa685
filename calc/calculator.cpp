// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator.h"

#include <QLineEdit>
#include <string>

#include "failure.h"

QString RejectionMessage(Quantity quantity, const QString& text, int position) {
  const QString what =
      quantity == Quantity::Heat ? QStringLiteral("Кількість теплоти") : QStringLiteral("Маса");
  return QStringLiteral(
             "%1 «%2» — не число: символ у позиції %3 не вдається прочитати. Дробову частину "
             "пишуть після крапки або коми, наприклад 2.5.")
      .arg(what, text, QString::number(position));
}

std::optional<double> ReadEntryBox(QLineEdit* entry, Quantity quantity) {
  const QString text = entry->text();
  const Result<double, EntryError> read = ReadEntry(text.toStdString());
  if (read) return *read;
  if (const auto* failure = std::get_if<FloatFailure>(&read.error())) {
    ReportFailure(*failure);
    return std::nullopt;
  }
  const int position = std::get<Unreadable>(read.error()).Position;
  // Everything before the unreadable character is ASCII, so the byte position the core
  // gives is also the character position in the box.
  entry->setFocus(Qt::OtherFocusReason);
  entry->deselect();
  entry->setCursorPosition(position - 1);
  ShowFailure(RejectionMessage(quantity, text, position));
  return std::nullopt;
}

void ReportFailure(FloatFailure failure) {
  const std::string_view message = FailureMessage(failure);
  ShowFailure(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

QString ResultText(double x, int width, int decimals) {
  return QString::fromStdString(FormatFixed(x, width, decimals));
}

QString SubstanceName(std::size_t row) {
  const std::string_view name = Substances.at(row).Name;
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}
