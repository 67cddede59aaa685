// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wm_wayland.h"

#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

#include <QEvent>
#include <QGuiApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "wm_client.h"
#include "xdg-activation-v1-client-protocol.h"

namespace WmClient {
namespace {

// Activation on Wayland. The compositor grants a token asked in the name of the window that
// has the focus, signed with the serial of an input event to that window it counts as the
// user's: a key's, or a button's press, never a release nor a pointer's entry (mutter 43
// judges when the token is handed out, mutter 48 again when it is used: the window that asked
// must still have the focus then). Qt (6.4 and 6.8 alike) asks with the serial of the last
// event it saw, which after a key is the key's; but a click chooses as the button is let go,
// and by then the last serial is the release's. For a click the program therefore asks
// itself, on Qt's connection, signed with the press's serial: it follows the pointer with a
// wl_pointer of its own (on an event queue of its own, which it dispatches), so that it knows
// the press's serial and surface however Qt batches the events it reads. Qt's connection
// and surfaces come from its platform native interface, the same on Qt 6.4 and 6.8 (Qt 6.5
// and later also offer the connection and the last serial publicly, but not a window's
// surface, nor the serial of any event but the last).
struct OwnSeat {
  wl_display* Display = nullptr;
  wl_event_queue* Queue = nullptr;
  wl_seat* Seat = nullptr;
  wl_pointer* Pointer = nullptr;
  xdg_activation_v1* Activation = nullptr;
  // The surface under the pointer, the last press's serial and the surface it was made on.
  wl_surface* Under = nullptr;
  wl_surface* PressedOn = nullptr;
  uint32_t PressSerial = 0;
};
OwnSeat& Seat() {
  static OwnSeat seat;
  return seat;
}

// Only the event being handled counts: a window closed later (by the compositor, say) is
// closed after input the program never saw. The window a press was made on is kept until the
// release is handled, and whether the compositor has failed to activate a window once.
struct WaylandInput {
  bool HandlingGrantable = false;
  bool HandlingRelease = false;
  QPointer<QWindow> Pressed;
  bool ActivationFailed = false;
};
WaylandInput& Input() {
  static WaylandInput input;
  return input;
}

wl_surface* SurfaceOf(QWindow* window) {
  if (window == nullptr || window->handle() == nullptr) return nullptr;
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  if (native == nullptr) return nullptr;
  return static_cast<wl_surface*>(native->nativeResourceForWindow("surface", window));
}

// What the own pointer hears; every event of the version bound (1) has its handler.
void PointerEnter(void*, wl_pointer*, uint32_t, wl_surface* surface, wl_fixed_t, wl_fixed_t) {
  Seat().Under = surface;
}
void PointerLeave(void*, wl_pointer*, uint32_t, wl_surface*) { Seat().Under = nullptr; }
void PointerMotion(void*, wl_pointer*, uint32_t, wl_fixed_t, wl_fixed_t) {}
void PointerButton(void*, wl_pointer*, uint32_t serial, uint32_t, uint32_t, uint32_t state) {
  if (state != WL_POINTER_BUTTON_STATE_PRESSED) return;
  Seat().PressSerial = serial;
  Seat().PressedOn = Seat().Under;
}
void PointerAxis(void*, wl_pointer*, uint32_t, uint32_t, wl_fixed_t) {}
// The listener's later members are for events of later versions (their number grows with
// libwayland's version), never sent to this one.
constexpr wl_pointer_listener kPointerListener = [] {
  wl_pointer_listener listener{};
  listener.enter = PointerEnter;
  listener.leave = PointerLeave;
  listener.motion = PointerMotion;
  listener.button = PointerButton;
  listener.axis = PointerAxis;
  return listener;
}();

void SeatCapabilities(void*, wl_seat* seat, uint32_t capabilities) {
  OwnSeat& own = Seat();
  if ((capabilities & WL_SEAT_CAPABILITY_POINTER) != 0 && own.Pointer == nullptr) {
    own.Pointer = wl_seat_get_pointer(seat);
    wl_pointer_add_listener(own.Pointer, &kPointerListener, nullptr);
  }
}
void SeatName(void*, wl_seat*, const char*) {}
constexpr wl_seat_listener kSeatListener{SeatCapabilities, SeatName};

void Global(void*, wl_registry* registry, uint32_t name, const char* interface, uint32_t) {
  OwnSeat& own = Seat();
  const std::string_view which(interface);
  if (which == wl_seat_interface.name && own.Seat == nullptr) {
    own.Seat = static_cast<wl_seat*>(wl_registry_bind(registry, name, &wl_seat_interface, 1));
    wl_seat_add_listener(own.Seat, &kSeatListener, nullptr);
  } else if (which == xdg_activation_v1_interface.name && own.Activation == nullptr) {
    own.Activation = static_cast<xdg_activation_v1*>(
        wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
  }
}
void GlobalRemove(void*, wl_registry*, uint32_t) {}
constexpr wl_registry_listener kRegistryListener{Global, GlobalRemove};

// Binds the seat and the activation on Qt's connection, on the queue of our own, once at start:
// two round trips (the globals, then the seat's capabilities).
void BindOwnSeat() {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  auto* display = native != nullptr
                      ? static_cast<wl_display*>(native->nativeResourceForIntegration("wl_display"))
                      : nullptr;
  if (display == nullptr) return;
  OwnSeat& own = Seat();
  own.Display = display;
  own.Queue = wl_display_create_queue(display);
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), own.Queue);
  wl_registry* registry = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_registry_add_listener(registry, &kRegistryListener, nullptr);
  wl_display_roundtrip_queue(display, own.Queue);
  if (own.Seat != nullptr) wl_display_roundtrip_queue(display, own.Queue);
}

// Takes in what the own pointer has heard since last asked.
void HearPointer() {
  const OwnSeat& own = Seat();
  if (own.Queue != nullptr) wl_display_dispatch_queue_pending(own.Display, own.Queue);
}

// The surface a click being let go of was pressed on, when a token can be asked signed with
// the press's serial: the press was made on that window of ours and heard by the own pointer.
wl_surface* ClickSurface() {
  const OwnSeat& own = Seat();
  if (own.Activation == nullptr || own.Pointer == nullptr || !Input().HandlingRelease)
    return nullptr;
  HearPointer();
  wl_surface* pressed = SurfaceOf(Input().Pressed);
  return pressed != nullptr && pressed == own.PressedOn ? pressed : nullptr;
}

void TokenDone(void* data, xdg_activation_token_v1*, const char* token) {
  *static_cast<QByteArray*>(data) = token;
}
constexpr xdg_activation_token_v1_listener kTokenListener{TokenDone};

// Each input event reaches its window before the window's widgets: the windows' are enough.
class InputFollower : public QObject {
 public:
  using QObject::QObject;
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!watched->isWindowType()) return false;
    switch (event->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        Input().Pressed = static_cast<QWindow*>(watched);
        [[fallthrough]];
      case QEvent::KeyPress:
      case QEvent::KeyRelease:
      case QEvent::TouchBegin:
        HearPointer();
        Input().HandlingGrantable = true;
        // Handled once the event loop is back: what the event does, it does before.
        QMetaObject::invokeMethod(
            qApp, [] { Input().HandlingGrantable = false; }, Qt::QueuedConnection);
        break;
      case QEvent::MouseButtonRelease:
        HearPointer();
        Input().HandlingGrantable = false;
        Input().HandlingRelease = watched == Input().Pressed;
        QMetaObject::invokeMethod(
            qApp,
            [] {
              Input().HandlingRelease = false;
              Input().Pressed = nullptr;
            },
            Qt::QueuedConnection);
        break;
      case QEvent::MouseMove:
      case QEvent::Wheel: HearPointer(); break;
      case QEvent::TouchEnd:
      case QEvent::Enter:
        HearPointer();
        Input().HandlingGrantable = false;
        break;
      default: break;
    }
    return false;
  }
};

}  // namespace

