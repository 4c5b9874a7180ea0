// A virtual X server of the test's own, and the X tools run against it, for the tests that drive
// the real program through the server as a player would, or take the server away under it.
#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <vector>

#include "client/program_run.h"

namespace own_x_server {

// Runs a program found on the PATH with its arguments (no shell) on the X display (the test's,
// unless told); its standard output, or nullopt when it fails or takes longer than the limit.
inline std::string tool_display;

inline std::optional<std::string> run_tool(std::vector<std::string> arguments,
                                           std::chrono::seconds limit = std::chrono::seconds(20),
                                           const std::string& display = tool_display) {
  std::string output_file = "/tmp/velmora_tool_" + std::to_string(getpid());
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output_file.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable)
    if (std::string(*variable).rfind("DISPLAY=", 0) != 0) environment.push_back(*variable);
  environment.push_back("DISPLAY=" + display);
  std::vector<char*> envp;
  for (std::string& variable : environment) envp.push_back(variable.data());
  envp.push_back(nullptr);
  pid_t pid = -1;
  int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) return std::nullopt;
  int status = 0;
  auto until = std::chrono::steady_clock::now() + limit;
  while (waitpid(pid, &status, WNOHANG) != pid) {
    if (std::chrono::steady_clock::now() > until) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      return std::nullopt;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  std::string output = program_run::read_file(output_file);
  std::filesystem::remove(output_file);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
  return output;
}

// Whether an executable of that name lies on the PATH.
inline bool on_path(const std::string& name) {
  std::istringstream folders(getenv("PATH") != nullptr ? getenv("PATH") : "");
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && access((folder + "/" + name).c_str(), X_OK) == 0) return true;
  return false;
}

// A virtual X server of 1920 x 1080 for the length of a test, taken only once a client is seen
// to connect to it: one that does not answer within seconds is stopped and another started.
class OwnXServer {
 public:
  OwnXServer() {
    for (int attempt = 0; attempt < 3; ++attempt) {
      start();
      if (!display.empty() && answers()) return;
      std::printf("Xvfb %s took no client: %s\n", display.c_str(), describe().c_str());
      stop();
    }
  }
  ~OwnXServer() { stop(); }

  // Ends the server with the signal, as when a server goes away under its clients, and waits for
  // its end; the files of its display that a kill leaves behind are removed.
  void end(int signal) {
    if (pid <= 0) return;
    kill(pid, signal);
    waitpid(pid, &status, 0);
    pid = -1;
    const std::string number = display.empty() ? "" : display.substr(1);
    if (!number.empty()) {
      std::error_code ignored;
      std::filesystem::remove("/tmp/.X11-unix/X" + number, ignored);
      std::filesystem::remove("/tmp/.X" + number + "-lock", ignored);
    }
    display.clear();
  }

  // Whether the server still runs and takes a client now, for a failure's message.
  std::string describe() {
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) pid = -1;
    if (pid <= 0) return "Xvfb " + display + " has ended (wait status " + std::to_string(status) + ")";
    bool answering = run_tool({"xdotool", "getdisplaygeometry"}, std::chrono::seconds(20), display).has_value();
    return "Xvfb " + display + " still runs and " + (answering ? "takes a client now" : "takes no client now");
  }

  pid_t pid = -1;
  int status = 0;
  std::string display;  // empty when no server answered

 private:
  void start() {
    int ready[2];
    if (pipe(ready) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, ready[1], 3);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    // No reset when the last client leaves: the program would connect while the server resets
    // after the probe below, and a busy server takes seconds to come back.
    std::vector<std::string> arguments = {"Xvfb",         "-displayfd", "3",   "-screen", "0",
                                          "1920x1080x24", "-nolisten",  "tcp", "-noreset"};
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);
    // The allocator thresholds keep the server from mapping and unmapping a buffer for every
    // frame it receives, which would slow the program's frames down.
    std::string thresholds[] = {"MALLOC_MMAP_THRESHOLD_=33554432", "MALLOC_TRIM_THRESHOLD_=67108864"};
    std::vector<char*> environment;
    for (char** variable = environ; *variable != nullptr; ++variable) {
      std::string_view name = std::string_view(*variable).substr(0, std::string_view(*variable).find('='));
      if (name != "MALLOC_MMAP_THRESHOLD_" && name != "MALLOC_TRIM_THRESHOLD_") environment.push_back(*variable);
    }
    for (std::string& threshold : thresholds) environment.push_back(threshold.data());
    environment.push_back(nullptr);
    int spawned = posix_spawnp(&pid, "Xvfb", &actions, nullptr, argv.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    close(ready[1]);
    if (spawned != 0) {
      pid = -1;
      close(ready[0]);
      return;
    }
    // The server writes its display number once it takes connections.
    std::string number;
    pollfd waiting{ready[0], POLLIN, 0};
    while (number.find('\n') == std::string::npos && poll(&waiting, 1, 20000) > 0) {
      char buffer[16];
      ssize_t got = read(ready[0], buffer, sizeof(buffer));
      if (got <= 0) break;
      number.append(buffer, static_cast<std::size_t>(got));
    }
    close(ready[0]);
    if (number.find('\n') != std::string::npos) display = ":" + number.substr(0, number.find('\n'));
  }

  bool answers() {
    for (int tries = 0; tries < 50; ++tries) {
      if (run_tool({"xdotool", "getdisplaygeometry"}, std::chrono::seconds(20), display)) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    return false;
  }

  void stop() {
    if (pid > 0) {
      kill(pid, SIGTERM);
      waitpid(pid, &status, 0);
    }
    pid = -1;
    display.clear();
  }
};

}  // namespace own_x_server
