// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "calculator.h"

#include <QComboBox>
#include <QEvent>
#include <QFile>
#include <QLineEdit>
#include <QRawFont>
#include <QResource>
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

// The program's font, as it tells which characters it has a glyph for (its four faces have
// the same characters).
const QRawFont& ProgramFont() {
  static const QRawFont font = [] {
    const QString path = QStringLiteral(":/fonts/LiberationSans-Regular.ttf");
    const QResource resource(path);
    if (resource.isValid() && resource.compressionAlgorithm() == QResource::NoCompression)
      return QRawFont(QByteArray::fromRawData(reinterpret_cast<const char*>(resource.data()),
                                              qsizetype(resource.size())),
                      12);
    QFile file(path);
    return QRawFont(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray(), 12);
  }();
  return font;
}

// The sign a quote shows in place of a character the pupil could not see or the font
// cannot draw.
constexpr char16_t kLineBreakSign = u'¶';
constexpr char16_t kTabSign = u'→';
constexpr char16_t kSpaceSign = u'˽';      // a blank other than the plain one
constexpr char16_t kInvisibleSign = u'¦';  // an invisible formatting mark
constexpr char16_t kMissingSign = u'◊';    // a digit of another script, or no glyph

// A text as a quote shows it, and what its kMissingSign signs stand for.
struct Shown {
  QString Text;
  int ForeignDigits = 0;  // decimal digits of other scripts than 0-9
  int Missing = 0;        // other characters the font has no glyph for (or control characters)

  void Add(const Shown& other) {
    ForeignDigits += other.ForeignDigits;
    Missing += other.Missing;
  }
};

// The text with every character the pupil could not see in it, or that the font lacks,
// replaced by a sign: line breaks ¶, the tab →, other blanks than the plain one ˽,
// invisible formatting marks ¦, digits of other scripts and characters without a glyph ◊
// (a character beyond 16 bits is one sign).
Shown Visible(QStringView text) {
  Shown shown;
  shown.Text.reserve(text.size());
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype start = i;
    char32_t code = text[i].unicode();
    if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
      code = QChar::surrogateToUcs4(text[i], text[i + 1]);
      ++i;
    }
    ++i;
    const auto category = QChar::category(code);
    if (code == u' ') {
      shown.Text += QLatin1Char(' ');
    } else if ((code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029) {
      shown.Text += QChar(kLineBreakSign);
    } else if (code == u'\t') {
      shown.Text += QChar(kTabSign);
    } else if (category == QChar::Separator_Space) {
      shown.Text += QChar(kSpaceSign);
    } else if (category == QChar::Other_Format) {
      shown.Text += QChar(kInvisibleSign);
    } else if (category == QChar::Number_DecimalDigit && (code < u'0' || code > u'9')) {
      shown.Text += QChar(kMissingSign);
      ++shown.ForeignDigits;
    } else if (category == QChar::Other_Control || QChar::isSurrogate(code) ||
               !ProgramFont().supportsCharacter(code)) {
      shown.Text += QChar(kMissingSign);
      ++shown.Missing;
    } else {
      shown.Text += text.sliced(start, i - start);
    }
  }
  return shown;
}

// What the signs ◊ in a message's quotes stand for, as a sentence after a blank; nothing
// when there are none.
QString MissingNote(const Shown& shown) {
  const int digits = shown.ForeignDigits;
  const int missing = shown.Missing;
  if (digits == 0 && missing == 0) return {};
  QString what;
  if (digits > 0) what = digits == 1 ? QStringLiteral("цифру") : QStringLiteral("цифри");
  if (digits > 0) what += QStringLiteral(" іншого письма");
  if (digits > 0 && missing > 0) what += QStringLiteral(" і ");
  if (missing > 0)
    what += missing == 1 ? QStringLiteral("символ, якого") : QStringLiteral("символи, яких");
  if (missing > 0) what += QStringLiteral(" немає в шрифті програми");
  if (digits > 0) what += QStringLiteral(": числа пишуть цифрами 0–9");
  return QStringLiteral(" Знаком %1 показано %2.").arg(QString(QChar(kMissingSign)), what);
}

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
// the character at `bad` (0-based; the text's length for its end) stays in view; what the
// pupil could not see in it, or the font cannot draw, shown by signs (Visible); isolated
// from the direction of the sentence around it, so that it reads as typed. `signs` gathers
// what the ◊ signs stand for.
QString Quote(const QString& text, qsizetype bad, Shown& signs) {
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
  const Shown visible = Visible(shown);
  signs.Add(visible);
  // first strong isolate … pop directional isolate
  return QChar(0x2068) + visible.Text + QChar(0x2069);
}

