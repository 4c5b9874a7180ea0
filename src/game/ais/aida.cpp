/*
 * Computer play for the nations this player controls, driven once per turn by do_turn: the
 * previous turn's events go through AidaReaction, then units whose orders never started an action
 * are taken back, stale plan sites are retried and expired holds wake their nations. Idle units
 * feed work_on_master_plan, which hands each colonist a PlanColonize task; work_on_task then moves
 * it through fetching a flag, travelling and planting it, after which work_on_colony_plan issues
 * the colony's build and upgrade steps one at a time. idles, ordered_at, fetching and trips hold
 * per-unit state across turns, so the death handler clears all of them.
 */
#include "game/ais/aida.h"

#include <algorithm>
#include <cstdio>

#include "game/ais/master_plan.h"
#include "game/ais/plan_colony.h"
#include "game/all_events.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/event_visitor.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/ground.h"
#include "game/items.h"
#include "game/move_action.h"
#include "game/nation.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "lib/clock.h"
#include "lib/fatal.h"
#include "lib/random.h"
#include "lib/time_stats.h"

namespace {

// Reads the story's carry slot; an empty slot holds null and counts as no flag.
bool carries_flag(Game& game, Unit* unit) {
  RRC* carried = unit->resources[game.story->slot_carry];
  return carried != nullptr && carried->rule == game.story->flag_item();
}

// The planet the unit stands on, none off the map.
Planet* planet_under(Unit* unit) {
  // A human inside a building or a transport is treated as off the map even if its walk node is
  // still set.
  if (auto* human = dynamic_cast<Human*>(unit);
      human != nullptr && (human->inside != nullptr || human->transport != nullptr))
    return nullptr;
  return unit->walk_node == nullptr ? nullptr : unit->walk_node->gravity_center;
}

MoveNode* random_walk_node(Planet* planet) {
  std::vector<MoveNode*> nodes = planet->walk_nodes.values();
  return random_element(nodes);
}

// Only MoveEvent (foreign units) and DropEvent (any flag drop) react to events beyond this
// player's nations.
class AidaReaction : public EventVisitor {
 public:
  AidaReaction(GameTurn& turn, Aida& aida) : turn(turn), aida(aida) {}

  void visit(ActionChangeEvent& event) override {
    Unit* unit = cast_not_null<Unit>(event.animal);
    if (!aida.controls(unit->nation)) return;
    // An action ending on a live unit makes it idle; a colonist whose trip ended off its target
    // planet first holds that planet back as possible, so the master plan does not pick it again
    // at once.
    if (event.new_action == nullptr) {
      // A dying unit records its death, then a change to no action: that one brings it back to
      // nothing.
      if (!unit->alive) return;
      if (Planet** bound = aida.trips.find(unit)) {
        Planet* target = *bound;
        aida.trips.erase(unit);
        if (planet_under(unit) != target) aida.hold_back(turn, unit->nation, target, true);
      }
      aida.add_to_idles(turn, unit);
    } else {
      // Any new action, even one this player did not order, takes the unit out of the idles.
      aida.remove_from_idles(unit);
    }
  }

  // Every per-unit map is purged so that no dead unit stays listed or gets ordered later.
  void visit(UnitDeathEvent& event) override {
    if (!aida.controls(event.unit->nation)) return;
    aida.remove_from_idles(event.unit);
    aida.fetching.erase(event.unit);
    aida.trips.erase(event.unit);
    aida.ordered_at.erase(event.unit);
  }

  void visit(MoveEvent& event) override {
    Unit* unit = cast_not_null<Unit>(event.animal);
    if (aida.controls(unit->nation)) {
      // An own unit's move marks the planet of its lot as explored.
      if (Lot* lot = unit->lot()) unit->nation->explored_planets.add(lot->planet);
      return;
    }
    // A foreign move onto an owned planet that the first nation sees sends the most recently idled
    // unit against it: one defender per move event, none when no unit is idle.
    if (!unit->alive || !aida.owned_planets.contains(event.to->gravity_center) || aida.idles.empty()) return;
    Nation* first = aida.nations.front();
    if (!first->sees_unit(unit, *turn.game)) return;
    Unit* defender = aida.idles.back();
    aida.idles.pop_back();
    aida.give(turn, defender, new AttackOrder(defender->nation, defender, unit));
  }

  void visit(InstallBuildingEvent& event) override {
    Building* building = event.building;
    // A new passage can open routes, so the master plan is worked on again.
    if (aida.controls(building->nation) && dynamic_cast<PassageBuilding*>(building) != nullptr)
      aida.work_on_master_plan(turn, building->nation);
  }

