// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Text read by characters, words, sentences and lines. Every query answers at once for any
// offset: the text is cut into consecutive pieces and the piece at, before or after the
// offset is taken; an offset past either end counts as that end (Qt's own answers hang on
// some offsets).
#pragma once

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QString>

enum class Side { At, Before, After };

// The piece of `text` of this kind at, before or after `offset`, with where it starts and
// ends (both at the nearer end of the text when there is no such piece).
QString TextPiece(const QString& text, int offset, QAccessible::TextBoundaryType type, Side side,
                  int* start, int* end);

// Where an offset of `shown`, a number as a box shows it ("  1805.60"), falls in `spoken`, the
// same number as it is said ("1805,6"): past the digits, sign and decimal point before it that
// the spoken text has too, in order (blanks before the number and trailing zeros come to
// nothing). From 0 to the spoken text's length, never going back as the offset grows.
int SpokenOffset(const QString& shown, const QString& spoken, int offset);
// The first offset of `shown` that falls at or past `spokenOffset` of `spoken`.
int ShownOffset(const QString& shown, const QString& spoken, int spokenOffset);

// A text read by the pieces above at every offset, without attributes: what every text object
// of the program answers.
class PieceText : public QAccessibleTextInterface {
 public:
  // The text as it is read.
  virtual QString Read() const = 0;

  void scrollToSubstring(int, int) override {}
  QString attributes(int, int* start, int* end) const override;
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                           int* end) const override;
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                          int* end) const override;
  QString textAtOffset(int offset, QAccessible::TextBoundaryType type, int* start,
                       int* end) const override;
};

// A text to read: no caret, no selection.
class ReadOnlyText : public PieceText {
 public:
  void selection(int, int* start, int* end) const override { *start = *end = 0; }
  int selectionCount() const override { return 0; }
  void addSelection(int, int) override {}
  void removeSelection(int) override {}
  void setSelection(int, int, int) override {}
  int cursorPosition() const override { return 0; }
  void setCursorPosition(int) override {}
  QString text(int start, int end) const override { return Read().mid(start, end - start); }
  int characterCount() const override { return int(Read().size()); }
  QRect characterRect(int) const override { return {}; }
  int offsetAtPoint(const QPoint&) const override { return -1; }
};
