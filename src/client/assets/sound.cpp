#include "client/assets/sound.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <mutex>

#include "client/process/program.h"
#include "client/process/settings.h"

extern char** environ;

std::string Sound::folder = "assets/";
std::vector<int> Sound::running_players;

static bool ends_with(const std::string& text, const std::string& end) {
  return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> Sound::player_command(const std::string& path) {
  std::string file = folder + path;
  if (ends_with(path, ".wav")) return {"aplay", "-q", file};
  if (ends_with(path, ".mp3")) return {"mpg123", "-q", "-4", file};
  return {};
}

void Sound::play() const {
  if (settings().sound_fx_level > 10) force_play();
}

namespace {

// The players' list is shared with the program's end, which may come on another thread (the X
// connection's watch) while a sound starts.
std::mutex& players_lock() {
  static auto* lock = new std::mutex();
  return *lock;
}

// Drops the players that have ended, in place: the end allocates nothing.
void reap_ended(std::vector<int>& players) {
  std::erase_if(players, [](int pid) {
    int status = 0;
    return waitpid(pid, &status, WNOHANG) != 0;
  });
}

}  // namespace

void Sound::reap_players() {
  std::lock_guard<std::mutex> hold(players_lock());
  reap_ended(running_players);
}

void Sound::end_players() {
  std::lock_guard<std::mutex> hold(players_lock());
  for (int pid : running_players) kill(pid, SIGTERM);
  // A short grace to end, then no choice: the game is leaving.
  for (int tries = 0; tries < 50 && !running_players.empty(); ++tries) {
    reap_ended(running_players);
    if (running_players.empty()) break;
    const timespec pause{0, 2000000};
    nanosleep(&pause, nullptr);
  }
  for (int pid : running_players) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  running_players.clear();
}

void Sound::force_play() const {
  // A hung player would outlive the game: the program's end ends them. Outside the players' lock,
  // which the end takes inside the hooks' own.
  static const bool ended_at_exit = (at_program_exit(end_players), true);
  (void)ended_at_exit;
  std::lock_guard<std::mutex> hold(players_lock());
  reap_ended(running_players);
  if (running_players.size() >= most_players) return;
  std::vector<std::string> args = player_command(path);
  if (args.empty()) return;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  // No player installed: the game simply stays silent.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) running_players.push_back(pid);
}
