// Harvesting the produce of the plant standing on a lot.
#pragma once

#include "game/move_action.h"
#include "game/unit_orders.h"

class GatherOrder : public UnitOrder {
 public:
  GatherOrder(Nation* nation, Unit* unit, Lot* lot) : UnitOrder(nation, unit), lot(lot) {}
  void apply(GameTurn& turn) override;
  Lot* lot;
};

// Walks to the lot's median walk node and harvests there into the carry slot.
class GatherAction : public MoveToNodeAction {
 public:
  GatherAction(Unit* unit, Lot* lot);
  void complete_action(GameTurn& turn) override;
  Lot* lot;
};
