// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up stopwatch for the benchmarks: starts a program and watches, on the X server, for its
// window of a given title. It tells the milliseconds from the start to the window mapped, and
// to the window painted: from the map on, the window's pixels are read back at the map and
// after every damage report on it, and the window counts as painted at the read-back after
// which its pixels no longer change (nothing changes for a quarter of a second, and at least
// half a second after the map). Then the program's peak memory (KiB).
//
// With --open, the stopwatch then opens another window as the pupil does, with a click on a
// menu heading of the first window (at X, Y in it) and one on the ITEM-th entry (from 0) of the
// menu that drops, and tells the milliseconds from the click on the entry to that window,
// titled TITLE, mapped and to it painted.
//
// Usage: launch_to_paint [--open X Y ITEM TITLE] <window title> <program> [arguments...]
// Prints: map ms, painted ms, peak KiB[, open map ms, open painted ms]; and on standard error,
// how many other windows the manager had taken (given a WM_STATE, as it does to every window
// it manages, minimised or not) before the first window was mapped. KALORINA_SMAPS=<file>
// copies the program's mappings there as its peak is read.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "launched.h"
#include "xcb_reply.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

double Ms(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// The program's mappings as they stand (/proc/PID/smaps), copied to the file KALORINA_SMAPS
// names, when it names one: where the peak memory lies.
void CopyMappings(pid_t pid) {
  const char* to = std::getenv("KALORINA_SMAPS");
  if (!to || !*to) return;
  std::ifstream from("/proc/" + std::to_string(pid) + "/smaps");
  std::ofstream(to) << from.rdbuf();
}

// A window being watched from its map on: its pixels as last read back, and when they last
// changed.
struct Watched {
  xcb_damage_damage_t Damage = XCB_NONE;
  Clock::time_point Mapped{}, Changed{};
  std::vector<uint8_t> Pixels;
};

class Stopwatch {
 public:
  Stopwatch() : c_(xcb_connect(nullptr, nullptr)) {}
  // The program is ended with the stopwatch, whatever became of its windows.
  ~Stopwatch() {
    End();
    xcb_disconnect(c_);
  }

  bool Ready() {
    if (xcb_connection_has_error(c_) != 0) return false;
    root_ = xcb_setup_roots_iterator(xcb_get_setup(c_)).data->root;
    netName_ = Atom("_NET_WM_NAME");
    utf8_ = Atom("UTF8_STRING");
    wmState_ = Atom("WM_STATE");
    const xcb_query_extension_reply_t* damage = xcb_get_extension_data(c_, &xcb_damage_id);
    const xcb_query_extension_reply_t* test = xcb_get_extension_data(c_, &xcb_test_id);
    if (damage == nullptr || damage->present == 0 || test == nullptr || test->present == 0) {
      std::fprintf(stderr, "the X server has no DAMAGE or XTEST extension\n");
      return false;
    }
    damageEvent_ = damage->first_event + XCB_DAMAGE_NOTIFY;
    std::free(xcb_damage_query_version_reply(c_, xcb_damage_query_version(c_, 1, 1), nullptr));
    // Every window made on the screen is told of; each is then watched for its own map.
    const uint32_t children = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    xcb_change_window_attributes(c_, root_, XCB_CW_EVENT_MASK, &children);
    Sync();
    return true;
  }

  // Runs the program; false when it could not be started.
  bool Start(char** argv) { return program_.Start(argv); }
  void End() { program_.End(); }
  Clock::time_point Started() const { return program_.Started(); }
  pid_t Pid() const { return program_.Pid(); }

  // Waits for a window the test accepts to be mapped, then for its pixels to settle; the
  // window, or XCB_NONE when the program ended first or no such window came within 20 seconds.
  xcb_window_t WaitPainted(const std::function<bool(xcb_window_t, bool)>& wanted,
                           Clock::duration atLeast, Clock::duration quiet) {
    wanted_ = wanted;
    found_ = XCB_NONE;
    // A window never shown (a click that went astray) ends the stopwatch instead of hanging it.
    const Clock::time_point giveUp = Clock::now() + 20s;
    while (found_ == XCB_NONE)
      if (!Next(giveUp) || Clock::now() >= giveUp) return XCB_NONE;
    const Watched& w = watched_[found_];
    for (;;) {
      const Clock::time_point until = std::max(w.Mapped + atLeast, w.Changed + quiet);
      if (Clock::now() >= until) break;
      if (!Next(until)) return XCB_NONE;
    }
    wanted_ = nullptr;
    return found_;
  }
  const Watched& Of(xcb_window_t window) { return watched_[window]; }
  // The windows the manager took before the first window watched was mapped, that one aside.
  std::size_t TakenBefore() const { return takenBefore_.size() - takenBefore_.count(first_); }

  bool Titled(xcb_window_t window, const std::string& title) {
    const auto r = Own(xcb_get_property_reply(
        c_, xcb_get_property(c_, 0, window, netName_, utf8_, 0, 1024), nullptr));
    if (!r) return false;
    return title == std::string(static_cast<const char*>(xcb_get_property_value(r.get())),
                                std::size_t(xcb_get_property_value_length(r.get())));
  }

  // A click of the first button at a point of a window, as the pupil's; with `before` called
  // between the press and the release (menus act on the release).
  void Click(xcb_window_t window, int x, int y, const std::function<void()>& before = {}) {
    const auto at = Own(xcb_translate_coordinates_reply(
        c_, xcb_translate_coordinates(c_, window, root_, int16_t(x), int16_t(y)), nullptr));
    if (!at) return;
    xcb_test_fake_input(c_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, at->dst_x, at->dst_y, 0);
    xcb_test_fake_input(c_, XCB_BUTTON_PRESS, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    Sync();
    if (before) before();
    xcb_test_fake_input(c_, XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    xcb_flush(c_);
  }

 private:
  xcb_atom_t Atom(const char* name) {
    const auto r = Own(xcb_intern_atom_reply(
        c_, xcb_intern_atom(c_, 0, uint16_t(std::strlen(name)), name), nullptr));
    return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
  }
  void Sync() { std::free(xcb_get_input_focus_reply(c_, xcb_get_input_focus(c_), nullptr)); }

  // Handles the next event, waiting for it until `until`; false when the program has ended or
  // the connection broke.
  bool Next(Clock::time_point until) {
    if (program_.Ended()) return false;
    xcb_generic_event_t* event = xcb_poll_for_event(c_);
    if (event == nullptr) {
      if (xcb_connection_has_error(c_) != 0) return false;
      const auto now = Clock::now();
      // Woken now and then to see whether the program is still there.
      const auto left =
          until <= now
              ? 0ms
              : std::min(std::chrono::duration_cast<std::chrono::milliseconds>(until - now) + 1ms,
                         100ms);
      pollfd connection{xcb_get_file_descriptor(c_), POLLIN, 0};
      poll(&connection, 1, int(left.count()));
      return true;
    }
    Handle(event);
    std::free(event);
    return true;
  }

  void Handle(xcb_generic_event_t* event) {
    const auto type = event->response_type & 0x7f;
    if (type == XCB_CREATE_NOTIFY) {
      const auto* made = reinterpret_cast<xcb_create_notify_event_t*>(event);
      const uint32_t own = XCB_EVENT_MASK_STRUCTURE_NOTIFY | XCB_EVENT_MASK_PROPERTY_CHANGE;
      xcb_change_window_attributes(c_, made->window, XCB_CW_EVENT_MASK, &own);
      // Taken by the manager before the selection: read once, after it.
      const auto taken = Own(xcb_get_property_reply(
          c_, xcb_get_property(c_, 0, made->window, wmState_, wmState_, 0, 1), nullptr));
      if (taken && xcb_get_property_value_length(taken.get()) > 0) Taken(made->window);
      // A manager quick to reparent and map the window may have mapped it before the server
      // had the selection: its map is then told by no event, and is taken as seen now.
      const auto state = Own(xcb_get_window_attributes_reply(
          c_, xcb_get_window_attributes(c_, made->window), nullptr));
      if (state && state->map_state != XCB_MAP_STATE_UNMAPPED)
        Mapped(made->window, state->override_redirect != 0);
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      Mapped(mapped->window, mapped->override_redirect != 0);
    } else if (type == XCB_PROPERTY_NOTIFY) {
      const auto* changed = reinterpret_cast<xcb_property_notify_event_t*>(event);
      if (changed->atom == wmState_ && changed->state == XCB_PROPERTY_NEW_VALUE)
        Taken(changed->window);
    } else if (type == damageEvent_) {
      const auto* damaged = reinterpret_cast<xcb_damage_notify_event_t*>(event);
      const auto found = watched_.find(damaged->drawable);
      if (found == watched_.end()) return;
      // Taken off before the read-back: whatever is drawn after it is told again.
      xcb_damage_subtract(c_, damaged->damage, XCB_NONE, XCB_NONE);
      ReadBack(damaged->drawable, found->second);
    }
  }

  void Taken(xcb_window_t window) {
    if (first_ == XCB_NONE) takenBefore_.insert(window);
  }

  void Mapped(xcb_window_t window, bool overrideRedirect) {
    if (!wanted_ || watched_.count(window) != 0 || !wanted_(window, overrideRedirect)) return;
    Watched& w = watched_[window];
    w.Mapped = w.Changed = Clock::now();
    w.Damage = xcb_generate_id(c_);
    xcb_damage_create(c_, w.Damage, window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
    ReadBack(window, w);
    found_ = window;
    if (first_ == XCB_NONE) first_ = window;
  }

  // Reads the window's pixels back; notes the time when they differ from the last ones read.
  void ReadBack(xcb_window_t window, Watched& w) {
    const auto read = Clock::now();
    std::vector<uint8_t> pixels;
    if (const auto size = Own(xcb_get_geometry_reply(c_, xcb_get_geometry(c_, window), nullptr))) {
      // A window not yet viewable (its frame not mapped yet) cannot be read: it shows nothing.
      if (const auto image =
              Own(xcb_get_image_reply(c_,
                                      xcb_get_image(c_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, 0, 0,
                                                    size->width, size->height, ~0u),
                                      nullptr))) {
        const uint8_t* data = xcb_get_image_data(image.get());
        pixels.assign(data, data + xcb_get_image_data_length(image.get()));
      }
    }
    if (pixels != w.Pixels) {
      w.Pixels = std::move(pixels);
      w.Changed = read;
    }
  }

  xcb_connection_t* c_;
  xcb_window_t root_ = XCB_NONE;
  xcb_atom_t netName_ = XCB_ATOM_NONE, utf8_ = XCB_ATOM_NONE, wmState_ = XCB_ATOM_NONE;
  uint8_t damageEvent_ = 0;
  Launched program_;
  std::function<bool(xcb_window_t, bool)> wanted_;
  xcb_window_t found_ = XCB_NONE, first_ = XCB_NONE;
  std::set<xcb_window_t> takenBefore_;
  std::map<xcb_window_t, Watched> watched_;
};

}  // namespace

int main(int argc, char** argv) {
  int first = 1;
  struct Open {
    int X = 0, Y = 0, Item = 0;
    std::string Title;
  };
  std::unique_ptr<Open> open;
  if (argc > 1 && std::strcmp(argv[1], "--open") == 0 && argc > 6) {
    open = std::make_unique<Open>(
        Open{std::atoi(argv[2]), std::atoi(argv[3]), std::atoi(argv[4]), argv[5]});
    first = 6;
  }
  if (argc < first + 2) {
    std::fprintf(stderr,
                 "usage: launch_to_paint [--open X Y ITEM TITLE] <window title> <program> "
                 "[arguments...]\n");
    return 2;
  }
  const std::string title = argv[first];
  Stopwatch watch;
  if (!watch.Ready()) return 2;
  if (!watch.Start(argv + first + 1)) return 2;

  const auto titled = [&watch](const std::string& name) {
    return [&watch, name](xcb_window_t w, bool) { return watch.Titled(w, name); };
  };
  const xcb_window_t main = watch.WaitPainted(titled(title), 500ms, 250ms);
  if (main == XCB_NONE) return 1;
  std::fprintf(stderr, "windows taken by the manager before it: %zu\n", watch.TakenBefore());
  const Watched& shown = watch.Of(main);
  std::printf("%.1f %.1f %ld", Ms(shown.Mapped - watch.Started()),
              Ms(shown.Changed - watch.Started()), PeakKiB(watch.Pid()));
  CopyMappings(watch.Pid());

  if (open) {
    // The heading is clicked, and the menu waited for until it is drawn.
    watch.Click(main, open->X, open->Y);
    const xcb_window_t menu = watch.WaitPainted(
        [](xcb_window_t, bool overrideRedirect) { return overrideRedirect; }, 100ms, 100ms);
    if (menu == XCB_NONE) return 1;
    Clock::time_point clicked{};
    watch.Click(menu, 40, 11 + 20 * open->Item, [&clicked] { clicked = Clock::now(); });
    const xcb_window_t opened = watch.WaitPainted(titled(open->Title), 500ms, 250ms);
    if (opened == XCB_NONE) return 1;
    const Watched& second = watch.Of(opened);
    std::printf(" %.1f %.1f", Ms(second.Mapped - clicked), Ms(second.Changed - clicked));
  }
  std::printf("\n");
  watch.End();
  return 0;
}
