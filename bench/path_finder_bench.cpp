// Path searches on a movement-sized graph: 55 planets of sizes 12..119 in a disc of radius
// 1200, each with a walk, a fly and an orbit ring, drops and rises between them, and links
// between the fly and orbit rings of close planets. Costs and estimates are squared lengths
// capped at 400, as the move contexts price them.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/move_graph/path_finder.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

// A kind's value is its bit position in a context's mask, as kinds() builds it.
enum Kind { WALK, FLY, ORBIT, DROP, RISE, LAUNCH, FLY_HOP, ORBIT_HOP };

// Integer coordinates, read by capped_square_distance and nearest.
class BenchNode : public Node {
 public:
  BenchNode(Graph* graph, std::int64_t x, std::int64_t y) : Node(graph), x(x), y(y) {}
  std::int64_t x, y;
};

class BenchLink : public Link {
 public:
  BenchLink(Graph* graph, Node* from, Node* to, Kind kind) : Link(graph, from, to), kind(kind) {}
  Kind kind;
};

// Squared distance, capped: dx 3 and dy 4 give 25, while dx 30 and dy 0 give 900, which becomes
// 400.
std::int64_t capped_square_distance(Node* a, Node* b) {
  auto* p = static_cast<BenchNode*>(a);
  auto* q = static_cast<BenchNode*>(b);
  std::int64_t dx = p->x - q->x, dy = p->y - q->y;
  return std::min<std::int64_t>(dx * dx + dy * dy, 400);
}

// Lets through the link kinds in its mask; counts expansions by the links it is asked about.
class BenchContext : public PathContext {
 public:
  BenchContext(Graph* graph, unsigned allowed) : PathContext(graph), allowed(allowed) {}
  // Both worst values equal the cap, so no cost or estimate can exceed them.
  std::int64_t worst_cost() override { return 400; }
  std::int64_t worst_heuristic_cost() override { return 400; }
  std::int64_t cost(Link* link) override { return capped_square_distance(link->from, link->to); }
  std::int64_t heuristic_cost(Node* node, Node* goal) override { return capped_square_distance(node, goal); }
  // An expansion is counted each time the asked link starts at a different node from the previous
  // one, so consecutive questions about one node's links count once.
  bool is_blocked(Link* link) override {
    if (link->from != last_from) {
      last_from = link->from;
      ++expanded;
    }
    // Blocked when the bit of the link's kind is clear in the mask.
    return (allowed & (1u << static_cast<BenchLink*>(link)->kind)) == 0;
  }

  unsigned allowed;
  // Kept across searches, because run shares one context over all its iterations.
  Node* last_from = nullptr;
  std::int64_t expanded = 0;
};

// A planet's centre and radius, and its three rings of nodes in angle order.
struct Planet {
  std::int64_t x, y, radius;
  std::vector<Node*> walk, fly, orbit;
};

struct Universe {
  Graph* graph = new Graph();
  std::vector<Planet> planets;
};

// Nodes about 5 units apart along the circle: a radius of 15 gives trunc(94.2 / 5) = 18 nodes;
// coordinates are truncated toward zero.
std::vector<Node*> make_ring(Graph* graph, const Planet& planet, std::int64_t radius) {
  std::int64_t n = static_cast<std::int64_t>(TWO_PI * static_cast<double>(radius) / 5.0);
  std::vector<Node*> ring;
  for (std::int64_t s = 0; s < n; ++s) {
    double a = TWO_PI * (static_cast<double>(s) / static_cast<double>(n));
    ring.push_back(new BenchNode(graph, planet.x + static_cast<std::int64_t>(std::cos(a) * radius),
                                 planet.y + static_cast<std::int64_t>(std::sin(a) * radius)));
  }
  return ring;
}

// Each neighbour pair is joined both ways, and the last and first close the ring; a ring of 18
// nodes gets 36 links.
void link_ring(Graph* graph, const std::vector<Node*>& ring, Kind kind) {
  for (std::size_t i = 1; i < ring.size(); ++i) {
    new BenchLink(graph, ring[i], ring[i - 1], kind);
    new BenchLink(graph, ring[i - 1], ring[i], kind);
  }
  new BenchLink(graph, ring.front(), ring.back(), kind);
  new BenchLink(graph, ring.back(), ring.front(), kind);
}

