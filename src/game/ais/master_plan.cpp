/*
 * Sets up the master-plan search and turns its answer into concrete plan actions. The constructor
 * builds per-index tables for the planets (breathable air, neighbours through passages) and for
 * the idle units (whether each carries a flag). initial_state reads the nation's explored planets,
 * colonies, unit positions and flag stocks into a cached root state. actions and apply_action
 * expand a state by giving one idle unit an explore or colonise task, so every goal lies at a
 * depth equal to the number of idle units. solve first counts the states the search would make,
 * with a cap, and falls back to a greedy assignment when the count passes the bound; action_of
 * maps each chosen step back to planets, units and buildings.
 */
#include "game/ais/master_plan.h"

#include <algorithm>

#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/fatal.h"

// ---------------------------------------------------------------------------------------------
// States

void MasterState::add(std::vector<Index>& set, Index value) {
  // The vectors stand for sets, so a duplicate is dropped and the order of first insertion is
  // kept.
  if (!contains(set, value)) set.push_back(value);
}

void MasterState::remove(std::vector<Index>& set, Index value) {
  // Removing an absent value does nothing. Only the first match is erased, which is the only one
  // for lists filled through add.
  auto found = std::find(set.begin(), set.end(), value);
  if (found != set.end()) set.erase(found);
}

bool MasterState::contains(const std::vector<Index>& set, Index value) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

void MasterState::add_neighbors_to_peeked(const MasterProblem& problem, Index planet) {
  // A neighbour that is already peeked is not added twice, because add drops duplicates.
  for (Index neighbor : problem.neighbors[planet])
    if (!contains(colonized_planets, neighbor) && !contains(explored_planets, neighbor) && problem.breathable[neighbor])
      add(peeked_planets, neighbor);
}

// ---------------------------------------------------------------------------------------------
// The problem

namespace {

// The planet a unit is on: a human inside a building is on the building's planet.
Planet* planet_of(Unit* unit) {
  // A human inside a building counts as being on that building's planet, whatever its walk node
  // says.
  if (auto* human = dynamic_cast<Human*>(unit); human != nullptr && human->inside != nullptr)
    return human->inside->planet;
  // A walking unit is on its node's planet. Otherwise its estimated lot decides, and a unit with
  // neither node nor lot yields null and is skipped by the caller.
  if (unit->walk_node != nullptr) return unit->walk_node->gravity_center;
  Lot* lot = unit->lot_estimation();
  return lot == nullptr ? nullptr : lot->planet;
}

bool carries_flag(Game& game, Unit* unit) {
  // The carried resource sits in the story's carry slot; only an item of the flag rule counts.
  RRC* carried = unit->resources[game.story->slot_carry];
  return carried != nullptr && carried->rule == game.story->flag_item();
}

}  // namespace

MasterProblem::MasterProblem(Game& game, Nation* nation, std::vector<Unit*> idle_units)
    : game(game), nation(nation), idle_units(std::move(idle_units)) {
  // Planet indexes must stay below no_building (0xffff), because states and steps store them as
  // 16-bit values and that value is reserved as the "no building" marker.
  VASSERT(game.planets.size() < MasterStep::no_building);
  for (Planet* planet : game.planets) {
    // A planet's index is its position in planets, which follows the game's order.
    planet_indexes_.insert(planet, static_cast<MasterState::Index>(planets.size()));
    planets.push_back(planet);
    // The comparison is strict: a planet whose density equals chocking_under is not breathable.
    breathable.push_back(planet->atmo_density > game.story->chocking_under);
  }
  neighbors.resize(planets.size());
  for (std::size_t i = 0; i < planets.size(); ++i)
    for (const auto& [neighbor, count] : planets[i]->accessible_neighbors)
      if (MasterState::Index* at = planet_indexes_.find(neighbor)) neighbors[i].push_back(*at);
  // Worked out once per idle unit. The search never changes it, so a non-carrier always needs a
  // fetch site to colonise.
  for (Unit* unit : this->idle_units) carries_flag.push_back(::carries_flag(game, unit));
}

