#include "game/building.h"

#include <algorithm>
#include <cstdio>

#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/resources.h"
#include "game/story.h"

// ---------------------------------------------------------------------------------------------
// Rules and placement

Distance* BuildingRule::sight_distance() const { return Distance::near(); }

std::vector<Lot*> BuildingRule::cover(Lot* lot) const {
  std::vector<Lot*> covered;
  covered.reserve(static_cast<std::size_t>(width));
  for (std::int64_t i = 0; i < width; ++i, lot = lot->next()) covered.push_back(lot);
  return covered;
}

bool BuildingRule::lots_are_free(Lot* lot) const {
  for (std::int64_t i = 0; i < width; ++i, lot = lot->next())
    if (lot->occupied_by != nullptr) return false;
  return true;
}

bool BuildingRule::can_build_at_basic(Game&, Planet*, Lot* lot, Nation*) const { return lots_are_free(lot); }

bool BuildingRule::can_build_at(Game& game, Planet* planet, Lot* lot, Nation* nation) const {
  // The colony's reach and costs are tested after the lots.
  return can_build_at_basic(game, planet, lot, nation) && colony_allows(game, lot, nation);
}

std::int64_t BuildingRule::time_to_build() const {
  std::int64_t units = 0;
  for (const RRC* cost : costs) units += cost->count;
  return 100 + 10 * units;
}

Building* BuildingRule::new_building(Planet* planet, Nation* nation) { return new Building(this, planet, nation); }

bool BuildingRule::starts_by_itself(const Story& story, ProcessRule* process) const {
  auto listed = [process](const std::vector<ProcessRule*>& list) {
    return std::find(list.begin(), list.end(), process) != list.end();
  };
  if (listed(story.free_processes())) return true;
  const auto& input = process->input;
  bool needs_nothing = input.empty() || (input.size() == 1 && dynamic_cast<AtmoOrRRC*>(input[0]) != nullptr);
  return needs_nothing && !listed(story.not_free_processes());
}

void BuildingRule::start_free_processes(GameTurn& turn, Building* building) const {
  // Started even under scaffolding: they advance once the building is installed.
  for (ProcessRule* process : processes)
    if (starts_by_itself(*turn.game->story, process)) turn.add_event(new ProcessBeginEvent(building, process));
}

Building* BuildingRule::build(GameTurn& turn, Lot* lot, Nation* nation) {
  if (!lots_are_free(lot)) {
    // Every caller tests the lots first.
    std::puts("Lot already occupied");
    std::fflush(stdout);
    VFATAL("Lot already occupied");
  }
  Building* building = new_building(lot->planet, nation);
  turn.add_event(new BuildEvent(building, lot, nation));
  if (need_initial_scaffolding()) {
    std::int64_t t = time_to_build();
    building->action = new InitialBuildAction(turn.tick, turn.tick + t);
    turn.act_in(building, t);
  } else {
    building->install(turn);
    turn.act_next(building);
  }
  start_free_processes(turn, building);
  join_colony(turn, building, nation);
  // Then: a bridge builds its far end.
  return building;
}

// ---------------------------------------------------------------------------------------------
// Walls

namespace {

bool holds_wall(const Lot* lot) {
  return lot != nullptr && lot->occupied_by != nullptr && dynamic_cast<WallRule*>(lot->occupied_by->rule) != nullptr;
}

}  // namespace

std::optional<bool> wall_blocks(const Lot* from_lot, const Lot* to_lot) {
  if (!holds_wall(to_lot)) return std::nullopt;
  return !holds_wall(from_lot);
}

// ---------------------------------------------------------------------------------------------
// A building's life

Building::Building(BuildingRule* rule, Planet* planet, Nation* nation) : planet(planet), nation(nation) {
  this->rule = rule;
}

Position Building::position() const {
  VASSERT(!lots.empty());
  return lots[lots.size() / 2]->position();
}

void Building::do_turn(GameTurn& turn) {
  if (destroyed) return;
  if (action != nullptr) {
    if (action->complete_at > turn.tick) {
      // Woken early by another schedule: wait for the completion.
      turn.act_in(this, action->complete_at - turn.tick);
      return;
    }
    // Due now, or overdue when another schedule replaced the completion's: carry it out all the
    // same, or the building would keep its scaffolding for ever.
    BuildingAction* due = action;
    action = nullptr;
    due->apply(turn, *this);
    if (destroyed) return;
  }
  do_processes(turn);
}

