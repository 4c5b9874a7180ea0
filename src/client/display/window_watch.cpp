#include "client/display/window_watch.h"

#include <X11/Xlib.h>
#include <poll.h>
#include <pthread.h>

#include <cstdlib>

#include "client/process/program.h"
#include "lib/memory.h"

namespace {

const char* const lost_line = "the connection to the X display was lost";
const char* const destroyed_line = "the window was destroyed by another program";

struct WindowWatch {
  ::Display* connection;
  int program_connection;
  Window window;
  Window top_level;
  bool destroyed;
};

// Xlib calls it on the thread that found the connection ended, and ends the process itself
// should it return: it does not.
int on_lost_connection(::Display*) { exit_with_error(lost_line); }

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

constexpr short ended = POLLRDHUP | POLLHUP | POLLERR;

// Whether the other end has closed the socket: said at once, even with data still to be read.
bool closed(int socket) {
  pollfd end{socket, POLLRDHUP, 0};
  return poll(&end, 1, 0) > 0 && (end.revents & ended) != 0;
}

// A window destroyed with the program's connection (the server kills a client's windows as it
// drops it) is a lost connection.
[[noreturn]] void window_gone(const WindowWatch& watch) {
  exit_with_error(watch.program_connection >= 0 && closed(watch.program_connection) ? lost_line : destroyed_line);
}

bool destroys_a_window(const WindowWatch& watch, const XEvent& event) {
  return event.type == DestroyNotify &&
         (event.xdestroywindow.window == watch.window || event.xdestroywindow.window == watch.top_level);
}

// The watch's thread: the watch's connection is its own from now on.
void* watch_until_the_end(void* data) {
  const WindowWatch& watch = *static_cast<const WindowWatch*>(data);
  if (watch.destroyed) window_gone(watch);
  // The program's connection is polled for its end alone: what comes to it is SDL's to read.
  pollfd sockets[2] = {{ConnectionNumber(watch.connection), POLLIN | POLLRDHUP, 0},
                       {watch.program_connection, POLLRDHUP, 0}};
  for (;;) {
    // What has come, read without waiting: the events Xlib holds already (from the selections'
    // sync) and those on the socket. An end found there goes to the handler above.
    // StructureNotifyMask also brings moves, resizes and mappings, which are dropped.
    while (XEventsQueued(watch.connection, QueuedAfterReading) > 0) {
      XEvent event;
      XNextEvent(watch.connection, &event);
      if (destroys_a_window(watch, event)) window_gone(watch);
    }
    if (poll(sockets, 2, -1) <= 0) continue;  // a signal came
    if ((sockets[1].revents & ended) != 0 || (sockets[0].revents & ended) != 0) exit_with_error(lost_line);
    // A socket closed meanwhile would wake the loop again at once, for ever: it is dropped (the
    // program keeps its connection to its end, a test's exit included).
    if ((sockets[1].revents & POLLNVAL) != 0) sockets[1].fd = -1;
    if ((sockets[0].revents & POLLNVAL) != 0) return nullptr;
  }
}

}  // namespace

void end_program_on_lost_connection() { XSetIOErrorHandler(on_lost_connection); }

bool watch_window(const std::string& display_name, int connection, std::uint64_t window, std::uint64_t top_level) {
  UncollectableScope library_memory;
  ::Display* watching = XOpenDisplay(display_name.c_str());
  if (watching == nullptr) return false;
  // A window already gone refuses the selection (BadWindow), which Xlib's own handler would
  // answer by ending the program with lines of its own: it counts as destroyed instead.
  selecting = watching;
  selection_refused = false;
  other_errors = XSetErrorHandler(on_error);
  XSelectInput(watching, static_cast<Window>(window), StructureNotifyMask);
  XSelectInput(watching, static_cast<Window>(top_level), StructureNotifyMask);
  // The selections are in place before the program goes on: a destruction from then on is seen.
  XSync(watching, False);
  XSetErrorHandler(other_errors);
  selecting = nullptr;
  // Plain memory, and a thread the collector does not know: the watch lives as long as the
  // process, and holds nothing the collector has to see.
  auto* watch = static_cast<WindowWatch*>(std::malloc(sizeof(WindowWatch)));
  if (watch == nullptr) {
    XCloseDisplay(watching);
    return false;
  }
  *watch =
      WindowWatch{watching, connection, static_cast<Window>(window), static_cast<Window>(top_level), selection_refused};
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setdetachstate(&attributes, PTHREAD_CREATE_DETACHED);
  pthread_t thread;
  const bool started = pthread_create(&thread, &attributes, &watch_until_the_end, watch) == 0;
  pthread_attr_destroy(&attributes);
  if (!started) {
    XCloseDisplay(watching);
    std::free(watch);
  }
  return started;
}
