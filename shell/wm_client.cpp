// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "wm_client.h"

#include <QtGui/qguiapplication_platform.h>
#include <poll.h>
#include <xcb/xcb.h>

#include <QByteArray>
#include <QElapsedTimer>
#include <QEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QSet>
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

#include "wm_wayland.h"

namespace WmClient {
namespace {

// The Motif hints of a window with a close box only: flags (functions, decorations),
// functions (move, close), decorations (border, title, window menu), input mode, status.
constexpr std::array<uint32_t, 5> kCloseOnlyHints{1 | 2, 4 | 32, 2 | 8 | 16, 0, 0};

// Whether Qt runs on X (OnWayland, beside it in wm_wayland.h, whether on Wayland).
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

// Which requests are checked. A request whose failure changes what the program does next is
// checked, and the failure reported: a stand-in made and mapped, the events heard on a
// window or on the root, every question asked (its reply or its error). A window that has
// gone is an answer, not a failure, where it may have gone (BadWindow on a question about
// it). The rest are not checked, since nothing would be done otherwise on failure: what is
// asked of the manager (it may refuse any of it), a hint set on a window Qt holds, a
// stand-in destroyed, the root no longer heard.

// Tells, once for each kind, of an error the server reported: a request of ours it could not
// carry out.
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

constexpr uint8_t kBadWindow = 3;

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

// The reply to a question, or none when the server sent an error instead; the error is
// reported unless it is the one `expected`.
template <class T>
Reply<T> Answer(T* reply, xcb_generic_error_t* error, uint8_t expected = 0) {
  if (error != nullptr && (expected == 0 || error->error_code != expected)) Report(error);
  std::free(error);
  return Reply<T>(reply, &std::free);
}

// Whether a checked request was carried out; a failure is reported. Waits for the server's
// answer.
bool Done(xcb_connection_t* conn, xcb_void_cookie_t cookie) {
  xcb_generic_error_t* error = xcb_request_check(conn, cookie);
  if (error == nullptr) return true;
  Report(error);
  std::free(error);
  return false;
}

// The atoms the program uses, interned together the first time any is needed (at start-up:
// LearnFrames): every request sent, then every reply collected, in one round trip. Atoms are
// the server's, the same on every connection to it.
enum class Name {
  NetSupportingWmCheck,
  NetSupported,
  NetFrameExtents,
  NetRequestFrameExtents,
  NetWmWindowType,
  NetWmWindowTypeNormal,
  NetWmState,
  NetWmStateSkipTaskbar,
  NetWmStateSkipPager,
  NetWmStateShaded,
  NetActiveWindow,
  NetClientList,
  MotifWmHints,
  WmState,
  Count
};
constexpr std::array<std::string_view, std::size_t(Name::Count)> kAtomNames{
    "_NET_SUPPORTING_WM_CHECK",
    "_NET_SUPPORTED",
    "_NET_FRAME_EXTENTS",
    "_NET_REQUEST_FRAME_EXTENTS",
    "_NET_WM_WINDOW_TYPE",
    "_NET_WM_WINDOW_TYPE_NORMAL",
    "_NET_WM_STATE",
    "_NET_WM_STATE_SKIP_TASKBAR",
    "_NET_WM_STATE_SKIP_PAGER",
    "_NET_WM_STATE_SHADED",
    "_NET_ACTIVE_WINDOW",
    "_NET_CLIENT_LIST",
    "_MOTIF_WM_HINTS",
    "WM_STATE"};
using Atoms = std::array<xcb_atom_t, std::size_t(Name::Count)>;
const Atoms& Interned(xcb_connection_t* conn) {
  static const Atoms atoms = [conn] {
    std::array<xcb_intern_atom_cookie_t, std::size_t(Name::Count)> asked{};
    for (std::size_t i = 0; i < asked.size(); ++i)
      asked[i] = xcb_intern_atom(conn, 0, static_cast<uint16_t>(kAtomNames[i].size()),
                                 kAtomNames[i].data());
    Atoms got{};
    for (std::size_t i = 0; i < asked.size(); ++i) {
      xcb_generic_error_t* error = nullptr;
      const auto reply = Answer(xcb_intern_atom_reply(conn, asked[i], &error), error);
      got[i] = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }
    return got;
  }();
  return atoms;
}
xcb_atom_t Atom(xcb_connection_t* conn, Name name) { return Interned(conn)[std::size_t(name)]; }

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

// The 32-bit values of a property, or none when it is not set (or the window has gone).
std::vector<uint32_t> Values(xcb_connection_t* conn, xcb_window_t window, xcb_atom_t property,
                             xcb_atom_t type) {
  xcb_generic_error_t* error = nullptr;
  const auto reply =
      Answer(xcb_get_property_reply(
                 conn, xcb_get_property(conn, 0, window, property, type, 0, 1024), &error),
             error, kBadWindow);
  if (!reply || reply->format != 32) return {};
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  return {data, data + xcb_get_property_value_length(reply.get()) / 4};
}

// Whether a live, EWMH-compliant window manager runs and lists `feature` among what it
// supports. A manager that has exited may leave its list behind; its check window is then
// gone, which is how a live one is told from it. Asked once: the manager the program finds
// at start is the one it works with.
bool ManagerSupports(const Connection& c, Name feature) {
  static const std::vector<uint32_t> supported = [&c]() -> std::vector<uint32_t> {
    const xcb_atom_t check = Atom(c.Conn, Name::NetSupportingWmCheck);
    const std::vector<uint32_t> wm = Values(c.Conn, c.Root, check, XCB_ATOM_WINDOW);
    if (wm.size() != 1 || Values(c.Conn, wm[0], check, XCB_ATOM_WINDOW) != wm) return {};
    return Values(c.Conn, c.Root, Atom(c.Conn, Name::NetSupported), XCB_ATOM_ATOM);
  }();
  return std::find(supported.begin(), supported.end(), Atom(c.Conn, feature)) != supported.end();
}

// The frame a window's _NET_FRAME_EXTENTS tells (left, right, top, bottom), if set, in the
// server's device pixels. The reply may bring events read in passing; they are handled next
// (DrainLater), not left in the queue until some other event arrives.
void DrainLater();
std::optional<QMargins> ReadFrameExtents(const Connection& c, xcb_window_t window) {
  const std::vector<uint32_t> e =
      Values(c.Conn, window, Atom(c.Conn, Name::NetFrameExtents), XCB_ATOM_CARDINAL);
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
QPoint ToLogical(const QWidget* window, const QPoint& device) {
  const QPoint origin = ScreenOrigin(window);
  const QPointF scaled = QPointF(device - origin) / Ratio(window);
  return origin + QPoint(int(std::lround(scaled.x())), int(std::lround(scaled.y())));
}
QPoint ToDevice(const QWidget* window, const QPoint& logical) {
  const QPoint origin = ScreenOrigin(window);
  const QPointF scaled = QPointF(logical - origin) * Ratio(window);
  return origin + QPoint(int(std::lround(scaled.x())), int(std::lround(scaled.y())));
}

// The window on the root that holds `window`: the manager's frame around it, or the window
// itself when it has none; none when it is gone.
xcb_window_t OnRoot(const Connection& c, xcb_window_t window) {
  for (int depth = 0; depth < 8 && window != XCB_WINDOW_NONE; ++depth) {
    xcb_generic_error_t* error = nullptr;
    const auto tree = Answer(xcb_query_tree_reply(c.Conn, xcb_query_tree(c.Conn, window), &error),
                             error, kBadWindow);
    if (!tree) return XCB_WINDOW_NONE;
    if (tree->parent == c.Root) return window;
    window = tree->parent;
  }
  return XCB_WINDOW_NONE;
}

// Where the content of `window` stands on the root, in the server's device pixels; none when
// it is gone.
std::optional<QPoint> ContentOnRoot(const Connection& c, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  const auto at =
      Answer(xcb_translate_coordinates_reply(
                 c.Conn, xcb_translate_coordinates(c.Conn, window, c.Root, 0, 0), &error),
             error, kBadWindow);
  if (!at) return std::nullopt;
  return QPoint(at->dst_x, at->dst_y);
}

bool Viewable(const Connection& c, xcb_window_t window) {
  xcb_generic_error_t* error = nullptr;
  const auto attributes = Answer(
      xcb_get_window_attributes_reply(c.Conn, xcb_get_window_attributes(c.Conn, window), &error),
      error, kBadWindow);
  return attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE;
}

// The frame around `window` as the X tree shows it, in the server's device pixels: the
// manager's window on the root that holds it (its outer edge, border included) against where
// the window's content stands. None while no manager has taken the window into a frame of
// its own, or when it is gone. For managers that tell no frame (twm, ctwm, i3); one that
// tells it may draw part of its frame itself, or keep invisible borders in its window.
std::optional<QMargins> TreeFrame(const Connection& c, xcb_window_t window) {
  const xcb_window_t outer = OnRoot(c, window);
  if (outer == XCB_WINDOW_NONE || outer == window) return std::nullopt;
  const xcb_get_geometry_cookie_t asked[2] = {xcb_get_geometry(c.Conn, outer),
                                              xcb_get_geometry(c.Conn, window)};
  const xcb_translate_coordinates_cookie_t where =
      xcb_translate_coordinates(c.Conn, window, c.Root, 0, 0);
  xcb_generic_error_t* error = nullptr;
  const auto frame = Answer(xcb_get_geometry_reply(c.Conn, asked[0], &error), error, kBadWindow);
  error = nullptr;
  const auto inner = Answer(xcb_get_geometry_reply(c.Conn, asked[1], &error), error, kBadWindow);
  error = nullptr;
  const auto at = Answer(xcb_translate_coordinates_reply(c.Conn, where, &error), error, kBadWindow);
  if (!frame || !inner || !at) return std::nullopt;
  const int width = frame->width + 2 * frame->border_width;
  const int height = frame->height + 2 * frame->border_width;
  const QMargins margins(at->dst_x - frame->x, at->dst_y - frame->y,
                         frame->x + width - (at->dst_x + inner->width),
                         frame->y + height - (at->dst_y + inner->height));
  // A manager's window that does not hold the whole window is no frame yet: i3 takes a window
  // into a frame of its own and sizes that frame only then.
  if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
    return std::nullopt;
  return margins;
}

// Whether the live manager tells the frame it builds (_NET_FRAME_EXTENTS); otherwise the frame
// is read from the X tree. Asked once, when first needed (at start-up: LearnFrames).
bool TellsFrames(const Connection& c);

// Makes sure the server has what Qt sent on its connection (the window itself, its type and
// hints), before a request of ours on the other connection refers to it.
void SyncWithQt(xcb_connection_t* qt) {
  xcb_generic_error_t* error = nullptr;
  Answer(xcb_get_input_focus_reply(qt, xcb_get_input_focus(qt), &error), error);
}

// Hears events of `mask` on `window` on our connection; whether the server let us.
bool Hear(const Connection& c, xcb_window_t window, uint32_t mask) {
  return Done(c.Conn,
              xcb_change_window_attributes_checked(c.Conn, window, XCB_CW_EVENT_MASK, &mask));
}

// The root window of Qt's connection.
xcb_window_t QtRoot(xcb_connection_t* qt) {
  return xcb_setup_roots_iterator(xcb_get_setup(qt)).data->root;
}

// Handles every event that has arrived on our connection, now (Drain) or from the event loop
// (DrainLater); one event (Handle).
void Drain();
void Handle(const Connection& c, const xcb_generic_event_t* event);

// The windows whose frame is watched, for as long as each exists, and what to call when the
// manager tells a new frame.
class FrameWatches {
 public:
  void Watch(xcb_window_t id, QWidget* window, std::function<void(const QMarginsF&)> changed) {
    watches_.insert(id, {window, std::move(changed), std::nullopt});
  }
  bool Watched(xcb_window_t id) const { return watches_.contains(id); }
  // The manager changed the frame of `id`: read and passed on from the event loop.
  void Told(xcb_window_t id) {
    if (!watches_.contains(id)) return;
    QMetaObject::invokeMethod(
        qApp,
        [this, id] {
          const Entry watch = watches_.value(id);
          if (!watch.Window) {
            watches_.remove(id);
            return;
          }
          const Connection* own = Own();
          if (own == nullptr) return;
          if (TellsFrames(*own)) {
            if (const auto frame = ReadFrameExtents(*own, id))
              watch.Changed(ToLogical(watch.Window, *frame));
            return;
          }
          // From the X tree: passed on when it differs from the one passed on last.
          const std::optional<QMargins> frame = TreeFrame(*own, id);
          DrainLater();
          if (!frame || watches_.value(id).Tree == frame) return;
          watches_[id].Tree = frame;
          watch.Changed(ToLogical(watch.Window, *frame));
        },
        Qt::QueuedConnection);
  }

 private:
  struct Entry {
    QPointer<QWidget> Window;
    std::function<void(const QMarginsF&)> Changed;
    std::optional<QMargins> Tree;  // the frame read from the X tree last
  };
  QHash<xcb_window_t, Entry> watches_;
};
FrameWatches& Watches() {
  static FrameWatches watches;
  return watches;
}

// The first wait: for the frames the manager builds around the stand-ins, one for each kind
// of window (fixed, sizeable), of the program's type and hints. Its reason: the first window
// of each kind is placed with its stand-in's frame, so that it appears where it belongs.
// Where the manager offers the frame request (_NET_REQUEST_FRAME_EXTENTS), the frame is asked
// of it for both stand-ins at once, unmapped: the manager tells the frame it would build, and
// nothing is framed or drawn. Its answer is an estimate, taken only from a manager that is
// seen to look at the window it estimates for: asked first for a window that asks for no frame
// at all, it answers that there is none (openbox, metacity, marco, muffin do; fluxbox, xfwm4
// and icewm estimate a frame for it, and fluxbox in Debian 13 a wrong one for the fixed
// window too). Whether the manager has answered is known without waiting for time: right
// after each request the window asks to be moved a pixel and back, which the manager
// (redirecting every window's configuration) passes on to the X server in the order it
// handles what it is asked; once the window stands back where it was, the manager has handled
// the request too. A stand-in is mapped, minimised so that nothing of it is drawn, only where
// the frame cannot be had so: the manager does not offer the request, its answers are not
// taken, it handled the request and told nothing (Debian 12's fluxbox offers it but never
// answers), or it answered that there is no frame (Enlightenment answers so, then frames the
// window). Its bound: a quarter of a second from when that stand-in was mapped (or asked); a
// manager tells its frame within milliseconds, and one that stays silent does not hold up the
// first window longer. Until the first window is on the screen only the stand-in of its kind
// is mapped, so that the manager frames no other window meanwhile; the other is mapped once
// the first window has been drawn (MapLater), or when its frame is asked for before that. The
// stand-ins are destroyed once both frames are told, or a bound has passed.
class StandInFrames {
 public:
  static constexpr int kWithinMs = 250;
  // Where a stand-in asks its content to stand, in device pixels: well inside any screen.
  static constexpr QPoint kStandInAt{200, 200};

  void Map(const Connection& c, WindowKind first) {
    first_ = first;
    const bool ask = ManagerSupports(c, Name::NetRequestFrameExtents);
    if (ask) {
      probe_.Id = xcb_generate_id(c.Conn);
      Make(c, probe_.Id, WindowKind::Sizeable, /*frameless=*/true);
      Ask(c, probe_.Id);
    }
    for (const WindowKind kind : {WindowKind::Fixed, WindowKind::Sizeable}) {
      if (ask)
        AskOne(c, kind);
      else if (kind == first)
        MapOne(c, kind);
      else
        of_[std::size_t(kind)].Later = true;
    }
  }

  // Maps the stand-ins left for later.
  void MapLater(const Connection& c) {
    firstShown_ = true;
    for (const WindowKind kind : {WindowKind::Fixed, WindowKind::Sizeable})
      if (of_[std::size_t(kind)].Later) MapOne(c, kind);
  }

  // The manager told the frame of window `id`: if it is a stand-in's, kept as its estimate
  // while its frame is asked, otherwise as its frame, with where the manager put the
  // stand-in's content then. Whether it was a stand-in's (or the frameless window's).
  bool Told(const Connection& c, xcb_window_t id) {
    if (id != 0 && id == probe_.Id) {
      probe_.Estimate = ReadFrameExtents(c, id);
      return true;
    }
    for (StandIn& standIn : of_) {
      if (standIn.Id != id || standIn.Id == 0) continue;
      if (standIn.Asked) {
        standIn.Estimate = ReadFrameExtents(c, id);
      } else if (!standIn.Frame) {
        standIn.Frame = ReadFrameExtents(c, id);
        standIn.Landed = ContentOnRoot(c, id);
        EndIfAllTold(c);
      }
      return true;
    }
    return false;
  }

  // Window `id` was configured, standing at `x` (device pixels): if it is one whose frame was
  // asked, back where it was, the manager has handled the request. The frameless window's
  // answer tells whether the manager's estimates are taken; a stand-in's estimate is then its
  // frame, or the stand-in is mapped (the other kind's once the first window is on the
  // screen).
  void Configured(const Connection& c, xcb_window_t id, int x) {
    if (id == 0 || x != kStandInAt.x()) return;
    if (id == probe_.Id) {
      trusted_ = probe_.Estimate && probe_.Estimate->isNull();
      xcb_destroy_window(c.Conn, probe_.Id);
      xcb_flush(c.Conn);
      probe_.Id = 0;
      return;
    }
    for (const WindowKind kind : {WindowKind::Fixed, WindowKind::Sizeable}) {
      StandIn& standIn = of_[std::size_t(kind)];
      if (standIn.Id != id || !standIn.Asked) continue;
      if (trusted_ && standIn.Estimate && !standIn.Estimate->isNull()) {
        standIn.Asked = false;
        standIn.Frame = standIn.Estimate;
        EndIfAllTold(c);
      } else {
        NotAnswered(c, kind);
      }
    }
  }

  // The frame of `kind`'s stand-in, in device pixels, once told; waits for it within the
  // bound, mapping the stand-in first if it was left for later. A stand-in whose frame was
  // asked is mapped as soon as the manager is seen to have handled the request without an
  // answer taken, or the bound passes first. Other events that arrive meanwhile are handled
  // as the event loop would.
  std::optional<QMargins> Await(const Connection& c, WindowKind kind) {
    StandIn& standIn = of_[std::size_t(kind)];
    standIn.Awaited = true;
    if (standIn.Later) MapOne(c, kind);
    if (!standIn.Since.isValid()) return std::nullopt;
    if (!standIn.Checked) {
      // The stand-in was made and mapped (or asked), or there is nothing to wait for.
      standIn.Checked = true;
      const bool made = Done(c.Conn, standIn.Made);
      if (!(Done(c.Conn, standIn.Mapped) && made)) End(c);
    }
    while (!standIn.Frame && standIn.Id != 0 && xcb_connection_has_error(c.Conn) == 0) {
      Drain();
      const auto left = static_cast<int>(kWithinMs - standIn.Since.elapsed());
      if (standIn.Frame) break;
      if (left <= 0) {
        // A manager that passes on no move of a window it has not mapped: mapped now.
        if (!standIn.Asked) break;
        NotAnswered(c, kind);
        continue;
      }
      pollfd fd{xcb_get_file_descriptor(c.Conn), POLLIN, 0};
      poll(&fd, 1, left);
    }
    if (Own() == nullptr) return std::nullopt;
    // The manager stays silent: no more waiting, for this kind or any other.
    if (!standIn.Frame) End(c);
    return standIn.Frame;
  }

  // How the manager read the place the stand-in of `kind` asked for, once its frame is told:
  // where its content landed less where it was asked to stand, in device pixels. Only the
  // two readings a manager is known to make when it maps a window count: the static gravity
  // kept (nothing), or the frame's corner put there (Window Maker, Enlightenment). Not known
  // where the frame was the manager's answer to the frame request.
  std::optional<QPoint> Reading(WindowKind kind) const {
    const StandIn& standIn = of_[std::size_t(kind)];
    if (!standIn.Frame || !standIn.Landed) return std::nullopt;
    const QPoint offset = *standIn.Landed - kStandInAt;
    if (offset == QPoint() || offset == QPoint(standIn.Frame->left(), standIn.Frame->top()))
      return offset;
    return std::nullopt;
  }

 private:
  struct StandIn {
    xcb_window_t Id = 0;
    xcb_void_cookie_t Made{}, Mapped{};
    std::optional<QMargins> Frame;     // in the server's device pixels, once told
    std::optional<QPoint> Landed;      // where its content stood then, likewise
    std::optional<QMargins> Estimate;  // the manager's answer to the frame request, likewise
    QElapsedTimer Since;               // mapped (or its frame asked) this long ago
    bool Later = false;                // to be mapped once the first window is on the screen
    bool Asked = false;                // made unmapped, its frame asked of the manager
    bool Awaited = false;              // its frame is needed: a window of its kind is shown
    bool Checked = false;              // whether making and mapping it was checked
  };

  void MapOne(const Connection& c, WindowKind kind) {
    StandIn& standIn = of_[std::size_t(kind)];
    standIn.Later = false;
    if (standIn.Id == 0) {
      standIn.Id = xcb_generate_id(c.Conn);
      standIn.Made = Make(c, standIn.Id, kind);
    }
    standIn.Mapped = xcb_map_window_checked(c.Conn, standIn.Id);
    xcb_flush(c.Conn);
    standIn.Since.start();
  }

  // Makes the stand-in of `kind`, unmapped, and asks the manager for the frame it would build.
  void AskOne(const Connection& c, WindowKind kind) {
    StandIn& standIn = of_[std::size_t(kind)];
    standIn.Asked = true;
    standIn.Id = xcb_generate_id(c.Conn);
    standIn.Made = Make(c, standIn.Id, kind);
    // Nothing to check of the request itself: the manager may ignore it.
    standIn.Mapped = xcb_no_operation_checked(c.Conn);
    Ask(c, standIn.Id);
    standIn.Since.start();
  }

  // Asks the manager for the frame it would build around window `id`; then has the window
  // moved a pixel and back, which shows when the manager has handled the request.
  static void Ask(const Connection& c, xcb_window_t id) {
    AskManager(c.Conn, c.Root, id, Atom(c.Conn, Name::NetRequestFrameExtents));
    for (const int x : {kStandInAt.x() + 1, kStandInAt.x()}) {
      const auto at = static_cast<uint32_t>(x);
      xcb_configure_window(c.Conn, id, XCB_CONFIG_WINDOW_X, &at);
    }
    xcb_flush(c.Conn);
  }

  // The manager has handled the frame request of `kind`'s stand-in and no answer is taken:
  // the stand-in is mapped, at once if it is the first window's kind, the first window is on
  // the screen, or its frame is awaited; otherwise once the first window is on the screen.
  void NotAnswered(const Connection& c, WindowKind kind) {
    StandIn& standIn = of_[std::size_t(kind)];
    standIn.Asked = false;
    if (kind == first_ || firstShown_ || standIn.Awaited) {
      MapOne(c, kind);
    } else {
      // Made already: mapped later as it is.
      standIn.Later = true;
    }
  }

  void EndIfAllTold(const Connection& c) {
    if (std::all_of(of_.begin(), of_.end(), [](const StandIn& s) { return s.Frame; })) End(c);
  }

  // Creates the stand-in of `kind`: the class and type of the program's windows, so that the
  // manager's rules for them apply; no taskbar or pager entry; minimised; a fixed one as small
  // as it is large, with a close box only. A frameless one asks for no frame at all.
  static xcb_void_cookie_t Make(const Connection& c, xcb_window_t id, WindowKind kind,
                                bool frameless = false) {
    const uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
    constexpr uint16_t kWidth = 240, kHeight = 120;
    const xcb_void_cookie_t made = xcb_create_window_checked(
        c.Conn, XCB_COPY_FROM_PARENT, id, c.Root, int16_t(kStandInAt.x()), int16_t(kStandInAt.y()),
        kWidth, kHeight, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK,
        &events);
    auto set = [&c, id](xcb_atom_t property, xcb_atom_t type, const void* data, std::size_t count,
                        uint8_t format = 32) {
      xcb_change_property(c.Conn, XCB_PROP_MODE_REPLACE, id, property, type, format,
                          static_cast<uint32_t>(count), data);
    };
    constexpr std::string_view kClass("kalorina\0kalorina", 17);
    set(XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, kClass.data(), kClass.size(), 8);
    const xcb_atom_t normal = Atom(c.Conn, Name::NetWmWindowTypeNormal);
    set(Atom(c.Conn, Name::NetWmWindowType), XCB_ATOM_ATOM, &normal, 1);
    const std::array<xcb_atom_t, 2> skip{Atom(c.Conn, Name::NetWmStateSkipTaskbar),
                                         Atom(c.Conn, Name::NetWmStateSkipPager)};
    set(Atom(c.Conn, Name::NetWmState), XCB_ATOM_ATOM, skip.data(), skip.size());
    // WM_HINTS: takes input, starts minimised (iconic).
    const std::array<uint32_t, 9> hints{1 | 2, 1, 3, 0, 0, 0, 0, 0, 0};
    set(XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, hints.data(), hints.size());
    // WM_NORMAL_HINTS as Qt sets them for the program's windows: a place of its own, with
    // the static gravity; a fixed one also with its minimum and maximum size the same.
    std::array<uint32_t, 18> size{};
    size[0] = 1 | 4 | 512;
    size[1] = uint32_t(kStandInAt.x());
    size[2] = uint32_t(kStandInAt.y());
    size[17] = XCB_GRAVITY_STATIC;
    if (kind == WindowKind::Fixed) {
      size[0] |= 16 | 32;
      size[5] = size[7] = kWidth;
      size[6] = size[8] = kHeight;
    }
    set(XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS, size.data(), size.size());
    const xcb_atom_t motif = Atom(c.Conn, Name::MotifWmHints);
    if (frameless) {
      // Motif hints: no decorations at all.
      const std::array<uint32_t, 5> none{2, 0, 0, 0, 0};
      set(motif, motif, none.data(), none.size());
    } else if (kind == WindowKind::Fixed) {
      set(motif, motif, kCloseOnlyHints.data(), kCloseOnlyHints.size());
    }
    return made;
  }

  // Lets the manager go of the stand-ins: their frames are told, or will not be; one left for
  // later is no longer mapped.
  void End(const Connection& c) {
    if (probe_.Id != 0) xcb_destroy_window(c.Conn, probe_.Id);
    probe_.Id = 0;
    for (StandIn& standIn : of_) {
      if (standIn.Id != 0) xcb_destroy_window(c.Conn, standIn.Id);
      standIn.Id = 0;
      standIn.Later = false;
    }
    xcb_flush(c.Conn);
  }

  std::array<StandIn, 2> of_;  // by WindowKind
  // The window asking for no frame at all, whose frame is asked first.
  struct {
    xcb_window_t Id = 0;
    std::optional<QMargins> Estimate;
  } probe_;
  bool trusted_ = false;                  // whether the manager's estimates are taken
  WindowKind first_ = WindowKind::Fixed;  // the kind of the first window shown
  bool firstShown_ = false;               // whether it is on the screen
};
StandInFrames& StandIns() {
  static StandInFrames standIns;
  return standIns;
}

// The second wait: for a window to stand above another in the X server's stacking order,
// the frame the manager put around it (or the window itself, unframed) above the other's,
// or the other no longer shown. Its reason: a window closed as the pupil turns to another
// is hidden only once the other stands in front (a compositing manager otherwise paints the
// old order). Its bound: half a second; every manager tried restacks within milliseconds
// (at most 30 ms, both cores busy), the bound is for one that never does, or a wait that
// cannot hear the root's windows.
class StackWaits {
 public:
  static constexpr int kWithinMs = 500;

  void Start(const Connection& c, QWidget* upper, QWidget* lower, std::function<void()> then) {
    // Where the root's windows cannot be heard (reported), the bound ends the wait.
    if (waits_.empty()) Hear(c, c.Root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY);
    const int id = ++lastId_;
    waits_.push_back({id, upper, lower, std::move(then)});
    QTimer::singleShot(kWithinMs, qApp, [this, id] { End(id); });
    Check();
  }

  // The stacking of the root's windows may have changed (a window mapped, unmapped,
  // restacked, reparented or destroyed): looked at once the events that have arrived are
  // handled.
  void MayHaveChanged() {
    if (waits_.empty() || checkDue_) return;
    checkDue_ = true;
    QMetaObject::invokeMethod(
        qApp, [this] { Check(); }, Qt::QueuedConnection);
  }

 private:
  struct Wait {
    int Id = 0;
    QPointer<QWidget> Upper, Lower;
    std::function<void()> Then;
  };

  // Ends every wait whose windows now stand as awaited.
  void Check() {
    checkDue_ = false;
    const Connection* c = Own();
    if (c == nullptr) return;
    // The server's own stacking order of the root's windows, bottom to top.
    xcb_generic_error_t* error = nullptr;
    const auto root =
        Answer(xcb_query_tree_reply(c->Conn, xcb_query_tree(c->Conn, c->Root), &error), error);
    if (!root) return;
    const xcb_window_t* first = xcb_query_tree_children(root.get());
    const xcb_window_t* last = first + xcb_query_tree_children_length(root.get());
    std::vector<int> done;
    for (const Wait& wait : waits_) {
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
    for (const int id : done) End(id);
  }

  // Ends wait `id`: what was to be done is done, from the event loop.
  void End(int id) {
    const auto found =
        std::find_if(waits_.begin(), waits_.end(), [id](const Wait& w) { return w.Id == id; });
    if (found == waits_.end()) return;
    QMetaObject::invokeMethod(qApp, found->Then, Qt::QueuedConnection);
    waits_.erase(found);
    if (!waits_.empty()) return;
    // The root's windows are no longer heard.
    if (const Connection* c = Own()) {
      const uint32_t none = 0;
      xcb_change_window_attributes(c->Conn, c->Root, XCB_CW_EVENT_MASK, &none);
      xcb_flush(c->Conn);
    }
  }

  std::vector<Wait> waits_;
  int lastId_ = 0;
  bool checkDue_ = false;  // a look at the stacking is queued
};
StackWaits& Stacking() {
  static StackWaits stacking;
  return stacking;
}

// The third wait: for the manager to let go of a window hidden just now (its WM_STATE
// withdrawn or removed, ICCCM). Its reason: a manager that hands the focus on from a window
// that went away may do so after the next window was activated; asked again once the
// manager has let go, the window the pupil turned to stays active. Its bound: five seconds,
// after which the wait is dropped and nothing is done; every manager tried lets go within
// milliseconds, and what it might do later no longer follows from the pupil's closing.
class Withdrawals {
 public:
  static constexpr int kWithinMs = 5000;

  void Start(xcb_window_t window, std::function<void()> then) {
    const int id = ++lastId_;
    waits_.insert(window, {id, std::move(then)});
    QTimer::singleShot(kWithinMs, qApp, [this, window, id] {
      if (waits_.value(window).Id == id) waits_.remove(window);
    });
  }

  // The WM_STATE of `window` changed: the wait for it ends once the manager has let go.
  void StateChanged(const Connection& c, xcb_window_t window) {
    if (!waits_.contains(window)) return;
    const xcb_atom_t state = Atom(c.Conn, Name::WmState);
    const std::vector<uint32_t> now = Values(c.Conn, window, state, state);
    DrainLater();
    if (now.empty() || now[0] == 0)
      QMetaObject::invokeMethod(qApp, waits_.take(window).Then, Qt::QueuedConnection);
  }

 private:
  struct Wait {
    int Id = 0;
    std::function<void()> Then;
  };
  QHash<xcb_window_t, Wait> waits_;
  int lastId_ = 0;
};
Withdrawals& Withdrawing() {
  static Withdrawals withdrawing;
  return withdrawing;
}

// The windows given a taskbar entry just now, until the manager has taken their skip-taskbar
// state away. A taskbar may look at a window's state only when it first lists the window,
// from the manager's client list (tint2 drops an entry when the state is set, but adds none
// when it is taken away): once the state is gone, the client list is touched (an empty
// append, which changes nothing, and which every program that watches the list hears), and
// the taskbar looks at the window again.
QSet<xcb_window_t>& BeingListed() {
  static QSet<xcb_window_t> windows;
  return windows;
}
void Listed(const Connection& c, xcb_window_t window) {
  if (!BeingListed().contains(window)) return;
  const std::vector<uint32_t> state =
      Values(c.Conn, window, Atom(c.Conn, Name::NetWmState), XCB_ATOM_ATOM);
  DrainLater();
  if (std::find(state.begin(), state.end(), Atom(c.Conn, Name::NetWmStateSkipTaskbar)) !=
      state.end())
    return;
  BeingListed().remove(window);
  xcb_change_property(c.Conn, XCB_PROP_MODE_APPEND, c.Root, Atom(c.Conn, Name::NetClientList),
                      XCB_ATOM_WINDOW, 32, 0, nullptr);
  xcb_flush(c.Conn);
}

// Handles one event of our connection, for the watches and the waits: an error is reported;
// a window on the root mapped, unmapped, restacked, reparented or destroyed may end a wait
// for a restack; a changed WM_STATE may end a wait for a withdrawal; a changed frame is a
// stand-in's, kept, or a watched window's, passed on.
void Handle(const Connection& c, const xcb_generic_event_t* event) {
  // A watched window moved, mapped or reparented: where the manager tells no frame, its frame
  // is read again from the X tree.
  auto moved = [&c](xcb_window_t window) {
    Stacking().MayHaveChanged();
    if (Watches().Watched(window) && !TellsFrames(c)) Watches().Told(window);
  };
  switch (event->response_type & 0x7f) {
    case 0: Report(reinterpret_cast<const xcb_generic_error_t*>(event)); return;
    case XCB_CONFIGURE_NOTIFY: {
      const auto* configured = reinterpret_cast<const xcb_configure_notify_event_t*>(event);
      StandIns().Configured(c, configured->window, configured->x);
      moved(configured->window);
      return;
    }
    case XCB_MAP_NOTIFY:
      moved(reinterpret_cast<const xcb_map_notify_event_t*>(event)->window);
      return;
    case XCB_REPARENT_NOTIFY:
      moved(reinterpret_cast<const xcb_reparent_notify_event_t*>(event)->window);
      return;
    case XCB_UNMAP_NOTIFY:
    case XCB_DESTROY_NOTIFY: Stacking().MayHaveChanged(); return;
    case XCB_PROPERTY_NOTIFY: break;
    default: return;
  }
  const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
  if (change->atom == Atom(c.Conn, Name::NetWmState)) {
    Listed(c, change->window);
  } else if (change->atom == Atom(c.Conn, Name::WmState)) {
    Withdrawing().StateChanged(c, change->window);
  } else if (change->atom == Atom(c.Conn, Name::NetFrameExtents)) {
    if (!StandIns().Told(c, change->window)) Watches().Told(change->window);
  }
}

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

bool TellsFrames(const Connection& c) {
  static const bool tells = [&c] {
    const bool told = ManagerSupports(c, Name::NetFrameExtents);
    DrainLater();
    return told;
  }();
  return tells;
}

}  // namespace

bool CanPlaceWindows() {
  return OnX() || QGuiApplication::platformName() == QLatin1String("offscreen");
}

void LearnFrames(WindowKind first) {
  const Connection* own = Own();
  if (own == nullptr) return;
  const Connection& c = *own;
  // Only a live manager that tells frames: with no manager, a stand-in would be drawn.
  if (!TellsFrames(c)) return;
  Listen(c);
  StandIns().Map(c, first);
}

void LearnOtherFramesOnceShown(QWidget* first) {
  // Once the window has been drawn for its first exposure: from the event loop, after the
  // exposure is handled.
  class WhenExposed : public QObject {
   public:
    using QObject::QObject;
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::Expose && watched == parent() &&
          static_cast<QWindow*>(watched)->isExposed()) {
        QMetaObject::invokeMethod(
            qApp,
            [] {
              if (const Connection* own = Own()) StandIns().MapLater(*own);
            },
            Qt::QueuedConnection);
        deleteLater();
      }
      return false;
    }
  };
  const Connection* own = Own();
  if (own == nullptr) return;
  QWindow* handle = first->windowHandle();
  if (handle != nullptr && !handle->isExposed())
    handle->installEventFilter(new WhenExposed(handle));
  else
    StandIns().MapLater(*own);
}

std::optional<QMarginsF> LearnedFrame(const QWidget* window, WindowKind kind) {
  const Connection* own = Own();
  if (own == nullptr) return std::nullopt;
  const std::optional<QMargins> frame = StandIns().Await(*own, kind);
  if (!frame) return std::nullopt;
  return ToLogical(window, *frame);
}

std::optional<QPoint> LearnedReading(const QWidget* window, WindowKind kind) {
  if (Own() == nullptr) return std::nullopt;
  const std::optional<QPoint> offset = StandIns().Reading(kind);
  if (!offset) return std::nullopt;
  const QPointF scaled = QPointF(*offset) / Ratio(window);
  return QPoint(int(std::lround(scaled.x())), int(std::lround(scaled.y())));
}

bool WatchFrame(QWidget* window, std::function<void(const QMarginsF&)> changed) {
  xcb_connection_t* qt = QtConnection();
  const Connection* own = Own();
  if (qt == nullptr || own == nullptr) return false;
  Listen(*own);
  const auto id = static_cast<xcb_window_t>(window->winId());
  // The window exists on the server before this connection selects events on it.
  SyncWithQt(qt);
  // Where the manager tells no frame, the window's moves and its reparenting into the
  // manager's frame are heard, and the frame read from the X tree.
  const uint32_t events = TellsFrames(*own)
                              ? XCB_EVENT_MASK_PROPERTY_CHANGE
                              : XCB_EVENT_MASK_PROPERTY_CHANGE | XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  if (!Hear(*own, id, events)) return false;
  Watches().Watch(id, window, std::move(changed));
  return true;
}

std::optional<QPoint> Landed(const QWidget* window) {
  const Connection* own = Own();
  xcb_connection_t* qt = QtConnection();
  if (own == nullptr || qt == nullptr) return std::nullopt;
  SyncWithQt(qt);
  const std::optional<QPoint> at = ContentOnRoot(*own, static_cast<xcb_window_t>(window->winId()));
  DrainLater();
  if (!at) return std::nullopt;
  return ToLogical(window, *at);
}

QRect Standing(const QWidget* window) {
  const QWindow* handle = window->windowHandle();
  return OnX() && handle != nullptr ? handle->geometry() : window->geometry();
}

void OfferCloseOnly(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  const xcb_atom_t motif = Atom(qt, Name::MotifWmHints);
  xcb_change_property(qt, XCB_PROP_MODE_REPLACE, static_cast<xcb_window_t>(window->winId()), motif,
                      motif, 32, kCloseOnlyHints.size(), kCloseOnlyHints.data());
  xcb_flush(qt);
}

void Move(QWidget* window, const QPoint& content) {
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
  if (OnWayland()) Wayland::ActivateAfterClick(window);
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  // On Qt's connection, after whatever Qt asked before (a window hidden just now). The
  // source 2 is a direct action of the user; a manager without the request ignores it.
  AskManager(qt, QtRoot(qt), static_cast<xcb_window_t>(window->winId()),
             Atom(qt, Name::NetActiveWindow), 2, XCB_CURRENT_TIME);
}

void Unroll(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  // Asked only of a window rolled up: marco takes the request as one to focus the window too,
  // and focuses it at once, before the window is raised.
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(qt, Name::NetWmState);
  const xcb_atom_t shaded = Atom(qt, Name::NetWmStateShaded);
  const std::vector<uint32_t> now = Values(qt, id, state, XCB_ATOM_ATOM);
  if (std::find(now.begin(), now.end(), shaded) == now.end()) return;
  AskManager(qt, QtRoot(qt), id, state, 0, shaded);
}

void SkipTaskbar(QWidget* window) {
  xcb_connection_t* qt = QtConnection();
  if (!OnX() || qt == nullptr) return;
  const auto id = static_cast<xcb_window_t>(window->winId());
  const xcb_atom_t state = Atom(qt, Name::NetWmState);
  std::vector<uint32_t> atoms = Values(qt, id, state, XCB_ATOM_ATOM);
  for (const Name name : {Name::NetWmStateSkipTaskbar, Name::NetWmStateSkipPager}) {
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
  // A watched window's state changes are heard: once the skip-taskbar state is gone, every
  // taskbar is made to look at the window again.
  if (listed && Own() != nullptr && Watches().Watched(id)) BeingListed().insert(id);
  if (!listed) BeingListed().remove(id);
  AskManager(qt, QtRoot(qt), id, Atom(qt, Name::NetWmState), action,
             Atom(qt, Name::NetWmStateSkipTaskbar), Atom(qt, Name::NetWmStateSkipPager));
}

bool WhenStackedAbove(QWidget* upper, QWidget* lower, std::function<void()> then) {
  xcb_connection_t* qt = QtConnection();
  const Connection* own = Own();
  if (qt == nullptr || own == nullptr) return false;
  Listen(*own);
  // What Qt asked on its connection (the raise) goes first; then the order as it stands.
  SyncWithQt(qt);
  Stacking().Start(*own, upper, lower, std::move(then));
  return true;
}

bool WhenWithdrawn(QWidget* window, std::function<void()> then) {
  const auto id = static_cast<xcb_window_t>(window->winId());
  if (Own() == nullptr || !Watches().Watched(id)) return false;
  Withdrawing().Start(id, std::move(then));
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
