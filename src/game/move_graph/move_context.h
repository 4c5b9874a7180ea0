// The cost models of path searches on the movement graph, one per way of moving plus one for
// jetpack wearers. Costs are squared lengths capped at 400. The flying, gliding and orbiting
// contexts search with the graph's tables instead of asking link by link (the same answers).
#pragma once

#include <cstdint>
#include <vector>

#include "game/move_graph/move_graph.h"
#include "lib/memory.h"

class MoveContext : public PathContext {
 public:
  static constexpr std::int64_t cap = 400;

  explicit MoveContext(MoveGraph* graph) : PathContext(graph) {}

  std::int64_t worst_cost() override { return cap; }
  std::int64_t worst_heuristic_cost() override { return cap; }
  std::int64_t cost(Link* link) override;
  std::int64_t heuristic_cost(Node* node, Node* goal) override;

  // --- Search tables, for the contexts that search on them: the links the context may ever
  // take, node by node in the graph's order, each with its price; remade with the graph's.
  struct PricedEdge {
    std::int32_t to;
    std::uint16_t cost;
    std::int16_t air_planet;  // the planet whose air the link needs, -1 when none
  };
  PlainVector<std::int32_t> table_first;  // per node number, and one past the last edge
  PlainVector<PricedEdge> table_edges;
  std::int64_t table_version = -1;
};

class WalkContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  bool is_blocked(Link* link) override;
};

class FlyContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  bool is_blocked(Link* link) override { return !static_cast<MoveLink*>(link)->is_flyable(); }
  AStarPath* find_path(Node* from, Node* destination, std::int64_t limit) override;
  // Makes the tables now, so that no search pays for them.
  void prepare();
};

// Gliding along a fly ring is free; take-offs and landings keep their price.
class GlideContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  std::int64_t cost(Link* link) override;
  std::int64_t heuristic_cost(Node* node, Node* goal) override;
  bool is_blocked(Link* link) override { return !static_cast<MoveLink*>(link)->is_glidable(); }
  AStarPath* find_path(Node* from, Node* destination, std::int64_t limit) override;
  // Makes the tables now, so that no search pays for them.
  void prepare();
};

class OrbitContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  bool is_blocked(Link* link) override { return !static_cast<MoveLink*>(link)->is_orbitable(); }
  AStarPath* find_path(Node* from, Node* destination, std::int64_t limit) override;
  // Makes the tables now, so that no search pays for them.
  void prepare();
};

// A jetpack wearer walks, rises to the fly ring, hops between close planets' fly rings and
// drops back, but never travels along a fly ring.
class JetpackContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  bool is_blocked(Link* link) override;
};
