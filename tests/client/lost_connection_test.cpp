// Xlib's own handler of a lost X connection prints a line of its own and leaves through exit,
// whose atexit hooks may wait (the join of the picture threads): the program's handler says the
// program's line and ends it at once. A probe with the handler in place has its connection killed
// by another client, as xkill does.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "client/program_run.h"

// After the tests' own headers: X11's macros (None, Bool, Status) would break them.
#include <X11/Xlib.h>

namespace {

// The probe's first line, or what it printed before it ended or the wait gave up.
std::string first_line(int from, std::chrono::seconds bound) {
  std::string text;
  const auto until = std::chrono::steady_clock::now() + bound;
  while (text.find('\n') == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd waiting{from, POLLIN, 0};
    if (poll(&waiting, 1, 100) <= 0) continue;
    char buffer[64];
    const ssize_t got = read(from, buffer, sizeof(buffer));
    if (got <= 0) break;
    text.append(buffer, static_cast<std::size_t>(got));
  }
  return text;
}

TEST(LostXConnection, EndsTheProgramWithItsLineAndStatus1InPlaceOfXlibs) {
  ::Display* x = XOpenDisplay(nullptr);
  ASSERT_NE(x, nullptr) << "no X display: run the tests through scripts/test";
  const std::filesystem::path err =
      std::filesystem::temp_directory_path() / ("velmora_lost_connection_" + std::to_string(getpid()));
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  char program[] = LOST_CONNECTION_PROBE;
  char* argv[] = {program, nullptr};
  pid_t pid = -1;
  ASSERT_EQ(posix_spawn(&pid, program, &actions, nullptr, argv, environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);

  // Its window's id, once its connection is up.
  const std::string said = first_line(out[0], std::chrono::seconds(120));
  close(out[0]);
  const Window window = said.empty() ? 0 : std::stoul(said);
  EXPECT_NE(window, 0u) << "said \"" << said << "\", " << program_run::read_file(err);
  if (window != 0) {
    XKillClient(x, window);
    XSync(x, False);
  }

  int status = -1;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (std::chrono::steady_clock::now() >= until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      ADD_FAILURE() << "it goes on without its connection";
      break;
    }
    poll(nullptr, 0, 10);
  }
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << "wait status " << status;
  EXPECT_EQ(program_run::read_file(err), "velmora error: the connection to the X display was lost\n");
  std::filesystem::remove(err);
  XCloseDisplay(x);
}

}  // namespace
