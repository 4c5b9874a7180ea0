// A window destroyed by another X client (XDestroyWindow, not a close through the window
// manager) ends the program with one line and status 1: unnoticed, it would go on without a
// window until killed.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <functional>
#include <string>

#include "client/program_run.h"

// After the tests' own headers: X11's macros (None, Bool, Status) would break them.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

using program_run::ProgramRun;

// Windows of other tests' programs may come and go while the tree is read: an error on one
// that is gone is no fault here.
int ignore_error(::Display*, XErrorEvent*) { return 0; }

// The process's top-level window (the one holding its _NET_WM_PID, whatever frames a window
// manager puts around it), searched below `from`; 0 when there is none.
Window window_of(::Display* x, Atom pid_atom, Window from, pid_t pid) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  bool found = false;
  if (XGetWindowProperty(x, from, pid_atom, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after, &data) ==
          Success &&
      data != nullptr) {
    found = type == XA_CARDINAL && format == 32 && items == 1 && *reinterpret_cast<long*>(data) == pid;
    XFree(data);
  }
  if (found) return from;
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, from, &root, &parent, &children, &count) == 0) return 0;
  Window window = 0;
  for (unsigned i = 0; i < count && window == 0; ++i) window = window_of(x, pid_atom, children[i], pid);
  if (children != nullptr) XFree(children);
  return window;
}

// The same below the root, with the errors of windows gone meanwhile ignored.
Window window_of(::Display* x, pid_t pid) {
  const XErrorHandler handler = XSetErrorHandler(ignore_error);
  const Window window = window_of(x, XInternAtom(x, "_NET_WM_PID", False), DefaultRootWindow(x), pid);
  XSync(x, False);
  XSetErrorHandler(handler);
  return window;
}

// The window SDL draws in: the top-level window's child.
Window drawn_in(::Display* x, Window top_level) {
  Window root = 0, parent = 0, *children = nullptr;
  unsigned count = 0;
  if (XQueryTree(x, top_level, &root, &parent, &children, &count) == 0) return 0;
  const Window child = count > 0 ? children[0] : 0;
  if (children != nullptr) XFree(children);
  return child;
}

TEST(Program, AWindowDestroyedByAnotherProgramEndsItWithOneLineAndStatus1) {
  struct Case {
    const char* what;
    std::function<Window(::Display*, Window)> destroyed;
  };
  const Case cases[] = {
      {"its top-level window", [](::Display*, Window top_level) { return top_level; }},
      {"the window it draws in", drawn_in},
  };
  ::Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr) << "no X display: run the tests through scripts/test";
  for (const Case& c : cases) {
    ProgramRun run("velmora_destroyed_window", "");
    // Its loop runs: the window is open and watched.
    ASSERT_TRUE(run.wait_for_output("avg: ")) << c.what << ": " << run.err();
    const Window top_level = window_of(x, run.pid);
    ASSERT_NE(top_level, 0u) << c.what << ": no window holds the program's pid";
    const Window window = c.destroyed(x, top_level);
    ASSERT_NE(window, 0u) << c.what;
    const std::size_t lines = run.count_in_output("avg: ");
    XDestroyWindow(x, window);
    XSync(x, False);
    // A statistics line every 200 frames: two more, and it has gone on for 200 frames without
    // its window.
    EXPECT_TRUE(run.wait_until([&] { return !run.running() || run.count_in_output("avg: ") >= lines + 2; },
                               "end of the program"))
        << c.what;
    ASSERT_FALSE(run.running()) << c.what << ": it goes on without its window";
    EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << c.what << ": wait status " << run.status;
    EXPECT_EQ(run.err(), "velmora error: the window was destroyed by another program\n") << c.what;
  }
  XCloseDisplay(x);
}

}  // namespace
