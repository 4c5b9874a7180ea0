/*
 * Prices path searches on the movement graph for each way of moving. Walking and jetpack contexts
 * answer link by link, while flying, gliding and orbiting flatten the graph into a per-context
 * table of allowed edges with precomputed prices. make_tables rebuilds a context's table only when
 * the graph's layout, links or search tables have moved on. It must run before a pricing object is
 * built, because that object reads the goal's position from the graph's scratch. Each find_path
 * picks a pricing class and hands it, together with the caps, to the graph's search.
 */
#include "game/move_graph/move_context.h"

#include <algorithm>
#include <cstdio>
#include <initializer_list>
#include <optional>
#include <typeinfo>
#include <vector>

#include "game/building.h"
#include "game/planet.h"
#include "lib/clock.h"
#include "lib/time_stats.h"

namespace {

// Capping keeps every estimate within the cap on link costs: nodes 30 apart give 900, returned as
// 400.
std::int64_t capped_squared_distance(Node* a, Node* b) {
  return std::min(static_cast<MoveNode*>(a)->position.squared_dist_with(static_cast<MoveNode*>(b)->position),
                  MoveContext::cap);
}

}  // namespace

// A link of length 10 costs 100, while one of length 25 costs 400 rather than 625.
std::int64_t MoveContext::cost(Link* link) { return std::min(static_cast<MoveLink*>(link)->squared_length, cap); }

std::int64_t MoveContext::heuristic_cost(Node* node, Node* goal) { return capped_squared_distance(node, goal); }

bool WalkContext::is_blocked(Link* link) {
  auto* move_link = static_cast<MoveLink*>(link);
  // Walkers cannot step onto a wall, but can walk along one.
  if (std::optional<bool> wall = wall_blocks(move_link->from_node()->lot, move_link->to_node()->lot)) return *wall;
  // When wall_blocks gives no answer, walk, fall and gate links are open and every other kind is
  // blocked.
  return !move_link->is_walkable();
}

// Fly links cost a hundredth of their capped price, so a 400 fly link costs 4, while take-offs and
// landings keep their full price.
std::int64_t GlideContext::cost(Link* link) {
  std::int64_t full = MoveContext::cost(link);
  return static_cast<MoveLink*>(link)->kind == LinkKind::flyable ? full / 100 : full;
}

// The estimate is cut the same way from any node on the fly ring, matching the price cut on fly
// links.
std::int64_t GlideContext::heuristic_cost(Node* node, Node* goal) {
  std::int64_t full = MoveContext::heuristic_cost(node, goal);
  return dynamic_cast<FlyableNode*>(node) != nullptr ? full / 100 : full;
}

// Rise links are checked first and always open; walk, fall and gate links are open as for walking;
// fly, take-off, landing, orbit and launch links are blocked.
bool JetpackContext::is_blocked(Link* link) {
  auto* move_link = static_cast<MoveLink*>(link);
  if (move_link->kind == LinkKind::risable) {
    std::puts("jetpack blocked?");
    return false;
  }
  return !move_link->is_walkable();
}

// ---------------------------------------------------------------------------------------------
// Searches on the graph's tables

namespace {

// The link kinds a way of moving may take, as a mask over LinkKind.
constexpr std::uint32_t kinds(std::initializer_list<LinkKind> list) {
  // Sets one bit per kind at its enum position: fallable is 2 and risable is 3, so flyable_mask is
  // 4 | 8 = 12.
  std::uint32_t mask = 0;
  for (LinkKind kind : list) mask |= 1u << static_cast<unsigned>(kind);
  return mask;
}
// Flying's mask leaves fly links out; make_tables adds them back, tagged with the planet whose air
// they need, when needs_air is set.
constexpr std::uint32_t flyable_mask = kinds({LinkKind::fallable, LinkKind::risable});
constexpr std::uint32_t glidable_mask = kinds({LinkKind::flyable, LinkKind::takeoff, LinkKind::landing});
constexpr std::uint32_t orbitable_mask = kinds({LinkKind::fallable, LinkKind::orbitable, LinkKind::launch});
constexpr auto flyable_kind = static_cast<std::uint8_t>(LinkKind::flyable);

// The context's edges, and the estimate from the graph's positions.
class TablePricing {
 public:
  // The goal's position is copied once, so that estimate only reads the scratch of the node being
  // estimated.
  TablePricing(MoveGraph& graph, MoveContext& context, Node* goal)
      : first_(context.table_first.data()),
        edges_(context.table_edges.data()),
        scratch_(graph.pathfinding_scratch.data()),
        goal_x_(scratch_[goal->id].x),
        goal_y_(scratch_[goal->id].y) {}

