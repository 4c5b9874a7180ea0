// Watch towers: their watching, and the alerts as units step onto watched lots.
#include "game/watch_towers.h"

#include "game/move_action.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/unit.h"

void Building::start_watching() {
  // Installed again after an upgrade: the area is the new rule's, none for another kind.
  for (Lot* lot : watched_lots) lot->watched_by.erase(this);
  watched_lots.clear();
  if (dynamic_cast<WatchTowerBuildingRule*>(rule) == nullptr) return;
  VASSERT(!lots.empty());
  for (Lot* lot : lots.front()->seen(Height::high(), building_rule()->sight_distance())) {
    watched_lots.add(lot);
    lot->watched_by.add(this);
  }
}

void Building::stop_watching(GameTurn&) {
  // Whatever its rule is by now, no lot keeps a tower that is gone.
  for (Lot* lot : watched_lots) lot->watched_by.erase(this);
  watched_lots.clear();
  // The units it had spotted keep it until their next step, which drops it.
}

void Unit::leave_watchers(GameTurn& turn) {
  for (Building* tower : watched_by.to_vector()) turn.add_event(new WatchTowerAlertEvent(tower, this, false));
}

void WatchTowerAlertEvent::apply(Game&) {
  if (activate) {
    building->spotted.add(unit);
    unit->watched_by.add(building);
  } else {
    building->spotted.erase(unit);
    unit->watched_by.erase(building);
  }
}

// The towers watching the lot the unit steps onto spot it if it is foreign; those it has left
// behind lose it.
void MoveAction::step_watch_towers(GameTurn& turn, MoveNode* node) {
  auto* unit = dynamic_cast<Unit*>(animal);
  // A unit killed earlier in the step has already left every tower's view.
  if (unit == nullptr || !unit->alive) return;
  static const OrderedSet<Building*> none;
  const OrderedSet<Building*>& watching = node != nullptr && node->lot != nullptr ? node->lot->watched_by : none;
  for (Building* tower : watching)
    if (tower->nation != unit->nation && !tower->spotted.contains(unit))
      turn.add_event(new WatchTowerAlertEvent(tower, unit, true));
  for (Building* tower : unit->watched_by.to_vector())
    if (!watching.contains(tower)) turn.add_event(new WatchTowerAlertEvent(tower, unit, false));
}
