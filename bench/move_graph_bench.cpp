// Path searches on the movement graph of a generated universe: 55 planets formed and their fly
// and orbit rings joined as a new game does, searched with the game's own movement contexts.
// One iteration is the same 256 searches in every build, so times compare between builds.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <vector>

#include "fixtures/silent_progress.h"
#include "game/game.h"
#include "game/move_graph/move_context.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/verse_generation/layout_generator.h"
#include "lib/random.h"

namespace {

// The planets and ring links of a generated universe, without biomes or natural passages: the
// air is dense enough to fly everywhere.
Game* make_universe() {
  static Game* game = [] {
    seed_random(20240611);
    auto* made = new Game();
    GameConfig config;
    GameTurn turn(*made);
    SilentProgress progress;
    LayoutGenerator layout(made);
    layout.form_planets(config, turn, progress);
    for (Planet* planet : made->planets) planet->atmo_density = 600;
    for (Planet* a : made->planets)
      for (Planet* b : made->planets)
        if (a != b) layout.link_rings(config, a, b);
    return made;
  }();
  return game;
}

template <class Context>
void search(benchmark::State& state, const RingNodes Planet::*rings, bool across) {
  Game* game = make_universe();
  Context context(game->walkable);
  seed_random(7);
  std::vector<std::pair<Node*, Node*>> pairs;
  for (int i = 0; i < 256; ++i) {
    Planet* a = random_element(game->planets);
    Planet* b = across ? random_element(game->planets) : a;
    std::vector<MoveNode*> starts = (a->*rings).values(), ends = (b->*rings).values();
    pairs.push_back({random_element(starts), random_element(ends)});
  }
  // Every iteration searches the whole fixed list, so two builds time the same searches
  // whatever number of iterations each settles on.
  std::int64_t found = 0;
  const std::int64_t expanded_before = game->walkable->pathfinding_expanded;
  for (auto _ : state) {
    for (auto& [from, to] : pairs) {
      AStarPath* path = from->path_to(to, 1000000, &context);
      found += path != nullptr;
      benchmark::DoNotOptimize(path);
    }
  }
  const auto searches = static_cast<double>(state.iterations()) * static_cast<double>(pairs.size());
  state.counters["searches"] = benchmark::Counter(static_cast<double>(pairs.size()));
  state.counters["expanded/search"] =
      benchmark::Counter(static_cast<double>(game->walkable->pathfinding_expanded - expanded_before) / searches);
  state.counters["found/search"] = benchmark::Counter(static_cast<double>(found) / searches);
}

void BM_WalkSamePlanet(benchmark::State& state) { search<WalkContext>(state, &Planet::walk_nodes, false); }
void BM_GlideSamePlanet(benchmark::State& state) { search<GlideContext>(state, &Planet::walk_nodes, false); }
void BM_FlyAcrossPlanets(benchmark::State& state) { search<FlyContext>(state, &Planet::fly_nodes, true); }
void BM_OrbitAcrossPlanets(benchmark::State& state) { search<OrbitContext>(state, &Planet::orbit_nodes, true); }
BENCHMARK(BM_WalkSamePlanet);
BENCHMARK(BM_GlideSamePlanet);
BENCHMARK(BM_FlyAcrossPlanets);
BENCHMARK(BM_OrbitAcrossPlanets);

// The cost of remaking the search layout and tables of the whole graph, as a new passage does.
void BM_RemakeSearchTables(benchmark::State& state) {
  Game* game = make_universe();
  for (auto _ : state) {
    ++game->walkable->links_version;
    game->walkable->ensure_search_tables();
  }
}
BENCHMARK(BM_RemakeSearchTables);

void BM_RegisterPlanet(benchmark::State& state) {
  for (auto _ : state) {
    Game game;
    auto* planet = new Planet(Position(0, 0), 150);
    game.walkable->register_planet(planet);
    benchmark::DoNotOptimize(planet);
  }
}
BENCHMARK(BM_RegisterPlanet);

}  // namespace
