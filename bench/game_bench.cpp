// A whole game with the real catalogue: its generation, and its turns once generated.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "fixtures/default_game.h"
#include "lib/clock.h"
#include "lib/memory.h"
#include "lib/time_stats.h"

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

// The default game played by its computer nations for 2,000 turns from generation: the
// distribution of one turn's time, and the share of it the players take.
void BM_DefaultGame2000Turns(benchmark::State& state) {
  std::vector<double> times;
  double players_share = 0;
  for (auto _ : state) {
    state.PauseTiming();
    Game* game = generate_default_game(7);
    collect_now();
    const TimeStat before = time_stats()["players"];
    times.clear();
    double total = 0;
    state.ResumeTiming();
    for (int i = 0; i < 2000; ++i) {
      ClockTime start = monotonic_now();
      game->do_turn();
      times.push_back(elapsed_since(start).to_seconds() * 1000);
      total += times.back() / 1000;
    }
    const TimeStat& after = time_stats()["players"];
    players_share =
        (after.avg * static_cast<double>(after.count) - before.avg * static_cast<double>(before.count)) / total;
  }
  std::sort(times.begin(), times.end());
  state.counters["median_ms"] = times[times.size() / 2];
  state.counters["p99_ms"] = times[times.size() * 99 / 100];
  state.counters["max_ms"] = times.back();
  state.counters["players_share"] = players_share;
}
BENCHMARK(BM_DefaultGame2000Turns)->Unit(benchmark::kMillisecond)->Iterations(3);
