// Workers: humans inside buildings, where each one speeds up the production; the orders and
// events by which they enter and leave.
#pragma once

#include <vector>

#include "game/building.h"
#include "game/building_orders.h"
#include "game/move_action.h"
#include "game/unit_orders.h"

class Human;

// Lets the listed humans out, in order; the list stops at the first that is not inside.
class ExitBuildingOrder : public BuildingOrder {
 public:
  ExitBuildingOrder(Nation* nation, Building* building, std::vector<Human*> humans)
      : BuildingOrder(nation, building), humans(std::move(humans)) {}
  void apply(GameTurn& turn) override;

  std::vector<Human*> humans;
};

class EnterOrExitBuildingEvent : public BuildingEvent {
  VELMORA_EVENT(EnterOrExitBuildingEvent)
 public:
  std::vector<Human*> units;

 protected:
  EnterOrExitBuildingEvent(Building* building, std::vector<Human*> units)
      : BuildingEvent(building), units(std::move(units)) {}
};

// The humans leave the building onto the first walk node of its first lot.
class ExitBuildingEvent : public EnterOrExitBuildingEvent {
  VELMORA_EVENT(ExitBuildingEvent)
 public:
  ExitBuildingEvent(Building* building, std::vector<Human*> units)
      : EnterOrExitBuildingEvent(building, std::move(units)) {}
  void apply(Game& game) override;
};

// The humans leave the map and work in the building; room is not tested here.
class EnterBuildingEvent : public EnterOrExitBuildingEvent {
  VELMORA_EVENT(EnterBuildingEvent)
 public:
  EnterBuildingEvent(Building* building, std::vector<Human*> units)
      : EnterOrExitBuildingEvent(building, std::move(units)) {}
  void apply(Game& game) override;
};

class EnterBuildingOrder : public UnitOrder {
 public:
  EnterBuildingOrder(Nation* nation, Unit* unit, Building* building) : UnitOrder(nation, unit), building(building) {}
  void apply(GameTurn& turn) override;

  Building* building;
};

// Walks to the middle walk node of the building's first lot and goes in.
class EnterBuildingAction : public MoveToNodeAction {
 public:
  EnterBuildingAction(Unit* unit, Building* building);
  void complete_action(GameTurn& turn) override;

  Building* building;

 private:
  bool may_enter(Human* human) const;
};
