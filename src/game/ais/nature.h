// The nature player: wild animals join the nature nation and wander their planets without end,
// each new walk ordered in the turn after the last one ended.
#pragma once

#include "game/player.h"
#include "lib/ordered.h"

class Unit;

class MotherNature : public Player {
 public:
  // Reacts to each event of the previous turn, in order.
  void do_turn(GameTurn& turn) override;
  // Sends the unit walking to a random lot of its planet other than its own, unless it is
  // already listed, dead or on no node.
  void add_to_idles(GameTurn& turn, Unit* unit);
  // A dead unit gets no further order.
  void forget(Unit* unit) { idles.erase(unit); }

  // Sent wandering and not seen to start a new action since, in order of addition.
  OrderedSet<Unit*> idles;
};
