#include "game/starting_spots.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/ecology.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/fatal.h"

std::int64_t PlanetPerAngle::compare(Planet* a, Planet* b) const {
  const double difference = center.angle_with(a->position) - center.angle_with(b->position);
  return static_cast<std::int64_t>(difference * 360);
}

namespace {

// The lands of every farm of the extraction menu one of whose processes yields one of wanted.
OrderedSet<BiomeRule*> biomes_of_farms_yielding(Story& story, const std::vector<ResourceRule*>& wanted) {
  OrderedSet<BiomeRule*> biomes;
  for (BuildingRule* building : story.primary_buildings()) {
    auto* farm = dynamic_cast<FarmingBuildingRule*>(building);
    if (farm == nullptr) continue;
    for (ProcessRule* process : farm->processes)
      for (ProcessProduct* made : process->product) {
        auto* counted = dynamic_cast<RRC*>(made);
        if (counted == nullptr || std::find(wanted.begin(), wanted.end(), counted->rule) == wanted.end()) continue;
        for (BiomeRule* biome : farm->biomes) biomes.add(biome);
      }
  }
  // The catalogue always has farms for wood and for food: a first colony could not live without.
  VASSERT(!biomes.empty());
  return biomes;
}

}  // namespace

const OrderedSet<BiomeRule*>& Story::biomes_producing_building_materials() {
  if (!biomes_producing_building_materials_)
    biomes_producing_building_materials_ = biomes_of_farms_yielding(*this, {wood()});
  return *biomes_producing_building_materials_;
}

const OrderedSet<BiomeRule*>& Story::biomes_producing_food() {
  if (!biomes_producing_food_) biomes_producing_food_ = biomes_of_farms_yielding(*this, food()->alternatives);
  return *biomes_producing_food_;
}

bool GameConfig::planet_is_good_starting_spot(Planet* planet) const {
  if (planet->atmo_density < 600) return false;
  if (planet->lots.size() < 30) return false;
  const OrderedSet<BiomeRule*>& building_materials = story->biomes_producing_building_materials();
  const OrderedSet<BiomeRule*>& food = story->biomes_producing_food();
  bool has_building_materials = false;
  bool has_food = false;
  for (Lot* lot : planet->lots) {
    BiomeRule* land = lot->biome->biome_rule();
    has_building_materials = has_building_materials || building_materials.contains(land);
    has_food = has_food || food.contains(land);
  }
  return has_building_materials && has_food;
}

void Game::generate_starting_units(const GameConfig& config, GameTurn& turn) {
  std::vector<Planet*> good;
  for (Planet* planet : planets)
    if (config.planet_is_good_starting_spot(planet)) good.push_back(planet);
  // Planets close in direction compare as equal, which is no strict order; a stable sort stays
  // within the list whatever the comparisons say, and keeps such planets in the game's order.
  PlanetPerAngle per_angle(Position(0, 0));
  std::stable_sort(good.begin(), good.end(), [&](Planet* a, Planet* b) { return per_angle.compare(a, b) < 0; });

  // The nations to place are all but nature: with none, there is nothing to spread.
  std::int64_t placed_nations = 0;
  for (Nation* nation : nations) placed_nations += nation->name != "Nature";
  if (placed_nations == 0) return;
  const double stride = std::max(1.0, static_cast<double>(good.size()) / static_cast<double>(placed_nations));
  double cursor = 0.0;
  for (Nation* nation : nations) {
    if (nation->name == "Nature") continue;
    const auto i = static_cast<std::size_t>(cursor);
    if (i >= good.size()) {
      std::printf("No more suitable planet for %s\n", nation->name.c_str());
      return;
    }
    Planet* planet = good[i];
    cursor += stride;

    // About three quarters of the way round the ring from angle 0.
    const std::size_t n = planet->walk_nodes.size();
    VASSERT(n > 0);
    auto node = planet->walk_nodes.begin();
    for (std::size_t k = 0; k < 3 * n / 4; ++k) ++node;
    MoveNode* start = node->second;
    auto* human = new Human();
    human->rule = story->human;
    human->walk_node = start;
    human->nation = nation;
    human->resources.set(story->slot_carry, new RRC(story->flag_item(), 1));
    turn.add_event(new NewUnitEvent(human));
    human->settle(turn);
  }
}
