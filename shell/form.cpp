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

VclForm::VclForm(const FormSpec& spec) : QWidget(nullptr), spec_(spec) {
  setWindowTitle(QString::fromUtf8(spec.Caption));
  setFont(MakeFont(kWindowFont));
  QPalette pal = palette();
  pal.setColor(QPalette::Window, ToQColor(spec.Back));
  setPalette(pal);
  setAutoFillBackground(true);

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  client_ = new QWidget;
  client_->setObjectName(QStringLiteral("client"));
  client_->setFixedSize(spec.ClientWidth, spec.ClientHeight);
  if (spec.Sizeable) {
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
    setWindowFlags((spec.Main ? Qt::Window : Qt::Tool) | Qt::CustomizeWindowHint |
                   Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
  }
}

void VclForm::SetMenuBar(QMenuBar* menu) {
  static_cast<QVBoxLayout*>(layout())->setMenuBar(menu);
}

void VclForm::PlaceFirst(const QMargins& frame) {
  QSize client = spec_.Sizeable ? QSize(spec_.OuterWidth - frame.left() - frame.right(),
                                        spec_.OuterHeight - frame.top() - frame.bottom())
                                : sizeHint();
  if (spec_.Sizeable) resize(client);
  if (spec_.Placement == FormSpec::Place::Stored) {
    placedAt_ = QPoint(spec_.Left, spec_.Top);
  } else {
    const QRect desktop = QGuiApplication::primaryScreen()->virtualGeometry();
    placedAt_ = CentredPosition(desktop, client.grownBy(frame));
  }
  move(placedAt_);
}

void VclForm::Show() {
  if (!placed_) {
    placed_ = true;
    const auto known = KnownFrames().constFind(int(windowType()));
    frameSettled_ = known != KnownFrames().constEnd();
    PlaceFirst(frameSettled_ ? *known : QMargins());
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
      // The window manager tells the frame only once the window is mapped: the first
      // placement is done again with the real frame, once. Until then the window stands
      // where it was put, taken for its frame's place or its content's; passing states
      // while the manager adopts it are let by, and a window moved away is left alone.
      if (placed_ && !frameSettled_ && isVisible() && frameGeometry() != geometry()) {
        const bool standsWherePut =
            frameGeometry().topLeft() == placedAt_ || geometry().topLeft() == placedAt_;
        if (standsWherePut || ++framePasses_ > 8) {
          frameSettled_ = true;
          const QMargins frame = FrameOf(this);
          KnownFrames().insert(int(windowType()), frame);
          if (standsWherePut) PlaceFirst(frame);
        }
      }
      break;
    default:
      break;
  }
  return QWidget::event(event);
}

void VclForm::closeEvent(QCloseEvent* event) {
  if (spec_.Main) {
    event->accept();
    QCoreApplication::exit(0);
    return;
  }
  event->ignore();
  const bool wasActive = isActiveWindow();
  hide();
  if (wasActive) Registry::ActivateNext(this);
}
