// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QHideEvent>
#include <QMenuBar>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <optional>

#include "controls.h"
#include "registry.h"
#include "wm_client.h"

namespace {

// The frame a window has now, as Qt knows it from the platform.
QMarginsF FrameOf(const QWidget* w) {
  const QRect f = w->frameGeometry(), g = w->geometry();
  return QMarginsF(g.left() - f.left(), g.top() - f.top(), f.right() - g.right(),
                   f.bottom() - g.bottom());
}

// Between the device pixels of a window's monitor and its logical ones.
qreal DeviceRatio(const QWidget* w) {
  return w->windowHandle() != nullptr ? w->windowHandle()->devicePixelRatio() : 1.0;
}

// The frame a window of each kind is first placed with, from one source at a time, each
// taking over from the one before: none at first; then the frame the manager built around
// the stand-in of that kind mapped unseen (WmClient::LearnFrames), once asked
// for; then, from the first showing of such a window on, the frame told for the window of
// that kind told last (by the manager, or by the platform where no manager tells frames).
// Kept in device pixels, which hold on every monitor whatever its density.
class KindFrame {
 public:
  enum class Source { None, StandIn, Told };

  // In logical pixels of `window`'s monitor; no frame while nothing is known.
  QMarginsF For(const QWidget* window, WmClient::WindowKind kind) {
    if (from_ == Source::None) {
      if (const std::optional<QMarginsF> standIn = WmClient::LearnedFrame(window, kind)) {
        Take(Source::StandIn, *standIn, window);
        // How the manager read the stand-in's place is how it will read this window's.
        if (const std::optional<QPoint> read = WmClient::LearnedReading(window, kind))
          Landed(window, false, *read);
      }
    }
    return device_ / DeviceRatio(window);
  }
  void Told(const QMarginsF& frame, const QWidget* window) { Take(Source::Told, frame, window); }

  // How the manager reads the place a window of this kind asks for, as the last such window
  // that landed elsewhere showed: where its content lands less where it was asked to stand,
  // once when the window is mapped (`shown` false) and once when it is moved while shown.
  // None at first: the static gravity Qt asks for keeps the content where it was asked.
  // Managers that ignore it when mapping a window put the frame's corner there (Window Maker,
  // Enlightenment, i3); Window Maker, moving a shown window, puts the content one pixel of
  // its border further.
  QPoint Offset(const QWidget* window, bool shown) const {
    return (offset_[shown] / DeviceRatio(window)).toPoint();
  }
  void Landed(const QWidget* window, bool shown, const QPoint& offset) {
    offset_[shown] = QPointF(offset) * DeviceRatio(window);
  }

 private:
  void Take(Source from, const QMarginsF& frame, const QWidget* window) {
    from_ = from;
    device_ = frame * DeviceRatio(window);
  }
  Source from_ = Source::None;
  QMarginsF device_;
  std::array<QPointF, 2> offset_;  // in device pixels, by `shown`
};
KindFrame& FrameOfKind(WmClient::WindowKind kind) {
  static std::array<KindFrame, 2> frames;
  return frames[std::size_t(kind)];
}

// The size a frame adds to the content.
QSizeF Adds(const QMarginsF& frame) {
  return QSizeF(frame.left() + frame.right(), frame.top() + frame.bottom());
}

// Where content of length `size` goes along one axis, wanted at `at`, so that its frame
// (`before` and `after` it) stays within `low`…`high`. The content stands on whole pixels,
// the frame may not (a one-pixel border is half a pixel at twice the density): where both
// ends cannot stay on, the far end (the close box) wins along the width, the near end (the
// title bar) along the height.
int ContentAlong(qreal at, qreal before, int size, qreal after, int low, int high,
                 bool farEndFirst) {
  int p = int(std::lround(at));
  const int fromLow = int(std::ceil(low + before)), fromHigh = int(std::floor(high - after - size));
  if (farEndFirst) {
    if (p < fromLow) p = fromLow;
    if (p > fromHigh) p = fromHigh;
  } else {
    if (p > fromHigh) p = fromHigh;
    if (p < fromLow) p = fromLow;
  }
  return p;
}

// The largest content whose frame fits on the work area on whole pixels.
QSize LargestOn(const QRect& work, const QMarginsF& frame) {
  const int right = work.left() + work.width(), bottom = work.top() + work.height();
  return QSize(int(std::floor(right - frame.right() - std::ceil(work.left() + frame.left()))),
               int(std::floor(bottom - frame.bottom() - std::ceil(work.top() + frame.top()))));
}

// The height of the strip at the top of a window that has to stay on a screen for the
// pupil to get hold of it, where the manager draws no title bar (or none is known).
constexpr qreal kTitleBarStandIn = 20;

// How long after a window put hidden is mapped the manager may still move it to where it
// reads that it belongs.
constexpr int kLandingMs = 1000;

// Whether a window closed as the pupil turns to another waits for that one to be active.
bool awaitActivation = false;
// How long a window closed as the pupil turns to another keeps the focus for the other's
// activation on Wayland, at most, in milliseconds: the compositor answers within a round trip
// when it grants it, and tells nothing when it does not.
constexpr int kActivationHeldMs = 1000;

// The monitor that holds most of `frame`; the primary one when none holds any of it.
QScreen* Holding(const QRect& frame) {
  QScreen* best = QGuiApplication::primaryScreen();
  qint64 most = 0;
  for (QScreen* screen : QGuiApplication::screens()) {
    const QRect on = frame.intersected(screen->geometry());
    const qint64 area = on.isEmpty() ? 0 : qint64(on.width()) * on.height();
    if (area > most) most = area, best = screen;
  }
  return best;
}

}  // namespace

