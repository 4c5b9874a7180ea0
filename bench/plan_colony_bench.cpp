// The colony planner on the default universe: a search from a nation's starting spot, which
// finds a plan, and one on a planet where no plan can be found, which makes all its passes.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "fixtures/default_game.h"
#include "game/ais/plan_colony.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"

namespace {

struct Search {
  Nation* nation = nullptr;
  Planet* planet = nullptr;
  Lot* from = nullptr;
};

ColonyProblem::Node* run_search(Game& game, const Search& search, std::int64_t* steps = nullptr) {
  auto* solver = (new ColonyProblem(game, search.nation, search.planet, search.from))->solve();
  solver->steps_limit = colony_plan_steps_limit;
  ColonyProblem::Node* goal = solver->run();
  if (steps != nullptr) *steps = solver->steps;
  return goal;
}

Game* game() {
  static Game* generated = generate_default_game(7);
  return generated;
}

// The first nation's first human, where it stands at the start.
Search starting_spot() {
  Nation* nation = game()->nations[1];
  Lot* lot = nation->units.front()->lot_estimation();
  return {nation, lot->planet, lot};
}

// The first planet, from its first lot, whose search runs to its step limit.
Search failing_spot() {
  Nation* nation = game()->nations[1];
  for (Planet* planet : game()->planets) {
    Search search{nation, planet, planet->lots.front()};
    std::int64_t steps = 0;
    if (run_search(*game(), search, &steps) == nullptr && steps == colony_plan_steps_limit + 1) return search;
  }
  std::puts("no planet makes a search run to its limit");
  return {};
}

void BM_ColonyPlanFromAStartingSpot(benchmark::State& state) {
  const Search search = starting_spot();
  std::int64_t steps = 0;
  for (auto _ : state) {
    ColonyProblem::Node* goal = run_search(*game(), search, &steps);
    if (goal == nullptr) state.SkipWithError("no plan from the starting spot");
    benchmark::DoNotOptimize(goal);
  }
  state.counters["passes"] = static_cast<double>(steps);
  state.counters["lots"] = static_cast<double>(search.planet->lots.size());
}
BENCHMARK(BM_ColonyPlanFromAStartingSpot)->Unit(benchmark::kMillisecond);

void BM_ColonyPlanThatFails(benchmark::State& state) {
  const Search search = failing_spot();
  if (search.planet == nullptr) {
    state.SkipWithError("no failing planet");
    return;
  }
  std::int64_t steps = 0;
  for (auto _ : state) benchmark::DoNotOptimize(run_search(*game(), search, &steps));
  state.counters["passes"] = static_cast<double>(steps);
  state.counters["lots"] = static_cast<double>(search.planet->lots.size());
}
BENCHMARK(BM_ColonyPlanThatFails)->Unit(benchmark::kMillisecond);

}  // namespace
