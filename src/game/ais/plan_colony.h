// The colony planner: before a computer nation plants a flag on a planet, it plans the whole
// colony (the flag's lot, the buildings that follow on their lots, the upgrades of the centre)
// by a bounded backtracking search over one planning state that each step changes in place and
// changes back exactly. The planner reads the game and never changes it.
//
// Use: plan_to_colonize(nation, game, planet, from) answers the plan, first step first (always a
// PlanColony), or none when no plan was found within the step limit.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lib/default_map.h"
#include "lib/indexed_counts.h"
#include "lib/ordered.h"
#include "lib/search/backtracking.h"

class BuildingRule;
class ColonyCenterBuildingRule;
class ColonyProblem;
class FarmingBuildingRule;
class Game;
class Lot;
class Nation;
class Planet;
class PlanBuild;
class PlanState;
class ResourceRule;
class RRC;

// The passes a search may make, and one more.
inline constexpr std::int64_t colony_plan_steps_limit = 12000;
// Searches print their progress when the node made at a multiple of this step is expanded.
inline constexpr std::int64_t colony_plan_progress_period = 10000;

// The planned colony's stock: signed counts per resource kind, generic kinds kept as they are.
// A kind once written keeps its place, even back at 0, so undoing a change restores every count
// and leaves the kinds in the order they were first written.
class MetaWares : public IntHashMap<ResourceRule*> {
 public:
  void add(const RRC& rrc);
  void remove(const RRC& rrc);
  // The kind's count is at least the counted resource's.
  bool has_rrc(const RRC& rrc) const;
};

// A building rule as the planner reads it, with what the world answers about it lot by lot; the
// world does not change during a search, so each question is asked once.
struct PlannableRule {
  enum class Kind { trade, mining, farming, passage, other };

  BuildingRule* rule = nullptr;
  std::size_t index = 0;  // in the catalogue's plannable list; past it for other rules
  Kind kind = Kind::other;
  bool housing = false;
  ResourceRule* mined = nullptr;        // a mine's resource
  FarmingBuildingRule* farm = nullptr;  // a farm's rule
  std::vector<ResourceRule*> products;  // the counted products, processes in order, products in theirs
  bool makes_flags = false;

  // By lot index.
  struct AtLot {
    std::int8_t basic = -1;  // the world's placement test; -1: not asked yet
    bool link_known = false;
    Planet* link = nullptr;  // a passage's target
    bool farmable_known = false;
    std::vector<std::int32_t> farmable;  // the lots of the farm's planning scan that interest it, in scan order
    PlanBuild* step = nullptr;           // the one step that builds it here
  };
  std::vector<AtLot> at;
};

// One step of a colony plan.
class PlanOrder {
 public:
  virtual ~PlanOrder() = default;
  // How much the step is worth in the state, before it is applied; the best is tried first.
  virtual std::int64_t plan_value(ColonyProblem& problem, PlanState& state);
  // Each kind does its own work, then calls the base, which appends the step to the state's
  // orders (apply) or takes it off again (backtrack).
  virtual void apply_on_state(ColonyProblem& problem, PlanState& state);
  virtual void backtrack_from_state(ColonyProblem& problem, PlanState& state);
};

// Plants the flag with its first lot at lot; dist is the step of the walk out from the search's
// starting lot.
class PlanColony : public PlanOrder {
 public:
  PlanColony(Lot* lot, std::int64_t dist) : lot(lot), dist(dist) {}
  std::int64_t plan_value(ColonyProblem& problem, PlanState& state) override;
  void apply_on_state(ColonyProblem& problem, PlanState& state) override;
  void backtrack_from_state(ColonyProblem& problem, PlanState& state) override;

  Lot* lot;
  std::int64_t dist;
};

// Upgrades the colony centre to rule.
class PlanUpgrade : public PlanOrder {
 public:
  explicit PlanUpgrade(ColonyCenterBuildingRule* rule) : rule(rule) {}
  std::int64_t plan_value(ColonyProblem& problem, PlanState& state) override;
  void apply_on_state(ColonyProblem& problem, PlanState& state) override;
  void backtrack_from_state(ColonyProblem& problem, PlanState& state) override;

