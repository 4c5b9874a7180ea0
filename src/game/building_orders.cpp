#include "game/building_orders.h"

#include <cstdio>

#include "game/building.h"
#include "game/game.h"
#include "game/planet.h"

void BuildOrder::apply(GameTurn& turn) {
  // The planet must be the lot's: the rule's tests and the installation both read it.
  if (rule == nullptr || lot == nullptr || planet == nullptr || lot->planet != planet || nation == nullptr) {
    std::puts("build order invalid");
    return;
  }
  if (!rule->can_build_at(*turn.game, planet, lot, nation)) {
    std::puts(("cannot build " + rule->name).c_str());
    return;
  }
  for (Lot* covered : rule->cover(lot)) {
    if (covered->occupied_by != nullptr) {
      std::puts("Lot already occupied");
      return;
    }
  }
  rule->build(turn, lot, nation);
}

bool can_order_building(Nation* nation, Building* building) {
  if (building == nullptr) {
    std::puts("order for no building");
    return false;
  }
  if (building->nation != nation) {
    std::puts("cannot order a building of another nation");
    return false;
  }
  if (building->destroyed) {
    // It fell between the order and this turn.
    std::puts("cannot order a destroyed building");
    return false;
  }
  return true;
}

void DestroyOrder::apply(GameTurn& turn) {
  if (!can_order_building(nation, building)) return;
  // Replaces a construction or upgrade under way, and the processes' step with it.
  building->action = new DestroyBuildingAction(turn.tick, turn.tick + 400);
  turn.act_in(building, 400);
}

void UpgradeBuildingOrder::apply(GameTurn& turn) {
  if (!can_order_building(nation, building)) return;
  if (!building->offers_upgrade_to(next_rule)) {
    std::puts("upgrade invalid");
    return;
  }
  // One the colony cannot pay for is dropped without a word.
  if (!building->can_upgrade_to(next_rule)) return;
  std::int64_t t = next_rule->time_to_build();
  building->action = new UpgradeBuildingAction(turn.tick, turn.tick + t, next_rule);
  turn.act_in(building, t);
  // Paid when the upgrade starts, not when it completes.
  building->colony_pays(turn, next_rule->costs);
}

void ProcessOrder::apply(GameTurn& turn) {
  if (!can_order_building(nation, building)) return;
  if (process == nullptr) {
    std::puts("order for no process");
    return;
  }
  bool active = building->active_processes.contains(process);
  if (active && !turn_on) {
    turn.add_event(new ProcessEndEvent(building, process));
  } else if (active) {
    std::puts("turning on a process already on");
  } else if (turn_on) {
    turn.add_event(new ProcessBeginEvent(building, process));
    // An idle building starts stepping; one with an action under way keeps its schedule.
    if (building->action == nullptr) turn.act_next(building);
  } else {
    std::puts("turning off a process already off");
  }
}
