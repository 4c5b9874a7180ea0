// Controllers of nations, acting once per turn before the nations apply their orders.
#pragma once

#include <vector>

#include "game/turn.h"

class Nation;

class Player : public Turnable {
 public:
  std::vector<Nation*> nations;
};

// The player at this computer: the user interface writes its orders between turns.
class LocalHumanPlayer : public Player {
 public:
  void do_turn(GameTurn&) override {}
};

// Makes computer players.
class AiFactory {
 public:
  virtual ~AiFactory() = default;
  // A new computer player with no nation.
  virtual Player* create() = 0;
};
