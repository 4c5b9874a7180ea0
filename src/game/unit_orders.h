// Orders given to one unit, and the simplest of them: moving and picking up an item.
#pragma once

#include "game/move_action.h"
#include "game/order.h"

class Building;
class Lot;
class MoveNode;
class Nation;
class ResourceRule;
class Unit;

// An order to one unit of the ordering nation. A direct order replaces what the unit had
// queued; a queued order waits for the unit's current move to end.
class UnitOrder : public Order {
 public:
  UnitOrder(Nation* nation, Unit* unit) : nation(nation), unit(unit) {}
  void manual_apply(GameTurn& turn) override;
  void enqueue(GameTurn& turn) override;

  Nation* nation;  // the ordering nation
  Unit* unit;

 protected:
  // Whether the nation may still order the unit: its own, alive, standing on the map, and no
  // merchant, whose load belongs to its trade.
  bool can_order(GameTurn& turn) const;
  // Whether the order names a lot a unit can walk to; says why not.
  static bool can_walk_to(Lot* lot);
  // The same for the first lot of a building, where the orders about a building walk to.
  static bool can_walk_to(Building* building);
  // Gives the unit the action, acting from the next tick.
  void install(GameTurn& turn, Action* action) const;
};

class MoveOrder : public UnitOrder {
 public:
  MoveOrder(Nation* nation, Unit* unit, MoveNode* target) : UnitOrder(nation, unit), target(target) {}
  void apply(GameTurn& turn) override;
  MoveNode* target;
};

class PickOrder : public UnitOrder {
 public:
  PickOrder(Nation* nation, Unit* unit, Lot* lot) : UnitOrder(nation, unit), lot(lot) {}
  void apply(GameTurn& turn) override;
  Lot* lot;
};

// Walks to a lot and swaps the item lying there with the one held in the same slot.
class PickAction : public MoveToNodeAction {
 public:
  PickAction(Unit* unit, Lot* target_lot, ResourceRule* target_resource);
  void complete_action(GameTurn& turn) override;
  void abort_action(GameTurn& turn) override;

  Lot* target_lot;
  ResourceRule* target_resource;  // the item expected on the lot's ground
};
