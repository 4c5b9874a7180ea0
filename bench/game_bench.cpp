// A whole game with the real catalogue: its generation, and its turns once generated.
#include <benchmark/benchmark.h>

#include "fixtures/default_game.h"

namespace {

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
