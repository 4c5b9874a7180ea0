#include "game/move_graph/move_context.h"

#include <algorithm>
#include <cstdio>
#include <optional>

#include "game/building.h"
#include "game/planet.h"

namespace {

std::int64_t capped_squared_distance(Node* a, Node* b) {
  return std::min(static_cast<MoveNode*>(a)->position.squared_dist_with(static_cast<MoveNode*>(b)->position),
                  MoveContext::cap);
}

}  // namespace

std::int64_t MoveContext::cost(Link* link) { return std::min(static_cast<MoveLink*>(link)->squared_length, cap); }

std::int64_t MoveContext::heuristic_cost(Node* node, Node* goal) { return capped_squared_distance(node, goal); }

bool WalkContext::is_blocked(Link* link) {
  auto* move_link = static_cast<MoveLink*>(link);
  // Walkers cannot step onto a wall, but can walk along one.
  if (std::optional<bool> wall = wall_blocks(move_link->from_node()->lot, move_link->to_node()->lot)) return *wall;
  return !move_link->is_walkable();
}

std::int64_t GlideContext::cost(Link* link) {
  std::int64_t full = MoveContext::cost(link);
  return static_cast<MoveLink*>(link)->kind == LinkKind::flyable ? full / 100 : full;
}

std::int64_t GlideContext::heuristic_cost(Node* node, Node* goal) {
  std::int64_t full = MoveContext::heuristic_cost(node, goal);
  return dynamic_cast<FlyableNode*>(node) != nullptr ? full / 100 : full;
}

bool JetpackContext::is_blocked(Link* link) {
  auto* move_link = static_cast<MoveLink*>(link);
  if (move_link->kind == LinkKind::risable) {
    std::puts("jetpack blocked?");
    return false;
  }
  return !move_link->is_walkable();
}
