// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "controls.h"

#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QSvgRenderer>
#include <QTextLayout>
#include <QVariant>
#include <algorithm>
#include <cmath>

#include "pictures.h"

namespace {

// The property of a window whose labels measure their texts when it is first shown.
constexpr char kMeasureWhenShown[] = "kalorinaMeasureWhenShown";

// A one-pixel bevel ring: top and left edges in one colour, bottom and right in the other.
void Ring(QPainter& painter, const QRect& rc, const QColor& topLeft, const QColor& bottomRight) {
  painter.fillRect(QRect(rc.left(), rc.top(), rc.width(), 1), topLeft);
  painter.fillRect(QRect(rc.left(), rc.top(), 1, rc.height()), topLeft);
  painter.fillRect(QRect(rc.left(), rc.bottom(), rc.width(), 1), bottomRight);
  painter.fillRect(QRect(rc.right(), rc.top(), 1, rc.height()), bottomRight);
}

bool IsBreak(const QString& text, qsizetype p) {
  return p > 0 && p < text.size() && text[p] == QLatin1Char(' ') && text[p - 1] != QLatin1Char(' ');
}

// Rows of a fixed height in a dropped list.
class FixedRows : public QStyledItemDelegate {
 public:
  FixedRows(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(height_);
    return size;
  }

 private:
  int height_;
};

}  // namespace

VclLabel::VclLabel(QWidget* parent, const QString& text, const QRect& stored, const Look& look)
    : QWidget(parent), text_(text), stored_(stored), look_(look) {
  setFont(MakeFont(look_.Font));
  setAttribute(Qt::WA_OpaquePaintEvent, !look_.Transparent);
  if (window()->property(kMeasureWhenShown).toBool())
    setGeometry(stored_);
  else
    Measure();
}

VclLabel::~VclLabel() = default;

namespace {
VclLabel::SpokenTextWatcher spokenTextWatcher = nullptr;
}  // namespace

void VclLabel::WatchSpokenText(SpokenTextWatcher watcher) { spokenTextWatcher = watcher; }

void VclLabel::SetText(const QString& text) {
  VclLabel* voice = spokenBy_ != nullptr ? spokenBy_ : this;
  const QString before = spokenTextWatcher != nullptr ? voice->SpokenText() : QString();
  text_ = text;
  if (measured_) Layout();
  update();
  if (spokenTextWatcher != nullptr) spokenTextWatcher(*voice, before, voice->SpokenText());
}

void VclLabel::Measure() {
  if (measured_) return;
  measured_ = true;
  Layout();
}

void MeasureLabelsWhenShown(QWidget* window, bool later) {
  window->setProperty(kMeasureWhenShown, later);
}

int VclLabel::LineHeight() const { return QFontMetrics(font()).height(); }
int VclLabel::Ascent() const { return QFontMetrics(font()).ascent(); }

void VclLabel::Layout() {
  const QFontMetrics fm(font());
  const int height = fm.height();
  const qsizetype n = text_.size();
  // The advance from the text's start to each place where a word or a blank begins or
  // ends. Each word is measured once, whole: without kerning, advances add up, so any
  // stretch between two such places measures exactly as the difference.
  QList<qreal> offset(n + 1, 0.0);
  {
    const QFontMetricsF fmf(font());
    const qreal blank = fmf.horizontalAdvance(QLatin1Char(' '));
    qreal x = 0;
    for (qsizetype i = 0; i < n;) {
      qsizetype j = i + 1;
      if (text_[i] == QLatin1Char(' ')) {
        x += blank;
      } else {
        while (j < n && text_[j] != QLatin1Char(' ')) ++j;
        x += fmf.horizontalAdvance(text_.mid(i, j - i));
      }
      i = j;
      offset[i] = x;
    }
  }
  auto trimmedEnd = [this](qsizetype start, qsizetype end) {
    while (end > start && text_[end - 1] == QLatin1Char(' ')) --end;
    return end;
  };
  auto width = [&offset](qsizetype start, qsizetype end) {
    return qRound(offset[end] - offset[start]);
  };

  lines_.clear();
  QList<int> widths;  // each line's width as it counts for sizing
  if (!look_.WordWrap) {
    lines_.append({text_, 0, 0, 0});
    widths.append(width(0, n));
  } else {
    const int limit = stored_.width();
    qsizetype start = 0;
    int top = 0;
    for (;;) {
      // Break at the last blank run whose preceding text still fits; a word longer than
      // the width stays whole on its own line. Blanks ending a line do not count.
      qsizetype end = n;
      if (width(start, trimmedEnd(start, n)) > limit) {
        qsizetype best = -1;
        for (qsizetype p = start + 1; p < n; ++p) {
          if (!IsBreak(text_, p)) continue;
          if (width(start, p) <= limit) {
            best = p;
          } else {
            if (best < 0) best = p;
            break;
          }
        }
        if (best > 0) end = best;
      }
      lines_.append({text_.mid(start, end - start), static_cast<int>(start), 0, top});
      widths.append(width(start, trimmedEnd(start, end)));
      top += height;
      start = end;
      while (start < n && text_[start] == QLatin1Char(' ')) ++start;
      if (start >= n) break;
    }
  }
  QRect box = stored_;
  if (!look_.FixedSize)
    box.setSize(QSize(*std::max_element(widths.begin(), widths.end()),
                      height * static_cast<int>(lines_.size())));
  setGeometry(box);
  if (look_.Centred) {
    for (qsizetype i = 0; i < lines_.size(); ++i) lines_[i].X = (box.width() - widths[i]) / 2;
  }
  Shape();
}