  // A node's edges run from begin to end in table_edges; the extra last entry of table_first lets
  // end work for the last node.
  std::int32_t begin(std::int32_t node) const { return first_[node]; }
  std::int32_t end(std::int32_t node) const { return first_[node + 1]; }
  std::int32_t to(std::int32_t edge) const { return edges_[edge].to; }
  // Every edge left in the table is allowed for this context, so the plain tables block nothing.
  bool blocked(std::int32_t) const { return false; }
  std::int64_t cost(std::int32_t edge) const { return edges_[edge].cost; }
  // Read right after the node's scratch, in the same half line.
  std::int64_t estimate(std::int32_t node) const {
    const std::int64_t dx = scratch_[node].x - goal_x_, dy = scratch_[node].y - goal_y_;
    return std::min(dx * dx + dy * dy, MoveContext::cap);
  }
  // Asks the processor to start loading the node's first edge before the search reads it.
  void prefetch(std::int32_t node) const { __builtin_prefetch(&edges_[first_[node]]); }
  // Prices one Link the way the tables do, for use where a Link is at hand instead of an edge
  // number.
  static std::int64_t link_cost(Link* link) {
    return std::min(static_cast<MoveLink*>(link)->squared_length, MoveContext::cap);
  }

 protected:
  const std::int32_t* first_;
  const MoveContext::PricedEdge* edges_;
  const Graph::NodeScratch* scratch_;
  std::int64_t goal_x_, goal_y_;
};

class OrbitPricing : public TablePricing {
 public:
  using TablePricing::TablePricing;
  static bool link_blocked(Link* link) { return !static_cast<MoveLink*>(link)->is_orbitable(); }
};

// Flying along a fly link needs air where it leads, read once per planet for the search.
class FlyPricing : public TablePricing {
 public:
  // Reads each table planet's air once per search, with the same above-499 test as
  // MoveLink::is_flyable, so a change of atmosphere is seen without remaking the tables.
  FlyPricing(MoveGraph& graph, MoveContext& context, Node* goal) : TablePricing(graph, context, goal) {
    air_.reserve(graph.table_planets.size());
    for (Planet* planet : graph.table_planets) air_.push_back(planet->atmo_density > 499);
  }
  // Only air-checked fly edges carry a planet number; any other edge is tagged -1 and is never
  // blocked here.
  bool blocked(std::int32_t edge) const {
    const std::int32_t planet = edges_[edge].air_planet;
    return planet >= 0 && !air_[static_cast<std::size_t>(planet)];
  }
  static bool link_blocked(Link* link) { return !static_cast<MoveLink*>(link)->is_flyable(); }

 private:
  std::vector<std::uint8_t> air_;
};

class GlidePricing : public TablePricing {
 public:
  GlidePricing(MoveGraph& graph, MoveContext& context, Node* goal)
      : TablePricing(graph, context, goal), on_fly_ring_(graph.node_on_fly_ring.data()) {}
  // From a node on the fly ring the estimate drops to a hundredth, as in
  // GlideContext::heuristic_cost: 400 becomes 4.
  std::int64_t estimate(std::int32_t node) const {
    const std::int64_t full = TablePricing::estimate(node);
    return on_fly_ring_[node] ? full / 100 : full;
  }
  static bool link_blocked(Link* link) { return !static_cast<MoveLink*>(link)->is_glidable(); }
  static std::int64_t link_cost(Link* link) {
    const std::int64_t full = TablePricing::link_cost(link);
    return static_cast<MoveLink*>(link)->kind == LinkKind::flyable ? full / 100 : full;
  }