// The length in UTF-16 units of the first `bytes` bytes of a UTF-8 text.
qsizetype Utf16Length(const std::string& utf8, std::size_t bytes) {
  return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(bytes)).size();
}

// The sentence that names the Latin letters of a substance name the list does not have,
// after a blank; nothing when it has none.
QString LatinNote(const QString& name) {
  const std::string utf8 = name.toStdString();
  const std::vector<LatinLetter> letters = LatinLetters(utf8);
  if (letters.empty()) return {};
  if (!HasCyrillic(utf8)) return QStringLiteral(" Назву написано латинськими літерами.");
  const auto letter = [](const LatinLetter& l) {
    return QStringLiteral("«") + QString::fromUcs4(&l.Letter, 1) + QStringLiteral("»");
  };
  if (letters.size() == 1)
    return QStringLiteral(" Літера %1 у позиції %2 — латинська.")
        .arg(letter(letters.front()))
        .arg(letters.front().Position);
  constexpr std::size_t kNamed = 4;
  if (letters.size() > kNamed)
    return QStringLiteral(" Латинських літер у назві: %1, перша — %2 у позиції %3.")
        .arg(static_cast<int>(letters.size()))
        .arg(letter(letters.front()))
        .arg(letters.front().Position);
  QStringList which, where;
  for (const LatinLetter& l : letters) {
    which << letter(l);
    where << QString::number(l.Position);
  }
  return QStringLiteral(" Літери %1 у позиціях %2 — латинські.")
      .arg(which.join(QStringLiteral(", ")), where.join(QStringLiteral(", ")));
}

}  // namespace

QString RejectionMessage(Quantity quantity, const QString& text, int position) {
  const QString what =
      quantity == Quantity::Heat ? QStringLiteral("Кількість теплоти") : QStringLiteral("Маса");
  // The core counts positions in characters; everything before the unreadable character is
  // ASCII or a blank of 16 bits, so that is also the position in the text. The number ends
  // where the blanks after it begin.
  const std::string utf8 = text.toStdString();
  const std::string_view number = NumberPart(utf8);
  const QString read = text.left(
      Utf16Length(utf8, static_cast<std::size_t>(number.data() - utf8.data()) + number.size()));
  Shown signs;
  QString reason;
  if (position > read.size()) {
    // Nothing wrong is there: the number stops before it is complete, as "1e" does.
    reason =
        QStringLiteral("запис числа обривається після «%1»").arg(Quote(read, read.size(), signs));
  } else {
    reason = QStringLiteral("символ у позиції %1 не вдається прочитати").arg(position);
  }
  const QString quoted = Quote(text, position - 1, signs);
  return QStringLiteral(
             "%1 «%2» — не число: %3. Дробову частину пишуть після крапки або коми, наприклад "
             "2.5.")
             .arg(what, quoted, reason) +
         MissingNote(signs);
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
  // Everything before the unreadable character is ASCII or a blank of 16 bits, so the
  // character position the core gives is also the cursor position in the box.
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
  Shown signs;
  const QString quoted = Quote(seen, 0, signs);
  return QStringLiteral("Речовини «%1» немає в списку.").arg(quoted) + LatinNote(seen) +
         MissingNote(signs) + QLatin1Char(' ') + choose;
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
