// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QHash>
#include <algorithm>

#include "registry.h"

namespace {

// The frames the window manager gave, once known, per kind of window.
QHash<int, QMargins>& KnownFrames() {
  static QHash<int, QMargins> frames;
  return frames;
}

QMargins FrameOf(const QWidget* w) {
  const QRect f = w->frameGeometry(), g = w->geometry();
  return QMargins(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                  f.bottom() - g.bottom());
}

}  // namespace

QPoint CentredPosition(const QRect& desktop, const QSize& outer) {
  auto half = [](int free) { return free < 0 ? 0 : free / 2; };
  return QPoint(desktop.left() + half(desktop.width() - outer.width()),
                desktop.top() + half(desktop.height() - outer.height()));
}

VclForm::VclForm(const FormSpec& form) : QWidget(nullptr), form_(form) {
  frameWatch_.setInterval(10);
  connect(&frameWatch_, &QTimer::timeout, this, [this] {
    SettleFrame();
    if (frameSettled_ || frameClock_.elapsed() > kFrameWaitMs) frameWatch_.stop();
  });
  setWindowTitle(QString::fromUtf8(form.Caption));
  setFont(MakeFont(kWindowFont));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(form.Back));
  setPalette(pal);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  client_ = new QWidget;
  client_->setObjectName(QStringLiteral("client"));
  client_->setFixedSize(form.ClientWidth, form.ClientHeight);
  if (form.Sizeable) {
    scroller_ = new QScrollArea;
    scroller_->setFrameShape(QFrame::NoFrame);
    scroller_->setWidget(client_);
    scroller_->setWidgetResizable(false);
    scroller_->viewport()->setAutoFillBackground(true);
    scroller_->viewport()->setPalette(pal);
    layout->addWidget(scroller_);
    setWindowFlags(Qt::Window);
  } else {
    layout->addWidget(client_);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    setWindowFlags((form.Main ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  }
}

void VclForm::SetMenuBar(QMenuBar* menu) {
  static_cast<QVBoxLayout*>(layout())->setMenuBar(menu);
}

// A window not yet mapped takes its position for its content's; a mapped one, for its
// frame's. Either way its outer frame goes to the place worked out from `frame`.
void VclForm::PlaceFirst(const QMargins& frame) {
  const QSize client = form_.Sizeable ? QSize(form_.OuterWidth - frame.left() - frame.right(),
                                              form_.OuterHeight - frame.top() - frame.bottom())
                                      : sizeHint();
  if (form_.Sizeable) resize(client);
  if (form_.Placement == FormSpec::Place::Stored) {
    placedAt_ = QPoint(form_.Left, form_.Top);
  } else {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    placedAt_ = CentredPosition(desktop, client.grownBy(frame));
  }
  assumedFrame_ = frame;
  move(isVisible() ? placedAt_ : placedAt_ + QPoint(frame.left(), frame.top()));
}

int VclForm::FrameKind() const { return int(windowType()) * 2 + (form_.Sizeable ? 1 : 0); }

void VclForm::Show() {
  if (!placed_) {
    placed_ = true;
    PlaceFirst(KnownFrames().value(FrameKind()));
    frameClock_.start();
    frameWatch_.start();
  }
  show();
  raise();
  activateWindow();
}

bool VclForm::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowActivate:
      Registry::Activated(this);
      break;
    case QEvent::Move:
    case QEvent::Resize:
      SettleFrame();
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

// The window manager tells the frame only once the window is mapped, and no event says
// when: it is looked for on every move and resize and, for a short while after the first
// showing, on a timer. If it differs from the frame the first placement assumed, the
// placement is done again, once. Passing states while the manager adopts the window are
// let by, and a window that was moved meanwhile is left where it is.
void VclForm::SettleFrame() {
  if (!placed_ || frameSettled_ || !isVisible()) return;
  if (frameGeometry() == geometry()) {
    // No frame (yet): a platform without frames, or a manager slow under load.
    if (frameClock_.elapsed() > kFrameWaitMs) frameSettled_ = true;
    return;
  }
  // Before mapping, the position may have been taken for the content's or for the frame's.
  const bool standsWherePut =
      geometry().topLeft() == placedAt_ + QPoint(assumedFrame_.left(), assumedFrame_.top()) ||
      frameGeometry().topLeft() == placedAt_;
  if (!standsWherePut && ++strayPasses_ <= kStrayPasses) return;
  frameSettled_ = true;
  frameWatch_.stop();
  const QMargins frame = FrameOf(this);
  KnownFrames().insert(FrameKind(), frame);
  if (standsWherePut && (frame != assumedFrame_ || frameGeometry().topLeft() != placedAt_))
    PlaceFirst(frame);
}

void VclForm::closeEvent(QCloseEvent* event) {
  if (form_.Main) {
    event->accept();
    QCoreApplication::exit(0);
    return;
  }
  event->ignore();
  const bool wasActive = isActiveWindow();
  hide();
  if (wasActive) Registry::ActivateNext(this);
}