// Each upper node drops to the first walk node at or past its angle and is reached back from it.
void link_to_ground(Graph* graph, const std::vector<Node*>& upper, const std::vector<Node*>& walk, Kind up) {
  for (std::size_t i = 0; i < upper.size(); ++i) {
    // w is ceil(i * walk / upper) wrapped to the ring: with 24 upper and 18 walk nodes, i 5 gives
    // 113 / 24 = 4, and i 23 gives 18, which wraps to 0.
    std::size_t w = (i * walk.size() + upper.size() - 1) / upper.size() % walk.size();
    new BenchLink(graph, upper[i], walk[w], DROP);
    // The way back up takes the caller's kind: RISE for the fly ring, LAUNCH for the orbit ring.
    new BenchLink(graph, walk[w], upper[i], up);
  }
}

Node* nearest(const std::vector<Node*>& ring, std::int64_t x, std::int64_t y) {
  Node* best = nullptr;
  std::int64_t best_distance = 10000000;
  for (Node* node : ring) {
    auto* at = static_cast<BenchNode*>(node);
    std::int64_t d = (at->x - x) * (at->x - x) + (at->y - y) * (at->y - y);
    // A strict comparison, so on a tie the earlier node in the ring is kept.
    if (d < best_distance) best = node, best_distance = d;
  }
  return best;
}

Universe* make_universe() {
  // A fixed seed, so every run builds the same universe.
  seed_random(20240611);
  auto* universe = new Universe();
  Graph* graph = universe->graph;
  std::vector<std::int64_t> sizes;
  for (int i = 0; i < 55; ++i) sizes.push_back(12 + random_int(108));
  // Largest first, so the biggest planets are placed while the disc is emptiest.
  std::sort(sizes.rbegin(), sizes.rend());
  for (std::int64_t size : sizes) {
    Planet planet;
    // trunc(4 size / pi): size 12 gives a radius of 15, and size 119 gives 151.
    planet.radius = static_cast<std::int64_t>(static_cast<double>(size) * 4.0 / PI);
    for (int attempt = 0;; ++attempt) {
      // After that many rejected spots the universe is returned with only the planets placed so
      // far, and without the links between close planets.
      if (attempt > 100000) return universe;
      // The distance is drawn uniformly, not by area, so spots near the centre come up more often.
      double a = random_real() * TWO_PI, d = random_real() * 1200;
      planet.x = static_cast<std::int64_t>(std::cos(a) * d);
      planet.y = static_cast<std::int64_t>(std::sin(a) * d);
      bool clear = std::all_of(universe->planets.begin(), universe->planets.end(), [&](const Planet& other) {
        std::int64_t reach = planet.radius + other.radius + 100;
        std::int64_t dx = planet.x - other.x, dy = planet.y - other.y;
        // Centres must be at least both radii plus 100 apart; both sides are squared, so no root
        // is taken.
        return dx * dx + dy * dy >= reach * reach;
      });
      if (clear) break;
    }
    planet.walk = make_ring(graph, planet, planet.radius);
    link_ring(graph, planet.walk, WALK);
    // Fly ring 30 and orbit ring 69 above the ground ring; each has more nodes than the walk ring,
    // so ceil steps of at most 1 reach every walk node.
    planet.fly = make_ring(graph, planet, planet.radius + 30);
    link_ring(graph, planet.fly, FLY);
    link_to_ground(graph, planet.fly, planet.walk, RISE);
    planet.orbit = make_ring(graph, planet, planet.radius + 69);
    link_ring(graph, planet.orbit, ORBIT);
    link_to_ground(graph, planet.orbit, planet.walk, LAUNCH);
    universe->planets.push_back(planet);
  }
  // Close planets: each pair seen from both sides, the upper nodes facing each other joined.
  for (const Planet& a : universe->planets) {
    for (const Planet& b : universe->planets) {
      if (&a == &b) continue;
      double distance = std::hypot(static_cast<double>(a.x - b.x), static_cast<double>(a.y - b.y));
      // The surface gap: the truncated centre distance minus both radii; fly hops need less than
      // 180 and orbit hops less than 240.
      std::int64_t gap = static_cast<std::int64_t>(distance) - a.radius - b.radius;
      double dx = static_cast<double>(b.x - a.x) / distance, dy = static_cast<double>(b.y - a.y) / distance;
      // A's surface point facing b; both rings are searched for the node nearest this same point.
      std::int64_t facing_x = a.x + static_cast<std::int64_t>(dx * a.radius);
      std::int64_t facing_y = a.y + static_cast<std::int64_t>(dy * a.radius);
      if (gap < 180) {
        Node* from = nearest(a.fly, facing_x, facing_y);
        Node* to = nearest(b.fly, facing_x, facing_y);
        new BenchLink(graph, from, to, FLY_HOP);
        new BenchLink(graph, to, from, FLY_HOP);
      }
      if (gap < 240) {
        Node* from = nearest(a.orbit, facing_x, facing_y);
        Node* to = nearest(b.orbit, facing_x, facing_y);
        new BenchLink(graph, from, to, ORBIT_HOP);
        new BenchLink(graph, to, from, ORBIT_HOP);
      }
    }
  }
  return universe;
}

