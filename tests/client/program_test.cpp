// The program itself, started as a player would start it: its window opens on the X display,
// its loop prints frame statistics, it writes its settings, and SIGTERM ends it with status 0.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;

std::string read_file(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// One run of the program with its own configuration home, output to files.
class ProgramRun {
 public:
  // Each of `changes` sets a variable, or takes it away when it has no value.
  ProgramRun(const std::string& name, const std::string& config_home,
             const std::vector<std::pair<std::string, std::optional<std::string>>>& changes = {}) {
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
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (std::chrono::steady_clock::now() < until) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return -1;
  }

  fs::path directory;
  pid_t pid = -1;
  int status = 0;
};

const char* const first_statistics = "avg: 0us, min: 0us, max: 0us, slept 0%\n";

TEST(Program, StartsWritesItsSettingsRunsItsLoopAndEndsOnSigterm) {
  ProgramRun run("velmora_program", "");
  ASSERT_TRUE(run.wait_for_output(first_statistics)) << run.out() << run.err();
  EXPECT_EQ(run.out().rfind("Progress (1/2): Unpacking game assets\nProgress (2/2): Unpacking UI assets\n", 0), 0u)
      << run.out();
  EXPECT_EQ(run.terminate(), 0) << run.err();
  EXPECT_EQ(run.err(), "");

  fs::path store = run.directory / "config" / "velmora" / "data_store.db";
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open_v2(store.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* statement = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT value FROM data_store WHERE key = 'client_settings'", -1, &statement, nullptr),
            SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
            "{\"__kind\": \"obj\", \"__id\": 0, \"__class\": \"ClientSettings\", \"show_hints\": true, "
            "\"resolution_x\": 1920, \"resolution_y\": 1080, \"sound_fx_level\": 50}");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

TEST(Program, AnUnwritableConfigurationDirectoryCostsOneLine) {
  // A file where the configuration directory should be: not even root can write below it.
  fs::path blocker = fs::temp_directory_path() / ("velmora_blocker_" + std::to_string(getpid()));
  std::ofstream(blocker) << "not a directory";
  ProgramRun run("velmora_unwritable", blocker.string());
  ASSERT_TRUE(run.wait_for_output(first_statistics)) << run.out() << run.err();
  EXPECT_EQ(run.terminate(), 0);
  EXPECT_EQ(run.err(), "velmora error: Data store unavaible, cannot load/save data. (at '" + blocker.string() +
                           "/velmora/data_store.db' with 'unable to open database file')\n");
  fs::remove(blocker);
}

// Without an X display the program leaves the terminal alone: one line that says what is
// missing and how to give it, on standard error, and status 1.
TEST(Program, WithoutAnXDisplayItSaysSoInOneLine) {
  // A display number with no server behind it.
  int free_display = 700;
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(free_display)) ||
         fs::exists("/tmp/.X" + std::to_string(free_display) + "-lock"))
    ++free_display;
  struct Case {
    std::optional<std::string> display;
    std::string shown;
  };
  const Case cases[] = {
      {std::nullopt, "DISPLAY is not set"},
      {"", "DISPLAY is not set"},
      {":" + std::to_string(free_display), "DISPLAY=:" + std::to_string(free_display)},
  };
  for (const Case& c : cases) {
    ProgramRun run("velmora_no_display", "", {{"DISPLAY", c.display}});
    EXPECT_FALSE(run.wait_for_output("never printed", std::chrono::seconds(60))) << c.shown;
    ASSERT_EQ(run.pid, -1) << c.shown << ": still running";
    EXPECT_TRUE(WIFEXITED(run.status)) << c.shown;
    EXPECT_EQ(WEXITSTATUS(run.status), 1) << c.shown;
    std::string all = run.out() + run.err();
    EXPECT_EQ(all.find('\x1b'), std::string::npos) << c.shown;
    EXPECT_EQ(run.out(), "") << c.shown;
    EXPECT_EQ(run.err(), "velmora error: no X display could be opened (" + c.shown +
                             "): start the game inside an X session, or set DISPLAY to a running X server, for "
                             "example DISPLAY=:0\n")
        << c.shown;
  }
}

}  // namespace
