#include "client/effects/building_effects.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "game/building.h"
#include "game/planet.h"
#include "game/turn.h"
#include "lib/random.h"

namespace {

// Every walk node under the building, lot by lot, without the two ends when there are more
// than two, the middle one first and the others shuffled.
void make_nodes_for_particles(Building& building) {
  auto& nodes = building.nodes_for_particles;
  for (Lot* lot : building.lots)
    for (MoveNode* node : lot->walk_nodes) nodes.push_back(node);
  if (nodes.empty()) return;
  if (nodes.size() > 2) {
    nodes.pop_back();
    nodes.erase(nodes.begin());
  }
  std::swap(nodes[0], nodes[nodes.size() / 2]);
  auto n = static_cast<std::int64_t>(nodes.size()) - 1;
  for (std::int64_t k = 0; k < n; ++k) {
    std::int64_t i = random_int(n);
    std::int64_t j = random_int(n);
    std::swap(nodes[static_cast<std::size_t>(1 + i)], nodes[static_cast<std::size_t>(1 + j)]);
  }
}

}  // namespace

MoveNode* next_node_for_particles(Building& building) {
  auto& nodes = building.nodes_for_particles;
  if (nodes.empty()) make_nodes_for_particles(building);
  if (nodes.empty()) return nullptr;
  std::rotate(nodes.begin(), nodes.begin() + 1, nodes.end());
  return nodes.back();
}

double atmo_effect_relative(const Building& building) {
  return static_cast<double>(building.work_force()) * static_cast<double>(building.atmo_effect_sum) /
         static_cast<double>(building.active_processes.size());
}

bool atmo_effect_now(Building& building, const ThinGameTurn& turn) {
  std::int64_t t = turn.tick;
  std::int64_t c = building.next_atmo_effect_cache;
  if (c >= t) return c == t;
  double r = std::fabs(atmo_effect_relative(building));
  // No process, or none with an effect: no clouds, and the next tick asks again.
  if (r == 0 || std::isnan(r)) return false;
  double period = std::trunc(750 / r);
  auto ticks = period >= 1 ? static_cast<std::int64_t>(period) : 1;
  building.next_atmo_effect_cache = t + ticks;
  return false;
}