  ColonyCenterBuildingRule* rule;
  // What the upgrade replaced, for its undo.
  ColonyCenterBuildingRule* prev_rule = nullptr;
  IndexedCounts<Lot*> prev_buildable;
};

// Builds a building of rule with its first lot at lot.
class PlanBuild : public PlanOrder {
 public:
  PlanBuild(Lot* lot, BuildingRule* rule) : lot(lot), rule(rule) {}
  // As a search makes it, with the lot's index and what it reads of the rule.
  PlanBuild(Lot* lot, std::size_t lot_index, PlannableRule* kind)
      : lot(lot), rule(kind->rule), lot_index_(lot_index), kind_(kind) {}
  std::int64_t plan_value(ColonyProblem& problem, PlanState& state) override;
  void apply_on_state(ColonyProblem& problem, PlanState& state) override;
  void backtrack_from_state(ColonyProblem& problem, PlanState& state) override;

  Lot* lot;
  BuildingRule* rule;

 private:
  // The lot's index and what the planner reads of the rule, looked up on first use.
  void resolve(ColonyProblem& problem);
  // The reach walk on both sides of the footprint, east first: incr or decr of each lot.
  void walk_reach(ColonyProblem& problem, PlanState& state, bool add) const;

  std::size_t lot_index_ = 0;
  PlannableRule* kind_ = nullptr;
};

// The future colony as the search sees it.
class PlanState {
 public:
  // Sets context, and the lot counts to the planet's lots.
  void initial(ColonyProblem* problem);
  // Empties everything but orders.
  void reset();

  // --- Derived, worked out when asked
  // A planned building produces wood or rock.
  bool has_building_materials() const;
  // A planned building produces one of the foods.
  bool has_food() const;
  // A planned building produces flags.
  bool can_craft_flags() const;
  // Planned housings.
  std::int64_t housings() const;

  ColonyCenterBuildingRule* colony_center_rule = nullptr;  // none before the flag is planned
  // The lots within the planned colony's reach, each with how many planned buildings put it
  // there; the candidate steps follow their order. Lots are counted by their index in the
  // planet's lots, in insertion order like any IntHashMap.
  IndexedCounts<Lot*> buildable_lots;
  IndexedCounts<Lot*> occupied_lots;  // 1 for each lot under a planned building
  std::vector<PlanOrder*> orders;     // applied so far, in order
  bool has_trade = false;
  // For each resource kind, how many planned buildings have a process producing it.
  IntHashMap<ResourceRule*> produced_resources;
  OrderedSet<Planet*> links_to_planet;  // reached by planned passages
  MetaWares wares;
  ColonyProblem* context = nullptr;

  // Kept in step with orders: the housings and trade buildings among them, and the passages
  // leading to each planet.
  std::int64_t planned_housings = 0;
  std::int64_t planned_trades = 0;
  IntHashMap<Planet*> planned_links;
};

// The question a search answers: a colony plan for the nation on the planet, flag sites
// searched outwards from the lot from.
class ColonyProblem : public BacktrackingProblem<PlanState, PlanOrder> {
 public:
  ColonyProblem(Game& game, Nation* nation, Planet* planet, Lot* from);

  PlanState* initial_state() override;
  // The candidate steps, worst first; prints the progress once per long search.
  void actions(PlanState& state, const Node& node, std::vector<PlanOrder*>& steps) override;
  std::vector<PlanOrder*> actions(PlanState& state, const Node& node) {
    std::vector<PlanOrder*> steps;
    actions(state, node, steps);
    return steps;
  }
  void apply_action(PlanState& state, PlanOrder* step) override { step->apply_on_state(*this, state); }
  void backtrack(PlanState& state, PlanOrder* step) override { step->backtrack_from_state(*this, state); }
  bool is_goal(PlanState& state) override;
  // Whether every need of the goal has a plannable rule that passes the world's placement test
  // on some lot (and the flag a site): when not, no search, from whatever lot, finds a plan.
  bool goal_within_reach();

