// Opens an X connection with the program's handler of a lost one in place, makes a window by
// which another client can find the connection and kill it, says the window's id on a line, and
// waits for events until the connection ends.
#include <X11/Xlib.h>

#include <cstdio>

#include "client/display/window_watch.h"

int main() {
  end_program_on_lost_connection();
  ::Display* x = XOpenDisplay(nullptr);
  if (x == nullptr) return 2;
  const Window window = XCreateSimpleWindow(x, DefaultRootWindow(x), 0, 0, 16, 16, 0, 0, 0);
  XSync(x, False);
  std::printf("%lu\n", window);
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(x, &event);
  }
}
