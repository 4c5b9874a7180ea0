#include "game/workers.h"

#include <algorithm>
#include <cstdio>

#include "game/planet.h"
#include "game/population.h"
#include "game/unit.h"

std::int64_t Building::work_force() const { return 10 * static_cast<std::int64_t>(occupants.size()) + 1; }

void Building::let_workers_out(GameTurn& turn) {
  std::vector<Human*> inside = present_occupants();
  for (Human* human : std::vector<Human*>(inside.rbegin(), inside.rend())) {
    turn.add_event(new ExitBuildingEvent(this, {human}));
    human->settle(turn);
  }
}

void Human::stop_working() {
  if (inside == nullptr) return;
  auto& workers = inside->occupants;
  workers.erase(std::remove(workers.begin(), workers.end(), this), workers.end());
  inside = nullptr;
}

void ExitBuildingOrder::apply(GameTurn& turn) {
  if (!can_order_building(nation, building)) return;
  for (Human* human : humans) {
    const std::vector<Human*> inside = building->present_occupants();
    if (std::find(inside.begin(), inside.end(), human) == inside.end()) {
      std::puts("fire worker invalid");
      return;
    }
    turn.add_event(new ExitBuildingEvent(building, {human}));
    human->settle(turn);
  }
}

void ExitBuildingEvent::apply(Game&) {
  auto& inside = building->occupants;
  // A tenant leaves its home; a housing keeps no occupants list.
  const bool home = dynamic_cast<Housing*>(building) != nullptr;
  for (Human* human : units) {
    if (home) {
      VASSERT(human->inside == building);
      human->transit_to(building->lots.front()->walk_nodes.front());
      human->inside = nullptr;
      human->add_eyes();
      continue;
    }
    auto found = std::find(inside.begin(), inside.end(), human);
    VASSERT(found != inside.end());
    inside.erase(found);
    human->transit_to(building->lots.front()->walk_nodes.front());
    human->inside = nullptr;
    human->add_eyes();
  }
}

void EnterBuildingEvent::apply(Game&) {
  for (Human* human : units) {
    // Inside, a human holds no node and sees nothing.
    human->remove_eyes();
    human->walk_off();
    human->transit_to(nullptr);
    // A tenant coming home joins no occupants list.
    if (dynamic_cast<Housing*>(building) == nullptr) building->occupants.push_back(human);
    human->inside = building;
  }
}

void EnterBuildingOrder::apply(GameTurn& turn) {
  if (!can_order(turn)) return;
  if (!can_walk_to(building)) return;
  install(turn, new EnterBuildingAction(unit, building));
}

EnterBuildingAction::EnterBuildingAction(Unit* unit, Building* building)
    : MoveToNodeAction(unit, building->lots.front()->walk_nodes[building->lots.front()->walk_nodes.size() / 2]),
      building(building) {}

bool EnterBuildingAction::may_enter(Human* human) const {
  // A housing takes in only its own tenants: one whose unit was emptied on the way stays out.
  auto* housing = dynamic_cast<Housing*>(building);
  return housing == nullptr || (human->housing_unit != nullptr && human->housing_unit->housing == housing);
}

void EnterBuildingAction::complete_action(GameTurn& turn) {
  auto* unit = cast_not_null<Unit>(animal);
  auto* human = dynamic_cast<Human*>(unit);
  // A building that fell on the way takes no one in, or the human would be lost from the map;
  // only humans work in buildings.
  if (human == nullptr || building->destroyed || !may_enter(human)) {
    end_move(turn);
    return;
  }
  unit->leave_watchers(turn);
  turn.add_event(new EnterBuildingEvent(building, {human}));
  // Inside, the human does not go on with its queued orders.
}
