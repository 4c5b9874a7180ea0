// Breathing: a unit on a planet whose air is too thin takes a hit at fixed intervals unless it
// wears a helmet.
#pragma once

#include <cstdint>
#include <optional>

#include "game/turn.h"

class Unit;

class UnitBreathing : public Bucketable {
 public:
  explicit UnitBreathing(Unit* unit) : unit(unit) {}
  // The due check: a hit while the unit still chokes.
  void do_turn(GameTurn& turn) override;
  // No check is pending any more.
  void cancel_act() {
    Bucketable::cancel_act();
    next_breath.reset();
  }

  Unit* unit;
  std::optional<std::int64_t> next_breath;  // the tick the pending check falls due
};
