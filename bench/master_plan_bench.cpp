// The master plan search on the default universe: a nation that knows ten planets, with a
// few idle flag carriers beside its first human; with five units the full search would pass
// its bound of states and the greedy plan is taken after counting.
#include <benchmark/benchmark.h>

#include "fixtures/default_game.h"
#include "game/ais/master_plan.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"

namespace {

void BM_MasterPlan(benchmark::State& state) {
  static Game* game = generate_default_game(7);
  Nation* nation = game->nations[2];
  Unit* first = nation->units.front();
  for (std::size_t i = 0; i < 10; ++i) nation->explored_planets.add(game->planets[i * 5]);
  std::vector<Unit*> idle;
  for (std::int64_t i = 0; i < state.range(0); ++i) {
    auto* human = new Human();
    human->rule = first->rule;
    human->nation = nation;
    human->walk_node = first->walk_node;
    human->resources.set(game->story->slot_carry, new RRC(game->story->flag_item(), 1));
    idle.push_back(human);
  }
  bool greedy = false;
  for (auto _ : state) {
    MasterProblem problem(*game, nation, idle);
    benchmark::DoNotOptimize(problem.solve());
    greedy = problem.used_greedy;
  }
  const std::int64_t states = MasterProblem(*game, nation, idle).count_states(MasterProblem::max_states);
  nation->explored_planets.clear();
  state.counters["states"] = static_cast<double>(states);
  state.counters["greedy"] = greedy;
}
BENCHMARK(BM_MasterPlan)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Arg(5)->Unit(benchmark::kMillisecond);

}  // namespace
