// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "pieces.h"

#include <QList>
#include <algorithm>

namespace {

bool Blank(QChar c) { return c.isSpace(); }

// The offsets where the pieces of `text` begin, the text's length last.
QList<int> PieceStarts(const QString& text, QAccessible::TextBoundaryType type) {
  const int n = int(text.size());
  QList<int> starts{0};
  switch (type) {
    case QAccessible::CharBoundary:
      for (int i = 1; i < n; ++i)
        if (!text[i].isLowSurrogate()) starts.append(i);
      break;
    case QAccessible::WordBoundary:
      // A word and the blanks after it; blanks before the first word are a piece of their own.
      for (int i = 1; i < n; ++i)
        if (Blank(text[i - 1]) && !Blank(text[i])) starts.append(i);
      break;
    case QAccessible::SentenceBoundary:
      // A sentence ends with its full stop, question or exclamation mark and the blanks after.
      for (int i = 1; i < n; ++i)
        if (Blank(text[i - 1]) && !Blank(text[i])) {
          int j = i - 1;
          while (j > 0 && Blank(text[j])) --j;
          if (QStringLiteral(".!?").contains(text[j])) starts.append(i);
        }
      break;
    case QAccessible::LineBoundary:
    case QAccessible::ParagraphBoundary:
      for (int i = 1; i < n; ++i)
        if (text[i - 1] == QLatin1Char('\n')) starts.append(i);
      break;
    case QAccessible::NoBoundary: break;
  }
  if (n > 0) starts.append(n);
  return starts;
}

}  // namespace

QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, Side side,
                  int* start, int* end) {
  const int n = int(text.size());
  offset = std::clamp(offset, 0, n);
  *start = *end = offset;
  if (n == 0) return {};
  const QList<int> starts = PieceStarts(text, type);  // at least {0, n}
  // The piece holding the offset; the end of the text belongs to the last piece.
  qsizetype at = std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() - 1;
  at = std::min(at, starts.size() - 2);
  const qsizetype piece = side == Side::At ? at : side == Side::Before ? at - 1 : at + 1;
  if (piece < 0) {
    *start = *end = 0;
    return {};
  }
  if (piece > starts.size() - 2) {
    *start = *end = n;
    return {};
  }
  *start = starts[piece];
  *end = starts[piece + 1];
  return text.mid(*start, *end - *start);
}

int SpokenOffset(const QString& shown, const QString& spoken, int offset) {
  static const QString minus = QStringLiteral("мінус ");
  int at = 0;
  for (int i = 0; i < std::min(offset, int(shown.size())); ++i) {
    const QChar c = shown[i];
    if (c.isSpace()) continue;
    if (c == QLatin1Char('-') && spoken.mid(at).startsWith(minus)) {
      at += int(minus.size());
      continue;
    }
    const int found = int(spoken.indexOf(c == QLatin1Char('.') ? QLatin1Char(',') : c, at));
    if (found >= 0) at = found + 1;
  }
  return at;
}

int ShownOffset(const QString& shown, const QString& spoken, int spokenOffset) {
  for (int p = 0; p < shown.size(); ++p)
    if (SpokenOffset(shown, spoken, p) >= spokenOffset) return p;
  return int(shown.size());
}

QString PieceText::attributes(int, int* start, int* end) const {
  *start = 0;
  *end = characterCount();
  return {};
}

QString PieceText::textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                    int* end) const {
  return TextPiece(Read(), offset, type, Side::Before, start, end);
}

QString PieceText::textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                   int* end) const {
  return TextPiece(Read(), offset, type, Side::After, start, end);
}

QString PieceText::textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                                int* end) const {
  return TextPiece(Read(), offset, type, Side::At, start, end);
}
