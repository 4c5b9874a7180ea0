// Fog of war and watch towers.
#include "game/fog_of_war.h"

#include "game/move_action.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/unit.h"

// ---------------------------------------------------------------------------------------------
// Memories

void MemoryOfPlanet::update() { atmo_density = planet->atmo_density; }

namespace {

// A new record replaces the old one (keeping its place), so that a record already handed out
// stays the snapshot it was.
void remember_planet(OrderedMap<Planet*, MemoryOfPlanet*>& memories, Planet* planet) {
  auto* memory = new MemoryOfPlanet(planet);
  memory->update();
  memories.set(planet, memory);
}

}  // namespace

void Nation::remember_beyond(Lot* lot, Height* height, Distance* band) {
  Distance* farther = band->farther;
  if (farther == nullptr) return;
  // A list holds each planet's lots together: one record per run is the last one the lots
  // would leave.
  Planet* last = nullptr;
  for (Lot* seen : lot->seen(height, farther)) {
    if (seen->planet == last) continue;
    last = seen->planet;
    if (eyes_on_planet[last] == 0) remember_planet(memory_of_planets, last);
  }
}

void Nation::remember_unseen(Lot* lot, Height* height, Distance* band) {
  const EyeCounts& low = eyes_on(Height::low(), false);
  const EyeCounts& high = eyes_on(Height::high(), false);
  Planet* last = nullptr;
  for (Lot* seen : lot->seen(height, band)) {
    if (low[seen] == 0 && high[seen] == 0 && !memory_of_lots.contains(seen))
      memory_of_lots.set(seen, new MemoryOfLot(seen));
    if (seen->planet == last) continue;
    last = seen->planet;
    if (eyes_on_planet[last] == 0) remember_planet(memory_of_planets, last);
  }
}

MemoryOfPlanet* Nation::memory_of(Planet* planet) const {
  MemoryOfPlanet* const* memory = memory_of_planets.find(planet);
  return memory == nullptr ? nullptr : *memory;
}

// ---------------------------------------------------------------------------------------------
// Watch towers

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
