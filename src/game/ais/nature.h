// The nature player, which moves the wild animals; until it does, it orders nothing.
#pragma once

#include "game/player.h"

class MotherNature : public Player {
 public:
  void do_turn(GameTurn&) override {}
};