QPoint CentredPosition(const QRect& desktop, const QSize& outer) {
  return CentredPosition(QRectF(desktop), QSizeF(outer)).toPoint();
}

QPointF CentredPosition(const QRectF& desktop, const QSizeF& outer) {
  auto half = [](qreal free) { return free < 0 ? 0 : std::floor(free / 2); };
  return QPointF(desktop.left() + half(desktop.width() - outer.width()),
                 desktop.top() + half(desktop.height() - outer.height()));
}

QPointF OntoScreen(const QRectF& outer, const QRectF& screen) {
  auto along = [](qreal at, qreal size, qreal low, qreal high, bool keepEnd) {
    if (size > high - low) return keepEnd ? high - size : low;
    return std::clamp(at, low, high - size);
  };
  return QPointF(
      along(outer.left(), outer.width(), screen.left(), screen.left() + screen.width(), true),
      along(outer.top(), outer.height(), screen.top(), screen.top() + screen.height(), false));
}

bool TitleBarReachable(const QRectF& titleBar, const QList<QRect>& screens) {
  const qreal need = std::min(titleBar.width(), std::max(titleBar.width() / 3, qreal(100)));
  for (const QRect& screen : screens) {
    const QRectF on = titleBar.intersected(QRectF(screen));
    if (on.width() >= need && on.height() >= titleBar.height() / 2) return true;
  }
  return false;
}

VclForm::VclForm(const FormLayout& form) : QWidget(nullptr), form_(form) {
  MeasureLabelsWhenShown(this);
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
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
  }
}

WmClient::WindowKind VclForm::Kind() const {
  return form_.Sizeable ? WmClient::WindowKind::Sizeable : WmClient::WindowKind::Fixed;
}

void VclForm::SetMenuBar(QMenuBar* menu) { static_cast<QVBoxLayout*>(layout())->setMenuBar(menu); }

void VclForm::AwaitActivationOnHandOver(bool await) { awaitActivation = await; }

