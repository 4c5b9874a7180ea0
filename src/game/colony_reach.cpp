// Colony reach and production: which colony a new building joins, what it pays, and how its
// production runs draw on and feed the colony's stock.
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

// ---------------------------------------------------------------------------------------------
// Production

namespace {

// The air supplies an input drawn from it when it is thick enough.
bool air_supplies(const Planet* planet) { return planet->atmo_density >= 500; }

}  // namespace

bool Building::can_complete_process(GameTurn&, ProcessRule* process) {
  if (colony == nullptr) return false;
  for (Source* input : process->input) {
    if (auto* rrc = dynamic_cast<RRC*>(input)) {
      if (!colony->wares.has(*rrc)) return false;
    } else if (auto* atmo = dynamic_cast<AtmoOrRRC*>(input)) {
      if (air_supplies(planet)) continue;
      if (atmo->alt == nullptr || !colony->wares.has(*atmo->alt)) return false;
    }
  }
  return true;
}

void Building::produce(GameTurn& turn, ProcessRule* process) {
  Colony* c = colony;
  // Only the air changes for a building of no colony.
  if (c == nullptr) return;
  Game& game = *turn.game;
  std::vector<Human*> recruits;
  for (ProcessProduct* product : process->product) {
    if (auto* rrc = dynamic_cast<RRC*>(product)) {
      turn.add_event(new WareChangeFromBuildingEvent(c, rrc->rule, rrc->count, this));
    } else if (auto* vehicle = dynamic_cast<TransportUnitRule*>(product)) {
      auto* made = new TransportUnit();
      made->rule = vehicle;
      made->nation = c->nation;
      // It stands there without claiming the nodes: settling claims them where the body fits.
      made->walk_node = random_element(lots[lots.size() / 2]->walk_nodes);
      turn.add_event(new NewUnitEvent(made));
      made->settle(turn);
    } else if (dynamic_cast<EntityRule*>(product) != nullptr) {
      // Whatever kind the product names, a human stands up at the colony's centre.
      auto* human = new Human();
      human->rule = game.story->human;
      human->nation = c->nation;
      Lot* lot = random_element(c->center->lots);
      human->walk_node = random_element(lot->walk_nodes);
      turn.add_event(new NewUnitEvent(human));
      human->settle(turn);
      recruits.push_back(human);
    } else {
      VFATAL("unknown kind of product");
    }
  }
  for (Human* recruit : recruits) equip_recruit(turn, recruit);
  pay_inputs(turn, process);
}

void Building::equip_recruit(GameTurn& turn, Human* recruit) {
  auto& sets = colony->recruit_equips;
  if (sets.empty()) return;
  // The sets are used in turn.
  ResourcesSet set = sets.front();
  sets.erase(sets.begin());
  sets.push_back(set);
  for (const auto& [slot, rrc] : set) {
    // What the stock lacks is skipped: the recruit goes without it.
    if (!colony->wares.has(*rrc)) continue;
    // A quantity of its own: the set's stays as it is for the recruits to come.
    recruit->resources.set(slot, new RRC(rrc->rule, rrc->count));
    turn.add_event(new WareChangeFromBuildingEvent(colony, rrc->rule, -rrc->count, this));
  }
}

void Building::pay_inputs(GameTurn& turn, ProcessRule* process) {
  for (Source* input : process->input) {
    if (auto* rrc = dynamic_cast<RRC*>(input)) {
      turn.add_event(new WareChangeFromBuildingEvent(colony, rrc->rule, -rrc->count, this));
    } else if (auto* atmo = dynamic_cast<AtmoOrRRC*>(input)) {
      if (air_supplies(planet) || atmo->alt == nullptr) continue;
      turn.add_event(new WareChangeFromBuildingEvent(colony, atmo->alt->rule, -atmo->alt->count, this));
    }
  }
}
