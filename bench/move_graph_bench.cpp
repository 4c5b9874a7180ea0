// Path searches on a movement graph of generated size: 55 planets of 12 to 120 lots in a disc
// of radius 1200, each with its three rings, and the fly and orbit rings of close planets
// joined, searched with the game's own movement contexts.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/game.h"
#include "game/move_graph/move_context.h"
#include "game/planet.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

// Counts the nodes a search expands: each expansion asks about its links in a row.
template <class Context>
class Counting : public Context {
 public:
  using Context::Context;
  bool is_blocked(Link* link) override {
    if (link->from != last_from) {
      last_from = link->from;
      ++expanded;
    }
    return Context::is_blocked(link);
  }
  Node* last_from = nullptr;
  std::int64_t expanded = 0;
};

// The node of `from` facing `to`, and the node of `to` nearest that lot's surface point.
void join(MoveGraph* graph, Planet* from, Planet* to, const OrderedMap<double, MoveNode*> Planet::*rings, bool fly) {
  double direction = from->position.angle_with(to->position);
  Lot* facing = from->lot_at_angle(direction);
  MoveNode* a = nullptr;
  for (const auto& [angle, node] : from->*rings) {
    if (angle > direction) break;
    a = node;
  }
  if (a == nullptr) a = (from->*rings).begin()->second;
  MoveNode* b = nullptr;
  std::int64_t best = 10000000;
  for (const auto& [angle, node] : to->*rings) {
    std::int64_t d = node->position.squared_dist_with(facing->position());
    if (d < best) best = d, b = node;
  }
  if (fly) {
    new RisableLink(graph, a, b);
    new RisableLink(graph, b, a);
    new FlyableLink(graph, a, b);
    new FlyableLink(graph, b, a);
  } else {
    new OrbitableLink(graph, a, b);
    new OrbitableLink(graph, b, a);
  }
}

Game* make_universe() {
  static Game* game = [] {
    seed_random(20240611);
    auto* made = new Game();
    for (int i = 0; i < 55; ++i) {
      std::int64_t lots = 12 + random_int(109);
      std::int64_t radius = static_cast<std::int64_t>(static_cast<double>(lots) * 8.0 / PI) + 1;
      for (int attempt = 0; attempt < 100000; ++attempt) {
        double a = random_real() * TWO_PI, d = random_real() * 1200;
        Position centre(static_cast<std::int64_t>(std::cos(a) * d), static_cast<std::int64_t>(std::sin(a) * d));
        bool clear = std::all_of(made->planets.begin(), made->planets.end(), [&](Planet* other) {
          return centre.dist_with(other->position) >= radius + other->radius + 100;
        });
        if (!clear) continue;
        auto* planet = new Planet(centre, radius);
        planet->atmo_density = 600;
        made->planets.push_back(planet);
        made->walkable->register_planet(planet);
        break;
      }
    }
    for (Planet* a : made->planets)
      for (Planet* b : made->planets) {
        if (a == b) continue;
        std::int64_t gap = a->position.dist_with(b->position) - a->radius - b->radius;
        if (gap < 180) join(made->walkable, a, b, &Planet::fly_nodes, true);
        if (gap < 240) join(made->walkable, a, b, &Planet::orbit_nodes, false);
      }
    return made;
  }();
  return game;
}

template <class Context>
void search(benchmark::State& state, const OrderedMap<double, MoveNode*> Planet::*rings, bool across) {
  Game* game = make_universe();
  Counting<Context> context(game->walkable);
  seed_random(7);
  std::vector<std::pair<Node*, Node*>> pairs;
  for (int i = 0; i < 256; ++i) {
    Planet* a = random_element(game->planets);
    Planet* b = across ? random_element(game->planets) : a;
    std::vector<MoveNode*> starts = (a->*rings).values(), ends = (b->*rings).values();
    pairs.push_back({random_element(starts), random_element(ends)});
  }
  std::size_t next = 0;
  std::int64_t found = 0;
  for (auto _ : state) {
    auto& [from, to] = pairs[next++ % pairs.size()];
    AStarPath* path = from->path_to(to, 1000000, &context);
    found += path != nullptr;
    benchmark::DoNotOptimize(path);
  }
  state.counters["expanded/search"] =
      benchmark::Counter(static_cast<double>(context.expanded), benchmark::Counter::kAvgIterations);
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
}

void BM_WalkSamePlanet(benchmark::State& state) { search<WalkContext>(state, &Planet::walk_nodes, false); }
void BM_GlideSamePlanet(benchmark::State& state) { search<GlideContext>(state, &Planet::walk_nodes, false); }
void BM_FlyAcrossPlanets(benchmark::State& state) { search<FlyContext>(state, &Planet::fly_nodes, true); }
void BM_OrbitAcrossPlanets(benchmark::State& state) { search<OrbitContext>(state, &Planet::orbit_nodes, true); }
BENCHMARK(BM_WalkSamePlanet);
BENCHMARK(BM_GlideSamePlanet);
BENCHMARK(BM_FlyAcrossPlanets);
BENCHMARK(BM_OrbitAcrossPlanets);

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
