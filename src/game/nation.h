// A side of the game: the player's own, the computer nations and the nature nation.
#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "game/event.h"
#include "game/turn.h"
#include "lib/color.h"
#include "lib/default_map.h"

class Colony;
class Distance;
class Height;
class Lot;
class MasterAction;
class MemoryOfLot;
class MemoryOfPlanet;
class Order;
class Planet;
class PlanOrder;
class Player;
class Projectile;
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
  using EyeCounts = HashMapWithDefault<Lot*, std::int64_t>;
  void add_eyes_at(Lot* lot, Height* height, Distance* band);
  void remove_eyes_at(Lot* lot, Height* height, Distance* band);
  // Adds delta to the counts of every lot the eye sees; eyes of one place add up.
  void mod_eyes_at(Lot* lot, Height* height, Distance* band, std::int64_t delta);
  // The height asked does not matter: an eye at either height will do.
  bool sees(Lot* lot, Height* height) const;
  // Seen by an eye standing on the lot's own planet.
  bool sees_local(Lot* lot) const;
  bool sees_planet(Planet* planet) const;
  // The counts of eyes at that height, of every eye or only of eyes on the lot's own planet.
  EyeCounts& eyes_on(const Height* height, bool local_only);
  const EyeCounts& eyes_on(const Height* height, bool local_only) const;

  // By [is_high][local only]; missing lots count 0, and a count that falls to 0 stays as 0.
  std::array<std::array<EyeCounts, 2>, 2> eyes_on_lots{{{EyeCounts(0), EyeCounts(0)}, {EyeCounts(0), EyeCounts(0)}}};
  // How many (eye, seen lot) pairs fall on each planet.
  HashMapWithDefault<Planet*, std::int64_t> eyes_on_planet{0};

  // --- Fog of war: snapshots of what went out of sight, read only by the client
  // What add_eyes_at and remove_eyes_at do once the counts have changed: planets just beyond a
  // new eye's reach that nothing else sees are remembered; lots and planets an eye leaves dark
  // are remembered.
  void remember_beyond(Lot* lot, Height* height, Distance* band);
  void remember_unseen(Lot* lot, Height* height, Distance* band);
  bool remembers(Lot* lot) const { return memory_of_lots.contains(lot); }
  // The memory of the planet, none when it was never recorded.
  MemoryOfPlanet* memory_of(Planet* planet) const;

  OrderedMap<Planet*, MemoryOfPlanet*> memory_of_planets;  // a new record keeps the old one's place
  OrderedMap<Lot*, MemoryOfLot*> memory_of_lots;

  // --- Units: the living units, in the order they came into the game
  std::vector<Unit*> units;

  // --- Weapons: the nation's projectiles in flight, in launch order
  std::vector<Projectile*> projectiles;

  // --- Colonies: at most one per planet, in founding order
  std::vector<Colony*> colonies;

  // --- Hoods: a unit is seen where its lot is, a hooded human only by eyes on its planet
  bool sees_unit(Unit* unit, Game& game) const;

  // --- Players
  std::vector<Player*> players;

  // --- Nation colours: drawn at generation, read by the drawing side
  Color color;

  // --- Computer players: what a computer nation plans and remembers (read and written only by
  // the computer players)
  std::deque<MasterAction*> master_plan;  // the actions still to carry out, first first
  // For each planet the nation colonised, the rest of its colony plan, first step first.
  OrderedMap<Planet*, std::deque<PlanOrder*>> colony_plans;
  OrderedSet<Planet*> explored_planets;  // where its units stood after moving, in order of discovery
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
