// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator.h"

#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <algorithm>
#include <string>

#include "access/names.h"
#include "access/notices.h"
#include "failure.h"
#include "spoken.h"
#include "substancelist.h"

namespace {

QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Whether the pupil types into this control: an editable entry box or a list's field.
bool TypedInto(const QWidget* control) {
  if (const auto* entry = qobject_cast<const QLineEdit*>(control)) {
    if (qobject_cast<const QComboBox*>(entry->parentWidget())) return true;
    return !entry->isReadOnly();
  }
  const auto* list = qobject_cast<const QComboBox*>(control);
  return list != nullptr && list->isEditable();
}

// Puts the cursor in the first box the pupil types into whenever its window is shown.
class CursorStart : public QObject {
 public:
  CursorStart(QWidget* window, QLineEdit* first) : QObject(window), window_(window), first_(first) {
    window_->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == window_ && event->type() == QEvent::Show && !TypedInto(window_->focusWidget()))
      first_->setFocus(Qt::OtherFocusReason);
    return false;
  }

 private:
  QWidget* window_;
  QLineEdit* first_;
};

// How much of a rejected text a message quotes: at most this many characters, the cuts
// marked with "…".
constexpr qsizetype kQuoteLength = 40;
constexpr qsizetype kQuoteEnd = 10;  // kept at an end that is cut away from the bad character
constexpr qsizetype kBefore = 9;     // kept before the bad character when both ends are cut
constexpr qsizetype kAround = 18;    // kept around it, the bad character included

// `text` from `from` to `to`, the cuts moved off the middle of a surrogate pair.
QString Piece(const QString& text, qsizetype from, qsizetype to) {
  if (from > 0 && from < text.size() && text[from].isLowSurrogate()) ++from;
  if (to > 0 && to < text.size() && text[to].isLowSurrogate()) --to;
  return text.mid(from, to - from);
}

// The text as a message quotes it: whole when short, otherwise cut in the middle so that
// the character at `bad` (0-based; the text's length for its end) stays in view; isolated
// from the direction of the sentence around it, so that it reads as typed.
QString Quote(const QString& text, qsizetype bad) {
  const QString ellipsis = QStringLiteral("…");
  const qsizetype n = text.size();
  QString shown;
  if (n <= kQuoteLength) {
    shown = text;
  } else if (bad < kQuoteLength - 1 - kQuoteEnd) {
    shown = Piece(text, 0, kQuoteLength - 1 - kQuoteEnd) + ellipsis + Piece(text, n - kQuoteEnd, n);
  } else if (bad >= n - (kQuoteLength - 1 - kQuoteEnd)) {
    shown =
        Piece(text, 0, kQuoteEnd) + ellipsis + Piece(text, n - (kQuoteLength - 1 - kQuoteEnd), n);
  } else {
    shown = Piece(text, 0, kQuoteEnd) + ellipsis +
            Piece(text, bad - kBefore, bad - kBefore + kAround) + ellipsis +
            Piece(text, n - kQuoteEnd, n);
  }
  return QChar(0x2068) + shown + QChar(0x2069);  // first strong isolate … pop directional isolate
}

}  // namespace

QString RejectionMessage(Quantity quantity, const QString& text, int position) {
  const QString what =
      quantity == Quantity::Heat ? QStringLiteral("Кількість теплоти") : QStringLiteral("Маса");
  // Everything before the unreadable character is ASCII, so the byte position the core
  // gives is also the character position in the text.
  QString read = text;
  while (read.endsWith(QLatin1Char(' '))) read.chop(1);
  QString reason;
  if (position > read.size()) {
    // Nothing wrong is there: the number stops before it is complete, as "1e" does.
    reason = QStringLiteral("запис числа обривається після «%1»").arg(Quote(read, read.size()));
  } else {
    reason = QStringLiteral("символ у позиції %1 не вдається прочитати").arg(position);
  }
  return QStringLiteral(
             "%1 «%2» — не число: %3. Дробову частину пишуть після крапки або коми, наприклад "
             "2.5.")
      .arg(what, Quote(text, position - 1), reason);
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

QString ChooseSubstanceMessage(const QString& fieldText) {
  QString names;
  for (std::size_t row = 0; row < Substances.size(); ++row) {
    if (row > 0)
      names += row + 1 < Substances.size() ? QStringLiteral(", ") : QStringLiteral(" або ");
    names += SubstanceName(row);
  }
  const QString choose =
      QStringLiteral("Виберіть у списку «Назва речовини» одну з речовин: %1.").arg(names);
  QString seen = VisibleText(fieldText).toString();
  if (seen.isEmpty()) return QStringLiteral("Речовину не вибрано. ") + choose;
  // Line breaks inside show as blanks in the field, and so in the message.
  for (QChar& ch : seen)
    if (ch.category() == QChar::Other_Control || ch.category() == QChar::Separator_Line ||
        ch.category() == QChar::Separator_Paragraph)
      ch = QLatin1Char(' ');
  return QStringLiteral("Речовини «%1» немає в списку. ").arg(Quote(seen, 0)) + choose;
}

// SelectedR is 0 only before the first pick.
static_assert(std::ranges::none_of(Substances, [](const tdani& row) { return row.R == 0; }));

bool SubstanceShown(QComboBox* list, std::int32_t selectedR) {
  if (list->currentIndex() >= 0 || selectedR == 0) return true;
  const QString text = list->currentText();
  list->setFocus(Qt::OtherFocusReason);  // where the failure box gives the focus back
  ShowFailure(ChooseSubstanceMessage(text));
  // Selected, so that the name typed next replaces the text.
  list->lineEdit()->selectAll();
  return false;
}

void ReportFailure(FloatFailure failure) {
  const std::string_view message = FailureMessage(failure);
  ShowFailure(QString::fromUtf8(message.data(), static_cast<qsizetype>(message.size())));
}

QString ResultText(double x, int width, int decimals) {
  return QString::fromStdString(FormatFixed(x, width, decimals));
}

QString SubstanceName(std::size_t row) { return FromUtf8(Substances.at(row).Name); }

void ShowFormula(QLineEdit* answer, Sought sought) {
  answer->setToolTip(FromUtf8(FormulaText(sought)));
}

void ShowWorking(QLineEdit* answer, Sought sought, double first, double second,
                 const QString& more) {
  const std::string shown = answer->text().toStdString();
  answer->setToolTip(QString::fromStdString(Working(sought, first, second, shown)));
  const QString spoken = QString::fromStdString(SpokenWorking(sought, first, second, shown));
  SetSpoken(answer, SpokenName(answer), spoken);
  Announce(answer->window(), more.isEmpty() ? spoken : spoken + QStringLiteral(". ") + more);
}

void StartCursorIn(QWidget* window, QLineEdit* first) { new CursorStart(window, first); }
