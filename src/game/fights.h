// Fights: units striking enemy units bout after bout, attacks ordered on units and buildings,
// and the capture of a colony centre with its whole colony.
#pragma once

#include <array>

#include "game/action.h"
#include "game/building.h"
#include "game/move_action.h"
#include "game/unit.h"
#include "game/unit_orders.h"

class Colony;
class Nation;

// Work of a unit that is not a move.
class UnitAction : public Action {
 public:
  explicit UnitAction(Unit* unit) : unit(unit) {}
  Unit* unit;
};

// The unit strikes its enemy every period of its weapon until the enemy is dead or gone.
class FightAction : public UnitAction {
 public:
  FightAction(Unit* unit, Unit* with) : UnitAction(unit), with(with) {}
  // One bout: a melee strike, a shot, or nothing when the enemy is out of reach.
  void apply(GameTurn& turn) override;
  Unit* with;
};

// Walks the unit to an enemy unit, then sets both fighting.
class AttackOrder : public UnitOrder {
 public:
  AttackOrder(Nation* nation, Unit* unit, Unit* target) : UnitOrder(nation, unit), target(target) {}
  void apply(GameTurn& turn) override;
  Unit* target;
};

class AttackAction : public MoveToEntityAction {
 public:
  AttackAction(Unit* unit, Unit* with) : MoveToEntityAction(unit, with), with(with) {}
  // None once the enemy is dead: the move then ends.
  MoveNode* target() override;
  void complete_action(GameTurn& turn) override;
  Unit* with;
};

// Two units start fighting each other, the attacker first; for the client.
class NewFightEvent : public GameEvent {
  VELMORA_EVENT(NewFightEvent)
 public:
  NewFightEvent(Unit* attacker, Unit* enemy) : units{attacker, enemy} {}
  void apply(Game&) override {}
  std::array<Unit*, 2> units;
};

// Walks the unit to a building, then captures it (a colony centre) or destroys it.
class AttackBuildingOrder : public UnitOrder {
 public:
  AttackBuildingOrder(Nation* nation, Unit* unit, Building* target) : UnitOrder(nation, unit), target(target) {}
  void apply(GameTurn& turn) override;
  Building* target;
};

class AttackBuildingAction : public MoveToNodeAction {
 public:
  AttackBuildingAction(Unit* unit, Building* building);
  void complete_action(GameTurn& turn) override;
  Building* with;
};

class FightBuildingAction : public UnitAction {
 public:
  FightBuildingAction(Unit* unit, Building* with) : UnitAction(unit), with(with) {}
  void apply(GameTurn& turn) override;
  Building* with;

 private:
  void capture(GameTurn& turn, Nation* nation);
};

// The building passes to another nation and colony, with its eyes.
class ConvertBuildingEvent : public BuildingEvent {
  VELMORA_EVENT(ConvertBuildingEvent)
 public:
  ConvertBuildingEvent(Building* building, Nation* nation, Colony* colony)
      : BuildingEvent(building), nation(nation), colony(colony) {}
  void apply(Game& game) override;
  Nation* nation;
  Colony* colony;
};