namespace Wayland {
// Activates `window` with a token asked in the name of the surface a click was pressed on,
// signed with the press's serial: asked and used within one round trip, while the window the
// click was made in still has the focus.
void ActivateAfterClick(QWidget* window) {
  wl_surface* requester = ClickSurface();
  wl_surface* target = SurfaceOf(window->windowHandle());
  if (requester == nullptr || target == nullptr) return;
  OwnSeat& own = Seat();
  QByteArray token;
  xdg_activation_token_v1* asked = xdg_activation_v1_get_activation_token(own.Activation);
  xdg_activation_token_v1_add_listener(asked, &kTokenListener, &token);
  xdg_activation_token_v1_set_serial(asked, own.PressSerial, own.Seat);
  xdg_activation_token_v1_set_surface(asked, requester);
  const QByteArray app = QGuiApplication::desktopFileName().toUtf8();
  if (!app.isEmpty()) xdg_activation_token_v1_set_app_id(asked, app.constData());
  xdg_activation_token_v1_commit(asked);
  if (wl_display_roundtrip_queue(own.Display, own.Queue) >= 0 && !token.isEmpty()) {
    xdg_activation_v1_activate(own.Activation, token.constData(), target);
    wl_display_flush(own.Display);
  }
  xdg_activation_token_v1_destroy(asked);
}
}  // namespace Wayland

void FollowInput() {
  static bool following = false;
  if (following || !OnWayland()) return;
  following = true;
  BindOwnSeat();
  qApp->installEventFilter(new InputFollower(qApp));
}

bool HoldFocusForActivation() {
  if (!OnWayland() || Input().ActivationFailed) return false;
  return Input().HandlingGrantable || ClickSurface() != nullptr;
}

void ActivationRefused() { Input().ActivationFailed = true; }

}  // namespace WmClient
