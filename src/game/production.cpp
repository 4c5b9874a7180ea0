// Production: how a building's process runs draw on the colony's stock, and what they make
// (wares, items, recruits).
#include <algorithm>

#include "game/colony.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/transport.h"
#include "lib/random.h"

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
