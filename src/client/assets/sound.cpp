#include "client/assets/sound.h"

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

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

void Sound::reap_players() {
  std::vector<int> still_running;
  for (int pid : running_players) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == 0) still_running.push_back(pid);
  }
  running_players = still_running;
}

void Sound::end_players() {
  for (int pid : running_players) kill(pid, SIGTERM);
  // A short grace to end, then no choice: the game is leaving.
  for (int tries = 0; tries < 50 && !running_players.empty(); ++tries) {
    reap_players();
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
  reap_players();
  if (running_players.size() >= most_players) return;
  std::vector<std::string> args = player_command(path);
  if (args.empty()) return;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  // A hung player would outlive the game: the program's end ends them.
  static const bool ended_at_exit = (at_program_exit(end_players), true);
  (void)ended_at_exit;
  pid_t pid = 0;
  // No player installed: the game simply stays silent.
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) == 0) running_players.push_back(pid);
}
