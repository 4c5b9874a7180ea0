// Fog of war: the memories of what went out of sight.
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