Universe* universe() {
  // Built once on first use and shared by every benchmark here.
  static Universe* made = make_universe();
  return made;
}

unsigned kinds(std::initializer_list<Kind> list) {
  unsigned mask = 0;
  for (Kind kind : list) mask |= 1u << kind;
  return mask;
}

// Walk nodes to search between: on one planet, or on two different planets.
std::vector<std::pair<Node*, Node*>> pairs(bool same_planet) {
  std::vector<Planet>& planets = universe()->planets;
  std::vector<std::pair<Node*, Node*>> result;
  // 512 pairs; across planets, a draw of the same planet twice is redrawn rather than kept.
  while (result.size() < 512) {
    Planet& a = random_element(planets);
    Planet& b = same_planet ? a : random_element(planets);
    if (!same_planet && &a == &b) continue;
    result.emplace_back(random_element(a.walk), random_element(b.walk));
  }
  return result;
}

void run(benchmark::State& state, unsigned allowed, bool same_planet) {
  Universe* made = universe();
  BenchContext context(made->graph, allowed);
  std::vector<std::pair<Node*, Node*>> searches = pairs(same_planet);
  std::size_t next = 0;
  std::int64_t found = 0;
  std::int64_t path_nodes = 0;
  for (auto _ : state) {
    // One search per iteration, cycling through the fixed list of pairs.
    auto [from, to] = searches[next++ % searches.size()];
    AStarPath* path = from->path_to(to, 1000000, &context);
    if (path != nullptr) ++found, path_nodes += static_cast<std::int64_t>(path->nodes.size());
    benchmark::DoNotOptimize(path);
  }
  // kAvgIterations divides by the number of iterations, giving figures per search.
  state.counters["expanded"] = benchmark::Counter(static_cast<double>(context.expanded), benchmark::Counter::kAvgIterations);
  state.counters["found"] = benchmark::Counter(static_cast<double>(found), benchmark::Counter::kAvgIterations);
  // The average length over found paths; the max keeps the divisor at least 1 when none are found.
  state.counters["path_len"] = benchmark::Counter(static_cast<double>(path_nodes) / std::max<std::int64_t>(found, 1));
  state.counters["graph_nodes"] = static_cast<double>(made->graph->nodes.size());
  state.counters["graph_links"] = static_cast<double>(made->graph->links.size());
}

// DROP leaves only upper nodes, which cannot be reached without RISE or LAUNCH, so these searches
// stay on the walk ring.
void BM_WalkSamePlanet(benchmark::State& state) { run(state, kinds({WALK, DROP}), true); }
BENCHMARK(BM_WalkSamePlanet)->Unit(benchmark::kMicrosecond);

// Without WALK, a path must rise from its start node, fly and hop, then drop onto its goal.
void BM_FlyAcrossPlanets(benchmark::State& state) { run(state, kinds({FLY, DROP, RISE, FLY_HOP}), false); }
BENCHMARK(BM_FlyAcrossPlanets)->Unit(benchmark::kMicrosecond);

void BM_OrbitAcrossPlanets(benchmark::State& state) {
  run(state, kinds({ORBIT, DROP, LAUNCH, ORBIT_HOP, WALK}), false);
}
BENCHMARK(BM_OrbitAcrossPlanets)->Unit(benchmark::kMicrosecond);

void BM_AnyLinkSamePlanet(benchmark::State& state) { run(state, ~0u, true); }
BENCHMARK(BM_AnyLinkSamePlanet)->Unit(benchmark::kMicrosecond);

void BM_AnyLinkAcrossPlanets(benchmark::State& state) { run(state, ~0u, false); }
BENCHMARK(BM_AnyLinkAcrossPlanets)->Unit(benchmark::kMicrosecond);

}  // namespace