// Puts the window's frame at its place on its monitor (Monitor): centred on it, or with its
// top-left corner at the stored one counted from the monitor's; then onto the monitor's work
// area. The frame counted with is the window's kind's (KindFrame) at its first placing, and
// from then on the one told for the window itself (FrameChanged), which places it again
// while it stands where it was put. Qt asks for the content's place with static gravity, so
// the manager keeps the content exactly there and builds the frame around it: the window
// appears where it belongs, with no later move.
void VclForm::Place(QScreen* monitor) {
  winId();  // the native window, with its type and hints, not yet mapped
  if (!shownBefore_) windowHandle()->installEventFilter(this);
  monitor_ = monitor;
  // On its monitor before anything is counted: the frame's logical size and the place the
  // native window is given depend on the monitor's density.
  if (screen() != monitor) setScreen(monitor);
  const QRect work = monitor->availableGeometry();
  if (!shownBefore_) {
    if (!form_.Sizeable) WmClient::OfferCloseOnly(this);
    frameWatched_ =
        WmClient::WatchFrame(this, [this](const QMarginsF& frame) { FrameChanged(frame); });
    frame_ = FrameOfKind(Kind()).For(this, Kind());
    // The sizeable window's first size, within the work area: it scrolls what is left out.
    if (form_.Sizeable)
      resize((QSizeF(form_.OuterWidth, form_.OuterHeight).boundedTo(work.size()) - Adds(frame_))
                 .toSize());
  }
  QSize client = form_.Sizeable ? size() : sizeHint();
  const QSizeF outerSize = QSizeF(client) + Adds(frame_);
  const QPointF outer = form_.Placement == FormLayout::Place::Stored
                            ? QPointF(monitor->geometry().topLeft() + QPoint(form_.Left, form_.Top))
                            : CentredPosition(QRectF(monitor->geometry()), outerSize);
  const QPointF wanted =
      OntoScreen(QRectF(outer, outerSize), QRectF(work)) + QPointF(frame_.left(), frame_.top());
  if (form_.Sizeable && !shownBefore_) {
    client = client.boundedTo(LargestOn(work, frame_));
    resize(client);
  }
  placedAt_ = QPoint(ContentAlong(wanted.x(), frame_.left(), client.width(), frame_.right(),
                                  work.left(), work.left() + work.width(), true),
                     ContentAlong(wanted.y(), frame_.top(), client.height(), frame_.bottom(),
                                  work.top(), work.top() + work.height(), false));
  PutContent(QRect(placedAt_, client));
}

// The frame counted with when the window was placed (its stand-in's, or none where the
// manager told nothing in time) may differ from the one the manager built around it. A window
// that still stands where it was put is placed again with the frame it really has, so that its
// frame stands where it belongs; a window the pupil has moved stays.
void VclForm::FrameChanged(const QMarginsF& frame) {
  // A hidden window has no frame; a manager may say so. The frame it had still counts for
  // where it stands when it is shown again.
  if (!isVisible()) return;
  FrameOfKind(Kind()).Told(frame, this);
  // Where the manager took it into its frame tells how it reads the place asked, now that
  // the frame is known.
  if (frame == frame_) {
    CheckLanding();
    return;
  }
  QScreen* monitor = monitor_ ? monitor_.data() : QGuiApplication::primaryScreen();
  frame_ = frame;
  // Taken into a frame just now, while it is still landing where it was placed (not where the
  // pupil left it): placed again with the frame, which is what stands at its place. Where its
  // content landed tells how the manager read the place asked when it mapped the window, if
  // that is the frame's corner put there (a manager that tells no frame tells it only now).
  if (landing_ && landing_->Wanted == placedAt_) {
    if (!landing_->Shown) ReadMapping();
    Place(monitor);
    return;
  }
  const bool wherePut = WmClient::Standing(this).topLeft() == placedAt_;
  if (CheckLanding() || wherePut) Place(monitor);
}

// Whether the window put while hidden landed with its frame's corner where its content was
// asked to stand: then that is how the manager reads the place asked for a window of this
// kind it maps (Window Maker, Enlightenment, i3).
void VclForm::ReadMapping() {
  const std::optional<QPoint> landed = WmClient::Landed(this);
  if (!landed || !landing_) return;
  const QPoint offset = *landed - landing_->Asked;
  if (IsFrameCorner(offset)) FrameOfKind(Kind()).Landed(this, false, offset);
}

// Whether a landing `offset` off the place asked is the frame's corner (where there is a
// frame): the manager put the frame's corner where the content was asked to stand.
bool VclForm::IsFrameCorner(const QPoint& offset) const {
  const QPoint corner(int(std::lround(frame_.left())), int(std::lround(frame_.top())));
  return corner != QPoint() && offset == corner;
}

