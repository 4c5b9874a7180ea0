// Items a unit can use on a lot: their common interface, and the order and action that use
// the carried one there.
#pragma once

#include "game/resources.h"
#include "game/unit_orders.h"

class Game;
class GameTurn;
class Lot;
class Unit;

// Item rules that a unit can use on a lot (a flag, a nuke, a gate, a portable passage).
class ApplicableItemRule {
 public:
  virtual ~ApplicableItemRule() = default;
  // Whether the unit can use the item at the lot now.
  virtual bool applicable_at(Game& game, Unit* unit, Lot* lot) = 0;
  virtual void apply(GameTurn& turn, Unit* unit, Lot* lot) = 0;
};

// The "Standard" item: it has no use of its own, so it is never usable.
class StandardItemRule : public ResourceRule, public ApplicableItemRule {
 public:
  using ResourceRule::ResourceRule;
  bool applicable_at(Game&, Unit*, Lot*) override { return false; }
  void apply(GameTurn&, Unit*, Lot*) override {}
};

class ApplyItemOrder : public UnitOrder {
 public:
  ApplyItemOrder(Nation* nation, Unit* unit, Lot* lot) : UnitOrder(nation, unit), lot(lot) {}
  void apply(GameTurn& turn) override;
  Lot* lot;
};

// Walks to the lot's first walk node and uses the carried item there.
class ApplyItemAction : public MoveToNodeAction {
 public:
  ApplyItemAction(Unit* unit, Lot* lot);
  void complete_action(GameTurn& turn) override;
  void abort_action(GameTurn& turn) override;
  Lot* lot;
};
