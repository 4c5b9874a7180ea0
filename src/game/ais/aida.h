// The computer nation player. It reacts to the previous turn's events by writing orders into
// its nations; until its planning lands it orders nothing.
#pragma once

#include "game/player.h"

class Aida : public Player {
 public:
  void do_turn(GameTurn&) override {}
};

class AidaFactory : public AiFactory {
 public:
  Player* create() override { return new Aida(); }
};
