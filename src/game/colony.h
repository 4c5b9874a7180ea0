// Colonies: a nation's settlement on one planet with its shared stock, founded by planting a
// flag; the events through which the stock changes, and the orders about a colony's stock.
#pragma once

#include <cstdint>
#include <vector>

#include "game/action.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/items.h"
#include "game/resources.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "lib/bounded_queue.h"

class ColonyEating;
class Housing;
class Nation;
class Planet;

// The largest reach of any centre kind made so far; it bounds every reach scan. Process-wide,
// since every game of a run uses the one catalogue; it only grows.
extern std::int64_t max_skippable_lots;

class Colony : public Bucketable, public Mortal {
 public:
  Colony(Planet* planet, Nation* nation) : planet(planet), nation(nation) {}

  // The colony's turn, every 400 ticks: idle tenants go to work and the population grows
  // (population.cpp, beside housing).
  void do_turn(GameTurn& turn) override;
  // Its centre was captured.
  void die(GameTurn& turn) override;

  // --- Colonies
  Planet* planet;
  Nation* nation;
  Building* center = nullptr;        // set at founding and never emptied, even once destroyed
  std::vector<Building*> buildings;  // those standing, in the order they joined, the centre first
  Wares wares;
  // Given in turn to the humans the centre recruits; a set may be listed several times.
  std::vector<ResourcesSet> recruit_equips;

  // --- Population, housing and food
  // The most inhabitants the planet's air lets the colony grow to: at least 1.
  std::int64_t max_population() const;
  std::int64_t population = 0;           // tenants of its housing units, at home or away
  bool is_starving = false;              // set by the eater only
  ColonyEating* eating = nullptr;        // made by the first turn
  std::vector<Housing*> housings_stack;  // installed housings, in the order the eater charges them

  // --- Trading: changed only by trade orders
  OrderedSet<ResourceRule*> trading_away;  // offered by some trade building of the colony
  OrderedSet<ResourceRule*> trading_in;    // wanted by some trade building of the colony
  // The offered resources in the rotating order the colony's trade buildings try them; a
  // resource offered by two buildings stands in it twice.
  std::vector<ResourceRule*> trade_away_priorities;

  // --- Client: whether the colony starved at each recent look, oldest first; it settles one
  // sample above its length.
  static constexpr std::size_t history_length = 120;
  BoundedQueue<bool, history_length + 1> history_starving;
};

// A colony centre: placed without scaffolding; a building joins its colony when fewer than
// skippable_lots lots lie between it and a building of the colony.
class ColonyCenterBuildingRule : public BuildingRule {
 public:
  ColonyCenterBuildingRule(std::string name, std::int64_t skippable_lots);
  bool need_initial_scaffolding() const override { return false; }

  std::int64_t skippable_lots;
};

// The flag: planted on a free lot, it founds a colony or joins the nation's one on the planet.
class FlagRule : public ResourceRule, public ApplicableItemRule {
 public:
  using ResourceRule::ResourceRule;
  bool applicable_at(Game& game, Unit* unit, Lot* lot) override;
  void apply(GameTurn& turn, Unit* unit, Lot* lot) override;
};

// ---------------------------------------------------------------------------------------------
// Events

// Virtual: a colony's death is a colony event and a death event with one GameEvent between them.
class ColonyEvent : public virtual GameEvent {
  VELMORA_EVENT(ColonyEvent)
 public:
  Colony* colony;

 protected:
  explicit ColonyEvent(Colony* colony) : colony(colony) {}
};

// A change of the colony's stock by diff of rule.
class WareChangeEvent : public ColonyEvent {
  VELMORA_EVENT(WareChangeEvent)
 public:
  void apply(Game& game) override;

  ResourceRule* rule;
  std::int64_t diff;

 protected:
  WareChangeEvent(Colony* colony, ResourceRule* rule, std::int64_t diff)
      : ColonyEvent(colony), rule(rule), diff(diff) {}
};

// Every ordinary stock change; the building tells where the change shows.
class WareChangeFromBuildingEvent : public WareChangeEvent {
  VELMORA_EVENT(WareChangeFromBuildingEvent)
 public:
  WareChangeFromBuildingEvent(Colony* colony, ResourceRule* rule, std::int64_t diff, Building* building)
      : WareChangeEvent(colony, rule, diff), building(building) {}
  Building* building;
};

// The colony leaves its nation's and its planet's lists. Visitors reach it through its
// ColonyEvent side; it is recorded as that side.
class ColonyDeathEvent : public ColonyEvent, public DeathEvent {
  VELMORA_EVENT(ColonyDeathEvent)
 public:
  explicit ColonyDeathEvent(Colony* colony) : ColonyEvent(colony) {}
  Mortal* mortal() const override { return colony; }
  void apply(Game& game) override;
};

// Only a marker for the client and the computer players.
class NewColonyEvent : public ColonyEvent {
  VELMORA_EVENT(NewColonyEvent)
 public:
  explicit NewColonyEvent(Colony* colony) : ColonyEvent(colony) {}
  void apply(Game&) override {}
};

// ---------------------------------------------------------------------------------------------
// Orders

class ColonyOrder : public Order {
 public:
  Colony* colony;

 protected:
  explicit ColonyOrder(Colony* colony) : colony(colony) {}
};

// Adds (activate) or removes one equipment set for recruits; the first set in switches the
// centre's recruiting on, the last set out switches it off.
class RecruitOrder : public ColonyOrder {
 public:
  RecruitOrder(Colony* colony, ResourcesSet equipment, bool activate)
      : ColonyOrder(colony), equipment(std::move(equipment)), activate(activate) {}
  void apply(GameTurn& turn) override;

  ResourcesSet equipment;
  bool activate;
};

// Puts a quantity of the colony's stock on the ground beside the building.
class DropOrder : public BuildingOrder {
 public:
  DropOrder(Nation* nation, Building* building, RRC rrc) : BuildingOrder(nation, building), rrc(rrc) {}
  void apply(GameTurn& turn) override;

  RRC rrc;
};

// Sends a human with its carried item to the building, whose colony takes the item in.
class IntegrateOrder : public UnitOrder {
 public:
  IntegrateOrder(Nation* nation, Unit* unit, Building* building) : UnitOrder(nation, unit), building(building) {}
  void apply(GameTurn& turn) override;

  Building* building;
};

class IntegrateAction : public MoveToNodeAction {
 public:
  IntegrateAction(Unit* unit, Building* building);
  void complete_action(GameTurn& turn) override;

  Building* building;
};
