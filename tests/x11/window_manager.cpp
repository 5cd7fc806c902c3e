#include "x11/window_manager.h"

#include <xcb/xcb.h>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace velk::test {
namespace {

// Whether a window manager has announced itself on the root window, as the EWMH asks of one
// once it manages the screen.
bool WindowManagerAnnounced(xcb_connection_t* c, xcb_window_t root, xcb_atom_t check) {
  std::unique_ptr<xcb_get_property_reply_t, decltype(&free)> reply(
      xcb_get_property_reply(c, xcb_get_property(c, 0, root, check, XCB_ATOM_WINDOW, 0, 1), nullptr), &free);
  return reply && xcb_get_property_value_length(reply.get()) == 4;
}

}  // namespace

TWindowManager::TWindowManager(const QByteArray& display) {
  if (display.isEmpty()) return;
  xcb_connection_t* c = xcb_connect(display.constData(), nullptr);
  if (xcb_connection_has_error(c)) {
    xcb_disconnect(c);
    return;
  }
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
  static constexpr char kCheck[] = "_NET_SUPPORTING_WM_CHECK";
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, sizeof kCheck - 1, kCheck), nullptr), &free);
  if (atom) {
    Manager = std::make_unique<TChildProcess>(std::vector<std::string>{"openbox", "--sm-disable"},
                                              std::vector<std::string>{"DISPLAY=" + display.toStdString()});
    // openbox announces itself a moment after it starts; the wait ends there, or gives up
    // after 20 s on a machine too loaded to start it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (Manager->Started() && !Managing && std::chrono::steady_clock::now() < deadline) {
      Managing = WindowManagerAnnounced(c, root, atom->atom);
      if (!Managing) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  }
  xcb_disconnect(c);
}

}  // namespace velk::test
