// Sounds start an outside player with an argument vector, never a shell: fake players first on
// the PATH log exactly what they were given.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <signal.h>

#include <string>
#include <vector>

#include "client/assets/sound.h"
#include "client/process/settings.h"
#include "client/shell/app.h"

namespace {

// A folder holding fake aplay and mpg123 that log their argument vectors, put first on the PATH
// while the fixture lives; the folder sounds are played from, and the sound level, are restored.
class FakePlayers : public testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/velmora-players-XXXXXX";
    dir = mkdtemp(pattern);
    for (const char* player : {"aplay", "mpg123"}) {
      std::string script = dir + "/" + player;
      std::ofstream(script) << "#!/bin/sh\n{ printf '%s|' \"$(basename \"$0\")\" \"$@\"; echo; } >> '" << dir
                            << "/log'\n";
      chmod(script.c_str(), 0755);
    }
    old_path = std::getenv("PATH") ? std::getenv("PATH") : "";
    setenv("PATH", (dir + ":" + old_path).c_str(), 1);
    old_folder = Sound::folder;
    old_level = settings().sound_fx_level;
    Sound::folder = "/games/velmora dir/assets/";
  }
  void TearDown() override {
    setenv("PATH", old_path.c_str(), 1);
    Sound::folder = old_folder;
    settings().sound_fx_level = old_level;
    std::filesystem::remove_all(dir);
  }
  // Waits for every player started so far.
  static void wait_players() {
    for (int pid : Sound::running_players) waitpid(pid, nullptr, 0);
    Sound::running_players.clear();
  }
  // Players that note their process id and then hang.
  void hanging_players() const {
    for (const char* player : {"aplay", "mpg123"}) {
      std::string script = dir + "/" + player;
      std::ofstream(script) << "#!/bin/sh\necho $$ >> '" << dir << "/log'\nexec sleep 60\n";
      chmod(script.c_str(), 0755);
    }
  }
  // The process ids the players noted, in order.
  std::vector<int> noted_pids() const {
    std::vector<int> pids;
    std::istringstream lines(log());
    for (int pid; lines >> pid;) pids.push_back(pid);
    return pids;
  }
  // Whether the process still runs (a zombie has ended).
  static bool runs(int pid) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    return stat >> id >> name >> state && state != "Z";
  }
  // Waits until the player has written its line.
  void wait_for_lines(std::size_t count) const {
    for (int i = 0; i < 500 && noted_pids().size() < count; ++i) usleep(10000);
  }
  std::string log() const {
    std::ifstream in(dir + "/log");
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  std::string dir, old_path, old_folder;
  std::int64_t old_level = 0;
};

TEST_F(FakePlayers, EachSoundRunsItsPlayerOnTheFileUnderTheAssetFolderAsOneArgument) {
  settings().sound_fx_level = 50;
  Sound("sounds/bell.wav").play();
  wait_players();
  Sound("sounds/nuke.mp3").play();
  wait_players();
  Sound("sounds/it's a;touch pwned.wav").force_play();  // no shell ever sees the text
  wait_players();
  Sound("sounds/notes.ogg").force_play();  // no player for it: nothing, and no complaint
  EXPECT_TRUE(Sound::running_players.empty());
  EXPECT_EQ(log(),
            "aplay|-q|/games/velmora dir/assets/sounds/bell.wav|\n"
            "mpg123|-q|-4|/games/velmora dir/assets/sounds/nuke.mp3|\n"
            "aplay|-q|/games/velmora dir/assets/sounds/it's a;touch pwned.wav|\n");
}

TEST_F(FakePlayers, NothingPlaysAtSoundLevelTenOrBelow) {
  const std::pair<std::int64_t, bool> cases[] = {{0, false}, {10, false}, {11, true}, {100, true}};
  std::string expected;
  for (auto [level, plays] : cases) {
    settings().sound_fx_level = level;
    Sound("sounds/bell.wav").play();
    EXPECT_EQ(Sound::running_players.size(), plays ? 1u : 0u) << "level " << level;
    wait_players();
    if (plays) expected += "aplay|-q|/games/velmora dir/assets/sounds/bell.wav|\n";
    EXPECT_EQ(log(), expected) << "level " << level;
  }
}

TEST_F(FakePlayers, FinishedPlayersAreReapedWhenTheNextSoundStarts) {
  Sound bell("sounds/bell.wav");
  bell.force_play();
  int first = Sound::running_players.at(0);
  // Wait until it has ended without reaping it, then play again: the first one is reaped.
  siginfo_t info;
  waitid(P_PID, static_cast<id_t>(first), &info, WEXITED | WNOWAIT);
  bell.force_play();
  ASSERT_EQ(Sound::running_players.size(), 1u);
  EXPECT_NE(Sound::running_players[0], first);
  EXPECT_EQ(waitpid(first, nullptr, WNOHANG), -1);  // already reaped
  wait_players();
}

TEST_F(FakePlayers, AMissingPlayerProgramIsNoError) {
  setenv("PATH", (dir + "/nothing-here").c_str(), 1);
  Sound("sounds/nuke.mp3").force_play();
  Sound("sounds/bell.wav").force_play();
  EXPECT_TRUE(Sound::running_players.empty());
  EXPECT_EQ(log(), "");
}

TEST_F(FakePlayers, AtMostEightPlayersRunAndTheRestAreSkipped) {
  hanging_players();
  Sound bell("sounds/bell.wav"), nuke("sounds/nuke.mp3");
  for (int i = 0; i < 10; ++i) (i % 2 == 0 ? bell : nuke).force_play();
  ASSERT_EQ(Sound::running_players.size(), Sound::most_players);
  std::vector<int> started = Sound::running_players;
  wait_for_lines(8);
  EXPECT_EQ(noted_pids().size(), 8u);

  // One ends: the next sound reaps it first and plays.
  kill(started[3], SIGKILL);
  siginfo_t info;
  waitid(P_PID, static_cast<id_t>(started[3]), &info, WEXITED | WNOWAIT);
  bell.force_play();
  EXPECT_EQ(Sound::running_players.size(), 8u);
  wait_for_lines(9);
  EXPECT_EQ(noted_pids().size(), 9u);

  // At the end every player still running is ended and reaped.
  std::vector<int> running = Sound::running_players;
  Sound::end_players();
  EXPECT_TRUE(Sound::running_players.empty());
  for (int pid : running) {
    EXPECT_FALSE(runs(pid)) << pid;
    EXPECT_EQ(waitpid(pid, nullptr, WNOHANG), -1) << pid;  // already reaped
  }
}

// The program leaves through exit_program: a child process of the test plays and leaves.
TEST_F(FakePlayers, LeavingTheProgramEndsTheHungPlayers) {
  hanging_players();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Sound::running_players.clear();
    Sound("sounds/bell.wav").force_play();
    Sound("sounds/nuke.mp3").force_play();
    wait_for_lines(2);
    exit_program(0);
  }
  int status = -1;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  std::vector<int> pids = noted_pids();
  ASSERT_EQ(pids.size(), 2u);
  for (int pid : pids) {
    EXPECT_FALSE(runs(pid)) << pid;
    if (runs(pid)) kill(pid, SIGKILL);  // not to leave it behind
  }
}

}  // namespace
