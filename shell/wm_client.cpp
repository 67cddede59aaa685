// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wm_client.h"

#include <QtGui/qguiapplication_platform.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSocketNotifier>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string_view>
#include <vector>

namespace WmClient {
namespace {

// How long the program waits for the manager to tell the frames of its stand-ins, counted
// from when they were mapped. A manager tells them within milliseconds, while the program is
// still building its windows; the bound keeps one that stays silent from holding up the first
// window.
constexpr int kFramesWithinMs = 250;

// How long a wait for the manager to restack lasts at most. Every manager tried restacks
// within milliseconds (at most 30 ms, both cores busy); the bound is for one that never does.
constexpr int kStackedWithinMs = 500;

// The Motif hints of a window with a close box only: flags (functions, decorations),
// functions (move, close), decorations (border, title, window menu), input mode, status.
constexpr std::array<uint32_t, 5> kCloseOnlyHints{1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};

bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

// Qt's own connection to the X server, for requests that belong with the window's.
xcb_connection_t* QtConnection() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

// A connection of our own, for waiting on an event: Qt reads every event that arrives on
// its connection, so an answer awaited there would never reach us. Opened only on the X
// platform, when first needed; a connection that breaks is given up once, and the program
// goes on as without a manager.
struct Connection {
  xcb_connection_t* Conn = nullptr;
  xcb_window_t Root = 0;
};
Connection& OwnConnection() {
  static Connection own = [] {
    Connection c;
    int screen = 0;
    c.Conn = xcb_connect(nullptr, &screen);
    if (xcb_connection_has_error(c.Conn) != 0) {
      xcb_disconnect(c.Conn);
      c.Conn = nullptr;
      return c;
    }
    xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c.Conn));
    for (int i = 0; i < screen && it.rem > 0; ++i) xcb_screen_next(&it);
    c.Root = it.data->root;
    return c;
  }();
  return own;
}

// The own connection, or none: not on X, not to be had, or broken.
const Connection* Own() {
  if (!OnX()) return nullptr;
  Connection& c = OwnConnection();
  if (c.Conn == nullptr) return nullptr;
  if (xcb_connection_has_error(c.Conn) != 0) {
    qWarning(
        "kalorina: the connection to the window manager broke (X error state %d); "
        "windows are placed without it from now on",
        xcb_connection_has_error(c.Conn));
    xcb_disconnect(c.Conn);
    c.Conn = nullptr;
    return nullptr;
  }
  return &c;
}

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The atom of `name`, asked of the server once: atoms are the server's, the same on every
// connection to it.
xcb_atom_t Atom(xcb_connection_t* conn, std::string_view name) {
  static QHash<QByteArray, xcb_atom_t> known;
  const QByteArray key(name.data(), static_cast<qsizetype>(name.size()));
  if (const auto found = known.constFind(key); found != known.constEnd()) return *found;
  const Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(
          conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(name.size()), name.data()), nullptr),
      &std::free);
  if (!reply) return XCB_ATOM_NONE;
  known.insert(key, reply->atom);
  return reply->atom;
}

// Sends the window manager a request about `window` (EWMH: a client message to the root).
void AskManager(xcb_connection_t* conn, xcb_window_t root, xcb_window_t window, xcb_atom_t type,
                uint32_t first = 0, uint32_t second = 0, uint32_t third = 0) {
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = window;
  ask.type = type;
  ask.data.data32[0] = first;
  ask.data.data32[1] = second;
  ask.data.data32[2] = third;
  xcb_send_event(conn, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                 reinterpret_cast<const char*>(&ask));
  xcb_flush(conn);
}

