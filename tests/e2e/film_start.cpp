// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Films a program's start on the X server: the whole screen is read back before the program
// starts and again after every drawing on it (the DAMAGE extension tells each one on the
// root, which covers every window), and each picture is compared with the screen as it was
// when the program made its first window. Anything drawn outside the frame of the window
// titled TITLE (where the manager has put it at that moment) and outside the manager's own
// windows (its panels, taskbars and icons: windows smaller than the screen that hold no
// window of the program's class) is a window drawn that the pupil did not ask for. A
// compositing manager paints everything on one window covering the screen: there, all it
// draws outside the window counts, but for the window itself as the manager opens it (drawn
// smaller than it ends up, centred on its place: a zoom from its centre). A pixel counts only
// where it differs both from the bare screen and from the screen at the end (read with the
// program still running): a compositing manager repainting late where a window of the
// session's start stood shows there early what the end shows, and does not count. The film
// ends once that window is mapped and what it shows has stayed the same for half a second, at
// least two seconds after the map.
//
// Usage: film_start [--shot FILE.ppm] [--windows DISPLAY] [--allow WxH+X+Y] <window title>
//                   <program> [args...]
// With --allow, drawing is also allowed throughout in that rectangle: where the session's
// throwaway window stood, which a compositing manager may still be fading out (muffin).
// With --windows, the windows are those of the X server DISPLAY (XWayland under a nested
// Wayland compositor), and the screen is the window of the same size on the root of the X
// server the compositor shows its output in.
// Prints one line for each picture with something drawn where nothing should be: the
// milliseconds from the start, how many pixels, and the rectangle around them; the first
// such picture is written to FILE.ppm. Exit status: 0 when nothing was, 1 when something
// was, 2 when the film could not be made, 3 when the window never came or never settled.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launched.h"
#include "xcb_reply.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

struct Rect {
  int X = 0, Y = 0, W = 0, H = 0;
  bool Holds(int x, int y) const { return x >= X && y >= Y && x < X + W && y < Y + H; }
};

class Film {
 public:
  // The screen on the X server of DISPLAY; the windows on the one named `windows`, when
  // given (XWayland, under a Wayland compositor that shows its output in a window there).
  explicit Film(const char* windows)
      : c_(xcb_connect(nullptr, nullptr)),
        w_(windows != nullptr ? xcb_connect(windows, nullptr) : c_) {}
  ~Film() {
    End();
    if (w_ != c_) xcb_disconnect(w_);
    xcb_disconnect(c_);
  }

