// The program itself, started as a player would start it: its window opens on the X display,
// its loop prints frame statistics, it writes its settings, and SIGTERM ends it with status 0,
// also at once at every step of its start-up: while it waits for the display, sets up its
// window and loads its assets. A lost X connection ends it with a line of its own.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sqlite3.h>
#include <sys/socket.h>
#include <sys/un.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "client/own_x_server.h"
#include "client/program_run.h"

namespace {

namespace fs = std::filesystem;
using own_x_server::OwnXServer;
using own_x_server::run_tool;
using program_run::ProgramRun;

const char* const first_statistics = "avg: 0us, min: 0us, max: 0us, slept 0%\n";

// A display number with no server behind it, from the first one given up.
int free_display_number(int number = 700) {
  while (fs::exists("/tmp/.X11-unix/X" + std::to_string(number)) ||
         fs::exists("/tmp/.X" + std::to_string(number) + "-lock"))
    ++number;
  return number;
}

// A display where no server answers, only a socket in the server's place: each of the program's
// tries to open the display comes to it, and is refused (the connection closed at once, as by a
// server that is still starting) or taken and left unanswered (as by a server too busy to answer
// yet).
class SilentDisplay {
 public:
  SilentDisplay() {
    // Away from the numbers other programs take as free (this test's own in other checkouts, too).
    display = ":" + std::to_string(free_display_number(20000 + getpid() % 20000));
    path = "/tmp/.X11-unix/X" + display.substr(1);
    fs::create_directories("/tmp/.X11-unix");
    listener = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof(address.sun_path) - 1);
    EXPECT_EQ(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0) << path;
    EXPECT_EQ(listen(listener, 16), 0);
  }
  ~SilentDisplay() {
    for (int connection : held) close(connection);
    close(listener);
    fs::remove(path);
  }

  // Waits for the next try of the program and refuses it or holds it; false when none came while
  // it made progress. Another process's tries are refused and not counted.
  bool next_try(ProgramRun& run, bool refuse) {
    ProgramRun::Wait wait(run, {});
    return next_try(run.pid, refuse, [&] { return wait.worth_waiting(); });
  }
  // The same while `keep_waiting` says so.
  bool next_try(pid_t from, bool refuse, const std::function<bool()>& keep_waiting) {
    int connection = -1;
    while (connection < 0) {
      pollfd waiting{listener, POLLIN, 0};
      if (poll(&waiting, 1, 50) <= 0) {
        if (!keep_waiting()) return false;
        continue;
      }
      connection = accept(listener, nullptr, nullptr);
      ucred peer{};
      socklen_t size = sizeof(peer);
      if (connection >= 0 && (getsockopt(connection, SOL_SOCKET, SO_PEERCRED, &peer, &size) != 0 || peer.pid != from)) {
        close(connection);
        connection = -1;
      }
    }
    ++tries;
    if (refuse)
      close(connection);
    else
      held.push_back(connection);
    return true;
  }

  std::string display;
  std::string path;
  int listener = -1;
  std::vector<int> held;
  int tries = 0;
};

// Whether the process has the named library loaded.
bool has_loaded(pid_t pid, const std::string& library) {
  return program_run::read_file("/proc/" + std::to_string(pid) + "/maps").find(library) != std::string::npos;
}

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

// The assets may take seconds to load on a busy machine: a quit signal meanwhile ends the program
// there, with status 0, rather than after the loading. The program is held inside the loading
// for the signal: its output goes to a pipe with room for its first line only, so that it waits
// to write the second, "Unpacking UI assets", which it prints once the catalogue is loaded.
TEST(Program, AQuitSignalWhileTheAssetsLoadEndsItThere) {
  const std::string first_line = "Progress (1/2): Unpacking game assets\n";
  for (int signal_number : {SIGTERM, SIGINT}) {
    const std::string named = strsignal(signal_number);
    int ends[2];
    ASSERT_EQ(pipe(ends), 0);
    // One page, filled but for the first line.
    const int room = fcntl(ends[1], F_SETPIPE_SZ, 4096);
    ASSERT_GE(room, 4096);
    const std::string filler(static_cast<std::size_t>(room) - first_line.size(), '.');
    ASSERT_EQ(write(ends[1], filler.data(), filler.size()), static_cast<ssize_t>(filler.size()));
    ProgramRun run("velmora_quit_loading", "", ProgramRun::Changes{}, ends[1]);
    close(ends[1]);
    auto writing = [&] {
      return program_run::read_file("/proc/" + std::to_string(run.pid) + "/wchan").find("pipe_write") !=
             std::string::npos;
    };
    ASSERT_TRUE(run.wait_until(writing, "wait to write its second line")) << named << ": " << run.err();
    run.signal(signal_number);
    EXPECT_EQ(run.wait_for_exit(), 0) << named << ": " << run.doing() << "\n" << run.err();
    std::string out(static_cast<std::size_t>(room) * 2, '\0');
    ssize_t got = read(ends[0], out.data(), out.size());
    close(ends[0]);
    out.resize(static_cast<std::size_t>(std::max<ssize_t>(got, 0)));
    EXPECT_EQ(out, filler + first_line) << named;
    EXPECT_EQ(run.err(), "") << named;
  }
}

