// A whole game with the real catalogue: its generation, and its turns once generated.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "game/ais/computer_players.h"
#include "game/game.h"
#include "game/progress.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

class QuietProgress : public ProgressListener {
 public:
  QuietProgress() : ProgressListener(0) {}
  void tick(std::optional<std::string>) override { ticks += 1; }
};

Game* generate_default_game(std::uint64_t seed) {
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

void BM_GenerateDefaultGame(benchmark::State& state) {
  std::uint64_t seed = 1;
  for (auto _ : state) benchmark::DoNotOptimize(generate_default_game(seed++));
}
BENCHMARK(BM_GenerateDefaultGame)->Unit(benchmark::kMillisecond);

void BM_TurnOfTheDefaultGame(benchmark::State& state) {
  Game* game = generate_default_game(7);
  for (auto _ : state) benchmark::DoNotOptimize(game->do_turn());
}
BENCHMARK(BM_TurnOfTheDefaultGame);

}  // namespace