  bool Ready() {
    if (xcb_connection_has_error(c_) != 0 || xcb_connection_has_error(w_) != 0) return false;
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c_)).data;
    root_ = screen->root;
    const xcb_screen_t* windows = xcb_setup_roots_iterator(xcb_get_setup(w_)).data;
    wroot_ = windows->root;
    if (w_ != c_ && !FindOutput(windows->width_in_pixels, windows->height_in_pixels)) {
      std::fprintf(stderr, "no window on the screen shows the windows' server\n");
      return false;
    }
    width_ = screen->width_in_pixels;
    height_ = screen->height_in_pixels;
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    if (damage == nullptr || damage->present == 0) {
      std::fprintf(stderr, "the X server has no DAMAGE extension\n");
      return false;
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    netName_ = Atom("_NET_WM_NAME");
    extents_ = Atom("_NET_FRAME_EXTENTS");
    utf8_ = Atom("UTF8_STRING");
    const uint32_t children = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(w_, wroot_, XCB_CW_EVENT_MASK, &children);
    xcb_flush(w_);
    damage_ = xcb_generate_id(c_);
    xcb_damage_create(c_, damage_, root_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    bare_ = ReadBack();
    return bare_.size() == std::size_t(width_) * height_ * 4;
  }

  bool Start(char** argv) { return program_.Start(argv); }
  void AlsoAllow(const Rect& rect) { alsoAllowed_.push_back(rect); }
  void End() { program_.End(); }

  // Films until the window titled `title` is mapped and the screen has settled; false when
  // it never came, or the screen never settled, within 20 seconds, or the program ended.
  bool Run(const std::string& title, const char* shot) {
    title_ = title;
    shot_ = shot;
    const Clock::time_point giveUp = program_.Started() + 20s;
    for (;;) {
      const Clock::time_point now = Clock::now();
      if (mapped_ && now >= std::max(*mapped_ + 2s, changed_ + 500ms)) return true;
      if (now >= giveUp) return false;
      if (program_.Ended()) return false;
      xcb_generic_event_t* event = xcb_poll_for_event(w_);
      if (event == nullptr && w_ != c_) event = xcb_poll_for_event(c_);
      if (event == nullptr) {
        if (xcb_connection_has_error(c_) != 0 || xcb_connection_has_error(w_) != 0) return false;
        pollfd connections[2] = {{xcb_get_file_descriptor(c_), POLLIN, 0},
                                 {xcb_get_file_descriptor(w_), POLLIN, 0}};
        poll(connections, w_ != c_ ? 2 : 1, 20);
        continue;
      }
      Handle(event);
      std::free(event);
    }
  }

  int Faults() const { return faults_; }

 private:
  // Where the windows' screen (width x height) is shown on the screen: the viewable window on
  // the root of that size, whose inside the compositor paints.
  bool FindOutput(int width, int height) {
    const auto tree = Own(xcb_query_tree_reply(c_, xcb_query_tree(c_, root_), nullptr));
    if (!tree) return false;
    const xcb_window_t* child = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      const auto state = Own(
          xcb_get_window_attributes_reply(c_, xcb_get_window_attributes(c_, child[i]), nullptr));
      const auto g = Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, child[i]), nullptr));
      if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE || !g || g->width != width ||
          g->height != height)
        continue;
      ox_ = g->x + g->border_width;
      oy_ = g->y + g->border_width;
      return true;
    }
    return false;
  }

  xcb_atom_t Atom(const char* name) {
    const auto r = Own(xcb_intern_atom_reply(
        w_, xcb_intern_atom(w_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  }

  void Handle(const xcb_generic_event_t* event) {
    const auto type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      created_.push_back(reinterpret_cast<const xcb_create_notify_event_t*>(event)->window);
    } else if (type == damageEvent_) {
      // Taken off before the read-back: whatever is drawn after it is told again.
      xcb_damage_subtract(c_, damage_, XCB_NONE, XCB_NONE);
      // Until the program has made its first window (of its class), what is drawn is the
      // manager's own business: a compositing one may still be repainting where a window of
      // the session's start was.
      if (!programSeen_) {
        for (const xcb_window_t window : created_) programSeen_ |= OfProgram(window);
      }
      if (programSeen_)
        Look();
      else
        bare_ = ReadBack();
    }
  }

  // The whole screen's pixels, 4 bytes each.
  std::vector<uint8_t> ReadBack() {
    const auto image =
        Own(xcb_get_image_reply(c_,
                                xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, root_, 0, 0,
                                              uint16_t(width_), uint16_t(height_), ~0u),
                                nullptr));
    if (!image || image->depth < 24) return {};
    const uint8_t* data = xcb_get_image_data(image.get());
    return {data, data + xcb_get_image_data_length(image.get())};
  }

  bool Titled(xcb_window_t window) {
    const auto r = Own(xcb_get_property_reply(
        w_, xcb_get_property(w_, 0, window, netName_, utf8_, 0, 1024), nullptr));
    if (!r) return false;
    return title_ == std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                                 std::size_t(xcb_get_property_value_length(r.get())));
  }

  // The window on the root that holds `window` (its frame), or none.
  xcb_window_t OnRoot(xcb_window_t window) {
    for (int depth = 0; depth < 16; ++depth) {
      const auto tree = Own(xcb_query_tree_reply(w_, xcb_query_tree(w_, window), nullptr));
      if (!tree) return XCB_NONE;
      if (tree->parent == wroot_ || tree->parent == XCB_NONE) return window;
      window = tree->parent;
    }
    return XCB_NONE;
  }

  std::optional<Rect> Viewable(xcb_window_t window) {
    const auto state =
        Own(xcb_get_window_attributes_reply(w_, xcb_get_window_attributes(w_, window), nullptr));
    if (!state || state->map_state != XCB_MAP_STATE_VIEWABLE) return std::nullopt;
    const auto g = Own(xcb_get_geometry_reply(w_, xcb_get_geometry(w_, window), nullptr));
    if (!g) return std::nullopt;
    return Rect{ox_ + g->x, oy_ + g->y, g->width + 2 * g->border_width,
                g->height + 2 * g->border_width};
  }

  // Where drawing is allowed now: the window's frame, once it is viewable, and the manager's
  // panels.
  std::vector<Rect> Allowed() {
    std::vector<Rect> allowed = alsoAllowed_;
    if (main_ == XCB_NONE) {
      for (const xcb_window_t window : created_)
        if (Titled(window)) main_ = window;
    }
    if (main_ != XCB_NONE) {
      // Its frame, once the manager has mapped that (some draw the frame before mapping the
      // window in it).
      const xcb_window_t frame = OnRoot(main_);
      const std::optional<Rect> at = frame != XCB_NONE ? Viewable(frame) : std::nullopt;
      if (at) allowed.push_back(*at);
      // And the frame the manager tells around it: kwin_x11 draws the edge of its title bar
      // a pixel above its frame window.
      if (at) {
        if (const std::optional<Rect> told = Told(main_)) allowed.push_back(*told);
      }
      if (at && !mapped_ && Viewable(main_)) mapped_ = Clock::now();
    }
    return allowed;
  }

  // The window's rectangle on the screen with the frame the manager tells
  // (_NET_FRAME_EXTENTS: left, right, top, bottom) around it.
  std::optional<Rect> Told(xcb_window_t window) {
    const auto extents = Own(xcb_get_property_reply(
        w_, xcb_get_property(w_, 0, window, extents_, XCB_ATOM_CARDINAL, 0, 4), nullptr));
    const auto g = Own(xcb_get_geometry_reply(w_, xcb_get_geometry(w_, window), nullptr));
    const auto at = Own(xcb_translate_coordinates_reply(
        w_, xcb_translate_coordinates(w_, window, wroot_, 0, 0), nullptr));
    if (!extents || xcb_get_property_value_length(extents.get()) != 16 || !g || !at)
      return std::nullopt;
    const auto* e = static_cast<const uint32_t*>(xcb_get_property_value(extents.get()));
    return Rect{ox_ + at->dst_x - int(e[0]), oy_ + at->dst_y - int(e[2]),
                g->width + int(e[0] + e[1]), g->height + int(e[2] + e[3])};
  }

  // The manager's own windows on the screen: its panels, taskbars and icons, windows on the
  // root smaller than the screen that hold no window of the program (of its class).
  std::vector<Rect> Managers() {
    std::vector<Rect> own;
    const auto tree = Own(xcb_query_tree_reply(w_, xcb_query_tree(w_, wroot_), nullptr));
    if (!tree) return own;
    const xcb_window_t* child = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
      const std::optional<Rect> at = Viewable(child[i]);
      if (!at || (at->W >= width_ && at->H >= height_) || HoldsProgram(child[i], 0)) continue;
      own.push_back(*at);
    }
    return own;
  }
  bool OfProgram(xcb_window_t window) {
    const auto kind = Own(xcb_get_property_reply(
        w_, xcb_get_property(w_, 0, window, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, 0, 64), nullptr));
    return kind && std::string(static_cast<const char*>(xcb_get_property_value(kind.get())),
                               std::size_t(xcb_get_property_value_length(kind.get())))
                           .rfind("kalorina", 0) == 0;
  }
  bool HoldsProgram(xcb_window_t window, int depth) {
    if (OfProgram(window)) return true;
    if (depth >= 4) return false;
    const auto tree = Own(xcb_query_tree_reply(w_, xcb_query_tree(w_, window), nullptr));
    if (!tree) return false;
    const xcb_window_t* child = xcb_query_tree_children(tree.get());
    for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
      if (HoldsProgram(child[i], depth + 1)) return true;
    return false;
  }

  // Reads the screen back and notes anything drawn outside what is allowed.
  void Look() {
    const Clock::time_point read = Clock::now();
    // Where the window stands both before and after the read-back: the manager may move it
    // meanwhile.
    std::vector<Rect> allowed = Allowed();
    std::vector<uint8_t> now = ReadBack();
    if (now.size() != bare_.size()) return;
    const std::vector<Rect> after = Allowed();
    allowed.insert(allowed.end(), after.begin(), after.end());
    const std::optional<Rect> frame =
        after.empty() ? std::nullopt : std::optional<Rect>(after.front());
    if (frame) frame_ = frame;
    // The window settles when what it shows stops changing (a panel's clock may go on).
    if (!after.empty()) {
      std::vector<uint8_t> shown = Crop(now, after.front());
      if (shown != last_) {
        changed_ = read;
        last_ = std::move(shown);
      }
    }
    if (Outside(now, allowed, frame) == 0) return;
    // Something outside the window: looked at again with the manager's own windows allowed.
    const std::vector<Rect> managers = Managers();
    allowed.insert(allowed.end(), managers.begin(), managers.end());
    Outside(now, allowed, frame, read);
  }

  // How many pixels differ from the bare screen outside `allowed`; told, with `read`.
  long Outside(const std::vector<uint8_t>& now, const std::vector<Rect>& allowed,
               const std::optional<Rect>& frame,
               std::optional<Clock::time_point> read = std::nullopt) {
    const long count = Count(now, allowed, nullptr);
    // Kept, to be looked at once the film is over.
    if (count > 0 && read && suspects_.size() < kMostSuspects)
      suspects_.push_back({*read, now, allowed, frame});
    return count;
  }

  // How many pixels of `now` differ from the bare screen, and from `after` (if given),
  // outside `allowed`; the rectangle around them in `around`.
  // Outside `window` (where the main window is drawn at the end), a pixel that lies, in each
  // colour, between what it was on the bare screen and what it is in `after` is the screen
  // going over from one to the other: a window of the session's start fading out (muffin
  // fades a closed window for about a fifth of a second), not anything drawn. Where the bare
  // screen and the end are alike, only that same pixel lies between them.
  long Count(const std::vector<uint8_t>& now, const std::vector<Rect>& allowed,
             const std::vector<uint8_t>* after, Rect* around = nullptr,
             const Rect* window = nullptr) const {
    long count = 0;
    int left = width_, top = height_, right = -1, bottom = -1;
    const auto* was = reinterpret_cast<const uint32_t*>(bare_.data());
    const auto* is = reinterpret_cast<const uint32_t*>(now.data());
    const auto* then =
        after != nullptr ? reinterpret_cast<const uint32_t*>(after->data()) : nullptr;
    for (int y = 0; y < height_; ++y) {
      for (int x = 0; x < width_; ++x) {
        const std::size_t i = std::size_t(y) * width_ + x;
        if (((was[i] ^ is[i]) & 0xffffffu) == 0) continue;
        if (then != nullptr && ((then[i] ^ is[i]) & 0xffffffu) == 0) continue;
        if (then != nullptr && (window == nullptr || !window->Holds(x, y)) &&
            Between(was[i], then[i], is[i]))
          continue;
        if (std::any_of(allowed.begin(), allowed.end(),
                        [x, y](const Rect& r) { return r.Holds(x, y); }))
          continue;
        ++count;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (around != nullptr) *around = Rect{left, top, right - left + 1, bottom - top + 1};
    return count;
  }

 public:
  // Tells each picture that showed something drawn outside the window which is not what the
  // screen shows at the end: what was on the screen before the program and goes away (a
  // compositing manager repaints late where a window of the session's start stood) is no
  // drawing of the program's.
  void Judge() {
    const std::vector<uint8_t> end = ReadBack();
    if (end.size() != bare_.size()) return;
    // What the manager draws of the main window at the end, its frame and around it.
    std::optional<Rect> drawn;
    if (frame_) drawn = DrawnAround(end, *frame_);
    for (const Suspect& suspect : suspects_) {
      std::vector<Rect> allowed = suspect.Allowed;
      if (const std::optional<Rect> opened = drawn ? Opening(suspect, *drawn) : std::nullopt)
        allowed.push_back(*opened);
      Rect around;
      const long count = Count(suspect.Pixels, allowed, &end, &around, drawn ? &*drawn : nullptr);
      if (count == 0) continue;
      const double ms =
          std::chrono::duration<double, std::milli>(suspect.Read - program_.Started()).count();
      std::printf("%.1f ms: %ld pixels drawn at %dx%d+%d+%d\n", ms, count, around.W, around.H,
                  around.X, around.Y);
      if (faults_++ == 0 && shot_ != nullptr) Write(suspect.Pixels);
    }
  }

 private:
  struct Suspect {
    Clock::time_point Read;
    std::vector<uint8_t> Pixels;
    std::vector<Rect> Allowed;
    std::optional<Rect> Frame;  // the main window's frame, where it was viewable
  };
  static constexpr std::size_t kMostSuspects = 64;
  std::vector<Suspect> suspects_;

  // Whether pixel `p` lies, in each colour, between pixels `a` and `b` (either included).
  static bool Between(uint32_t a, uint32_t b, uint32_t p) {
    for (int shift = 0; shift < 24; shift += 8) {
      const uint32_t x = (a >> shift) & 0xffu, y = (b >> shift) & 0xffu, v = (p >> shift) & 0xffu;
      if (v < std::min(x, y) || v > std::max(x, y)) return false;
    }
    return true;
  }

  // Whether two pixels differ by more than one level in some colour: a compositing manager
  // painting the same picture again may round a level differently (mutter's background, next
  // to a window it has zoomed in). Used to tell where the manager draws a window, not what
  // counts as drawn.
  static bool Unlike(uint32_t a, uint32_t b) {
    for (int shift = 0; shift < 24; shift += 8) {
      const int d = int((a >> shift) & 0xffu) - int((b >> shift) & 0xffu);
      if (d > 1 || d < -1) return true;
    }
    return false;
  }

  // The rectangle around the pixels of `now` within `r` that differ from the bare screen.
  Rect Differing(const std::vector<uint8_t>& now, const Rect& r) const {
    const auto* was = reinterpret_cast<const uint32_t*>(bare_.data());
    const auto* is = reinterpret_cast<const uint32_t*>(now.data());
    int left = width_, top = height_, right = -1, bottom = -1;
    for (int y = std::max(r.Y, 0); y < std::min(r.Y + r.H, height_); ++y)
      for (int x = std::max(r.X, 0); x < std::min(r.X + r.W, width_); ++x) {
        const std::size_t i = std::size_t(y) * width_ + x;
        if (!Unlike(was[i], is[i])) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    return Rect{left, top, right - left + 1, bottom - top + 1};
  }

  // What the manager draws of the main window at the end with its frame `frame` (a
  // compositing manager's shadow around it): the rectangle around the frame and every pixel
  // that differs from the bare screen at the end and reaches the frame through such pixels.
  Rect DrawnAround(const std::vector<uint8_t>& end, const Rect& frame) const {
    const auto* was = reinterpret_cast<const uint32_t*>(bare_.data());
    const auto* is = reinterpret_cast<const uint32_t*>(end.data());
    std::vector<uint8_t> seen(std::size_t(width_) * height_, 0);
    std::vector<std::size_t> next;
    for (int y = std::max(frame.Y, 0); y < std::min(frame.Y + frame.H, height_); ++y)
      for (int x = std::max(frame.X, 0); x < std::min(frame.X + frame.W, width_); ++x) {
        seen[std::size_t(y) * width_ + x] = 1;
        next.push_back(std::size_t(y) * width_ + x);
      }
    int left = frame.X, top = frame.Y, right = frame.X + frame.W - 1,
        bottom = frame.Y + frame.H - 1;
    while (!next.empty()) {
      const std::size_t i = next.back();
      next.pop_back();
      const int x = int(i % std::size_t(width_)), y = int(i / std::size_t(width_));
      const int dx[4] = {1, -1, 0, 0}, dy[4] = {0, 0, 1, -1};
      for (int k = 0; k < 4; ++k) {
        const int nx = x + dx[k], ny = y + dy[k];
        if (nx < 0 || ny < 0 || nx >= width_ || ny >= height_) continue;
        const std::size_t j = std::size_t(ny) * width_ + nx;
        if (seen[j] != 0 || !Unlike(was[j], is[j])) continue;
        seen[j] = 1;
        next.push_back(j);
        left = std::min(left, nx), right = std::max(right, nx);
        top = std::min(top, ny), bottom = std::max(bottom, ny);
      }
    }
    return Rect{left, top, right - left + 1, bottom - top + 1};
  }

  // Where a picture shows the manager opening the main window, if it does: the window's frame
  // was on the screen, and what is drawn around it within `drawn` (all the manager draws of
  // the window at the end: frame and shadow) is centred on it, as the window's own picture is
  // while a compositing manager zooms it in from its centre (muffin and mutter do, for about
  // 100 ms after mapping it, ending a pixel past its size). Each edge of the window drawn at
  // another size falls between two pixels, and the compositor's filtering lights the one it
  // partly covers or not: the picture reaches a pixel past `drawn` at most, and its centre is
  // a pixel off at most. A window drawn anywhere else, even partly over the main window's
  // place, reaches past that or moves the centre of what is drawn.
  std::optional<Rect> Opening(const Suspect& suspect, const Rect& drawn) const {
    if (!suspect.Frame) return std::nullopt;
    const Rect reach{drawn.X - 1, drawn.Y - 1, drawn.W + 2, drawn.H + 2};
    const Rect d = Differing(suspect.Pixels, reach);
    if (d.W <= 0 || d.H <= 0) return std::nullopt;
    // Centres in half pixels.
    const auto centred = [](int from, int length, int fullFrom, int fullLength) {
      return std::abs((2 * from + length) - (2 * fullFrom + fullLength)) <= 2;
    };
    if (!centred(d.X, d.W, drawn.X, drawn.W) || !centred(d.Y, d.H, drawn.Y, drawn.H))
      return std::nullopt;
    return reach;
  }

  // The pixels of `r` (within the screen), row by row.
  std::vector<uint8_t> Crop(const std::vector<uint8_t>& pixels, const Rect& r) const {
    std::vector<uint8_t> part;
    const int left = std::clamp(r.X, 0, width_), right = std::clamp(r.X + r.W, 0, width_);
    for (int y = std::max(r.Y, 0); y < std::min(r.Y + r.H, height_); ++y) {
      const auto row = pixels.begin() + (std::ptrdiff_t(y) * width_ + left) * 4;
      part.insert(part.end(), row, row + std::ptrdiff_t(right - left) * 4);
    }
    return part;
  }

  // The picture as a portable pixmap.
  void Write(const std::vector<uint8_t>& pixels) {
    std::FILE* out = std::fopen(shot_, "wb");
    if (out == nullptr) return;
    std::fprintf(out, "P6\n%d %d\n255\n", width_, height_);
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
      const uint8_t rgb[3] = {pixels[i + 2], pixels[i + 1], pixels[i]};
      std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
  }

  xcb_connection_t* c_;  // the screen's server
  xcb_connection_t* w_;  // the windows' server (the same one, or XWayland)
  xcb_window_t root_ = XCB_NONE, wroot_ = XCB_NONE, main_ = XCB_NONE;
  int ox_ = 0, oy_ = 0;  // where the windows' screen stands on the screen
  int width_ = 0, height_ = 0;
  uint8_t damageEvent_ = 0;
  xcb_damage_damage_t damage_ = XCB_NONE;
  xcb_atom_t netName_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE, extents_ = XCB_ATOM_NONE;
  Launched program_;
  Clock::time_point changed_{};
  std::optional<Clock::time_point> mapped_;
  std::string title_;
  std::vector<Rect> alsoAllowed_;  // where drawing is allowed throughout (--allow)
  const char* shot_ = nullptr;
  std::vector<xcb_window_t> created_;
  std::vector<uint8_t> bare_, last_;
  int faults_ = 0;
  std::optional<Rect> frame_;
  bool programSeen_ = false;  // a window of the program's class has been made
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  const char* shot = nullptr;
  const char* windows = nullptr;
  Rect allow;
  std::vector<Rect> allowed;
  for (; argc > first + 1 && std::strncmp(argv[first], "--", 2) == 0; first += 2) {
    if (std::strcmp(argv[first], "--shot") == 0)
      shot = argv[first + 1];
    else if (std::strcmp(argv[first], "--windows") == 0)
      windows = argv[first + 1];
    else if (std::strcmp(argv[first], "--allow") == 0 &&
             std::sscanf(argv[first + 1], "%dx%d%d%d", &allow.W, &allow.H, &allow.X, &allow.Y) == 4)
      allowed.push_back(allow);
    else
      break;
  }
  if (argc < first + 2) {
    std::fprintf(stderr,
                 "usage: film_start [--shot FILE.ppm] [--windows DISPLAY] [--allow WxH+X+Y] "
                 "<window title> <program> [args]\n");
    return 2;
  }
  Film film(windows);
  if (!film.Ready()) return 2;
  for (const Rect& rect : allowed) film.AlsoAllow(rect);
  if (!film.Start(argv + first + 1)) return 2;
  const bool settled = film.Run(argv[first], shot);
  // Judged on the screen as it is with the program still running: once it has ended, a
  // manager may take its windows away at once, or in steps, or play an effect.
  film.Judge();
  film.End();
  if (!settled) {
    std::printf("the window never came, or the screen never settled\n");
    return 3;
  }
  return film.Faults() > 0 ? 1 : 0;
}