// Puts the content (not the frame) at `content`. The native window is moved on the X server
// too, hidden or shown: a manager places a window by where it stands when it is mapped (and
// the manager that took it out of its frame may have left it elsewhere); and Qt, asked for
// the geometry it believes a shown window has, asks nothing, though the manager may have
// moved the window since without Qt having heard of it yet. The place asked is the one the
// manager reads as `content` (KindFrame::Offset); where it lands is looked at (CheckLanding).
void VclForm::PutContent(const QRect& content, int corrections) {
  const bool shown = isVisible();
  const QPoint asked = content.topLeft() - FrameOfKind(Kind()).Offset(this, shown);
  const int id = ++lastLanding_;
  landing_ = Landing{id,
                     content.topLeft(),
                     asked,
                     shown,
                     shown,
                     corrections,
                     shown ? WmClient::Landed(this) : std::nullopt};
  setGeometry(QRect(asked, content.size()));
  WmClient::Move(this, asked);
  if (shown) SettleLater();
}

// The landing under way is settled a second after the window was mapped or moved.
void VclForm::SettleLater() {
  const int id = landing_->Id;
  QTimer::singleShot(kLandingMs, this, [this, id] {
    if (landing_ && landing_->Id == id) CheckLanding(true);
  });
}

// Once the manager has mapped or moved the window, where its content lands tells how the
// manager reads the place asked for a window of this kind: a landing off the place wanted by
// no more than the frame's size is the manager's reading (the static gravity Qt asks for
// kept, or the frame's corner put there, or a border's width more), and the window is put
// right, asked accordingly, as is every later window of its kind, so that a window shown
// again stands where it was left, to the pixel. A window the manager placed elsewhere, by a
// rule of its own, is left there, as is one that still lands off once put right twice (once
// for the reading of a window mapped, once for a window moved). Looked at when the window is
// mapped or moved and each time it moves, and a second later (`settled`), when it is put
// right whatever the reading: a manager may take a window into its frame where it stood and
// move it to where it reads it belongs only later (Enlightenment). Whether it was put right
// just now.
bool VclForm::CheckLanding(bool settled) {
  if (!landing_ || !landing_->Mapped || !isVisible()) return false;
  const std::optional<QPoint> landed = WmClient::Landed(this);
  if (!landed) return false;
  if (*landed == landing_->Wanted) {
    if (settled) landing_.reset();
    return false;
  }
  // The frame's corner put where the content was asked to stand is the one reading taken at
  // once; any other only once settled: a manager may first take the window into its frame a
  // border's width off (fluxbox), and where it stood when asked, the manager has not handled
  // the request yet.
  const QPoint offset = *landed - landing_->Asked;
  const bool framePlaced = IsFrameCorner(offset);
  if (!settled && (!framePlaced || landed == landing_->From)) return false;
  const QSizeF frameSize = Adds(frame_);
  if (landing_->Corrections >= 2 || std::abs(offset.x()) > frameSize.width() + 0.5 ||
      std::abs(offset.y()) > frameSize.height() + 0.5) {
    landing_.reset();
    return false;
  }
  FrameOfKind(Kind()).Landed(this, landing_->Shown, offset);
  PutContent(QRect(landing_->Wanted, size()), landing_->Corrections + 1);
  return true;
}

void VclForm::moveEvent(QMoveEvent* event) {
  if (landing_ && landing_->Mapped) CheckLanding();
  QWidget::moveEvent(event);
}

// The monitor a window is placed on: the main window's is the primary monitor; any other
// window's is the one that holds the window it is opened from (the window the pupil was
// last in, still shown), or the primary monitor when none is shown.
QScreen* VclForm::Monitor() {
  const VclForm* from = form_.Main ? nullptr : Registry::Next(this);
  if (from == nullptr) return QGuiApplication::primaryScreen();
  return Holding(WmClient::Standing(from).marginsAdded(from->frame_.toMargins()));
}

// Whether enough of the title bar, where it would stand on showing, lies on a screen.
bool VclForm::TitleBarOnScreen() const {
  const QRectF content(landing_ ? QRect(landing_->Wanted, size()) : geometry());
  const QRectF titleBar(content.left() - frame_.left(), content.top() - frame_.top(),
                        content.width() + frame_.left() + frame_.right(),
                        std::max(frame_.top(), kTitleBarStandIn));
  QList<QRect> screens;
  for (const QScreen* screen : QGuiApplication::screens()) screens.append(screen->geometry());
  return TitleBarReachable(titleBar, screens);
}