  void visit(BuildEvent& event) override {
    if (!aida.controls(event.nation)) return;
    Story* story = turn.game->story;
    Planet* planet = event.lot->planet;
    BuildingRule* rule = event.building->building_rule();
    // A finished flag building makes the planet owned only when no building of a foreign nation
    // stands on any of its lots; buildings without a nation do not count as foreign.
    if (rule == story->flag_building()) {
      bool foreign = false;
      for (Lot* lot : planet->lots) {
        Building* there = lot->occupied_by;
        foreign |= there != nullptr && there->nation != nullptr && !aida.controls(there->nation);
      }
      if (!foreign) aida.owned_planets.add(planet);
    } else if (rule->can_produce.contains(story->flag_item())) {
      ProcessRule* process = flag_process(event.building, story);
      event.nation->orders.push_back(new ProcessOrder(event.nation, event.building, process, true));
    }
    aida.work_on_colony_plan(turn, planet, event.nation);
  }

  void visit(WareChangeEvent& event) override {
    Nation* nation = event.colony->nation;
    if (!aida.controls(nation)) return;
    aida.work_on_colony_plan(turn, event.colony->planet, nation);
    if (event.rule == turn.game->story->flag_item()) aida.work_on_master_plan(turn, nation);
  }

  void visit(DropEvent& event) override {
    // No nation test here: flag_dropped matches the drop to a waiting unit by planet only.
    if (event.rrc != nullptr && event.rrc->rule == turn.game->story->flag_item()) aida.flag_dropped(turn, event.lot);
  }

 private:
  GameTurn& turn;
  Aida& aida;
};

}  // namespace

// Returns the first process with a counted product of the flag item; a building with none is a
// fatal error.
ProcessRule* flag_process(Building* building, Story* story) {
  for (ProcessRule* process : building->building_rule()->processes)
    for (ProcessProduct* product : process->product)
      if (auto* counted = dynamic_cast<RRC*>(product); counted != nullptr && counted->rule == story->flag_item())
        return process;
  VFATAL("Missing value: a building that makes flags has no process for them");
}

// Linear search; a null nation is never controlled.
bool Aida::controls(const Nation* nation) const {
  return nation != nullptr && std::find(nations.begin(), nations.end(), nation) != nations.end();
}

bool Aida::is_idle(Unit* unit) const { return std::find(idles.begin(), idles.end(), unit) != idles.end(); }

void Aida::remove_from_idles(Unit* unit) {
  auto found = std::find(idles.begin(), idles.end(), unit);
  if (found != idles.end()) idles.erase(found);
}

void Aida::do_turn(GameTurn& turn) {
  GameTurn* last = turn.game->last_turn;
  if (last != nullptr) {
    AidaReaction reaction(turn, *this);
    // Events are read before the stranded checks, so a drop from the last turn reaches
    // flag_dropped before its fetch counts as stranded.
    for (GameEvent* event : last->events) event->accept(reaction);
  }
  // An order that started nothing (no path, nothing left to pick, a flag never dropped) would
  // leave its unit out of the idles with nothing to do: it becomes idle again.
  std::vector<Unit*> stranded;
  // A fetch begun in an earlier turn with no drop seen since is stranded; ordered_at is set one
  // tick back so that the loop below takes the unit back in this same call, e.g. tick 50 gives 49
  // < 50.
  for (const auto& [unit, tick] : fetching)
    if (tick.since < turn.tick) stranded.push_back(unit);
  for (Unit* unit : stranded) {
    fetching.erase(unit);
    unit->assigned_task = nullptr;
    ordered_at.set(unit, turn.tick - 1);
  }
  stranded.clear();
  // Units are collected first because the loop body erases from ordered_at and add_to_idles may
  // set new entries.
  for (const auto& [unit, tick] : ordered_at)
    if (tick < turn.tick) stranded.push_back(unit);
  for (Unit* unit : stranded) {
    ordered_at.erase(unit);
    // An order older than this tick had its turn to start an action; a unit still without one, not
    // idle, not fetching and not inside a building becomes idle again.
    if (!unit->alive || unit->action != nullptr || is_idle(unit) || fetching.contains(unit)) continue;
    if (auto* human = dynamic_cast<Human*>(unit); human != nullptr && human->inside != nullptr) continue;
    add_to_idles(turn, unit);
  }
  // A plan's step is otherwise looked at again only on a stock change or a building event of
  // its colony: a colony that has neither would wait for ever on a site that never passes.
  std::vector<std::pair<Nation*, Planet*>> hopeless;
  // An unissued step whose site has failed since tick 1000 is retried at tick 3000 (2000 ticks),
  // where work_on_colony_plan gives it up.
  for (const auto& [nation, plans] : plan_progress)
    for (const auto& [planet, progress] : *plans)
      if (progress.issued_at < 0 && progress.failing_since >= 0 &&
          turn.tick - progress.failing_since >= hopeless_site_ticks)
        hopeless.emplace_back(nation, planet);
  for (const auto& [nation, planet] : hopeless) work_on_colony_plan(turn, planet, nation);
  // A hold ending may give an idle unit without a plan something to do again.
  std::vector<Nation*> woken;
  for (const auto& [nation, failures] : failed_searches)
    for (auto& [planet, failed] : *failures)
      if (failed.waking && failed.held_until <= turn.tick) {
        // waking is cleared so each hold wakes its nation once.
        failed.waking = false;
        if (std::find(woken.begin(), woken.end(), nation) == woken.end()) woken.push_back(nation);
      }
  for (Nation* nation : woken)
    if (nation->master_plan.empty() &&
        std::any_of(idles.begin(), idles.end(), [&](Unit* unit) { return unit->nation == nation && unit->alive; }))
      work_on_master_plan(turn, nation);
}

