#include "client/process/program.h"

#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdio>
#include <mutex>

#include "lib/fatal.h"

namespace {

std::string& program_name_storage() {
  static std::string* name = new std::string("velmora");
  return *name;
}

// The hooks, in a table the end reads without allocating (it may come on a thread the collector
// does not know), under a lock that at_program_exit holds while it adds one, and the end for
// good once it runs them.
constexpr int most_exit_hooks = 16;
void (*exit_hooks[most_exit_hooks])() = {};
int exit_hook_count = 0;
std::mutex exit_hooks_lock;

// Set by the first call that ends the program: the others, and the quit signals, leave the end
// to it.
std::atomic<bool> ending{false};
static_assert(std::atomic<bool>::is_always_lock_free, "read in a signal handler");

// For a thread that came second to the end: it waits for the process to go.
[[noreturn]] void wait_for_the_end() {
  for (;;) pause();
}

// Flushes the stream, unless another thread keeps it locked (one stuck writing to a full pipe):
// the end does not wait on that for long.
void flush_unless_held(std::FILE* stream) {
  for (int tries = 0; tries < 20; ++tries) {
    if (ftrylockfile(stream) == 0) {
      fflush_unlocked(stream);
      funlockfile(stream);
      return;
    }
    const timespec pause{0, 1000000};
    nanosleep(&pause, nullptr);
  }
}

[[noreturn]] void end_process(int status) {
  // Never released: a hook added now would not run.
  exit_hooks_lock.lock();
  for (int i = 0; i < exit_hook_count; ++i) exit_hooks[i]();
  flush_unless_held(stdout);
  flush_unless_held(stderr);
  // No teardown of the window or the GL context: the X server drops them with the connection.
  _exit(status);
}

volatile std::sig_atomic_t quit_asked = 0;
// How many QuitAtOnce scopes are open (they nest: the loading inside the start-up).
volatile std::sig_atomic_t quit_at_once = 0;

void on_quit_signal(int) {
  // Nothing is held open while a QuitAtOnce lives, and _exit is safe in a handler; the lines
  // printed so far are out, since standard output is flushed at each line.
  if (ending.load()) return;
  if (quit_at_once != 0) _exit(0);
  quit_asked = 1;
}

}  // namespace

const std::string& program_name() { return program_name_storage(); }

void set_program_name(const std::string& started_as) {
  std::string name = started_as.substr(started_as.find_last_of('/') + 1);
  // The name also names the settings folder: "." or ".." would put it elsewhere.
  bool plain = !name.empty() && name != "." && name != "..";
  program_name_storage() = plain ? name : "velmora";
}

void log_error(const std::string& message) {
  std::fprintf(stderr, "%s error: %s\n", program_name().c_str(), message.c_str());
}

void asset_error(const std::string& path, const std::string& fault) {
  log_error("asset <" + path + "> " + fault);
  exit_program(1);
}

void at_program_exit(void (*hook)()) {
  std::lock_guard<std::mutex> hold(exit_hooks_lock);
  VASSERT(exit_hook_count < most_exit_hooks);
  exit_hooks[exit_hook_count++] = hook;
}

void exit_program(int status) {
  if (ending.exchange(true)) wait_for_the_end();
  end_process(status);
}

void exit_with_error(const char* message) {
  if (ending.exchange(true)) wait_for_the_end();
  // One write, out of the way of standard error's lock, which another thread may hold.
  char line[1024];
  const int length = std::snprintf(line, sizeof(line), "%s error: %s\n", program_name().c_str(), message);
  if (length > 0) {
    const std::size_t size = std::min(static_cast<std::size_t>(length), sizeof(line) - 1);
    if (write(2, line, size) < 0) {
      // Nothing more can be said.
    }
  }
  end_process(1);
}

void catch_quit_signals() {
  std::signal(SIGTERM, on_quit_signal);
  std::signal(SIGINT, on_quit_signal);
}

bool quit_signalled() { return quit_asked != 0; }

void ignore_broken_pipes() { std::signal(SIGPIPE, SIG_IGN); }

QuitAtOnce::QuitAtOnce() {
  quit_at_once = quit_at_once + 1;
  if (quit_asked != 0) exit_program(0);
}

QuitAtOnce::~QuitAtOnce() { quit_at_once = quit_at_once - 1; }
