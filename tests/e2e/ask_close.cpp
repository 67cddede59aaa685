// SPDX-FileCopyrightText: 2027 The Калорина developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Asks a window to close as a manager's close box does (ICCCM: a WM_DELETE_WINDOW message of
// the WM_PROTOCOLS kind sent to the window itself), for the managers that offer no request
// to close a window (_NET_CLOSE_WINDOW): twm, ctwm.
// Usage: ask_close <window id, decimal or 0x…>
#include <xcb/xcb.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

xcb_atom_t Interned(xcb_connection_t* conn, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      conn, xcb_intern_atom(conn, 0, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

}  // namespace

int main(int argc, char** argv) {
  char* end = nullptr;
  const unsigned long window = argc == 2 ? std::strtoul(argv[1], &end, 0) : 0;
  if (window == 0 || end == nullptr || *end != '\0') {
    std::fprintf(stderr, "usage: ask_close <window id>\n");
    return 2;
  }
  xcb_connection_t* conn = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn) != 0) {
    std::fprintf(stderr, "ask_close: no X server\n");
    return 1;
  }
  xcb_client_message_event_t ask{};
  ask.response_type = XCB_CLIENT_MESSAGE;
  ask.format = 32;
  ask.window = static_cast<xcb_window_t>(window);
  ask.type = Interned(conn, "WM_PROTOCOLS");
  ask.data.data32[0] = Interned(conn, "WM_DELETE_WINDOW");
  ask.data.data32[1] = XCB_CURRENT_TIME;
  xcb_generic_error_t* error =
      xcb_request_check(conn, xcb_send_event_checked(conn, 0, ask.window, XCB_EVENT_MASK_NO_EVENT,
                                                     reinterpret_cast<const char*>(&ask)));
  const bool sent = error == nullptr;
  std::free(error);
  xcb_disconnect(conn);
  if (!sent) std::fprintf(stderr, "ask_close: no window 0x%lx\n", window);
  return sent ? 0 : 1;
}