void Aida::give(GameTurn& turn, Unit* unit, Order* order) {
  unit->nation->orders.push_back(order);
  // The tick is what do_turn compares against the next turn's tick to find orders that started
  // nothing.
  ordered_at.set(unit, turn.tick);
}

void Aida::flag_dropped(GameTurn& turn, Lot* lot) {
  for (const auto& [unit, fetch] : fetching) {
    // Waiters are taken in the map's iteration order, and the first one on the drop's planet gets
    // the pick order.
    if (fetch.building->planet != lot->planet || !unit->alive) continue;
    Unit* fetcher = unit;
    fetching.erase(fetcher);
    give(turn, fetcher, new PickOrder(fetcher->nation, fetcher, lot));
    // Returning right after the erase keeps the loop from going on over the changed map.
    return;
  }
}

void Aida::add_to_idles(GameTurn& turn, Unit* unit) {
  // Adding twice would list a unit twice; each add also runs the master plan once.
  if (is_idle(unit)) return;
  idles.push_back(unit);
  work_on_master_plan(turn, unit->nation);
}

// ---------------------------------------------------------------------------------------------
// Master plan

void Aida::work_on_master_plan(GameTurn& turn, Nation* nation) {
  Game& game = *turn.game;
  // A new plan is solved only for this nation's live idle units, leaving out planets whose search
  // hold lasts beyond this tick; an empty solution leaves the nation without a plan until the next
  // call.
  if (nation->master_plan.empty()) {
    std::vector<Unit*> candidates;
    for (Unit* unit : idles)
      if (unit->nation == nation && unit->alive) candidates.push_back(unit);
    MasterProblem problem(game, nation, candidates);
    // Planets held back after a failed colony search are not offered for colonies meanwhile.
    if (OrderedMap<Planet*, SearchFailures>** failures = failed_searches.find(nation))
      for (const auto& [planet, failed] : **failures)
        if (failed.held_until > turn.tick) problem.excluded_colonies.add(planet);
    const ClockTime start = monotonic_now();
    for (MasterAction* action : problem.solve()) nation->master_plan.push_back(action);
    time_stats()["master plan"].register_duration(elapsed_since(start));
    if (nation->master_plan.empty()) return;
  }
  // Each call carries out a single action; the rest wait for later calls, one per unit becoming
  // idle.
  MasterAction* action = nation->master_plan.front();
  nation->master_plan.pop_front();
  if (auto* explore = dynamic_cast<PlanExplore*>(action)) {
    Unit* unit = explore->unit;
    // An action for a dead unit is dropped without being replaced.
    if (unit->alive) give(turn, unit, new MoveOrder(nation, unit, random_walk_node(explore->planet)));
    return;
  }
  auto* colonize = cast_not_null<PlanColonize>(action);
  Unit* unit = colonize->unit;
  if (!unit->alive) return;
  // The drop is ordered at the same time as the task, and work_on_task waits for it through
  // fetching.
  if (colonize->governement_center != nullptr)
    nation->orders.push_back(new DropOrder(nation, colonize->governement_center, RRC(game.story->flag_item(), 1)));
  unit->assigned_task = colonize;
  // The unit leaves the idles without an order; work_on_task decides what it does next.
  remove_from_idles(unit);
  work_on_task(turn, unit);
}

