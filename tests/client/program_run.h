// One run of the program as a player starts it, with its own configuration home and its output
// in files, for the tests that drive the real program.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

extern char** environ;

namespace program_run {

namespace fs = std::filesystem;

inline std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class ProgramRun {
 public:
  // Each of `changes` sets a variable, or takes it away when it has no value.
  using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
  // display: the X display to open the window on, empty for the test's own.
  ProgramRun(const std::string& name, const std::string& config_home, const std::string& display = "")
      : ProgramRun(name, config_home, display.empty() ? Changes{} : Changes{{"DISPLAY", display}}) {}
  // `changes` as above.
  ProgramRun(const std::string& name, const std::string& config_home, const Changes& changes) {
    directory = fs::temp_directory_path() / (name + "_" + std::to_string(getpid()));
    fs::remove_all(directory);
    fs::create_directories(directory);
    std::vector<std::string> environment;
    auto changed = [&](const std::string& variable) {
      if (variable.rfind("XDG_CONFIG_HOME=", 0) == 0) return true;
      for (const auto& [name, value] : changes)
        if (variable.rfind(name + "=", 0) == 0) return true;
      return false;
    };
    for (char** variable = environ; *variable != nullptr; ++variable)
      if (!changed(*variable)) environment.push_back(*variable);
    environment.push_back("XDG_CONFIG_HOME=" + (config_home.empty() ? (directory / "config").string() : config_home));
    for (const auto& [name, value] : changes)
      if (value) environment.push_back(name + "=" + *value);
    std::vector<char*> envp;
    for (std::string& variable : environment) envp.push_back(variable.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, (directory / "out").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, 2, (directory / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::string program = VELMORA_PROGRAM;
    char* argv[] = {program.data(), nullptr};
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv, envp.data()), 0);
    posix_spawn_file_actions_destroy(&actions);
  }
  ~ProgramRun() {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(directory);
  }

  std::string out() const { return read_file(directory / "out"); }
  std::string err() const { return read_file(directory / "err"); }

  // Waits for the text on standard output, or for the program to end.
  bool wait_for_output(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(120)) {
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (out().find(text) != std::string::npos) return true;
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return out().find(text) != std::string::npos;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
  }

  // SIGTERM, then the exit status (-1 when it did not exit normally in time).
  int terminate() {
    if (pid <= 0) return -1;
    kill(pid, SIGTERM);
    return wait_for_exit();
  }

  // The exit status once the program ends by itself (-1 when it did not exit normally in time).
  int wait_for_exit(std::chrono::seconds limit = std::chrono::seconds(30)) {
    if (pid <= 0) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    auto until = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  // How many times the text is on standard output so far.
  std::size_t count_in_output(const std::string& text) const {
    std::string all = out();
    std::size_t count = 0;
    for (std::size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + text.size())) ++count;
    return count;
  }

  fs::path directory;
  pid_t pid = -1;
  int status = 0;
};

}  // namespace program_run
