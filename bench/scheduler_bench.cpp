// The scheduler: many objects added and run, each acting again a few ticks later.
#include <benchmark/benchmark.h>

#include <vector>

#include "game/game.h"
#include "game/turn.h"

namespace {

// Its run schedules it again `period` ticks later, so the number of scheduled objects stays the
// same from turn to turn.
class Periodic : public Bucketable {
 public:
  explicit Periodic(std::int64_t period) : period(period) {}
  void do_turn(GameTurn& turn) override { turn.act_in(this, period); }
  std::int64_t period;
};

void BM_SchedulerTurns(benchmark::State& state) {
  const std::int64_t objects = state.range(0);
  Game game;
  std::vector<Periodic*> periodic;
  for (std::int64_t i = 0; i < objects; ++i) {
    // Periods 1 to 240 and first ticks 0 to 99: object 250, for example, has period 11 and starts
    // at tick 50.
    periodic.push_back(new Periodic(1 + i % 240));
    game.buckets.add_at(periodic.back(), i % 100);
  }
  for (auto _ : state) benchmark::DoNotOptimize(game.do_turn());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SchedulerTurns)->Arg(1000)->Arg(10000)->Arg(100000);

void BM_SchedulerAddAt(benchmark::State& state) {
  Game game;
  std::vector<Periodic> objects(10000, Periodic(1));
  std::int64_t tick = 0;
  for (auto _ : state) {
    // The tick keeps growing across passes and wraps at 5000, spreading the adds over up to 5000
    // ticks.
    for (Periodic& object : objects) game.buckets.add_at(&object, ++tick % 5000);
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(objects.size()));
}
BENCHMARK(BM_SchedulerAddAt);

}  // namespace
