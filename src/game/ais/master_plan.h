// The master plan of a computer nation: for each idle unit, whether it goes to explore a planet
// or to colonise one. Found by a uniform-cost search over abstract states of what the nation
// knows; every action gives one idle unit a task, and a goal leaves no unit idle.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/ordered.h"
#include "lib/search/best_first_search.h"

class Building;
class Game;
class MasterProblem;
class Nation;
class Planet;
class Unit;

// One state of the search. It names planets, units and buildings by their index in the
// problem's tables, so that copying a state (once per expanded node) is a handful of small
// arrays; each list keeps the insertion order of the set it stands for.
class MasterState {
 public:
  using Index = std::uint16_t;

  // Appends when absent: a present element keeps its place.
  static void add(std::vector<Index>& set, Index value);
  static void remove(std::vector<Index>& set, Index value);
  static bool contains(const std::vector<Index>& set, Index value);

  // Every neighbour through a passage that is neither colonised nor explored and has
  // breathable air joins the peeked planets.
  void add_neighbors_to_peeked(const MasterProblem& problem, Index planet);

  std::vector<Index> peeked_planets;     // reachable and breathable: to explore
  std::vector<Index> explored_planets;   // known: to colonise
  std::vector<Index> colonized_planets;  // with a colony, or planned to get one
  std::vector<Index> idle_units;         // still without a task, in the player's order
  // Buildings where flags can be fetched, with the flags left there (possibly 0 or below: a
  // building stays offered once its flags are all promised).
  std::vector<Index> flag_buildings;
  std::vector<std::int64_t> flag_counts;
};

// One action of the search, in the compact form the search stores for each node.
struct MasterStep {
  enum Kind : std::uint8_t { explore, colonize };
  static constexpr MasterState::Index no_building = 0xffff;

  Kind kind = explore;
  MasterState::Index unit = 0;
  MasterState::Index planet = 0;
  MasterState::Index building = no_building;  // where a colonising unit first fetches a flag
};

// What the computer player keeps and carries out: an action of the plan.
class MasterAction {
 public:
  explicit MasterAction(Planet* planet) : planet(planet) {}
  virtual ~MasterAction() = default;
  Planet* planet;
};

class PlanExplore : public MasterAction {
 public:
  PlanExplore(Planet* planet, Unit* unit) : MasterAction(planet), unit(unit) {}
  Unit* unit;
};

class PlanColonize : public MasterAction {
 public:
  PlanColonize(Planet* planet, Unit* unit, Building* governement_center)
      : MasterAction(planet), unit(unit), governement_center(governement_center) {}
  Unit* unit;
  Building* governement_center;  // where to fetch a flag first; none for a flag carrier
};

class MasterProblem : public UniformCostProblem<MasterState*, MasterStep> {
 public:
  // The search makes at most this many states; past it the plan is the greedy one.
  static constexpr std::int64_t max_states = 100000;

  MasterProblem(Game& game, Nation* nation, std::vector<Unit*> idle_units);

  // --- The search problem
  MasterState* initial_state();
  void actions(MasterState* const& state, std::vector<MasterStep>& out) const;
  MasterState* apply_action(MasterState* const& state, const MasterStep& step) const;
  bool is_goal(MasterState* const& state) const { return state->idle_units.empty(); }
  // The actions of one unit only, in the order actions lists them.
  void unit_actions(const MasterState& state, MasterState::Index unit, std::vector<MasterStep>& out) const;

  // The plan, first action first; empty when there is none (no idle unit, or some unit can be
  // given no task). When the full search would make more than bound states, each idle unit in
  // order gets instead its first action in the state the earlier assignments leave.
  std::vector<MasterAction*> solve(std::int64_t bound = max_states);
  // How many states the full search makes (the root included), counted without making the
  // deepest ones; stops counting once past limit.
  std::int64_t count_states(std::int64_t limit);
  // The plan of the full search, and of the greedy assignment.
  std::vector<MasterStep> search();
  std::vector<MasterStep> greedy();
  MasterAction* action_of(const MasterStep& step) const;

  Game& game;
  Nation* nation;
  std::vector<Unit*> idle_units;
  bool used_greedy = false;  // the last solve went past the bound
  // Planets not to be offered for colonies (the caller's searches for a colony there failed).
  OrderedSet<Planet*> excluded_colonies;

  // --- The tables the states index: every planet of the game, in the game's order
  MasterState::Index planet_index(Planet* planet) const { return planet_indexes_.at(planet); }
  std::vector<Planet*> planets;
  std::vector<bool> breathable;                            // per planet index
  std::vector<std::vector<MasterState::Index>> neighbors;  // per planet index, in passage order
  std::vector<bool> carries_flag;                          // per idle unit
  std::vector<Building*> buildings;

 private:
  std::int64_t count_below(const MasterState& state, std::int64_t depth_left, std::int64_t limit) const;
  std::int64_t count_actions(const MasterState& state) const;
  std::int64_t count_actions_after(const MasterState& state, const MasterStep& step) const;
  OrderedMap<Planet*, MasterState::Index> planet_indexes_;
  MasterState* initial_ = nullptr;
};
