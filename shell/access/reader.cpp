// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "reader.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QEvent>
#include <QTimer>
#include <QWidget>
#include <cstdlib>
#include <functional>
#include <utility>

namespace {

const QString kService = QStringLiteral("org.a11y.Bus");
const QString kPath = QStringLiteral("/org/a11y/bus");
const QString kProperties = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kStatus = QStringLiteral("org.a11y.Status");

// Qt 6.4 and 6.8 differ here. Qt 6.8's bridge follows the desktop's accessibility status all
// the time, and connects to the accessibility bus whenever it turns on. Qt 6.4's asks once, as
// the bridge starts (or as the accessibility bus appears): a reader started later never
// reaches the program. So, under Qt 6.4, the bridge is asked to connect whenever the
// accessibility bus is there, and the program itself switches Qt's accessibility on and off
// as the desktop's status says (the bridge's own news then says nothing of a reader).
constexpr bool kProgramFollowsDesktop = QT_VERSION < QT_VERSION_CHECK(6, 5, 0);
bool forcedBridge = false;  // the bridge was asked to connect whatever the status

// The bridge sends a kind of event only once it knows that a reader listens for it, and asks
// the accessibility registry which kinds are listened for only as it turns on. A reader that
// starts while the program runs may turn the desktop's status on first and ask for its events
// a moment later (Orca 48 does so): the bridge would then send it nothing, ever. So, while a
// reader runs, the bridge is made to ask again whenever a reader asks the registry for more.
// The bridge is Qt's own object; it is reached through the object it registers on its
// connection to the accessibility bus, and asked through its slot, by name.
const QString kBridgeConnection = QStringLiteral("a11y");
const QString kRegistry = QStringLiteral("org.a11y.atspi.Registry");
void BridgeAsksForListeners() {
  QObject* cache =
      QDBusConnection(kBridgeConnection).objectRegisteredAt(QStringLiteral("/org/a11y/atspi/cache"));
  QObject* bridge = cache != nullptr ? cache->parent() : nullptr;
  if (bridge == nullptr || !bridge->inherits("QSpiAccessibleBridge")) return;
  QMetaObject::invokeMethod(bridge, "enabledChanged", Q_ARG(bool, true));
}

// Qt's own news: its accessibility bridge turned on or off.
class BridgeWatch : public QAccessible::ActivationObserver {
 public:
  explicit BridgeWatch(std::function<void(bool)> tell) : tell_(std::move(tell)) {
    QAccessible::installActivationObserver(this);
  }
  void accessibilityActiveChanged(bool active) override { tell_(active); }

 private:
  std::function<void(bool)> tell_;
};

// Calls `then` once, as soon as the first window has been painted.
class FirstPaint : public QObject {
 public:
  explicit FirstPaint(std::function<void()> then) : then_(std::move(then)) {
    qApp->installEventFilter(this);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() != QEvent::Paint || !watched->isWidgetType() ||
        !static_cast<QWidget*>(watched)->isWindow())
      return false;
    qApp->removeEventFilter(this);
    // Once this paint is done.
    QTimer::singleShot(0, qApp, then_);
    deleteLater();
    return false;
  }

 private:
  std::function<void()> then_;
};

}  // namespace

void Reader::BeforeApplication() {
  if (!kProgramFollowsDesktop || std::getenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON") != nullptr) return;
  setenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1", 1);
  forcedBridge = true;
}

Reader& Reader::Instance() {
  static Reader reader;
  return reader;
}

Reader::Reader() {
  static BridgeWatch bridge([this](bool active) { BridgeSays(active); });
  new FirstPaint([this] { WatchDesktop(); });
}

bool Reader::Running() const {
  if (forcedBridge) return told_;
  return told_ || QAccessible::isActive();
}

void Reader::BridgeSays(bool active) {
  if (active) WatchListeners();
  if (!forcedBridge) {
    Follow(active);
    return;
  }
  // The bridge, asked to connect whatever the status, has just switched itself on: once it has
  // made itself known on the accessibility bus, the desktop's word holds.
  if (active && !desktop_)
    QTimer::singleShot(0, this, [this] {
      if (!desktop_) QAccessible::setActive(false);
    });
}

void Reader::WatchListeners() {
  QDBusConnection bus(kBridgeConnection);
  if (watchingListeners_ || !bus.isConnected()) return;
  watchingListeners_ =
      bus.connect(kRegistry, QStringLiteral("/org/a11y/atspi/registry"), kRegistry,
                  QStringLiteral("EventListenerRegistered"), this, SLOT(ListenerRegistered()));
  // A reader may have asked between the bridge's question and this watch.
  ListenerRegistered();
}

void Reader::ListenerRegistered() {
  // At once, before anything that comes after the news: a key the pupil presses next already
  // finds the reader heard.
  if (Running()) BridgeAsksForListeners();
}

void Reader::WatchDesktop() {
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.isConnected()) return;
  bus.connect(kService, kPath, kProperties, QStringLiteral("PropertiesChanged"), this,
              SLOT(DesktopChanged(QString, QVariantMap, QStringList)));
  auto* appears =
      new QDBusServiceWatcher(kService, bus, QDBusServiceWatcher::WatchForRegistration, this);
  connect(appears, &QDBusServiceWatcher::serviceRegistered, this, &Reader::AskDesktop);
  AskDesktop();
}

void Reader::AskDesktop() {
  QDBusMessage ask =
      QDBusMessage::createMethodCall(kService, kPath, kProperties, QStringLiteral("GetAll"));
  ask << kStatus;
  // Asking starts no accessibility bus that is not there.
  ask.setAutoStartService(false);
  auto* answer = new QDBusPendingCallWatcher(QDBusConnection::sessionBus().asyncCall(ask), this);
  connect(answer, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
    const QDBusPendingReply<QVariantMap> reply = *call;
    call->deleteLater();
    if (!reply.isError()) DesktopSays(reply.value());
  });
}

void Reader::DesktopChanged(const QString& interface, const QVariantMap& changed,
                            const QStringList& invalidated) {
  if (interface != kStatus) return;
  if (!invalidated.isEmpty()) {
    AskDesktop();
    return;
  }
  QVariantMap status;
  status[QStringLiteral("IsEnabled")] = desktopEnabled_;
  status[QStringLiteral("ScreenReaderEnabled")] = desktopReader_;
  for (auto it = changed.cbegin(); it != changed.cend(); ++it) status[it.key()] = it.value();
  DesktopSays(status);
}

void Reader::DesktopSays(const QVariantMap& status) {
  desktopEnabled_ = status.value(QStringLiteral("IsEnabled")).toBool();
  desktopReader_ = status.value(QStringLiteral("ScreenReaderEnabled")).toBool();
  desktop_ = desktopEnabled_ || desktopReader_;
  if (kProgramFollowsDesktop && QAccessible::isActive() != desktop_)
    QAccessible::setActive(desktop_);
  Follow(desktop_);
}

void Reader::Follow(bool running) {
  // Qt's bridge is on already when it tells so: the news, not Running, says what changed.
  if (running == told_) return;
  told_ = running;
  emit RunningChanged(Running());
}
