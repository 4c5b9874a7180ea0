// The cost models of path searches on the movement graph, one per way of moving plus one for
// jetpack wearers. Costs are squared lengths capped at 400.
#pragma once

#include <cstdint>

#include "game/move_graph/move_graph.h"

class MoveContext : public PathContext {
 public:
  static constexpr std::int64_t cap = 400;

  explicit MoveContext(MoveGraph* graph) : PathContext(graph) {}

  std::int64_t worst_cost() override { return cap; }
  std::int64_t worst_heuristic_cost() override { return cap; }
  std::int64_t cost(Link* link) override;
  std::int64_t heuristic_cost(Node* node, Node* goal) override;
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
};

// Gliding along a fly ring is free; take-offs and landings keep their price.
class GlideContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  std::int64_t cost(Link* link) override;
  std::int64_t heuristic_cost(Node* node, Node* goal) override;
  bool is_blocked(Link* link) override { return !static_cast<MoveLink*>(link)->is_glidable(); }
};

class OrbitContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  bool is_blocked(Link* link) override { return !static_cast<MoveLink*>(link)->is_orbitable(); }
};

// A jetpack wearer walks, rises to the fly ring, hops between close planets' fly rings and
// drops back, but never travels along a fly ring.
class JetpackContext : public MoveContext {
 public:
  using MoveContext::MoveContext;
  bool is_blocked(Link* link) override;
};