 private:
  const std::uint8_t* on_fly_ring_;
};

// Keeps the edges of the kinds in mask; glides price fly links at a hundredth.
void make_tables(MoveGraph& graph, MoveContext& context, std::uint32_t mask, bool needs_air, bool glides) {
  // The table is reused only while the layout matches the links, the search tables match the
  // layout and this context's table matches the search tables; any mismatch rebuilds all of its
  // edges.
  if (graph.layout_version == graph.links_version && graph.tables_version == graph.layout_version &&
      context.table_version == graph.tables_version)
    return;
  ClockTime start = monotonic_now();
  graph.ensure_search_tables();
  const std::size_t n = graph.node_by_id.size();
  // Planet numbers must fit the int16 air_planet field, which also keeps -1 for edges that need no
  // air.
  VASSERT(graph.table_planets.size() < 32768);
  context.table_first.assign(n + 1, 0);
  context.table_edges.clear();
  for (std::size_t node = 0; node < n; ++node) {
    context.table_first[node] = static_cast<std::int32_t>(context.table_edges.size());
    for (std::int32_t edge = graph.first_edge[node]; edge < graph.first_edge[node + 1]; ++edge) {
      const auto e = static_cast<std::size_t>(edge);
      const std::uint8_t kind = graph.edge_kind[e];
      const bool flyable = kind == flyable_kind;
      // An edge is kept when its kind is in mask, or when it is a fly link and the context needs
      // air; flying's mask lacks fly links, so they only enter this way.
      if (!(needs_air && flyable) && ((mask >> kind) & 1) == 0) continue;
      std::int32_t cost = graph.edge_cost[e];
      // Integer division: a capped 400 becomes 4, and a fly link with squared length below 100
      // costs 0.
      if (glides && flyable) cost /= 100;
      // The cost fits 16 bits because edge_cost is already capped at 400.
      context.table_edges.push_back({graph.edge_to[e], static_cast<std::uint16_t>(cost),
                                     static_cast<std::int16_t>(needs_air && flyable ? graph.edge_to_planet[e] : -1)});
    }
  }
  context.table_first[n] = static_cast<std::int32_t>(context.table_edges.size());
  // Stamps the context with the search tables' version, so the next call returns early.
  context.table_version = graph.tables_version;
  time_stats()["path tables"].register_duration(elapsed_since(start));
}

// A context of a class derived from these (a test's, say) may price otherwise: it asks.
template <class Pricing, class Context>
AStarPath* search_on_tables(Context* context, Node* from, Node* destination, std::int64_t limit, std::uint32_t mask,
                            bool needs_air, bool glides) {
  // typeid of the dereferenced pointer gives the dynamic type, so a subclass takes the base
  // search, which calls its own overrides.
  if (typeid(*context) != typeid(Context)) return context->PathContext::find_path(from, destination, limit);
  auto* graph = static_cast<MoveGraph*>(from->graph);
  make_tables(*graph, *context, mask, needs_air, glides);
  Pricing pricing(*graph, *context, destination);
  // Both caps are passed as the worst cost and the worst estimate, the same values worst_cost and
  // worst_heuristic_cost report.
  return graph->search(from, destination, limit, pricing, MoveContext::cap, MoveContext::cap);
}

}  // namespace

// Flying uses fall and rise links plus air-checked fly links, all at full price.
AStarPath* FlyContext::find_path(Node* from, Node* destination, std::int64_t limit) {
  return search_on_tables<FlyPricing>(this, from, destination, limit, flyable_mask, true, false);
}

// Gliding uses fly, take-off and landing links, with fly links at a hundredth.
AStarPath* GlideContext::find_path(Node* from, Node* destination, std::int64_t limit) {
  return search_on_tables<GlidePricing>(this, from, destination, limit, glidable_mask, false, true);
}

// Orbiting uses fall, orbit and launch links at full price, with no air check.
AStarPath* OrbitContext::find_path(Node* from, Node* destination, std::int64_t limit) {
  return search_on_tables<OrbitPricing>(this, from, destination, limit, orbitable_mask, false, false);
}

// Each prepare passes the same mask and flags as its context's find_path, so it makes exactly the
// table a search would build.
void FlyContext::prepare() { make_tables(*static_cast<MoveGraph*>(graph), *this, flyable_mask, true, false); }
void GlideContext::prepare() { make_tables(*static_cast<MoveGraph*>(graph), *this, glidable_mask, false, true); }
void OrbitContext::prepare() { make_tables(*static_cast<MoveGraph*>(graph), *this, orbitable_mask, false, false); }