// ---------------------------------------------------------------------------------------------
// Colonisation task

void Aida::work_on_task(GameTurn& turn, Unit* unit) {
  auto* task = dynamic_cast<PlanColonize*>(unit->assigned_task);
  if (task == nullptr) return;
  Game& game = *turn.game;
  Nation* nation = unit->nation;
  if (!carries_flag(game, unit)) {
    // Without a flag and with no building to drop one, the task is abandoned and the unit is dated
    // one tick back so that the next do_turn idles it again.
    if (task->governement_center == nullptr) {
      // The flag it was to carry is gone: it is free again.
      unit->assigned_task = nullptr;
      ordered_at.set(unit, turn.tick - 1);
      return;
    }
    // The drop ordered with the task lands this turn; the flag is picked where it lands.
    fetching.set(unit, FlagFetch{task->governement_center, turn.tick});
    return;
  }
  // An off-map carrier (inside a building or transport) is retried the same way through
  // ordered_at.
  Planet* here = planet_under(unit);
  if (here == nullptr) {
    ordered_at.set(unit, turn.tick - 1);
    return;
  }
  if (here != task->planet) {
    // The move is installed directly as an action rather than an order, and trips lets the
    // ActionChangeEvent handler find out whether it arrived.
    trips.set(unit, task->planet);
    auto* move = new MoveToPlanetAction(unit, task->planet);
    turn.add_event(new ActionChangeEvent(unit, move));
    turn.act_next(unit);
    return;
  }
  // A task planned before the planet was held back searches no more until the hold ends.
  const bool held = failed_searches_of(nation, here).held_until > turn.tick;
  std::optional<std::vector<PlanOrder*>> plan;
  // A held planet skips the search, so plan stays empty and the unit wanders to a random node
  // without adding another failure.
  if (!held) plan = plan_to_colonize(*nation, game, here, random_element(here->lots));
  if (!plan || plan->empty()) {
    std::puts("----- got an invalid plan");
    if (!held) hold_back(turn, nation, here, colony_plan_possible(*nation, game, here));
    give(turn, unit, new MoveOrder(nation, unit, random_walk_node(here)));
    return;
  }
  // A valid plan starts with planting the flag; the remaining steps become the colony plan with
  // fresh progress, and the task ends once the plant order is given.
  auto* flag_step = dynamic_cast<PlanColony*>(plan->front());
  VASSERT(flag_step != nullptr);
  nation->colony_plans.set(here, std::deque<PlanOrder*>(plan->begin() + 1, plan->end()));
  progress_of(nation, here) = PlanProgress();
  give(turn, unit, new ApplyItemOrder(nation, unit, flag_step->lot));
  unit->assigned_task = nullptr;
}

// ---------------------------------------------------------------------------------------------
// Colony plans

Aida::PlanProgress& Aida::progress_of(Nation* nation, Planet* planet) {
  // The inner map for a nation is allocated on its first use and is never freed here.
  auto [it, added] = plan_progress.insert(nation, nullptr);
  if (added) it->second = new OrderedMap<Planet*, PlanProgress>();
  return (*it->second)[planet];
}

Aida::SearchFailures& Aida::failed_searches_of(Nation* nation, Planet* planet) {
  auto [it, added] = failed_searches.insert(nation, nullptr);
  if (added) it->second = new OrderedMap<Planet*, SearchFailures>();
  return (*it->second)[planet];
}

// Holds double with each failure: counts 1, 2, 3 give 100, 200, 400 ticks; count 8 doubles to
// 12800, which the cap brings back to 8000, and an impossible planet gets 8000 at once.
void Aida::hold_back(GameTurn& turn, Nation* nation, Planet* planet, bool possible) {
  SearchFailures& failed = failed_searches_of(nation, planet);
  ++failed.count;
  std::int64_t hold = search_hold_ticks;
  for (std::int64_t i = 1; i < failed.count && hold < search_hold_most_ticks; ++i) hold *= 2;
  if (hold > search_hold_most_ticks || !possible) hold = search_hold_most_ticks;
  failed.held_until = turn.tick + hold;
  failed.waking = true;
}

