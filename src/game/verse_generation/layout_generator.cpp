#include "game/verse_generation/layout_generator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "game/ecology.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/verse_generation/biomes_generator.h"
#include "lib/numbers.h"
#include "lib/random.h"

Position Position::within(std::int64_t radius) {
  double angle = random_real() * TWO_PI;
  double distance = random_real() * static_cast<double>(radius);
  return Position(static_cast<std::int64_t>(std::cos(angle) * distance),
                  static_cast<std::int64_t>(std::sin(angle) * distance));
}

void Game::generate_universe(const GameConfig& config, GameTurn& turn, ProgressListener& progress) {
  LayoutGenerator layout(this);
  BiomesGenerator* biomes = config.new_biomes_generator(*this);
  progress.tick("Forming planets");
  layout.form_planets(config, turn, progress);
  progress.tick("Assign biomes");
  biomes->assign_biomes(config, turn, progress);
  progress.tick("Building passages");
  layout.build_passages(config, turn, progress);
  progress.tick("Calculating sights");
  init_sights(progress);
  progress.tick("Setup nature");
  layout.setup_nature(config, turn, progress);
}

// ---------------------------------------------------------------------------------------------
// Planets

std::vector<std::int64_t> LayoutGenerator::planet_sizes(const GameConfig& config) {
  // Sums of a step and of twice another: the middle sizes come most often.
  const std::int64_t t = (config.planet_lots_max - config.planet_lots_min) / 3;
  std::vector<std::int64_t> sizes;
  for (std::int64_t i = 0; i <= t; ++i)
    for (std::int64_t j = 0; j < t; ++j) sizes.push_back(config.planet_lots_min + i + 2 * j);
  return sizes;
}

std::int64_t LayoutGenerator::radius_for_size(std::int64_t size) const {
  return static_cast<std::int64_t>(static_cast<double>(size) * 8 * 0.5 / PI);
}

void LayoutGenerator::form_planets(const GameConfig& config, GameTurn&, ProgressListener&) {
  std::vector<std::int64_t> sizes = planet_sizes(config);
  // A negative count forms nothing, and no more planets than there are sizes can be formed.
  const std::int64_t wanted = std::max<std::int64_t>(config.n_planets, 0);
  while (static_cast<std::int64_t>(sizes.size()) > wanted)
    sizes.erase(sizes.begin() + random_int(static_cast<std::int64_t>(sizes.size())));
  std::sort(sizes.begin(), sizes.end());
  std::int64_t attempts = 0;
  for (std::int64_t k = 0; k < wanted && !sizes.empty(); ++k) {
    const std::int64_t radius = radius_for_size(sizes.back());
    sizes.pop_back();
    for (;;) {
      attempts += 1;
      Position centre = Position::within(config.verse_radius);
      bool fits = std::none_of(game->planets.begin(), game->planets.end(), [&](Planet* other) {
        std::int64_t least = radius + other->radius + config.dist_between_planets;
        return centre.squared_dist_with(other->position) < least * least;
      });
      if (fits) {
        auto* planet = new Planet(centre, radius);
        game->planets.push_back(planet);
        game->walkable->register_planet(planet);
        break;
      }
      if (attempts > 100000) {
        // The disc is full: the game goes on with the planets formed so far.
        std::puts("aborting without all planets");
        std::fflush(stdout);
        return;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Links and natural passages

namespace {

// The last node of the ring at or before the direction; the ring's first when there is none.
MoveNode* node_facing(const RingNodes& ring, double direction) {
  VASSERT(!ring.empty());
  MoveNode* found = ring.begin()->second;
  for (const auto& [angle, node] : ring) {
    if (angle > direction) break;
    found = node;
  }
  return found;
}

// The node of the ring nearest to a point, the first of equals.
MoveNode* node_nearest(const RingNodes& ring, const Position& point) {
  MoveNode* best = nullptr;
  std::int64_t best_dist = 10000000;
  for (const auto& [angle, node] : ring) {
    std::int64_t dist = node->position.squared_dist_with(point);
    if (dist < best_dist) {
      best = node;
      best_dist = dist;
    }
  }
  // The rings of close planets lie well within the bound.
  VASSERT(best != nullptr);
  return best;
}

}  // namespace

void LayoutGenerator::link_rings(const GameConfig& config, Planet* a, Planet* b) {
  const std::int64_t gap = a->position.dist_with(b->position) - a->radius - b->radius;
  const double direction = a->position.angle_with(b->position);
  Lot* facing = a->lot_at_angle(direction);
  MoveGraph* graph = game->walkable;
  if (gap < config.dist_for_atmo_passage) {
    MoveNode* from = node_facing(a->fly_nodes, direction);
    MoveNode* to = node_nearest(b->fly_nodes, facing->position());
    // One pair of each kind: a second pair of flyable links between the same nodes would
    // change no path.
    new RisableLink(graph, from, to);
    new RisableLink(graph, to, from);
    new FlyableLink(graph, from, to);
    new FlyableLink(graph, to, from);
  }
  if (gap < config.dist_for_orbit_passage) {
    MoveNode* from = node_facing(a->orbit_nodes, direction);
    MoveNode* to = node_nearest(b->orbit_nodes, facing->position());
    new OrbitableLink(graph, from, to);
    new OrbitableLink(graph, to, from);
  }
}

void LayoutGenerator::place_natural_passage(GameTurn& turn, Planet* a, Planet* b, Lot* facing) {
  VASSERT(facing->biome != nullptr);
  const std::vector<NaturalPassageBuildingRule*>& candidates = facing->biome->biome_rule()->passages;
  if (candidates.empty()) return;
  NaturalPassageBuildingRule* rule = random_element(candidates);
  if (!rule->can_build_at_basic(*game, a, facing, nullptr)) return;
  // Deposits stay free for mines.
  for (Lot* lot : rule->cover(facing))
    if (lot->underground != nullptr) return;
  rule->build(turn, facing, nullptr);
  a->naturally_accessible_neighbors.add(b);
  if (dynamic_cast<BridgeBuildingRule*>(rule) != nullptr) b->naturally_accessible_neighbors.add(a);
}

void LayoutGenerator::build_passages(const GameConfig& config, GameTurn& turn, ProgressListener&) {
  // Every pair is seen from both sides.
  for (Planet* a : game->planets)
    for (Planet* b : game->planets) {
      if (a == b) continue;
      link_rings(config, a, b);
      const std::int64_t gap = a->position.dist_with(b->position) - a->radius - b->radius;
      if (gap < config.dist_for_natural_passage)
        place_natural_passage(turn, a, b, a->lot_at_angle(a->position.angle_with(b->position)));
    }
  // On top of the way each installed passage counts.
  for (Planet* planet : game->planets)
    for (Planet* neighbor : planet->naturally_accessible_neighbors) planet->accessible_neighbors.incr(neighbor);
}
