#include "client/process/program.h"

#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <vector>

namespace {

std::string& program_name_storage() {
  static std::string* name = new std::string("velmora");
  return *name;
}

std::vector<void (*)()>& exit_hooks() {
  static auto* hooks = new std::vector<void (*)()>();
  return *hooks;
}

volatile std::sig_atomic_t quit_asked = 0;
// How many QuitAtOnce scopes are open (they nest: the loading inside the start-up).
volatile std::sig_atomic_t quit_at_once = 0;

void on_quit_signal(int) {
  // Nothing is held open while a QuitAtOnce lives, and _exit is safe in a handler; the lines
  // printed so far are out, since standard output is flushed at each line.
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

void at_program_exit(void (*hook)()) { exit_hooks().push_back(hook); }

void exit_program(int status) {
  for (void (*hook)() : exit_hooks()) hook();
  std::fflush(stdout);
  std::fflush(stderr);
  // No teardown of the window or the GL context: the X server drops them with the connection.
  _exit(status);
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
