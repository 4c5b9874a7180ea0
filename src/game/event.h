// One change of the game state, applied at once by GameTurn::add_event and recorded in the turn.
#pragma once

class EventVisitor;
class Game;

class GameEvent {
 public:
  virtual ~GameEvent() = default;

  virtual void apply(Game& game);

  // The event's class name, as event statistics count it.
  virtual const char* class_name() const { return "GameEvent"; }

  // Hooks of the computer players and the client (their reactions, thin additions, highlights)
  // attach through a visitor, so that the model does not depend on them.
  // A class's accept is defined with the visitor, from the event list (event_list.h), so that
  // adding an event recompiles the visitor's users only: a class declared with VELMORA_EVENT
  // but missing from the list has no accept and the build fails at the link ("undefined
  // reference to Name::accept"); a listed class that is not declared fails to compile.
  virtual void accept(EventVisitor& visitor);
};

// Declares the name and the visitor entry of a concrete event class.
#define VELMORA_EVENT(Name)                                 \
 public:                                                    \
  const char* class_name() const override { return #Name; } \
  void accept(EventVisitor& visitor) override;