// Waiting for the display takes up to 10 seconds, setting up the window's context seconds on a
// busy machine: a quit signal at any of those steps ends the program within a second, with
// status 0, as it does while the assets load. Each case starts the program, then waits until it
// is at its step.
TEST(Program, AQuitSignalAtEachStepOfTheStartUpEndsItWithinASecond) {
  struct Case {
    std::string step;
    bool silent_display;
    std::function<bool(SilentDisplay&, ProgramRun&)> reached;
  };
  const Case cases[] = {
      // Its second try: the program waits on after a refusal, between tries or in one.
      {"waiting for a display that refuses it", true,
       [](SilentDisplay& silent, ProgramRun& run) { return silent.next_try(run, true) && silent.next_try(run, true); }},
      {"waiting for a display that has not answered yet", true,
       [](SilentDisplay& silent, ProgramRun& run) { return silent.next_try(run, false); }},
      // EGL's driver is loaded once the X window exists, and the splash prints its first line
      // after the context is made.
      {"setting up the window's context", false,
       [](SilentDisplay&, ProgramRun& run) {
         ProgramRun::Wait wait(run, {});
         while (!has_loaded(run.pid, "libEGL_mesa") && run.out().empty() && wait.worth_waiting())
           std::this_thread::sleep_for(std::chrono::milliseconds(1));
         return has_loaded(run.pid, "libEGL_mesa");
       }},
  };
  for (const Case& c : cases) {
    for (int signal_number : {SIGTERM, SIGINT}) {
      const std::string named = c.step + ", " + strsignal(signal_number);
      SilentDisplay silent;
      ProgramRun run("velmora_quit_starting", "", c.silent_display ? silent.display : "");
      ASSERT_TRUE(c.reached(silent, run)) << named << ": " << silent.tries << " tries seen; " << run.doing() << "\n"
                                          << run.out() << run.err();
      const auto signalled = std::chrono::steady_clock::now();
      run.signal(signal_number);
      EXPECT_EQ(run.wait_for_exit(), 0) << named << ": " << run.err();
      EXPECT_LT(std::chrono::steady_clock::now() - signalled, std::chrono::seconds(1)) << named;
      EXPECT_EQ(run.out().find(" population: "), std::string::npos) << named << ": the main menu opened";
      EXPECT_EQ(run.err(), "") << named;
    }
  }
}

// A wait on the program goes on while it makes progress and gives up after a stretch without
// any, saying what the program was doing: a program held in its first connection to a display
// uses no processor and prints nothing, one in its main loop uses the processor every frame.
TEST(Program, AWaitOnTheProgramGivesUpOnlyAfterAStretchWithoutProgressAndSaysWhy) {
  struct Case {
    std::string what;
    bool silent_display;
    std::string gave_up;
    std::string state;
  };
  const Case cases[] = {
      {"held by a display that does not answer", true, "no progress for 2 s; its last line \"\"; state S",
       "waiting in \""},
      {"drawing its main menu", false,
       "still making progress after the whole 6 s; its last line \"avg: ", " s of processor used"},
  };
  for (const Case& c : cases) {
    SilentDisplay silent;
    ProgramRun run("velmora_patience", "", c.silent_display ? silent.display : "");
    if (c.silent_display)
      ASSERT_TRUE(silent.next_try(run, false)) << c.what << ": " << run.doing();
    else
      ASSERT_TRUE(run.wait_for_output("avg: ")) << c.what;
    const auto started = std::chrono::steady_clock::now();
    testing::AssertionResult waited =
        run.wait_for_output("never printed", {std::chrono::seconds(2), std::chrono::seconds(6)});
    const auto took = std::chrono::steady_clock::now() - started;
    ASSERT_FALSE(waited) << c.what;
    const std::string message = waited.message();
    EXPECT_NE(message.find("no \"never printed\" on the output: " + c.gave_up), std::string::npos)
        << c.what << ": " << message;
    EXPECT_NE(message.find(c.state), std::string::npos) << c.what << ": " << message;
    EXPECT_GE(took, std::chrono::seconds(2)) << c.what;
    EXPECT_TRUE(run.running()) << c.what;
  }
}