// The 32-bit values of a property, or none when it is not set.
std::vector<uint32_t> Values(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type) {
  const Reply<xcb_get_property_reply_t> reply(
      xcb_get_property_reply(conn, xcb_get_property(conn, 0, window, property, type, 0, 1024),
                             nullptr),
      &std::free);
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether a live, EWMH-compliant window manager runs and lists `feature` among what it
// supports. A manager that has exited may leave its list behind; its check window is then
// gone, which is how a live one is told from it.
bool ManagerSupports(const Connection& c, xcb_atom_t feature) {
  const xcb_atom_t check = Atom(c.Conn, "_NET_SUPPORTING_WM_CHECK");
  const std::vector<uint32_t> wm = Values(c.Conn, c.Root, check, XCB_ATOM_WINDOW);
  if (wm.size() != 1 || Values(c.Conn, wm[0], check, XCB_ATOM_WINDOW) != wm) return false;
  for (uint32_t atom : Values(c.Conn, c.Root, Atom(c.Conn, "_NET_SUPPORTED"), XCB_ATOM_ATOM))
    if (atom == feature) return true;
  return false;
}

// The frame a window's _NET_FRAME_EXTENTS tells (left, right, top, bottom), if set, in the
// server's device pixels. The reply may bring events read in passing; they are handled next
// (DrainLater), not left in the queue until some other event arrives.
void DrainLater();
std::optional<QMargins> ReadFrameExtents(const Connection& c, xcb_window_t window) {
  const std::vector<uint32_t> e =
      Values(c.Conn, window, Atom(c.Conn, "_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL);
  DrainLater();
  if (e.size() != 4) return std::nullopt;
  return QMargins(int(e[0]), int(e[2]), int(e[1]), int(e[3]));
}

// Between the server's device pixels and Qt's logical pixels of the window's screen. Qt
// scales each screen about its top-left corner, which stands at the same place in both.
qreal Ratio(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return handle != nullptr ? handle->devicePixelRatio() : 1.0;
}
QPoint ScreenOrigin(const QWidget* window) {
  const QScreen* screen = window->screen();
  return screen != nullptr ? screen->geometry().topLeft() : QPoint();
}
QMarginsF ToLogical(const QWidget* window, const QMargins& device) {
  return QMarginsF(device) / Ratio(window);
}
QPoint ToDevice(const QWidget* window, const QPoint& logical) {
  const QPoint origin = ScreenOrigin(window);
  const QPointF scaled = QPointF(logical - origin) * Ratio(window);
  return origin + QPoint(int(std::lround(scaled.x())), int(std::lround(scaled.y())));
}

// The windows whose frame is watched, and what to call when it changes.
struct Watch {
  QPointer<QWidget> Window;
  std::function<void(const QMarginsF&)> Changed;
};
QHash<xcb_window_t, Watch>& Watches() {
  static QHash<xcb_window_t, Watch> watches;
  return watches;
}

// What to do once the manager has let go of a hidden window, for each such window.
QHash<xcb_window_t, std::function<void()>>& Withdrawals() {
  static QHash<xcb_window_t, std::function<void()>> withdrawals;
  return withdrawals;
}

// The waits for a window to stand above another in the manager's stacking order.
struct StackWait {
  int Id = 0;
  QPointer<QWidget> Upper, Lower;
  std::function<void()> Then;
};
std::vector<StackWait>& StackWaits() {
  static std::vector<StackWait> waits;
  return waits;
}

// Hears, on our connection, of every window that is mapped, unmapped or restacked on the
// root, or no longer.
void HearRestacking(bool hear);

// Ends wait `id`: what was to be done is done, from the event loop.
void EndStackWait(int id) {
  std::vector<StackWait>& waits = StackWaits();
  const auto found =
      std::find_if(waits.begin(), waits.end(), [id](const StackWait& w) { return w.Id == id; });
  if (found == waits.end()) return;
  QMetaObject::invokeMethod(qApp, found->Then, Qt::QueuedConnection);
  waits.erase(found);
  if (waits.empty()) HearRestacking(false);
}

// The stand-ins: for each kind of window (fixed, sizeable), a window of the program's type
// and hints, mapped minimised so that nothing of it is drawn, and the frame the manager built
// around it, in the server's device pixels, once told.
struct StandIn {
  xcb_window_t Id = 0;
  std::optional<QMargins> Frame;
};
struct StandIns {
  std::array<StandIn, 2> Of;  // by WindowKind
  QElapsedTimer Since;        // mapped this long ago
};
StandIns& Learning() {
  static StandIns learning;
  return learning;
}

// Lets the manager go of the stand-ins: their frames are told, or will not be.
void EndStandIns(const Connection& c) {
  for (StandIn& standIn : Learning().Of) {
    if (standIn.Id != 0) xcb_destroy_window(c.Conn, standIn.Id);
    standIn.Id = 0;
  }
  xcb_flush(c.Conn);
}

// Tells, once for each kind, of an error the server reported on our connection: a request
// of ours it could not carry out (a window gone before its frame was read, say).
void Report(const xcb_generic_error_t* error) {
  static QHash<int, bool> told;
  const int kind = error->error_code * 256 + error->major_code;
  if (told.value(kind)) return;
  told.insert(kind, true);
  qWarning(
      "kalorina: the X server refused a request to the window manager (error %d, "
      "request %d, resource 0x%x)",
      error->error_code, error->major_code, error->resource_id);
}

// Ends every wait whose windows now stand as awaited on the screen.
void CheckStacking();
bool& StackingCheckDue() {
  static bool due = false;
  return due;
}

// Handles one event of our connection: the frame of a stand-in is kept; a changed frame of a
// watched window is passed on, from the event loop; an error is reported.
void Handle(const Connection& c, const xcb_generic_event_t* event) {
  if (event->response_type == 0) {
    Report(reinterpret_cast<const xcb_generic_error_t*>(event));
    return;
  }
  switch (event->response_type & 0x7f) {
    case XCB_CONFIGURE_NOTIFY:
    case XCB_MAP_NOTIFY:
    case XCB_UNMAP_NOTIFY:
    case XCB_REPARENT_NOTIFY:
    case XCB_DESTROY_NOTIFY:
      // The stacking of the root's windows may have changed: looked at once the events that
      // have arrived are handled.
      if (!StackWaits().empty() && !StackingCheckDue()) {
        StackingCheckDue() = true;
        QMetaObject::invokeMethod(
            qApp, [] { CheckStacking(); }, Qt::QueuedConnection);
      }
      return;
    case XCB_PROPERTY_NOTIFY: break;
    default: return;
  }
  const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (change->atom == Atom(c.Conn, "WM_STATE") && Withdrawals().contains(change->window)) {
    // The manager has let go of the window once its state is gone or withdrawn (ICCCM).
    const xcb_window_t id = change->window;
    const xcb_atom_t state = Atom(c.Conn, "WM_STATE");
    const std::vector<uint32_t> now = Values(c.Conn, id, state, state);
    DrainLater();
    if (now.empty() || now[0] == 0) {
      const std::function<void()> then = Withdrawals().take(id);
      QMetaObject::invokeMethod(qApp, then, Qt::QueuedConnection);
    }
    return;
  }
  if (change->atom != Atom(c.Conn, "_NET_FRAME_EXTENTS")) return;
  const xcb_window_t id = change->window;
  StandIns& learning = Learning();
  for (StandIn& standIn : learning.Of) {
    if (standIn.Id != id || standIn.Frame) continue;
    standIn.Frame = ReadFrameExtents(c, id);
    if (std::all_of(learning.Of.begin(), learning.Of.end(),
                    [](const StandIn& s) { return s.Frame.has_value(); }))
      EndStandIns(c);
    return;
  }
  if (Watches().contains(id)) {
    QMetaObject::invokeMethod(
        qApp,
        [id] {
          const Watch watch = Watches().value(id);
          if (!watch.Window) {
            Watches().remove(id);
            return;
          }
          const Connection* own = Own();
          if (own == nullptr) return;
          if (const auto frame = ReadFrameExtents(*own, id))
            watch.Changed(ToLogical(watch.Window, *frame));
        },
        Qt::QueuedConnection);
  }
}

// Handles every event that has arrived on our connection (read from the socket, or queued
// by libxcb while it waited for a reply).
void Drain() {
  const Connection* c = Own();
  if (c == nullptr) return;
  while (xcb_generic_event_t* event = xcb_poll_for_event(c->Conn)) {
    Handle(*c, event);
    std::free(event);
  }
}
void DrainLater() {
  QMetaObject::invokeMethod(
      qApp, [] { Drain(); }, Qt::QueuedConnection);
}

// The window on the root that holds `window`: the manager's frame around it, or the window
// itself when it has none; none when it is gone.
xcb_window_t OnRoot(const Connection& c, xcb_window_t window) {
  for (int depth = 0; depth < 8 && window != XCB_WINDOW_NONE; ++depth) {
    const Reply<xcb_query_tree_reply_t> tree(
        xcb_query_tree_reply(c.Conn, xcb_query_tree(c.Conn, window), nullptr), &std::free);
    if (!tree) return XCB_WINDOW_NONE;
    if (tree->parent == c.Root) return window;
    window = tree->parent;
  }
  return XCB_WINDOW_NONE;
}

bool Viewable(const Connection& c, xcb_window_t window) {
  const Reply<xcb_get_window_attributes_reply_t> attributes(
      xcb_get_window_attributes_reply(c.Conn, xcb_get_window_attributes(c.Conn, window), nullptr),
      &std::free);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

void CheckStacking() {
  StackingCheckDue() = false;
  const Connection* c = Own();
  if (c == nullptr) return;
  // The server's own stacking order of the root's windows, bottom to top.
  const Reply<xcb_query_tree_reply_t> root(
      xcb_query_tree_reply(c->Conn, xcb_query_tree(c->Conn, c->Root), nullptr), &std::free);
  if (!root) return;
  const xcb_window_t* first = xcb_query_tree_children(root.get());
  const xcb_window_t* last = first + xcb_query_tree_children_length(root.get());
  std::vector<int> done;
  for (const StackWait& wait : StackWaits()) {
    if (!wait.Upper || !wait.Lower) {
      done.push_back(wait.Id);
      continue;
    }
    const xcb_window_t upper = OnRoot(*c, static_cast<xcb_window_t>(wait.Upper->winId()));
    const xcb_window_t lower = OnRoot(*c, static_cast<xcb_window_t>(wait.Lower->winId()));
    if (lower == XCB_WINDOW_NONE || !Viewable(*c, lower) ||
        (upper != XCB_WINDOW_NONE && Viewable(*c, upper) &&
         std::find(first, last, upper) > std::find(first, last, lower)))
      done.push_back(wait.Id);
  }
  DrainLater();
  for (const int id : done) EndStackWait(id);
}

void HearRestacking(bool hear) {
  const Connection* c = Own();
  if (c == nullptr) return;
  const uint32_t events = hear ? XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY : 0;
  xcb_change_window_attributes(c->Conn, c->Root, XCB_CW_EVENT_MASK, &events);
  xcb_flush(c->Conn);
}

// Makes sure the server has what Qt sent on its connection (the window itself, its type and
// hints), before a request of ours on the other connection refers to it.
void SyncWithQt(xcb_connection_t* qt) {
  std::free(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), nullptr));
}

// Handles the events of our connection from the event loop, from now on.
void Listen(const Connection& c) {
  static QSocketNotifier* notifier = [&c] {
    auto* n = new QSocketNotifier(xcb_get_file_descriptor(c.Conn), QSocketNotifier::Read, qApp);
    QObject::connect(n, &QSocketNotifier::activated, qApp, [n] {
      Drain();
      // A broken connection stays readable: it is given up, and no longer listened to.
      if (Own() == nullptr) n->setEnabled(false);
    });
    return n;
  }();
  Q_UNUSED(notifier);
}

// Hears of every change of the window's properties on our connection.
void SelectPropertyChanges(const Connection& c, xcb_window_t id) {
  const uint32_t propertyChanges = XCB_EVENT_MASK_PROPERTY_CHANGE;
  xcb_change_window_attributes(c.Conn, id, XCB_CW_EVENT_MASK, &propertyChanges);
  xcb_flush(c.Conn);
}

// The root window of Qt's connection.
xcb_window_t QtRoot(xcb_connection_t* qt) {
  return xcb_setup_roots_iterator(xcb_get_setup(qt)).data->root;
}

}  // namespace

bool CanPlaceWindows() {
  return OnX() || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void LearnFrames() {
  const Connection* own = Own();
  if (own == nullptr) return;
  const Connection& c = *own;
  // Only a live manager that tells frames: with no manager, a stand-in would be drawn.
  const bool tells = ManagerSupports(c, Atom(c.Conn, "_NET_FRAME_EXTENTS"));
  DrainLater();
  if (!tells) return;
  Listen(c);
  auto set = [&c](xcb_window_t id, std::string_view property, xcb_atom_t type, uint8_t format,
                  const void* data, std::size_t count) {
    xcb_change_property(c.Conn, XCB_PROP_MODE_REPLACE, id, Atom(c.Conn, property), type, format,
                        static_cast<uint32_t>(count), data);
  };
  const xcb_atom_t atom = XCB_ATOM_ATOM;
  for (const WindowKind kind : {WindowKind::Fixed, WindowKind::Sizeable}) {
    const xcb_window_t id = xcb_generate_id(c.Conn);
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    constexpr uint16_t kWidth = 240, kHeight = 120;
    xcb_create_window(c.Conn, XCB_COPY_FROM_PARENT, id, c.Root, 0, 0, kWidth, kHeight, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
                      &events);
    // The class and type of the program's windows, so that the manager's rules for them
    // apply; no taskbar or pager entry.
    constexpr std::string_view kClass("kalorina\0kalorina", 17);
    set(id, "WM_CLASS", XCB_ATOM_STRING, 8, kClass.data(), kClass.size());
    const xcb_atom_t normal = Atom(c.Conn, "_NET_WM_WINDOW_TYPE_NORMAL");
    set(id, "_NET_WM_WINDOW_TYPE", atom, 32, &normal, 1);
    const std::array<xcb_atom_t, 2> skip{Atom(c.Conn, "_NET_WM_STATE_SKIP_TASKBAR"),
                                         Atom(c.Conn, "_NET_WM_STATE_SKIP_PAGER")};
    set(id, "_NET_WM_STATE", atom, 32, skip.data(), skip.size());
    // WM_HINTS: takes input, starts minimised (iconic).
    const std::array<uint32_t, 9> hints{1 | 2, 1, 3, 0, 0, 0, 0, 0, 0};
    set(id, "WM_HINTS", XCB_ATOM_WM_HINTS, 32, hints.data(), hints.size());
    if (kind == WindowKind::Fixed) {
      // WM_NORMAL_HINTS: as small as it is large; and a close box only.
      std::array<uint32_t, 18> size{};
      size[0] = 16 | 32;
      size[5] = size[7] = kWidth;
      size[6] = size[8] = kHeight;
      set(id, "WM_NORMAL_HINTS", XCB_ATOM_WM_SIZE_HINTS, 32, size.data(), size.size());
      const xcb_atom_t motif = Atom(c.Conn, "_MOTIF_WM_HINTS");
      xcb_change_property(c.Conn, XCB_PROP_MODE_REPLACE, id, motif, motif, 32,
                          kCloseOnlyHints.size(), kCloseOnlyHints.data());
    }
    xcb_map_window(c.Conn, id);
    Learning().Of[static_cast<std::size_t>(kind)].Id = id;
  }
  xcb_flush(c.Conn);
  Learning().Since.start();
}

std::optional<QMarginsF> LearnedFrame(const QWidget* window, WindowKind kind) {
  const Connection* own = Own();
  StandIns& learning = Learning();
  const StandIn& standIn = learning.Of[static_cast<std::size_t>(kind)];
  if (own == nullptr || !learning.Since.isValid()) return std::nullopt;
  const Connection& c = *own;
  // Other events that arrive meanwhile are handled as the event loop would.
  while (!standIn.Frame && standIn.Id != 0 && xcb_connection_has_error(c.Conn) == 0) {
    while (xcb_generic_event_t* event = xcb_poll_for_event(c.Conn)) {
      Handle(c, event);
      std::free(event);
    }
    const auto left = static_cast<int>(kFramesWithinMs - learning.Since.elapsed());
    if (standIn.Frame || left <= 0) break;
    pollfd fd{xcb_get_file_descriptor(c.Conn), POLLIN, 0};
    poll(&fd, 1, left);
  }
  if (Own() == nullptr) return std::nullopt;
  if (!standIn.Frame) {
    // The manager stays silent: no more waiting, for this kind or any other.
    EndStandIns(c);
    return std::nullopt;
  }
  return ToLogical(window, *standIn.Frame);
}

bool WatchFrame(QWidget* window, std::function<void(const QMarginsF&)> changed) {
  xcb_connection_t* qt = QtConnection();
  const Connection* own = Own();
  if (qt == nullptr || own == nullptr) return false;
  Listen(*own);
  const auto id = static_cast<xcb_window_t>(window->winId());
  Watches().insert(id, {window, std::move(changed)});
  // The window exists on the server before this connection selects events on it.
  SyncWithQt(qt);
  SelectPropertyChanges(*own, id);
  return true;
}

QRect Standing(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return OnX() && handle != nullptr ? handle->geometry() : window->geometry();
}

void OfferCloseOnly(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  const xcb_atom_t motif = Atom(qt, "_MOTIF_WM_HINTS");
  xcb_change_property(qt, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motif,
                      motif, 32, kCloseOnlyHints.size(), kCloseOnlyHints.data());
  xcb_flush(qt);
}

void MoveHidden(QWidget* window, const QPoint& content) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  const QPoint device = ToDevice(window, content);
  const std::array<uint32_t, 2> place{static_cast<uint32_t>(device.x()),
                                      static_cast<uint32_t>(device.y())};
  xcb_configure_window(qt, static_cast<xcb_window_t>(window->winId()),
                       XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place.data());
  xcb_flush(qt);
}

void Activate(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  // On Qt's connection, after whatever Qt asked before (a window hidden just now). The
  // source 2 is a direct action of the user; a manager without the request ignores it.
  AskManager(qt, QtRoot(qt), static_cast<xcb_window_t>(window->winId()),
             Atom(qt, "_NET_ACTIVE_WINDOW"), 2, XCB_CURRENT_TIME);
}

void Unroll(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  // Asked only of a window rolled up: marco takes the request as one to focus the window too,
  // and focuses it at once, before the window is raised.
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(qt, "_NET_WM_STATE");
  const xcb_atom_t shaded = Atom(qt, "_NET_WM_STATE_SHADED");
  const std::vector<uint32_t> now = Values(qt, id, state, XCB_ATOM_ATOM);
  if (std::find(now.begin(), now.end(), shaded) == now.end()) return;
  AskManager(qt, QtRoot(qt), id, state, 0, shaded);
}

void SkipTaskbar(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(qt, "_NET_WM_STATE");
  std::vector<uint32_t> atoms = Values(qt, id, state, XCB_ATOM_ATOM);
  for (const char* name : {"_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"}) {
    const xcb_atom_t atom = Atom(qt, name);
    if (std::find(atoms.begin(), atoms.end(), atom) == atoms.end()) atoms.push_back(atom);
  }
  xcb_change_property(qt, XCB_PROP_MODE_REPLACE, id, state, XCB_ATOM_ATOM, 32,
                      static_cast<uint32_t>(atoms.size()), atoms.data());
  xcb_flush(qt);
}

void ListInTaskbar(QWidget* window, bool listed) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  // A managed window's state is changed by asking the manager (EWMH): 0 removes, 1 adds,
  // up to two states in one request.
  const auto id = static_cast<xcb_window_t>(window->winId());
  const uint32_t action = listed ? 0 : 1;
  AskManager(qt, QtRoot(qt), id, Atom(qt, "_NET_WM_STATE"), action,
             Atom(qt, "_NET_WM_STATE_SKIP_TASKBAR"), Atom(qt, "_NET_WM_STATE_SKIP_PAGER"));
}

bool WhenStackedAbove(QWidget* upper, QWidget* lower, std::function<void()> then) {
  xcb_connection_t* qt = QtConnection();
  const Connection* own = Own();
  if (qt == nullptr || own == nullptr) return false;
  Listen(*own);
  if (StackWaits().empty()) HearRestacking(true);
  static int lastId = 0;
  const int id = ++lastId;
  StackWaits().push_back({id, upper, lower, std::move(then)});
  QTimer::singleShot(kStackedWithinMs, qApp, [id] { EndStackWait(id); });
  // What Qt asked on its connection (the raise) goes first; then the order as it stands.
  SyncWithQt(qt);
  CheckStacking();
  return true;
}

bool WhenWithdrawn(QWidget* window, std::function<void()> then) {
  const Connection* own = Own();
  if (own == nullptr || !Watches().contains(static_cast<xcb_window_t>(window->winId())))
    return false;
  Withdrawals().insert(static_cast<xcb_window_t>(window->winId()), std::move(then));
  return true;
}

void Restore(QWidget* window) {
  window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  xcb_map_window(qt, static_cast<xcb_window_t>(window->winId()));
  xcb_flush(qt);
}

}  // namespace WmClient
