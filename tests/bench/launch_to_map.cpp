// SPDX-FileCopyrightText: 2026 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up stopwatch for the benchmarks: starts a program and waits, on the X server, for its
// window of a given title to be mapped; prints the milliseconds from the start to the map and
// the program's peak memory (KiB) half a second later, then ends the program.
// Usage: launch_to_map <window title> <program> [arguments...]
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <thread>

namespace {

template <class T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;

xcb_atom_t Atom(xcb_connection_t* c, const char* name) {
  const Reply<xcb_intern_atom_reply_t> r(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, uint16_t(std::strlen(name)), name), nullptr),
      &std::free);
  return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
}

std::string Title(xcb_connection_t* c, xcb_window_t w, xcb_atom_t name, xcb_atom_t utf8) {
  const Reply<xcb_get_property_reply_t> r(
      xcb_get_property_reply(c, xcb_get_property(c, 0, w, name, utf8, 0, 1024), nullptr),
      &std::free);
  if (!r) return {};
  return {static_cast<const char*>(xcb_get_property_value(r.get())),
          std::size_t(xcb_get_property_value_length(r.get()))};
}

long PeakKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: launch_to_map <window title> <program> [arguments...]\n");
    return 2;
  }
  const std::string title = argv[1];
  xcb_connection_t* c = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(c) != 0) return 2;
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  const xcb_atom_t netName = Atom(c, "_NET_WM_NAME"), utf8 = Atom(c, "UTF8_STRING");
  // Every window made on the screen is told of; each is then watched for its own map.
  const uint32_t children = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  xcb_change_window_attributes(c, root, XCB_CW_EVENT_MASK, &children);
  std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));

  const auto start = std::chrono::steady_clock::now();
  const pid_t pid = fork();
  if (pid == 0) {
    if (std::freopen("/dev/null", "w", stdout) == nullptr ||
        std::freopen("/dev/null", "w", stderr) == nullptr)
      _exit(126);
    execv(argv[2], argv + 2);
    _exit(127);
  }
  const uint32_t own = XCB_EVENT_MASK_STRUCTURE_NOTIFY;
  long ms = -1;
  while (ms < 0) {
    xcb_generic_event_t* event = xcb_wait_for_event(c);
    if (event == nullptr) break;
    const auto type = event->response_type & 0x7f;
    auto elapsed = [start] {
      return long(std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now() - start)
                      .count());
    };
    if (type == XCB_CREATE_NOTIFY) {
      const auto* made = reinterpret_cast<xcb_create_notify_event_t*>(event);
      xcb_change_window_attributes(c, made->window, XCB_CW_EVENT_MASK, &own);
      // A manager quick to reparent and map the window may have mapped it before the server
      // had the selection: its map is then told by no event, and is taken as seen now.
      const Reply<xcb_get_window_attributes_reply_t> state(
          xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, made->window), nullptr),
          &std::free);
      if (state && state->map_state != XCB_MAP_STATE_UNMAPPED &&
          Title(c, made->window, netName, utf8) == title)
        ms = elapsed();
    } else if (type == XCB_MAP_NOTIFY) {
      const auto* mapped = reinterpret_cast<xcb_map_notify_event_t*>(event);
      if (Title(c, mapped->window, netName, utf8) == title) ms = elapsed();
    }
    std::free(event);
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) return 1;  // ended without its window
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(500));
  std::printf("%ld %ld\n", ms, PeakKiB(pid));
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  xcb_disconnect(c);
  return ms < 0 ? 1 : 0;
}