MasterState* MasterProblem::initial_state() {
  // Cached, so that count_states, search and greedy all start from the same root object.
  if (initial_ != nullptr) return initial_;
  auto* state = new MasterState();
  for (Planet* planet : nation->explored_planets) MasterState::add(state->explored_planets, planet_index(planet));
  for (Colony* colony : nation->colonies) {
    // A colony's planet is marked both colonised and explored, so colonise steps stay offered
    // there unless the planet is excluded further down.
    MasterState::add(state->colonized_planets, planet_index(colony->planet));
    MasterState::add(state->explored_planets, planet_index(colony->planet));
  }
  for (Unit* unit : nation->units) {
    Planet* planet = planet_of(unit);
    if (planet == nullptr) continue;
    // Each located unit makes its planet explored and its breathable neighbours peeked.
    MasterState::add(state->explored_planets, planet_index(planet));
    state->add_neighbors_to_peeked(*this, planet_index(planet));
  }
  // Colony planets were marked before the unit loop, so neither loop can peek one of them.
  for (Colony* colony : nation->colonies) state->add_neighbors_to_peeked(*this, planet_index(colony->planet));
  // Idle unit i of a state refers to idle_units[i]; the root lists them all in the caller's order.
  for (std::size_t i = 0; i < idle_units.size(); ++i) state->idle_units.push_back(static_cast<MasterState::Index>(i));
  ResourceRule* flag = game.story->flag_item();
  for (Colony* colony : nation->colonies) {
    // Only colonies that hold flags in stock offer a fetch site.
    std::int64_t flags = colony->wares[flag];
    if (flags <= 0) continue;
    for (Building* building : colony->buildings) {
      if (!building->building_rule()->can_produce.contains(flag)) continue;
      auto known = std::find(buildings.begin(), buildings.end(), building);
      // The index is taken before any push, so for a new building it equals the position the
      // building is about to get.
      auto index = static_cast<MasterState::Index>(known - buildings.begin());
      if (known == buildings.end()) buildings.push_back(building);
      auto slot = std::find(state->flag_buildings.begin(), state->flag_buildings.end(), index);
      // A building met again adds its colony's flags to the existing entry instead of opening a
      // second slot.
      if (slot == state->flag_buildings.end()) {
        state->flag_buildings.push_back(index);
        state->flag_counts.push_back(flags);
      } else {
        state->flag_counts[static_cast<std::size_t>(slot - state->flag_buildings.begin())] += flags;
      }
      // Only the first building of the colony that can produce flags becomes its fetch site, and
      // it carries the colony's whole stock. For example, a colony holding 3 flags gives that
      // building a count of 3.
      break;
    }
  }
  // Done last, so an excluded planet is never offered for colonising from the root, even when a
  // colony or unit marked it explored.
  for (Planet* planet : excluded_colonies) MasterState::remove(state->explored_planets, planet_index(planet));
  initial_ = state;
  return state;
}

void MasterProblem::unit_actions(const MasterState& state, MasterState::Index unit,
                                 std::vector<MasterStep>& out) const {
  // A flag carrier colonises any explored planet directly. Any other unit gets one step per fetch
  // site and explored planet: 2 sites and 3 planets give 6 colonise steps.
  if (carries_flag[unit]) {
    for (MasterState::Index planet : state.explored_planets)
      out.push_back(MasterStep{MasterStep::colonize, unit, planet, MasterStep::no_building});
  } else {
    for (MasterState::Index building : state.flag_buildings)
      for (MasterState::Index planet : state.explored_planets)
        out.push_back(MasterStep{MasterStep::colonize, unit, planet, building});
  }
  // Exploring is offered to carriers and non-carriers alike, once for each peeked planet.
  for (MasterState::Index planet : state.peeked_planets)
    out.push_back(MasterStep{MasterStep::explore, unit, planet, MasterStep::no_building});
}

