// The orders a nation gives about buildings: place, demolish, upgrade, turn a process on or off.
#pragma once

#include "game/order.h"

class Building;
class BuildingRule;
class Lot;
class Nation;
class Planet;
class ProcessRule;

class BuildOrder : public Order {
 public:
  BuildOrder(BuildingRule* rule, Planet* planet, Lot* lot, Nation* nation)
      : rule(rule), planet(planet), lot(lot), nation(nation) {}
  void apply(GameTurn& turn) override;

  BuildingRule* rule;
  Planet* planet;
  Lot* lot;  // the first lot to cover
  Nation* nation;
};

// Whether the ordering nation may still give an order about the building; says why not.
bool can_order_building(Nation* nation, Building* building);

class DestroyOrder : public Order {
 public:
  DestroyOrder(Nation* nation, Planet* planet, Building* building)
      : nation(nation), planet(planet), building(building) {}
  void apply(GameTurn& turn) override;

  Nation* nation;  // the ordering nation
  Planet* planet;
  Building* building;
};

// An order about one building of the ordering nation.
class BuildingOrder : public Order {
 public:
  BuildingOrder(Nation* nation, Building* building) : nation(nation), building(building) {}

  Nation* nation;
  Building* building;
};

class UpgradeBuildingOrder : public BuildingOrder {
 public:
  UpgradeBuildingOrder(Nation* nation, Building* building, BuildingRule* next_rule)
      : BuildingOrder(nation, building), next_rule(next_rule) {}
  void apply(GameTurn& turn) override;

  BuildingRule* next_rule;
};

class ProcessOrder : public BuildingOrder {
 public:
  ProcessOrder(Nation* nation, Building* building, ProcessRule* process, bool turn_on)
      : BuildingOrder(nation, building), process(process), turn_on(turn_on) {}
  void apply(GameTurn& turn) override;

  ProcessRule* process;
  bool turn_on;  // true starts the process, false stops it
};