void VclForm::Show() {
  // The main window is asked of the X server first and measures its texts while the manager
  // frames it: the window's size does not depend on them, and they are measured before it is
  // first painted all the same. Every other window measures them before it is asked for.
  const bool measureOnceAsked = form_.Main && !measured_;
  if (!measureOnceAsked) MeasureLabels();
  const bool first = !shownBefore_;
  if (WmClient::CanPlaceWindows() && !isVisible()) {
    if (!first) {
      // Where it was left. A manager that takes a hidden window out of its frame may put the
      // content where the frame was; the place is asked for again, as the content's.
      PutContent(QRect((leftAt_ + QPointF(frame_.left(), frame_.top())).toPoint(), size()));
    }
    if (first || !TitleBarOnScreen()) Place(Monitor());
  }
  shownBefore_ = true;
  leaving_.reset();
  if (!form_.Main && !isVisible()) WmClient::SkipTaskbar(this);
  if (isMinimized()) {
    // The sizeable window stays minimised; bringing it to the front would restore it with
    // some managers (xfwm4). It is not the window the pupil turned to.
    if (form_.Sizeable) return;
    WmClient::Restore(this);
  }
  // From now on it is the window the pupil turned to: closing another window gives the
  // activation back to it, also before the manager has told that it is active.
  Registry::Activated(this);
  holdMeasuring_ = measureOnceAsked;
  show();
  holdMeasuring_ = false;
  MeasureLabels();
  // Where no manager tells the frame, the platform knows it once the window is shown.
  if (first && !frameWatched_ && WmClient::CanPlaceWindows()) FrameChanged(FrameOf(this));
  BringToFront(!first);
}

void VclForm::BringToFront(bool mayBeRolledUp) {
  // What comes to the front is the whole window: unrolled before it is activated, since a
  // manager gives a rolled-up window's keyboard focus to its frame (xfwm4), and keeps it
  // there once the window is unrolled. Asking whether it is rolled up takes a round trip to
  // the X server, which a window shown for the first time is spared.
  if (mayBeRolledUp && shownBefore_ && isVisible()) WmClient::Unroll(this);
  raise();
  // On Wayland a client cannot raise a window, and activating one is a request the compositor
  // may refuse: Qt asks for a token (xdg-activation) in the name of the window that has the
  // focus, signed with the serial of the last input event it saw, and hands it to this
  // window. Qt 6.4 asks only here (activateWindow) and only while one of the program's
  // windows has the focus; Qt 6.8 also asks when a window is shown, and in the window's own
  // name when none of the program's has the focus. Both sign with the last serial, which after
  // a click is the button's release, which mutter (43 and 48) refuses: for a click
  // WmClient::Activate asks again itself, signed with the press's serial. After a key (or
  // that) mutter activates this window, as long as the window that asked still has the focus
  // when the token is used: a window closed as the pupil turns to this one keeps it until then
  // (WmClient::HoldFocusForActivation). Where the
  // compositor offers no activation (weston 10 and 14) there is nothing to ask; Qt 6.4 then
  // marks the window active for itself alone.
  activateWindow();
  if (windowHandle() == nullptr) return;
  if (windowHandle()->isExposed()) {
    WmClient::Activate(this);
  } else {
    toFront_ = true;
    windowHandle()->installEventFilter(this);
  }
}

// A window shown just now is brought to the front when it is mapped (exposed); where it
// landed is looked at then.
bool VclForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
    if (landing_ && !landing_->Mapped) {
      landing_->Mapped = true;
      SettleLater();
    }
    CheckLanding();
    if (toFront_) {
      toFront_ = false;
      if (isVisible() && !isMinimized()) WmClient::Activate(this);
    }
  }
  return QWidget::eventFilter(watched, event);
}

void VclForm::WhenMeasured(std::function<void()> arrange) {
  if (measured_)
    arrange();
  else
    arrangements_.push_back(std::move(arrange));
}

// Just before the window is first shown: its labels measure their texts, then what stands by
// them is placed. (Not when Qt polishes it: Qt polishes every window, shown or not, as soon as
// the event loop runs.)
void VclForm::MeasureLabels() {
  if (measured_) return;
  measured_ = true;
  MeasureLabelsWhenShown(this, false);
  for (QWidget* widget : findChildren<QWidget*>())
    if (auto* label = dynamic_cast<VclLabel*>(widget)) label->Measure();
  for (const std::function<void()>& arrange : arrangements_) arrange();
  arrangements_.clear();
}

