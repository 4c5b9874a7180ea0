#include "client/display/window_watch.h"

#include <X11/Xlib.h>

#include <cstdlib>

#include "lib/memory.h"

struct WindowWatch {
  ::Display* connection;
  Window window;
  Window top_level;
  bool destroyed;
};

namespace {

// While the watch makes its selections: its connection, whether the server refused one, and
// the handler of every other connection's errors.
::Display* selecting = nullptr;
bool selection_refused = false;
XErrorHandler other_errors = nullptr;

int on_error(::Display* connection, XErrorEvent* error) {
  if (connection != selecting) return other_errors != nullptr ? other_errors(connection, error) : 0;
  selection_refused = true;
  return 0;
}

}  // namespace

WindowWatch* open_window_watch(const std::string& display_name, std::uint64_t window, std::uint64_t top_level) {
  UncollectableScope library_memory;
  ::Display* connection = XOpenDisplay(display_name.c_str());
  if (connection == nullptr) return nullptr;
  // A window already gone refuses the selection (BadWindow), which Xlib's own handler would
  // answer by ending the program with lines of its own: it counts as destroyed instead.
  selecting = connection;
  selection_refused = false;
  other_errors = XSetErrorHandler(on_error);
  XSelectInput(connection, static_cast<Window>(window), StructureNotifyMask);
  XSelectInput(connection, static_cast<Window>(top_level), StructureNotifyMask);
  // The selections are in place before the program goes on: a destruction from then on is seen.
  XSync(connection, False);
  XSetErrorHandler(other_errors);
  selecting = nullptr;
  // Plain memory: the watch lives as long as the window, and the collector has nothing to do
  // with the connection it holds.
  auto* watch = static_cast<WindowWatch*>(std::malloc(sizeof(WindowWatch)));
  if (watch == nullptr) {
    XCloseDisplay(connection);
    return nullptr;
  }
  *watch = WindowWatch{connection, static_cast<Window>(window), static_cast<Window>(top_level), selection_refused};
  return watch;
}

bool window_destroyed(WindowWatch* watch) {
  if (watch == nullptr) return false;
  UncollectableScope library_memory;
  // XPending reads only what has come, without asking the server anything. StructureNotifyMask
  // also brings moves, resizes and mappings, which are dropped.
  while (!watch->destroyed && XPending(watch->connection) > 0) {
    XEvent event;
    XNextEvent(watch->connection, &event);
    if (event.type == DestroyNotify &&
        (event.xdestroywindow.window == watch->window || event.xdestroywindow.window == watch->top_level))
      watch->destroyed = true;
  }
  return watch->destroyed;
}
