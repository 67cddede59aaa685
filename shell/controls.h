// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The controls the windows are made of, drawn the way the program's layouts expect.
#pragma once

#include <QAbstractButton>
#include <QComboBox>
#include <QFrame>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <memory>
#include <utility>
#include <vector>

#include "look.h"

class QSvgRenderer;
class QTextLayout;
class VclLabel;

// A letter that stands in a sentence's run of blanks: the first run of two or more blanks
// after the words `After`.
struct Gap {
  VclLabel* Letter;
  QString After;
};

// A text label. Opaque (fills its rectangle with its background) or transparent; once it
// has measured its text it either keeps its stored size or takes the size of its text, a
// word-wrapped one breaking its text at blanks within its stored width first. Lines are drawn
// from the top, left-aligned or centred, and clipped to the label.
//
// A label measures its text at creation, except on a window that measures its labels when
// it is first shown (MeasureLabelsWhenShown): there it is measured when the window is first
// shown, or as soon as anything asks for its lines or runs of blanks. Until then it stands at
// its stored place and size.
class VclLabel : public QWidget {
 public:
  struct Look {
    FontStyle Font;
    Colour Text = Colour::Default;
    Colour Back = Colour::Default;  // Default: the parent window's colour
    bool Transparent = false;
    bool WordWrap = false;
    bool Centred = false;
    bool FixedSize = false;
  };
  VclLabel(QWidget* parent, const QString& text, const QRect& stored, const Look& look);
  ~VclLabel() override;

  QString Text() const { return text_; }
  // Sets the text and, unless the label keeps its stored size, sizes it to the text again
  // (when it has measured its text before; otherwise it measures the new text when it does).
  void SetText(const QString& text);

  // Whether the label has measured its text.
  bool Measured() const { return measured_; }
  // Measures the text and takes its size, unless done before.
  void Measure();

  // A laid-out line: its text and where it starts within the label.
  struct Line {
    QString Text;
    int Start;  // index of the line's first character in the label's text
    int X;      // left edge of the line in label coordinates
    int Top;
  };
  const QList<Line>& Lines() const {
    MeasureOnDemand();
    return lines_;
  }
  int LineHeight() const;
  int Ascent() const;

  // The rectangle, in label coordinates, that the first run of two or more blanks after
  // `words` in the text occupies, up to the next non-blank character; a null rectangle
  // when there is no such run. A run that a line break splits is measured on the line
  // where it begins.
  QRect BlankRunAfter(const QString& words) const;

  // The label's spoken text, blanks collapsed: the text it was given to speak (a formula it
  // stands for), or its own text with the letters that cover its gaps in place.
  QString SpokenText() const;
  // Speaks `spoken` instead of its own text.
  void SetSpokenText(const QString& spoken);
  // Takes `piece` into this label's spoken text: the piece is then not met on its own.
  void AddSpokenPiece(VclLabel& piece);
  // Speaks `letter` in the run of blanks after `words`, as a piece of this label.
  void FillGap(const QString& words, VclLabel& letter);
  // The label whose spoken text holds this one's: itself, or the one it is a piece of.
  const VclLabel* SpokenBy() const { return spokenBy_ != nullptr ? spokenBy_ : this; }

  // Told whenever SetText changes a label's text: the label that speaks for it (`voice`,
  // see SpokenBy) and its spoken text before and after. One watcher for every label, set
  // once; none at first.
  using SpokenTextWatcher = void (*)(VclLabel& voice, const QString& before, const QString& after);
  static void WatchSpokenText(SpokenTextWatcher watcher);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Layout();
  // Shapes each line as it is drawn (the glyphs of its font, placed), once: drawing then
  // only places them.
  void Shape();
  // What is measured is a cache of the text's layout: asking for it fills the cache.
  void MeasureOnDemand() const { const_cast<VclLabel*>(this)->Measure(); }
  // The first run of two or more blanks after `words`: its first index and the index after
  // it, or {-1, -1}.
  std::pair<qsizetype, qsizetype> BlankRun(const QString& words) const;

  QString text_;
  QRect stored_;
  Look look_;
  QList<Line> lines_;
  std::vector<std::unique_ptr<QTextLayout>> shaped_;  // by line, once shaped
  QString spoken_;                                    // null: the label speaks its own text
  QList<Gap> gaps_;
  VclLabel* spokenBy_ = nullptr;  // the label that speaks for this one
  bool measured_ = false;
};

// Whether the labels made on `window` from now on wait to measure their texts until the
// window measures them when it is first shown (`later`), or measure them at once.
void MeasureLabelsWhenShown(QWidget* window, bool later = true);

// Lays the gap's letter over its run of blanks in `sentence` (both on the same parent): the
// letter's glyph centred on the run, its baseline on the run's line; the sentence then says
// the letter there. Returns the run in the parent's coordinates (null when there is no run).
QRect CoverBlankRun(VclLabel& sentence, const Gap& gap);

// A picture box: a resource picture stretched to the box, or kept in proportion (scaled
// down only) from the top-left corner; bitmaps scaled without smoothing, SVG rendered.
// A picture that cannot be decoded leaves the box showing what lies under it.
class PictureBox : public QWidget {
 public:
  PictureBox(QWidget* parent, const QString& path, bool proportional);
  ~PictureBox() override;
  // The rectangle the picture is drawn in, in box coordinates.
  QRect DrawnRect() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString path_;
  bool proportional_;
  bool vector_;  // an SVG clip-art
  std::unique_ptr<QSvgRenderer> svg_;
};

// A raised push button whose face is an 85 × 33 picture placed inside a 2-pixel frame;
// pushed in and shifted one pixel while held; acts on release over the button. It takes no
// keyboard focus as made; given a focus policy, it shows a dotted focus mark inside its frame
// while focused, and acts on Enter and on space.
class PictureButton : public QAbstractButton {
 public:
  PictureButton(QWidget* parent, const QString& facePath);
  // Where the face's top-left corner is drawn, in button coordinates, when not held.
  QPoint FaceOrigin() const;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;

 private:
  QString face_;
};

// An editable list: a text field with a drop-down list of items. Its drop-down list is made
// when first needed (dropped, or asked for), not with the list; once dropped, its rows are
// RowHeight pixels high when one is set.
class DropList : public QComboBox {
 public:
  explicit DropList(QWidget* parent);
  // The height of the dropped rows (0: the style's own).
  void SetRowHeight(int height);
  void showPopup() override;

 private:
  int rowHeight_ = 0;
  bool rowsSet_ = false;  // the dropped list draws its rows at RowHeight
};

// A panel with a sunken outer and a raised inner bevel ring, filled with its colour.
class BevelPanel : public QWidget {
 public:
  BevelPanel(QWidget* parent, Colour fill);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Colour fill_;
};
