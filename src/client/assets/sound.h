// A short sound, played by starting an outside audio player on its file: aplay for ".wav",
// mpg123 for ".mp3". The game never waits for a player and never reads the file itself.
#pragma once

#include <string>
#include <vector>

class Sound {
 public:
  explicit Sound(std::string path) : path(std::move(path)) {}

  // Plays when the settings' sound level is above 10.
  void play() const;
  // Plays whatever the settings say: starts the player in the background on the file under the
  // asset folder, with an argument vector (no shell); a missing player program is no error. With
  // most_players still running, the sound is skipped: battles far away would otherwise start a
  // process for every shot.
  void force_play() const;

  // The sound file below the asset folder, for example "sounds/bell.wav".
  std::string path;

  // The asset folder the shell found (ending with "/"); sounds are looked up under it.
  static std::string folder;
  // The argument vector that plays a sound file, empty for a file no player knows.
  static std::vector<std::string> player_command(const std::string& path);
  // Players started and not yet reaped; each new play reaps those that ended.
  static std::vector<int> running_players;
  static constexpr std::size_t most_players = 8;
  static void reap_players();
  // Ends the players still running (a hung one would outlive the game), and reaps them.
  static void end_players();
};