namespace {

// The nation's colony on the planet: the last founded there.
Colony* colony_on(Nation* nation, Planet* planet) {
  // The last matching colony in the list wins.
  Colony* found = nullptr;
  for (Colony* colony : nation->colonies)
    if (colony->planet == planet) found = colony;
  return found;
}

// The step has taken effect: its building stands, or the centre has (or is taking) its rule.
bool placed(PlanOrder* step, Nation* nation, Colony* colony) {
  // A building covering the lot counts only if its first lot is the step's lot and it is this
  // nation's, with the step's rule.
  if (auto* build = dynamic_cast<PlanBuild*>(step)) {
    Building* there = build->lot->occupied_by;
    return there != nullptr && there->nation == nation && there->rule == build->rule &&
           there->lots.front() == build->lot;
  }
  auto* upgrade = cast_not_null<PlanUpgrade>(step);
  if (colony == nullptr) return false;
  Building* center = colony->center;
  // An upgrade counts once the centre has the rule or is already upgrading to it.
  if (center->rule == upgrade->rule) return true;
  auto* upgrading = dynamic_cast<UpgradeBuildingAction*>(center->action);
  return upgrading != nullptr && upgrading->next_rule == upgrade->rule;
}

}  // namespace

void Aida::work_on_colony_plan(GameTurn& turn, Planet* planet, Nation* nation) {
  std::deque<PlanOrder*>* plan = nation->colony_plans.find(planet);
  if (plan == nullptr) return;
  Game& game = *turn.game;
  PlanProgress& progress = progress_of(nation, planet);
  // Only popped steps continue the loop; every other path returns, so each call issues at most one
  // order.
  while (!plan->empty()) {
    PlanOrder* step = plan->front();
    VASSERT(dynamic_cast<PlanColony*>(step) == nullptr);
    Colony* colony = colony_on(nation, planet);
    // An order is applied after the players, later in the turn: the step leaves the plan once
    // it has taken effect, and until then nothing more is ordered that could take its stock or
    // its lots.
    if (progress.issued_at >= 0) {
      if (placed(step, nation, colony)) {
        plan->pop_front();
        progress = PlanProgress();
        continue;
      }
      // An order issued this tick has not been applied yet, so the step waits rather than
      // retrying.
      if (progress.issued_at >= turn.tick) return;
      progress.issued_at = -1;  // the order came to nothing: try again
    }
    if (auto* build = dynamic_cast<PlanBuild*>(step)) {
      // The full test passing issues the order and clears the failing clock.
      if (build->rule->can_build_at(game, planet, build->lot, nation)) {
        nation->orders.push_back(new BuildOrder(build->rule, planet, build->lot, nation));
        progress.issued_at = turn.tick;
        progress.failing_since = -1;
        return;
      }
      // A site taken by another building, or failing its own test for long (a deposit or the
      // land gone), is given up so that the rest of the plan goes on.
      Building* there = build->lot->occupied_by;
      // The player's own building of the same rule on the lot is not counted as taken.
      bool taken = there != nullptr && !(there->nation == nation && there->rule == build->rule);
      // The failing clock starts when the basic test first fails; a step that passes the basic
      // test but not the full one resets the clock and waits.
      if (!build->rule->can_build_at_basic(game, planet, build->lot, nation)) {
        if (progress.failing_since < 0) progress.failing_since = turn.tick;
        if (taken || turn.tick - progress.failing_since >= hopeless_site_ticks) {
          plan->pop_front();
          progress = PlanProgress();
          continue;
        }
      } else {
        progress.failing_since = -1;
      }
      return;
    }
    auto* upgrade = cast_not_null<PlanUpgrade>(step);
    if (colony == nullptr) {
      std::puts("aborting plan, colony lost?");
      // Losing the colony drops the rest of the plan for the planet.
      nation->colony_plans.erase(planet);
      return;
    }
    Building* center = colony->center;
    if (center->action != nullptr) return;  // built or upgraded still: its rule may change
    const std::vector<BuildingRule*>& targets = center->building_rule()->upgradable_to;
    // A rule missing from the current rule's upgrade targets can never be reached, so the step is
    // skipped.
    if (std::find(targets.begin(), targets.end(), upgrade->rule) == targets.end()) {
      // The centre can never take this rule: skip the step.
      plan->pop_front();
      progress = PlanProgress();
      continue;
    }
    // When the upgrade is not possible yet, nothing is issued and the step is tried again on the
    // next event.
    if (center->can_upgrade_to(upgrade->rule)) {
      nation->orders.push_back(new UpgradeBuildingOrder(nation, center, upgrade->rule));
      progress.issued_at = turn.tick;
    }
    return;
  }
}
