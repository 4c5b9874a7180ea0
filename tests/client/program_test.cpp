// The program itself, started as a player would start it: its window opens on the X display,
// its loop prints frame statistics, it writes its settings, and SIGTERM ends it with status 0,
// also while it loads its assets.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "client/program_run.h"

namespace {

namespace fs = std::filesystem;
using program_run::ProgramRun;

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
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT value FROM data_store WHERE key = 'client_settings'", -1, &statement, nullptr),
      SQLITE_OK);
  ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0))),
            "{\"__kind\": \"obj\", \"__id\": 0, \"__class\": \"ClientSettings\", \"show_hints\": true, "
            "\"resolution_x\": 1920, \"resolution_y\": 1080, \"sound_fx_level\": 50}");
  sqlite3_finalize(statement);
  sqlite3_close(db);
}

// The assets take seconds to load on a busy machine: a quit signal meanwhile ends the program
// there, with status 0, rather than after the loading.
TEST(Program, AQuitSignalWhileTheAssetsLoadEndsItThere) {
  for (int signal_number : {SIGTERM, SIGINT}) {
    ProgramRun run("velmora_quit_loading", "");
    ASSERT_TRUE(run.wait_for_output("Progress (1/2): Unpacking game assets\n")) << run.out() << run.err();
    kill(run.pid, signal_number);
    EXPECT_EQ(run.wait_for_exit(), 0) << strsignal(signal_number) << ": " << run.err();
    EXPECT_EQ(run.out(), "Progress (1/2): Unpacking game assets\n") << strsignal(signal_number);
    EXPECT_EQ(run.err(), "") << strsignal(signal_number);
  }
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
