// Fog of war: what a nation remembers of the planets and lots it no longer sees. (The sights
// themselves are in sight.h, the watch towers in watch_towers.h.)
#pragma once

#include <cstdint>

class Lot;
class Planet;

// A planet as the nation last saw it: its air. The client draws an unseen planet from it.
class MemoryOfPlanet {
 public:
  explicit MemoryOfPlanet(Planet* planet) : planet(planet) {}
  // Takes the planet's current density.
  void update();

  Planet* planet;
  std::int64_t atmo_density = 0;
};

// Only marks the lot as seen before.
class MemoryOfLot {
 public:
  explicit MemoryOfLot(Lot* lot) : lot(lot) {}
  void update() {}

  Lot* lot;
};