void VclLabel::Shape() {
  // Shaped as drawText shapes a line: the painter's font for this label (without the
  // underline, which is drawn apart), left to right, on one line.
  QFont plain = font();
  plain.setUnderline(false);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  shaped_.clear();
  for (const Line& line : lines_) {
    auto shaped = std::make_unique<QTextLayout>(line.Text, plain, this);
    shaped->setTextOption(option);
    shaped->setCacheEnabled(true);  // kept shaped for drawing
    shaped->beginLayout();
    shaped->createLine();
    shaped->endLayout();
    shaped_.push_back(std::move(shaped));
  }
}

std::pair<qsizetype, qsizetype> VclLabel::BlankRun(const QString& words) const {
  const qsizetype at = text_.indexOf(words);
  if (at < 0) return {-1, -1};
  const qsizetype n = text_.size();
  qsizetype i = at + words.size();
  while (i + 1 < n && !(text_[i] == QLatin1Char(' ') && text_[i + 1] == QLatin1Char(' '))) ++i;
  if (i + 1 >= n) return {-1, -1};
  qsizetype j = i;
  while (j < n && text_[j] == QLatin1Char(' ')) ++j;
  return {i, j};
}

QRect VclLabel::BlankRunAfter(const QString& words) const {
  MeasureOnDemand();
  const auto [i, j] = BlankRun(words);
  if (i < 0) return {};
  const QFontMetrics fm(font());
  for (const Line& line : lines_) {
    const qsizetype lineEnd = line.Start + line.Text.size();
    if (i < line.Start || i >= lineEnd) continue;
    const int x0 = line.X + fm.horizontalAdvance(line.Text.left(i - line.Start));
    const int x1 = line.X + fm.horizontalAdvance(line.Text.left(std::min(j, lineEnd) - line.Start));
    return QRect(x0, line.Top, x1 - x0, fm.height());
  }
  return {};
}

QString VclLabel::SpokenText() const {
  if (!spoken_.isNull()) return spoken_;
  // Each gap's run of blanks gives way to its letter, set off by blanks (none before a
  // punctuation mark).
  struct Filled {
    qsizetype From, To;
    QString Letter;
  };
  QList<Filled> filled;
  for (const Gap& gap : gaps_) {
    const auto [from, to] = BlankRun(gap.After);
    if (from >= 0) filled.append({from, to, gap.Letter->Text().trimmed()});
  }
  std::ranges::sort(filled, {}, &Filled::From);
  QString said;
  qsizetype at = 0;
  for (const Filled& f : filled) {
    if (f.From < at) continue;
    said += QStringView(text_).mid(at, f.From - at);
    said += QLatin1Char(' ') + f.Letter;
    const bool mark = f.To < text_.size() && QStringLiteral(".,:;!?)").contains(text_[f.To]);
    if (!mark) said += QLatin1Char(' ');
    at = f.To;
  }
  said += QStringView(text_).mid(at);
  return said.simplified();
}

