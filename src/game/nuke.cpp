#include "game/nuke.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "game/ecology.h"
#include "game/game.h"
#include "game/ground.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/random.h"

bool NukeRule::applicable_at(Game&, Unit*, Lot* lot) { return lot->walk_nodes.front()->occupied_by == nullptr; }

void NukeRule::apply(GameTurn& turn, Unit*, Lot* lot) {
  auto* nuke = new LiveNuke();
  nuke->init(live_rule);
  // It passes onto the node: nothing is kept from standing there.
  nuke->transit_to(lot->walk_nodes.front());
  turn.act_in(nuke, detonation_delay);
  turn.drop(lot, new RRC(this, 1));
}

namespace {

// Whether the unit stands on the planet's surface: those inside buildings or transports are
// off the map and out of reach.
bool on_surface_of(Unit* unit, Planet* planet) {
  if (auto* human = dynamic_cast<Human*>(unit);
      human != nullptr && (human->inside != nullptr || human->transport != nullptr))
    return false;
  MoveNode* node = unit->walk_node;
  return dynamic_cast<WalkableNode*>(node) != nullptr && node->gravity_center == planet;
}

}  // namespace

void LiveNuke::do_turn(GameTurn& turn) {
  Lot* lot = walk_node->lot;
  RRC* ground = lot->resource_on_ground;
  // Picking the item up, or anything else lying there instead, defuses it.
  if (ground == nullptr || dynamic_cast<NukeRule*>(ground->rule) == nullptr) {
    std::puts("detonation cancelled");
    return;
  }
  turn.add_event(new DropEvent(lot, nullptr));
  turn.add_event(new NukeDetonation(lot));
  Planet* planet = lot->planet;
  // The air drifts toward what the new lands give from the next tick.
  turn.act_next(planet);
  // Over a copy: the units killed by the blast leave the game's list while it is walked.
  const std::vector<Entity*> animals = turn.game->animals;
  for (Entity* animal : animals) {
    auto* unit = dynamic_cast<Unit*>(animal);
    if (unit != nullptr && unit->alive && on_surface_of(unit, planet)) unit->hit(turn, 50);
  }
}

void NukeDetonation::apply(Game& game) {
  std::puts("BOOM!");
  Story& story = *game.story;
  Planet* planet = lot->planet;
  PlanetThermalRangeRule* climate = story.irradiated_range();
  planet->thermal_range_cache = climate;
  BiomeRule* irradiated = story.irradiated();
  std::vector<Biome*> biomes;
  for (Biome* biome : planet->biomes) {
    const auto& compatible = climate->compatible_biomes;
    if (std::find(compatible.begin(), compatible.end(), biome->biome_rule()) != compatible.end()) {
      biomes.push_back(biome);
      continue;
    }
    Biome* wasteland = irradiated->new_biome();
    for (Lot* land : biome->lots) {
      wasteland->lots.push_back(land);
      land->biome = wasteland;
      // A land with no items of its own leaves what stands there as it is.
      if (land->biome_item != nullptr && !irradiated->items.empty())
        land->biome_item->rule = random_element(irradiated->items);
    }
    biomes.push_back(wasteland);
  }
  planet->biomes = std::move(biomes);
  planet->atmo_density = 3 * planet->atmo_density / 4;
}
