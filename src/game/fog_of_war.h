// Fog of war and watch towers: what a nation remembers of the planets and lots it no longer
// sees, and the towers that raise an alert when a foreign unit walks onto a lot they watch.
#pragma once

#include <cstdint>

#include "game/building.h"

class Lot;
class Planet;
class Unit;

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

// Its buildings watch what a high eye on their first lot would see, as far as the rule's band.
class WatchTowerBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
};

// A tower comes to have a unit in view (activate) or loses it.
class WatchTowerAlertEvent : public BuildingEvent {
  VELMORA_EVENT(WatchTowerAlertEvent)
 public:
  WatchTowerAlertEvent(Building* tower, Unit* unit, bool activate) : BuildingEvent(tower), unit(unit), activate(activate) {}
  void apply(Game& game) override;

  Unit* unit;
  bool activate;
};
