#include "game/game.h"

#include "game/nation.h"
#include "game/player.h"
#include "game/progress.h"
#include "lib/clock.h"
#include "lib/fatal.h"
#include "lib/time_stats.h"

// The five stages of the universe, and one step per planet from the sight precomputation.
std::int64_t GameConfig::generate_ticks() const { return n_planets + 5; }

GameTurn* Game::do_turn() {
  GameTurn* turn = new GameTurn(*this);
  do_pre_turn(*turn);
  buckets.do_turn(*turn);
  do_post_turn(*turn);
  last_turn = turn;
  tick = turn->tick + 1;
  return turn;
}

void Game::do_pre_turn(GameTurn& turn) {
  ClockTime start = monotonic_now();
  for (Player* player : players) player->do_turn(turn);
  if (turn.tick > 0) time_stats()["players"].register_duration(elapsed_since(start));
  // Over a copy: a nation that falls leaves the live list, but every nation is checked.
  nations_checked.assign(nations.begin(), nations.end());
  for (Nation* nation : nations_checked) nation->check_end_conditions(turn);
  for (std::size_t i = 0; i < nations.size(); ++i) nations[i]->do_turn(turn);
}

void Game::do_post_turn(GameTurn&) {}

void Game::generate_entry(const GameConfig& config, ProgressListener* progress) {
  if (progress == nullptr) progress = new ProgressListener(config.generate_ticks());
  GameTurn* turn = new GameTurn(*this);
  generate(config, *turn, *progress);
  last_turn = turn;
}

void Game::generate(const GameConfig& config, GameTurn& turn, ProgressListener& progress) {
  if (config.story == nullptr) VFATAL("Missing value: the configuration has no story");
  story = config.story;
  generate_nations(config);                   // nation.cpp
  generate_universe(config, turn, progress);  // verse_generation/layout_generator.cpp
  generate_gates();                           // passages.cpp
  // The searches' tables are made here rather than in the first turns that move.
  fly_context->prepare();
  glide_context->prepare();
  orbit_context->prepare();
  generate_starting_units(config, turn);  // starting_spots.cpp
  generate_players(config);               // player.cpp
  generate_nation_colors();               // nation_colors.cpp
}