void MasterProblem::actions(MasterState* const& state, std::vector<MasterStep>& out) const {
  // The steps come unit by unit in idle order, so the search sees them grouped by unit.
  for (MasterState::Index unit : state->idle_units) unit_actions(*state, unit, out);
}

MasterState* MasterProblem::apply_action(MasterState* const& state, const MasterStep& step) const {
  // The parent state is copied and left unchanged, so the search can keep both states.
  auto* next = new MasterState(*state);
  if (step.kind == MasterStep::colonize) {
    MasterState::add(next->colonized_planets, step.planet);
    // A planet planned for a colony leaves the explored list, so no second colony is planned on
    // it.
    MasterState::remove(next->explored_planets, step.planet);
    if (step.building != MasterStep::no_building) {
      auto slot = std::find(next->flag_buildings.begin(), next->flag_buildings.end(), step.building);
      VASSERT(slot != next->flag_buildings.end());
      // The count may drop to zero or below; the building stays among the fetch sites.
      next->flag_counts[static_cast<std::size_t>(slot - next->flag_buildings.begin())] -= 1;
    }
  } else {
    MasterState::add(next->explored_planets, step.planet);
    // The planet itself is not removed from the peeked list, and its fresh neighbours join that
    // list.
    next->add_neighbors_to_peeked(*this, step.planet);
  }
  // Each step removes exactly one idle unit, which is why goals lie at depth equal to the root's
  // idle count.
  MasterState::remove(next->idle_units, step.unit);
  return next;
}

// How many actions a state offers, without listing them.
std::int64_t MasterProblem::count_actions(const MasterState& state) const {
  std::int64_t count = 0;
  const auto explored = static_cast<std::int64_t>(state.explored_planets.size());
  const auto fetch_sites = static_cast<std::int64_t>(state.flag_buildings.size());
  // Example: a carrier and a non-carrier with 3 explored planets and 2 fetch sites give 3 + 2×3
  // colonise steps; with 4 peeked planets, 2×4 explore steps follow, for 17 in all.
  for (MasterState::Index unit : state.idle_units) count += carries_flag[unit] ? explored : fetch_sites * explored;
  return count + static_cast<std::int64_t>(state.idle_units.size() * state.peeked_planets.size());
}

// How many actions the state that the step leads to offers, without making that state.
std::int64_t MasterProblem::count_actions_after(const MasterState& state, const MasterStep& step) const {
  auto explored = static_cast<std::int64_t>(state.explored_planets.size());
  auto peeked = static_cast<std::int64_t>(state.peeked_planets.size());
  if (step.kind == MasterStep::colonize) {
    // Colonising removes the planet from the explored list when it is there, and the fetch sites
    // stay the same because a building remains offered whatever its count.
    explored -= MasterState::contains(state.explored_planets, step.planet) ? 1 : 0;
  } else {
    const bool new_planet = !MasterState::contains(state.explored_planets, step.planet);
    // The peeked count only grows here, because apply_action does not remove the explored planet
    // from the peeked list.
    explored += new_planet ? 1 : 0;
    // As add_neighbors_to_peeked does, once the planet itself is explored.
    for (MasterState::Index neighbor : neighbors[step.planet])
      if (breathable[neighbor] && neighbor != step.planet &&
          !MasterState::contains(state.colonized_planets, neighbor) &&
          !MasterState::contains(state.explored_planets, neighbor) &&
          !MasterState::contains(state.peeked_planets, neighbor))
        ++peeked;
  }
  const auto fetch_sites = static_cast<std::int64_t>(state.flag_buildings.size());
  std::int64_t count = 0, idle = 0;
  for (MasterState::Index unit : state.idle_units) {
    // The unit that takes the step is no longer idle in the child state.
    if (unit == step.unit) continue;
    ++idle;
    count += carries_flag[unit] ? explored : fetch_sites * explored;
  }
  // Every remaining idle unit can explore every peeked planet.
  return count + idle * peeked;
}