void VclLabel::SetSpokenText(const QString& spoken) { spoken_ = spoken; }

void VclLabel::AddSpokenPiece(VclLabel& piece) { piece.spokenBy_ = this; }

void VclLabel::FillGap(const QString& words, VclLabel& letter) {
  gaps_.removeIf([&words](const Gap& gap) { return gap.After == words; });
  gaps_.append({&letter, words});
  AddSpokenPiece(letter);
}

QRect CoverBlankRun(VclLabel& sentence, const Gap& gap) {
  const QRect run = sentence.BlankRunAfter(gap.After).translated(sentence.pos());
  if (run.isNull()) return run;
  VclLabel& letter = *gap.Letter;
  sentence.FillGap(gap.After, letter);
  const QFontMetrics fm(letter.font());
  const QRect ink = fm.tightBoundingRect(letter.Text());
  const int lineX = letter.Lines().isEmpty() ? 0 : letter.Lines().front().X;
  const int x = run.left() + run.width() / 2 - (lineX + ink.left() + ink.width() / 2);
  const int baseline = run.top() + sentence.Ascent();
  letter.move(x, baseline - letter.Ascent());
  return run;
}

void VclLabel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!look_.Transparent) {
    const QColor back = look_.Back == Colour::Default
                            ? parentWidget()->palette().color(QPalette::Window)
                            : ToQColor(look_.Back);
    painter.fillRect(rect(), back);
  }
  QFont plain = font();
  plain.setUnderline(false);
  painter.setFont(plain);
  const QColor ink = ToQColor(look_.Text);
  painter.setPen(ink);
  const QFontMetrics fm(plain);
  for (qsizetype i = 0; i < lines_.size(); ++i) {
    const Line& line = lines_[i];
    // The baseline at the font's ascent below the line's top.
    const QTextLayout& shaped = *shaped_[std::size_t(i)];
    shaped.draw(&painter, QPointF(line.X, line.Top + fm.ascent() - shaped.lineAt(0).ascent()));
    if (look_.Font.Underline) {
      // The underline runs under the whole line, blanks included: it serves as fraction bar.
      const int thickness = std::max(1, fm.lineWidth());
      const int y = line.Top + fm.ascent() + fm.underlinePos();
      painter.fillRect(QRect(line.X, y, fm.horizontalAdvance(line.Text), thickness), ink);
    }
  }
}

PictureBox::PictureBox(QWidget* parent, const QString& path, bool proportional)
    : QWidget(parent),
      path_(path),
      proportional_(proportional),
      vector_(path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {}

PictureBox::~PictureBox() = default;

QRect PictureBox::DrawnRect() const {
  if (vector_ || !proportional_) return rect();
  const QImage image = Picture(path_);
  if (image.isNull()) return {};
  const qint64 iw = image.width(), ih = image.height(), bw = width(), bh = height();
  if (iw <= bw && ih <= bh) return QRect(0, 0, int(iw), int(ih));
  if (iw * bh > ih * bw) return QRect(0, 0, int(bw), int(bw * ih / iw));
  return QRect(0, 0, int(bh * iw / ih), int(bh));
}

void PictureBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (vector_) {
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() <= QTransform::TxScale) {
      // Stored drawn, with what lies beneath it, for the screen's density: drawn as it is
      // where the box stands on whole device pixels.
      const QRectF exact = toDevice.mapRect(QRectF(rect()));
      const QRect device = exact.toRect();
      if (QRectF(device) == exact) {
        const QImage drawn = DrawnPicture(path_, device.size());
        if (!drawn.isNull()) {
          painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
          painter.drawImage(device.topLeft(), drawn);
          return;
        }
      }
    }
    if (!svg_) svg_ = std::make_unique<QSvgRenderer>(path_);  // read when first drawn
    if (svg_->isValid()) svg_->render(&painter, QRectF(rect()));
    return;
  }
  const QImage image = Picture(path_);
  if (image.isNull()) return;
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.drawImage(DrawnRect(), image);
}

PictureButton::PictureButton(QWidget* parent, const QString& facePath)
    : QAbstractButton(parent), face_(facePath) {
  setFocusPolicy(Qt::NoFocus);
}

