// Roots of scheduled work and of things that can die.
#pragma once

#include "game/event.h"

class GameTurn;

// The work an order installs on an object, carried out when the object's bucket comes due.
class Action {
 public:
  virtual ~Action() = default;
  virtual void apply(GameTurn&) {}
  virtual void cancel() {}
};

class Mortal {
 public:
  virtual ~Mortal() = default;
  bool is_alive = true;
  bool is_dead() const { return !is_alive; }
  virtual void die(GameTurn&) {}
};

// Virtual: see ColonyEvent.
class DeathEvent : public virtual GameEvent {
  VELMORA_EVENT(DeathEvent)
 public:
  // The object that dies; each subclass answers it.
  virtual Mortal* mortal() const = 0;
  void apply(Game&) override { mortal()->is_alive = false; }
};
