// Lookups on a planet's ring that movement, sight and passages make many times per game.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/planet.h"
#include "lib/numbers.h"

namespace {

// Each pass looks up 1024 angles spaced evenly over a full turn, on a planet of size 15 and then
// 150, so the item rate counts single lookups.
void BM_LotAtAngle(benchmark::State& state) {
  Planet* planet = new Planet(Position(0, 0), state.range(0));
  std::vector<double> angles;
  for (int i = 0; i < 1024; ++i) angles.push_back(TWO_PI * i / 1024);
  for (auto _ : state)
    for (double angle : angles) benchmark::DoNotOptimize(planet->lot_at_angle(angle));
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(angles.size()));
}
BENCHMARK(BM_LotAtAngle)->Arg(15)->Arg(150);

// Two heights per lot on a size-150 planet, hence the factor of 2 in the item count.
void BM_PositionAbove(benchmark::State& state) {
  Planet* planet = new Planet(Position(0, 0), 150);
  for (auto _ : state)
    for (Lot* lot : planet->lots) {
      benchmark::DoNotOptimize(lot->position_above(16));
      benchmark::DoNotOptimize(lot->position_above(48));
    }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(planet->lots.size()) * 2);
}
BENCHMARK(BM_PositionAbove);

// One call per pass from the first lot; the item count takes a fixed 58 per call rather than the
// length of the returned list.
void BM_AroundInclusive32(benchmark::State& state) {
  Planet* planet = new Planet(Position(0, 0), 150);
  for (auto _ : state)
    for (Lot* lot : planet->lots[0]->around_inclusive(32)) benchmark::DoNotOptimize(lot);
  state.SetItemsProcessed(state.iterations() * 58);
}
BENCHMARK(BM_AroundInclusive32);

}  // namespace