void Building::do_processes(GameTurn& turn) {
  const std::int64_t n = static_cast<std::int64_t>(active_processes.size());
  if (n == 0) return;  // idle until a process order wakes it
  const std::int64_t w = work_force();
  // Each gets w / n; when there are more processes than units of work, the units go one each to
  // the processes in turn, so that none waits for ever.
  const bool scarce = w > 0 && w < n;
  const std::int64_t first = next_share % n;
  std::int64_t index = 0;
  for (auto& [process, active] : active_processes) {
    std::int64_t share = w / n;
    if (scarce) share = (index - first + n) % n < w ? 1 : 0;
    ++index;
    active->progress += share;
    if (active->progress > process->total_time) {
      active->progress = 0;
      if (can_complete_process(turn, process)) complete_process(turn, process);
    }
  }
  if (scarce) next_share = (first + w) % n;
  turn.act_in(this, 10);
}

void Building::complete_process(GameTurn& turn, ProcessRule* process) {
  // The air takes the effect first: an input drawn from the air is judged on the new density.
  apply_atmo_effect(process);  // ecology.cpp
  produce(turn, process);      // production.cpp
}

bool Building::offers_upgrade_to(BuildingRule* next_rule) const {
  const auto& targets = building_rule()->upgradable_to;
  return std::find(targets.begin(), targets.end(), next_rule) != targets.end();
}

bool Building::upgrading_to(const BuildingRule* next_rule) const {
  auto* upgrade = dynamic_cast<const UpgradeBuildingAction*>(action);
  return upgrade != nullptr && upgrade->next_rule == next_rule;
}

bool Building::can_upgrade_to(BuildingRule* next_rule) const {
  // Ordering the upgrade under way again would pay for it twice and throw its work away.
  return offers_upgrade_to(next_rule) && !upgrading_to(next_rule) && colony_holds(next_rule->costs);
}

void Building::install(GameTurn& turn) {
  do_processes(turn);
  turn.add_event(new InstallBuildingEvent(this));
  start_watching();  // watch_towers.cpp
  // Farms, passages, academies, hospitals, housing, trade buildings and spawners extend this in
  // their own classes.
}

void Building::destroy(GameTurn& turn) {
  let_workers_out(turn);  // workers.cpp
  cut_down_plants(turn);  // ecology.cpp
  // Each end removes its entry, so the walk goes over a copy.
  for (ProcessRule* process : active_processes.keys()) turn.add_event(new ProcessEndEvent(this, process));
  turn.add_event(new DestroyBuildingEvent(this));
  // Here rather than in the demolition: a farm that falls in a fight lets its lots go too.
  release_farmed_lots(turn);  // ecology.cpp
  stop_watching(turn);        // watch_towers.cpp
}

void InitialBuildAction::apply(GameTurn& turn, Building& building) { building.install(turn); }

void UpgradeBuildingAction::apply(GameTurn& turn, Building& building) {
  turn.add_event(new UpgradeBuildingEvent(&building, next_rule));
  building.install(turn);
}

void DestroyBuildingAction::apply(GameTurn& turn, Building& building) {
  building.destroy(turn);
  building.leave_colony();  // colony_reach.cpp
}

// ---------------------------------------------------------------------------------------------
// Events

void BuildEvent::apply(Game& game) {
  BuildingRule* rule = building->building_rule();
  building->planet->buildings.add(building);
  if (nation != nullptr) nation->add_eyes_at(lot, rule->height, rule->sight_distance());
  for (Lot* covered : rule->cover(lot)) {
    building->lots.push_back(covered);
    covered->occupied_by = building;
  }
  join_gates(game);
}

void UpgradeBuildingEvent::apply(Game&) {
  close_old_eyes();
  building->rule = next_rule;
  open_new_eyes();
}

void DestroyBuildingEvent::apply(Game& game) {
  building->planet->buildings.erase(building);
  BuildingRule* rule = building->building_rule();
  // A building that never stood on a lot had no eyes.
  if (building->nation != nullptr && !building->lots.empty())
    building->nation->remove_eyes_at(building->lots.front(), rule->height, rule->sight_distance());
  for (Lot* lot : building->lots) {
    if (lot->occupied_by == building)
      lot->occupied_by = nullptr;
    else
      std::puts("Lot not occupied by expected building");
  }
  building->destroyed = true;
  unlink_passage(game);
  unlink_gate(game);
}

void ProcessBeginEvent::apply(Game&) { building->active_processes.set(process, new ActiveProcess(process)); }

void ProcessEndEvent::apply(Game&) { building->active_processes.erase(process); }

void LotUseEvent::apply(Game&) {
  if (building == nullptr) {
    lot->used_by = user_after_release();
    return;
  }
  lot->used_by = building;
  add_to_farm();
}