  // Whether a building of rule may be planned with its first lot at lot.
  bool can_build_at(Lot* lot, BuildingRule* rule, PlanState& state);

  // --- The world does not change during a search: what it answers is asked once
  // The world's placement test of the rule at lot.
  bool can_build_at_basic(Lot* lot, BuildingRule* rule);
  bool can_build_at_basic(std::size_t lot, PlannableRule& rule);
  // The planet a passage of rule at lot would reach, or none.
  Planet* link_target(Lot* lot, BuildingRule* rule);
  Planet* link_target(std::size_t lot, PlannableRule& rule);
  // The farm planning test of the rule at lot, on the lots the plan leaves free.
  bool has_free_farmland(std::size_t lot, PlannableRule& rule, const PlanState& state);
  bool can_build_at(std::size_t lot, PlannableRule& rule, const PlanState& state, bool affordable);
  // What the planner reads of a rule, made on first use.
  PlannableRule& plannable(BuildingRule* rule);
  // The plan value of building a rule at lot (past the first step).
  std::int64_t build_value(std::size_t lot, PlannableRule& rule, const PlanState& state, bool can_craft_flags,
                           std::int64_t housings);
  // Lots by index, in the planet's order: next is one up, prev one down, round the ring.
  std::size_t index_of(Lot* lot) const;
  std::size_t next_index(std::size_t index) const { return index + 1 == lots ? 0 : index + 1; }
  std::size_t prev_index(std::size_t index) const { return index == 0 ? lots - 1 : index - 1; }

  // The candidates before the flag is planned: the sites where it fits, walking outward from
  // from on both sides at once, unsorted.
  std::vector<PlanOrder*> flag_sites(PlanState& state);
  // The candidates once it is planned, unsorted: upgrades, then buildings lot by lot.
  std::vector<PlanOrder*> colony_steps(PlanState& state);

  Game* game;
  Nation* nation;
  Planet* planet;
  Lot* from;
  std::size_t lots;  // the planet's
  // The catalogue's answers, asked once.
  ResourceRule* wood;
  ResourceRule* rock;
  ResourceRule* flag_item;
  const std::vector<ResourceRule*>* foods;

 private:
  static void print_progress(const PlanState& state, const Node& node);

  struct Valued {
    std::int64_t value;
    PlanOrder* step;
  };
  // The candidates once the flag is planned, with their values. The state does not change while
  // they are made and sorted, so each rule's standing is worked out once, when first needed.
  void valued_colony_steps(PlanState& state, std::vector<Valued>& valued);
  struct Standing {
    bool known = false;
    bool offered = false;
    std::int64_t value = 0;  // but for passages, whose value depends on the lot
  };
  // The indexes of the catalogue's plannable rules that pass the world's test at the lot.
  const std::vector<std::uint16_t>& fitting_at(std::size_t lot);

  OrderedMap<Lot*, std::size_t> lot_indexes;
  std::vector<PlannableRule*> plannables;  // the catalogue's list first, in its order
  std::size_t catalogue_plannables = 0;
  std::vector<std::vector<std::uint16_t>> fitting;  // by lot index
  std::vector<bool> fitting_known;
  std::vector<Valued> valued_scratch;
  std::vector<Standing> standings;
  OrderedMap<BuildingRule*, PlannableRule*> plannable_by_rule;
};

// The planning placement test: the world's test, and for a farm something to farm that the plan
// leaves free.
bool can_build_at_planning(ColonyProblem& problem, BuildingRule* rule, Lot* lot, PlanState& state);

// The nation's colony plan for the planet, or none when the search is exhausted or passes its
// step limit.
std::optional<std::vector<PlanOrder*>> plan_to_colonize(Nation& nation, Game& game, Planet* planet, Lot* from);
// Whether the planet can host a colony plan of the nation at all (ColonyProblem::goal_within_reach).
bool colony_plan_possible(Nation& nation, Game& game, Planet* planet);
