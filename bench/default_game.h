// The default universe of a new game (55 planets, 8 computer nations and the player's), generated
// silently with the real catalogue, for the benchmarks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "game/ais/computer_players.h"
#include "game/game.h"
#include "game/progress.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

class QuietProgress : public ProgressListener {
 public:
  QuietProgress() : ProgressListener(0) {}
  void tick(std::optional<std::string>) override { ticks += 1; }
};

inline Game* generate_default_game(std::uint64_t seed) {
  seed_random(seed);
  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = 8;
  config.n_player_nations = 1;
  add_computer_players(config);
  auto* game = new Game();
  game->generate_entry(config, new QuietProgress());
  game->assign_ais_to_all_nations_exept_one_local();
  return game;
}