// A display that refuses the program at first, as a server that has just started may, is tried
// again for 10 seconds (well past the second a loaded server was seen to take), then the program
// says in one line that it could not open it and ends with status 1.
TEST(Program, ADisplayThatRefusesItIsTriedForTenSecondsThenOneLine) {
  SilentDisplay silent;
  ProgramRun run("velmora_refused", "", silent.display);
  ASSERT_TRUE(silent.next_try(run, true)) << run.err() << run.doing();
  const auto first = std::chrono::steady_clock::now();
  auto since_first = [&] { return std::chrono::steady_clock::now() - first; };
  // Refused as long as it tries: a try left waiting in the socket's queue would never fail.
  auto half_a_second = [] {
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(500);
    return [until] { return std::chrono::steady_clock::now() < until; };
  };
  while (silent.next_try(run.pid, true, half_a_second()) ||
         (run.pid > 0 && waitpid(run.pid, &run.status, WNOHANG) == 0)) {
  }
  run.pid = -1;
  EXPECT_GE(since_first(), std::chrono::milliseconds(9500));
  EXPECT_TRUE(WIFEXITED(run.status) && WEXITSTATUS(run.status) == 1) << run.status;
  EXPECT_EQ(run.out(), "");
  EXPECT_EQ(run.err(), "velmora error: no X display could be opened (DISPLAY=" + silent.display +
                           "): start the game inside an X session, or set DISPLAY to a running X server, for "
                           "example DISPLAY=:0\n");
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
// missing and how to give it, on standard error, and status 1; at once when no display is named,
// after 10 seconds of tries when no server is there.
TEST(Program, WithoutAnXDisplayItSaysSoInOneLine) {
  const int free_display = free_display_number();
  struct Case {
    std::optional<std::string> display;
    std::string shown;
    bool waits;
  };
  const Case cases[] = {
      {std::nullopt, "DISPLAY is not set", false},
      {"", "DISPLAY is not set", false},
      {":" + std::to_string(free_display), "DISPLAY=:" + std::to_string(free_display), true},
  };
  for (const Case& c : cases) {
    const auto started = std::chrono::steady_clock::now();
    ProgramRun run("velmora_no_display", "", {{"DISPLAY", c.display}});
    EXPECT_FALSE(run.wait_for_output("never printed")) << c.shown;
    ASSERT_EQ(run.pid, -1) << c.shown << ": still running";
    const auto took = std::chrono::steady_clock::now() - started;
    if (c.waits)
      EXPECT_GE(took, std::chrono::seconds(10)) << c.shown;
    else
      EXPECT_LT(took, std::chrono::seconds(5)) << c.shown << ": nothing to wait for";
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

// The X connection lost at any step, killed by another client (XKillClient, as xkill does) or
// with the server gone: the program's one line and status 1. Xlib's own handler would print its
// line and leave through exit, whose atexit hook joins the picture threads (seconds on a busy
// machine), and a buffer swap behind the splash would wait on the dead connection for good.
TEST(Program, ALostXConnectionEndsItWithOneLineAndStatus1) {
  struct Case {
    const char* what;
    bool behind_the_splash;  // after Launch, while the new game is generated and its pictures read
    std::function<void(OwnXServer&, const std::string& window)> lose;
  };
  const auto kill_its_client = [](OwnXServer& server, const std::string& window) {
    ASSERT_TRUE(run_tool({"xkill", "-id", window}, std::chrono::seconds(20), server.display));
  };
  const auto end_server = [](int signal_number) {
    return [signal_number](OwnXServer& server, const std::string&) { server.end(signal_number); };
  };
  const Case cases[] = {
      {"its connection killed on the main menu", false, kill_its_client},
      {"its connection killed behind the splash", true, kill_its_client},
      {"the server ended on the main menu", false, end_server(SIGTERM)},
      {"the server killed on the main menu", false, end_server(SIGKILL)},
      {"the server killed behind the splash", true, end_server(SIGKILL)},
  };
  for (const char* tool : {"xdotool", "xkill", "Xvfb"})
    ASSERT_TRUE(own_x_server::on_path(tool)) << tool << " is missing: scripts/setup.sh installs it";
  for (const Case& c : cases) {
    OwnXServer server;
    ASSERT_FALSE(server.display.empty()) << c.what << ": no Xvfb started and took a client";
    ProgramRun run("velmora_lost_connection", "", server.display);
    ASSERT_TRUE(run.wait_for_output(" population: ")) << c.what << ": no main menu; " << run.err();
    const std::optional<std::string> found =
        run_tool({"xdotool", "search", "--sync", "--onlyvisible", "--pid", std::to_string(run.pid)},
                 std::chrono::seconds(60), server.display);
    ASSERT_TRUE(found) << c.what << ": no window of the program";
    const std::string window = found->substr(0, found->find('\n'));
    if (c.behind_the_splash) {
      // "New game" on the main menu, then "Launch game" on the new-game screen (1920 x 1080).
      for (const auto& [x, y] : {std::pair{960, 315}, std::pair{960, 575}}) {
        ASSERT_TRUE(run_tool({"xdotool", "mousemove", "--window", window, std::to_string(x), std::to_string(y)},
                             std::chrono::seconds(20), server.display));
        ASSERT_TRUE(run_tool({"xdotool", "click", "1"}, std::chrono::seconds(20), server.display));
      }
      ASSERT_TRUE(run.wait_for_output("): Generating game\n")) << c.what << ": no new game; " << run.err();
    }
    ASSERT_NO_FATAL_FAILURE(c.lose(server, window)) << c.what;
    EXPECT_EQ(run.wait_for_exit(), 1) << c.what << ": " << run.doing();
    EXPECT_EQ(run.err(), "velmora error: the connection to the X display was lost\n") << c.what;
  }
}

}  // namespace