bool VclForm::event(QEvent* event) {
  if (event->type() == QEvent::Show && !holdMeasuring_) MeasureLabels();
  if (event->type() == QEvent::WindowActivate) Registry::Activated(this);
  if (event->type() == QEvent::WindowDeactivate && leaving_ && leaving_->AwaitsActivation) {
    leaving_->AwaitsActivation = false;
    Leave();
  }
  return QWidget::event(event);
}

// A minimised window has a taskbar entry of its own, so that the pupil sees where it went;
// restored, it has none again (the program's one entry is its main window's).
void VclForm::changeEvent(QEvent* event) {
  if (event->type() == QEvent::WindowStateChange && !form_.Main && isVisible())
    WmClient::ListInTaskbar(this, isMinimized());
  QWidget::changeEvent(event);
}

// Hides the window, keeping where its frame stands: where the X server has it while it is
// still mapped (what the platform told last may lag behind the manager's last move, and once
// unmapped, a manager may hand the window back to the root where its frame stood).
void VclForm::Hide() {
  if (isVisible()) {
    const QPoint content = WmClient::Landed(this).value_or(WmClient::Standing(this).topLeft());
    leftAt_ = QPointF(content) - QPointF(frame_.left(), frame_.top());
  }
  hide();
}

void VclForm::hideEvent(QHideEvent* event) {
  if (!event->spontaneous()) landing_.reset();
  QWidget::hideEvent(event);
}

void VclForm::closeEvent(QCloseEvent* event) {
  if (form_.Main) {
    event->accept();
    QCoreApplication::exit(0);
    return;
  }
  event->ignore();
  VclForm* turnedTo = isActiveWindow() ? Registry::Next(this) : nullptr;
  if (turnedTo == nullptr) {
    Hide();
    return;
  }
  // Closed as the pupil turns to another window (a choice of the question window), or as the
  // active one: the window turned to comes to the front first, and this one is hidden once
  // the manager has stacked that one above it. Hidden first, it would leave the manager to
  // handle its going and the raise in one go: marco's compositor then drops the raise and
  // goes on painting the old order, the window the pupil chose under another one. When asked
  // (AwaitActivationOnHandOver), it is also hidden only once the other window is active: the
  // manager would otherwise activate some other window in between.
  // On Wayland it keeps the focus until the other is active, when the compositor could grant
  // the activation asked in its name (HoldFocusForActivation): for a second at most.
  static int lastId = 0;
  const int id = ++lastId;
  const bool held = WmClient::HoldFocusForActivation() && !turnedTo->isActiveWindow();
  leaving_ = Leaving{id, turnedTo, held || (awaitActivation && !turnedTo->isActiveWindow()), true};
  turnedTo->BringToFront();
  if (held) {
    QTimer::singleShot(kActivationHeldMs, this, [this, id] {
      if (!leaving_ || leaving_->Id != id || !leaving_->AwaitsActivation) return;
      WmClient::ActivationRefused();
      leaving_->AwaitsActivation = false;
      Leave();
    });
  }
  // (Every window lives as long as the program.)
  if (!WmClient::WhenStackedAbove(turnedTo, this, [this, id] { Stacked(id); })) Stacked(id);
}

// The manager has stacked the window turned to above this one (or there is no manager to
// wait for), for the closing `id`.
void VclForm::Stacked(int id) {
  if (!leaving_ || leaving_->Id != id) return;
  leaving_->AwaitsStacking = false;
  Leave();
}

// Hides the window closed once the window turned to stands in front.
void VclForm::Leave() {
  if (!leaving_ || leaving_->AwaitsActivation || leaving_->AwaitsStacking) return;
  VclForm* turnedTo = leaving_->TurnedTo;
  leaving_.reset();
  Hide();
  // A manager that hands the focus on from the window that went away (xfwm4 gives it back to
  // the window active before; kwin_x11 was seen doing so when the other window was raised but
  // not yet active) may do so after the next window was activated: asked again once the
  // manager has let go of this one, the window the pupil turned to stays active.
  WmClient::WhenWithdrawn(this, [turnedTo] {
    if (turnedTo->isVisible() && !turnedTo->isMinimized()) turnedTo->BringToFront();
  });
}
