// The computer nation player. Once per turn it reads the previous turn's events and reacts to
// those of its nations: idle units get tasks from the master plan (explore a planet, or fetch a
// flag, travel, plan the colony and plant the flag), each building or stock change of a colony
// issues the next step of its colony plan, buildings that can make flags make them, and idle
// units are sent against foreign units moving on planets it owns. It acts through its nations'
// orders, except that a colonist bound for another planet gets its move directly.
#pragma once

#include <cstdint>
#include <vector>

#include "game/player.h"
#include "lib/ordered.h"

class Building;
class Game;
class Lot;
class MasterAction;
class Order;
class Planet;
class PlanOrder;
class ProcessRule;
class Story;
class Unit;

class Aida : public Player {
 public:
  // A planet where a colony search failed, or that a flag carrier could not reach, is held back from the nation's
  // master plans for a while: the first time for this many ticks, each failure after doubling it up to the most, which
  // is also what a planet that cannot host any plan gets. Whether a search succeeds depends on the lot it starts from,
  // so a planet is never given up for good.
  static constexpr std::int64_t search_hold_ticks = 100;
  static constexpr std::int64_t search_hold_most_ticks = 8000;
  // A build step whose site keeps failing the placement test for this long is given up.
  static constexpr std::int64_t hopeless_site_ticks = 2000;

  // Reacts to each event of the previous turn, in order, then takes back the units whose
  // orders came to nothing and gives up the plan steps whose site has failed for too long.
  void do_turn(GameTurn& turn) override;
  // Lists the unit (once) and works on its nation's master plan.
  void add_to_idles(GameTurn& turn, Unit* unit);
  // Issues the next step of the planet's colony plan when it can be placed.
  void work_on_colony_plan(GameTurn& turn, Planet* planet, Nation* nation);
  // Searches a master plan when there is none, and carries out its first action.
  void work_on_master_plan(GameTurn& turn, Nation* nation);
  // Advances the unit's colonisation by one stage.
  void work_on_task(GameTurn& turn, Unit* unit);

  bool controls(const Nation* nation) const;
  bool is_idle(Unit* unit) const;
  void remove_from_idles(Unit* unit);

  // --- Idle units and owned planets
  std::vector<Unit*> idles;  // in the order they became idle; each at most once
  OrderedSet<Planet*> owned_planets;

  // --- Orders that may come to nothing: the tick each unit was last given one, and the units
  // waiting for a flag that a building drops (picked where the drop puts it).
  OrderedMap<Unit*, std::int64_t> ordered_at;
  struct FlagFetch {
    Building* building;
    std::int64_t since;
  };
  OrderedMap<Unit*, FlagFetch> fetching;
  // Gives the unit an order of its nation and notes it.
  void give(GameTurn& turn, Unit* unit, Order* order);
  // A dropped flag on the planet goes to the first unit waiting for one there.
  void flag_dropped(GameTurn& turn, Lot* lot);

  // --- Colony plans: what the player knows of each plan's first step beyond the plan itself
  struct PlanProgress {
    std::int64_t issued_at = -1;      // the first step was ordered at that tick
    std::int64_t failing_since = -1;  // its site has failed the placement test since then
  };
  OrderedMap<Nation*, OrderedMap<Planet*, PlanProgress>*> plan_progress;
  PlanProgress& progress_of(Nation* nation, Planet* planet);
  // Failed colony searches, per nation and planet.
  struct SearchFailures {
    std::int64_t count = 0;
    std::int64_t held_until = -1;  // offered for colonies again from that tick
    bool waking = false;           // its nation's plan is looked at again when the hold ends
  };
  OrderedMap<Nation*, OrderedMap<Planet*, SearchFailures>*> failed_searches;
  SearchFailures& failed_searches_of(Nation* nation, Planet* planet);
  // Notes a failed search on the planet, or a trip there that ended elsewhere, and holds the
  // planet back; possible: whether the planet can host a plan at all.
  void hold_back(GameTurn& turn, Nation* nation, Planet* planet, bool possible);
  // Flag carriers sent to colonise another planet, with that planet: a trip that ends before
  // it (no way there) holds the planet back, so that the unit is not sent again at once.
  OrderedMap<Unit*, Planet*> trips;
};

class AidaFactory : public AiFactory {
 public:
  Player* create() override { return new Aida(); }
};

// The building's first process whose products count flags.
ProcessRule* flag_process(Building* building, Story* story);
