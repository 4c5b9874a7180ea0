// Watch towers: buildings that raise an alert when a foreign unit walks onto a lot they watch.
#pragma once

#include "game/building.h"

class Unit;

// Its buildings watch what a high eye on their first lot would see, as far as the rule's band.
class WatchTowerBuildingRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
};

// A tower comes to have a unit in view (activate) or loses it.
class WatchTowerAlertEvent : public BuildingEvent {
  VELMORA_EVENT(WatchTowerAlertEvent)
 public:
  WatchTowerAlertEvent(Building* tower, Unit* unit, bool activate)
      : BuildingEvent(tower), unit(unit), activate(activate) {}
  void apply(Game& game) override;

  Unit* unit;
  bool activate;
};
