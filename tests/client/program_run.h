// One run of the program as a player starts it, with its own configuration home and its output
// in files, for the tests that drive the real program. Every wait on the program lasts as long as
// the program makes progress, not a fixed time: a crowded machine may give it a small share of a
// processor for minutes, and a test would otherwise give up on a program that was getting there.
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
#include <functional>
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

// How long a wait on the program lasts: while its processor time or its output grows it goes on;
// it gives up after `stall` without either, or after `bound` in all, whatever the progress.
struct Patience {
  std::chrono::seconds stall{120};
  std::chrono::seconds bound{600};
};
// For the end of a program asked to end: its loop makes progress whether it ends or not.
inline constexpr Patience patience_to_end{std::chrono::seconds(60), std::chrono::seconds(180)};

// The processor time (user and system, every thread) that the process has used, in clock ticks;
// -1 when it has ended.
inline long long processor_ticks(pid_t pid) {
  std::string stat = read_file("/proc/" + std::to_string(pid) + "/stat");
  std::size_t name_end = stat.rfind(')');
  if (name_end == std::string::npos) return -1;
  std::istringstream fields(stat.substr(name_end + 2));
  std::string field;
  long long utime = 0, stime = 0;
  // Fields 3 to 15 of the line: state first, utime the 14th and stime the 15th.
  for (int number = 3; number <= 15 && fields >> field; ++number) {
    if (number == 14) utime = std::stoll(field);
    if (number == 15) stime = std::stoll(field);
  }
  return utime + stime;
}

class ProgramRun {
 public:
  // Each of `changes` sets a variable, or takes it away when it has no value.
  using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
  // display: the X display to open the window on, empty for the test's own.
  ProgramRun(const std::string& name, const std::string& config_home, const std::string& display = "")
      : ProgramRun(name, config_home, display.empty() ? Changes{} : Changes{{"DISPLAY", display}}) {}
  // `changes` as above; standard output to `output` when it is a file descriptor, not the file.
  ProgramRun(const std::string& name, const std::string& config_home, const Changes& changes, int output = -1) {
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
    if (output >= 0)
      posix_spawn_file_actions_adddup2(&actions, output, 1);
    else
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

  // Whether the program still runs (it is reaped once it has ended).
  bool running() {
    if (pid > 0 && waitpid(pid, &status, WNOHANG) == pid) pid = -1;
    return pid > 0;
  }

  // One wait on the program: worth_waiting() says whether to look again, and is false once the
  // program has ended or the wait's patience has run out without progress (the reason is kept
  // for the failure's message).
  class Wait {
   public:
    Wait(ProgramRun& run, Patience patience) : run_(run), patience_(patience) {}
    bool worth_waiting() {
      if (!run_.running()) {
        gave_up_ = "the program has ended";
        return false;
      }
      const auto now = std::chrono::steady_clock::now();
      const long long ticks = processor_ticks(run_.pid);
      const std::uintmax_t output = run_.output_size();
      if (ticks != ticks_ || output != output_) {
        ticks_ = ticks, output_ = output;
        last_progress_ = now;
      }
      if (now - last_progress_ >= patience_.stall)
        gave_up_ = "no progress for " + std::to_string(patience_.stall.count()) + " s";
      else if (now - started_ >= patience_.bound)
        gave_up_ = "still making progress after the whole " + std::to_string(patience_.bound.count()) + " s";
      return gave_up_.empty();
    }
    // Why the wait ended without what it waited for, and what the program was doing then.
    std::string why() const { return gave_up_ + "; " + run_.doing(); }

   private:
    ProgramRun& run_;
    Patience patience_;
    std::chrono::steady_clock::time_point started_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point last_progress_ = started_;
    long long ticks_ = -2;
    std::uintmax_t output_ = 0;
    std::string gave_up_;
  };

  // Waits until `done` holds, looking every 20 ms while the program makes progress; the failure
  // says what was awaited and what the program was doing.
  testing::AssertionResult wait_until(const std::function<bool()>& done, const std::string& what,
                                      Patience patience = {}) {
    Wait wait(*this, patience);
    while (!done()) {
      if (!wait.worth_waiting())
        return done() ? testing::AssertionSuccess()
                      : testing::AssertionFailure() << "no " << what << ": " << wait.why();
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return testing::AssertionSuccess();
  }

  // Waits for the text on standard output, or for the program to end.
  testing::AssertionResult wait_for_output(const std::string& text, Patience patience = {}) {
    return wait_until([&] { return out().find(text) != std::string::npos; }, "\"" + text + "\" on the output",
                      patience);
  }

  // Sends the signal while the program runs (never to a pid already reaped: -1 would reach every
  // process).
  void signal(int number) const {
    if (pid > 0) kill(pid, number);
  }

  // SIGTERM, then the exit status (-1 when it did not exit normally in time).
  int terminate() {
    if (pid <= 0) return -1;
    signal(SIGTERM);
    return wait_for_exit();
  }

  // The exit status once the program ends by itself (-1 when it did not exit normally, or went on
  // past the patience).
  int wait_for_exit(Patience patience = patience_to_end) {
    Wait wait(*this, patience);
    while (wait.worth_waiting()) std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (pid > 0) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  // What the program is doing: its last line of output, then, while it runs, its state and where
  // it waits in the kernel, from /proc, and the processor time it has used; or how it ended.
  std::string doing() {
    std::string all = out();
    if (!all.empty() && all.back() == '\n') all.pop_back();
    const std::size_t cut = all.rfind('\n');
    const std::string said = "its last line \"" + (cut == std::string::npos ? all : all.substr(cut + 1)) + "\"";
    if (!running()) return said + "; it has ended (wait status " + std::to_string(status) + ")";
    const std::string proc = "/proc/" + std::to_string(pid);
    const std::string stat = read_file(proc + "/stat");
    const std::size_t name_end = stat.rfind(')');
    const std::string state = name_end == std::string::npos ? "?" : stat.substr(name_end + 2, 1);
    const long long ticks = processor_ticks(pid);
    std::ostringstream used;
    used.precision(2);
    used << std::fixed << static_cast<double>(ticks) / static_cast<double>(sysconf(_SC_CLK_TCK));
    return said + "; state " + state + ", waiting in \"" + read_file(proc + "/wchan") + "\", " + used.str() +
           " s of processor used";
  }

  // Bytes on standard output and standard error so far.
  std::uintmax_t output_size() const {
    std::error_code ignored;
    std::uintmax_t bytes = fs::file_size(directory / "out", ignored);
    std::uintmax_t err_bytes = fs::file_size(directory / "err", ignored);
    return (bytes == static_cast<std::uintmax_t>(-1) ? 0 : bytes) +
           (err_bytes == static_cast<std::uintmax_t>(-1) ? 0 : err_bytes);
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