QPoint PictureButton::FaceOrigin() const {
  // Integer division truncates toward zero, as the layouts expect.
  const int innerW = width() - 4, innerH = height() - 4;
  return QPoint(2 + (innerW - 85 + 1) / 2, 2 + (innerH - 33 + 1) / 2);
}

void PictureButton::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QPalette& pal = palette();
  const QColor light = pal.color(QPalette::Light), midlight = pal.color(QPalette::Midlight);
  const QColor dark = pal.color(QPalette::Dark), shadow = pal.color(QPalette::Shadow);
  const QRect r = rect();
  const bool held = isDown();
  const QRect inner = r.adjusted(2, 2, -2, -2);
  painter.fillRect(inner, pal.color(QPalette::Button));
  painter.save();
  painter.setClipRect(inner);
  const QRect place(FaceOrigin() + (held ? QPoint(1, 1) : QPoint()), QSize(85, 33));
  const QTransform toDevice = painter.deviceTransform();
  if (toDevice.type() <= QTransform::TxScale) {
    // Drawn in device pixels, from the face's file nearest the screen's density, so its
    // letters stay sharp on any screen: the device pixels whose centres lie on the place.
    const QRectF exact = toDevice.mapRect(QRectF(place));
    const QPoint topLeft(int(std::ceil(exact.left() - 0.5)), int(std::ceil(exact.top() - 0.5)));
    const QPoint end(int(std::ceil(exact.right() - 0.5)), int(std::ceil(exact.bottom() - 0.5)));
    const QImage face =
        PictureForDevice(face_, QSize(end.x() - topLeft.x(), end.y() - topLeft.y()));
    painter.setWorldTransform(toDevice.inverted() * painter.worldTransform());
    painter.drawImage(topLeft, face);
  } else {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(place, Picture(face_));
  }
  painter.restore();
  if (hasFocus()) {
    // The focus mark: a dotted ring one pixel inside the frame, drawn only while focused.
    painter.setPen(QPen(pal.color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(inner.adjusted(1, 1, -2, -2));
  }
  if (held) {
    Ring(painter, r, shadow, light);
    Ring(painter, r.adjusted(1, 1, -1, -1), dark, midlight);
  } else {
    Ring(painter, r, light, shadow);
    Ring(painter, r.adjusted(1, 1, -1, -1), midlight, dark);
  }
}

// The second press of a double click presses the button again: a double click is two clicks.
void PictureButton::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

// Keys work the button only while it can be focused: space as any button, Enter at once.
void PictureButton::keyPressEvent(QKeyEvent* event) {
  if (focusPolicy() == Qt::NoFocus) {
    QWidget::keyPressEvent(event);
    return;
  }
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && !event->isAutoRepeat()) {
    click();
    return;
  }
  QAbstractButton::keyPressEvent(event);
}
void PictureButton::keyReleaseEvent(QKeyEvent* event) {
  if (focusPolicy() == Qt::NoFocus) {
    QWidget::keyReleaseEvent(event);
    return;
  }
  QAbstractButton::keyReleaseEvent(event);
}

DropList::DropList(QWidget* parent) : QComboBox(parent) {
  // Given a text field of its own rather than made editable: making a list editable makes its
  // drop-down list at once, with the style's pop-up frame that an editable list never shows.
  auto* field = new QLineEdit(this);
  field->setPalette(palette());
  setLineEdit(field);
}

void DropList::SetRowHeight(int height) {
  rowHeight_ = height;
  rowsSet_ = false;
}

void DropList::showPopup() {
  if (!rowsSet_ && rowHeight_ > 0) setItemDelegate(new FixedRows(rowHeight_, this));
  rowsSet_ = true;
  QComboBox::showPopup();
}

BevelPanel::BevelPanel(QWidget* parent, Colour fill) : QWidget(parent), fill_(fill) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QColor shadow = ToQColor(Colour::BtnShadow), highlight = ToQColor(Colour::BtnHighlight);
  const QRect r = rect();
  painter.fillRect(r.adjusted(2, 2, -2, -2), ToQColor(fill_));
  Ring(painter, r, shadow, highlight);
  Ring(painter, r.adjusted(1, 1, -1, -1), highlight, shadow);
}
