// One change of the game state, applied at once by GameTurn::add_event and recorded in the turn.
#pragma once

#include "game/event_visitor.h"

class Game;

class GameEvent {
 public:
  virtual ~GameEvent() = default;

  virtual void apply(Game& game);

  // The event's class name, as event statistics count it.
  virtual const char* class_name() const { return "GameEvent"; }

  // Hooks of the computer players and the client (their reactions, thin additions, highlights)
  // attach through a visitor, so that the model does not depend on them.
  virtual void accept(EventVisitor& visitor) { visitor.visit(*this); }
};

// Declares the name and the visitor entry of a concrete event class.
#define VELMORA_EVENT(Name)                                                  \
 public:                                                                     \
  const char* class_name() const override { return #Name; }                  \
  void accept(EventVisitor& visitor) override { visitor.visit(*this); }