// The nodes below a state, down to depth_left levels; once past limit the count stops growing
// exactly. Every action gives a task to one idle unit, so the search takes every node above
// the goal depth (the number of idle units) before any goal, and makes each of their children.
std::int64_t MasterProblem::count_below(const MasterState& state, std::int64_t depth_left, std::int64_t limit) const {
  // A goal state (no idle unit) or an exhausted depth adds no nodes below it.
  if (depth_left <= 0 || state.idle_units.empty()) return 0;
  const std::int64_t children = count_actions(state);
  // At depth 1 the children are leaves. Past the limit, the exact total no longer matters to the
  // caller.
  if (depth_left == 1 || children > limit) return children;
  std::int64_t count = children;
  std::vector<MasterStep> steps;
  actions(const_cast<MasterState*>(&state), steps);
  if (depth_left == 2) {
    // The children's own actions are counted without making the children.
    for (const MasterStep& step : steps) {
      count += count_actions_after(state, step);
      if (count > limit) break;
    }
    return count;
  }
  for (const MasterStep& step : steps) {
    MasterState* child = apply_action(const_cast<MasterState*>(&state), step);
    // The budget shrinks by what is already counted. For example, with limit 100 and 40 counted so
    // far, the child subtree may count up to 60 before the caller stops.
    count += count_below(*child, depth_left - 1, limit - count);
    if (count > limit) break;
  }
  return count;
}

std::int64_t MasterProblem::count_states(std::int64_t limit) {
  MasterState* root = initial_state();
  // The root counts as one state, so the levels below get limit − 1. Their depth is the root's
  // idle count, because each level assigns one unit.
  return 1 + count_below(*root, static_cast<std::int64_t>(root->idle_units.size()), limit - 1);
}

std::vector<MasterStep> MasterProblem::search() {
  BestFirstSearch<MasterProblem> solver(*this);
  std::int32_t goal = solver.run();
  // No goal was reached, so there is no plan to return.
  if (goal == BestFirstSearch<MasterProblem>::none) return {};
  return solver.plan(goal);
}

std::vector<MasterStep> MasterProblem::greedy() {
  MasterState* state = initial_state();
  std::vector<MasterStep> plan, options;
  // Units are taken in index order. Each one gets the first step unit_actions lists in the state
  // left by the earlier units: colonise with the first fetch site and the first explored planet,
  // or the first explored planet for a carrier, and otherwise explore the first peeked planet.
  for (MasterState::Index unit = 0; unit < idle_units.size(); ++unit) {
    options.clear();
    unit_actions(*state, unit, options);
    // One unit with nothing to do voids the whole plan, in line with a goal needing every unit
    // assigned.
    if (options.empty()) return {};
    plan.push_back(options.front());
    state = apply_action(state, options.front());
  }
  return plan;
}

MasterAction* MasterProblem::action_of(const MasterStep& step) const {
  Planet* planet = planets[step.planet];
  Unit* unit = idle_units[step.unit];
  if (step.kind == MasterStep::explore) return new PlanExplore(planet, unit);
  // A flag carrier's step has no building, which becomes a null fetch site in the plan action.
  Building* building = step.building == MasterStep::no_building ? nullptr : buildings[step.building];
  return new PlanColonize(planet, unit, building);
}

std::vector<MasterAction*> MasterProblem::solve(std::int64_t bound) {
  // count_states stops near the bound, so it only tells whether the full search would exceed it.
  // Above 100000 states, for instance, the greedy plan is used.
  used_greedy = count_states(bound) > bound;
  std::vector<MasterStep> steps = used_greedy ? greedy() : search();
  std::vector<MasterAction*> plan;
  for (const MasterStep& step : steps) plan.push_back(action_of(step));
  return plan;
}
