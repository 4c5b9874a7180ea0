// Colony reach: which colony a new building joins, and what it pays from the colony's stock.
// (The production runs that draw on and feed the stock are in production.cpp.)
#include <algorithm>

#include "game/colony.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/transport.h"
#include "lib/random.h"

std::int64_t max_skippable_lots = 0;

// ---------------------------------------------------------------------------------------------
// Reach

Colony* BuildingRule::reachable_colony_from(Lot* lot, std::int64_t gap) const {
  Building* building = lot->occupied_by;
  if (building == nullptr || building->colony == nullptr) return nullptr;
  Colony* colony = building->colony;
  // A centre is always a centre kind: they upgrade only to one another.
  auto* center = cast_not_null<ColonyCenterBuildingRule>(colony->center->rule);
  return gap < center->skippable_lots ? colony : nullptr;
}

Colony* BuildingRule::nearest_colony(Lot* lot, Nation* nation) const {
  Lot* left = lot;
  Lot* right = lot;
  for (std::int64_t i = 1; i < width; ++i) right = right->next();
  // Nearest gap first; at an equal gap the side before the footprint first. Other nations'
  // buildings are passed over, they do not block the reach.
  for (std::int64_t gap = 0; gap < max_skippable_lots; ++gap) {
    left = left->prev();
    Colony* colony = reachable_colony_from(left, gap);
    if (colony != nullptr && colony->nation == nation) return colony;
    right = right->next();
    colony = reachable_colony_from(right, gap);
    if (colony != nullptr && colony->nation == nation) return colony;
  }
  return nullptr;
}

bool BuildingRule::nearest_colony_has_resources(Game&, Lot* lot, Nation* nation) const {
  Colony* colony = nearest_colony(lot, nation);
  if (colony == nullptr) return false;
  for (RRC* cost : costs)
    if (!colony->wares.has(*cost)) return false;
  return true;
}

bool BuildingRule::colony_allows(Game& game, Lot* lot, Nation* nation) const {
  if (dynamic_cast<const ColonyCenterBuildingRule*>(this) != nullptr) return true;
  if (nation == nullptr) return true;
  return nearest_colony_has_resources(game, lot, nation);
}

void BuildingRule::join_colony(GameTurn& turn, Building* building, Nation* nation) const {
  if (nation == nullptr) return;
  Colony* colony = nearest_colony(building->lots.front(), nation);
  if (colony == nullptr) return;
  building->colony = colony;
  colony->buildings.push_back(building);
  building->colony_pays(turn, costs);
}

// ---------------------------------------------------------------------------------------------
// The colony's stock

bool Building::colony_holds(const std::vector<RRC*>& quantities) const {
  if (quantities.empty()) return true;
  if (colony == nullptr) return false;
  for (RRC* quantity : quantities)
    if (!colony->wares.has(*quantity)) return false;
  return true;
}

void Building::colony_pays(GameTurn& turn, const std::vector<RRC*>& quantities) {
  if (colony == nullptr) return;
  for (RRC* quantity : quantities)
    turn.add_event(new WareChangeFromBuildingEvent(colony, quantity->rule, -quantity->count, this));
}

void Building::leave_colony() {
  if (colony == nullptr) return;
  // The link stays: a destroyed centre is still its colony's centre.
  auto& joined = colony->buildings;
  joined.erase(std::remove(joined.begin(), joined.end(), this), joined.end());
}
