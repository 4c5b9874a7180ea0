// A side of the game: the player's own, the computer nations and the nature nation.
#pragma once

#include <string>
#include <vector>

#include "game/event.h"
#include "game/turn.h"

class Distance;
class Height;
class Lot;
class Order;
class Player;
class Unit;

class Nation : public Turnable {
 public:
  explicit Nation(std::string name) : name(std::move(name)) {}

  // Applies the orders, then enqueues the queued orders; both lists are then emptied.
  void do_turn(GameTurn& turn) override;
  // A nation that has lost falls through its destruction event.
  virtual void check_end_conditions(GameTurn& turn);
  virtual bool has_lost() const;
  std::string to_s() const { return name; }

  // --- Orders
  std::string name;
  std::vector<Order*> orders;
  std::vector<Order*> queued_orders;

  // --- Line of sight: eyes counted on the lots each eye sees
  void add_eyes_at(Lot* lot, Height* height, Distance* band);
  void remove_eyes_at(Lot* lot, Height* height, Distance* band);

  // --- Units: the living units, in the order they came into the game
  std::vector<Unit*> units;

  // --- Players
  std::vector<Player*> players;
};

// The nature nation: owns the wild animals and never falls.
class Nature : public Nation {
 public:
  Nature() : Nation("Nature") {}
  void check_end_conditions(GameTurn&) override {}
};

class NationEvent : public GameEvent {
  VELMORA_EVENT(NationEvent)
 public:
  explicit NationEvent(Nation* nation) : nation(nation) {}
  Nation* nation;
};

// The nation has lost: it leaves the game's nations.
class NationDestroyEvent : public NationEvent {
  VELMORA_EVENT(NationDestroyEvent)
 public:
  using NationEvent::NationEvent;
  void apply(Game& game) override;
  std::string to_s() const { return "Nation " + nation->name + " has fallen."; }
};
