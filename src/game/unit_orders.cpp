#include "game/unit_orders.h"

#include <cstdio>

#include "game/building.h"
#include "game/entity.h"
#include "game/game.h"
#include "game/ground.h"
#include "game/planet.h"
#include "game/unit.h"

namespace {

// An order naming no unit is dropped; there is no queue to touch.
bool names_a_unit(const Unit* unit) {
  if (unit != nullptr) return true;
  std::puts("order for no unit");
  return false;
}

}  // namespace

void UnitOrder::manual_apply(GameTurn& turn) {
  if (!names_a_unit(unit)) return;
  unit->orders_queue.clear();
  apply(turn);
}

void UnitOrder::enqueue(GameTurn& turn) {
  if (!names_a_unit(unit)) return;
  if (unit->action == nullptr)
    apply(turn);
  else
    unit->orders_queue.push_back(this);
}

bool UnitOrder::can_order(GameTurn&) const {
  if (!names_a_unit(unit)) return false;
  if (unit->nation != nation) {
    std::puts("cannot order a unit of another nation");
    return false;
  }
  // A dead unit, or one inside a building or a transport, has no move to make.
  if (!unit->alive || unit->walk_node == nullptr) return false;
  if (unit->trade != nullptr) {
    // Sent elsewhere, it would hand its load over twice: once there, once at the destination.
    std::puts("a merchant takes no orders");
    return false;
  }
  return true;
}

bool UnitOrder::can_walk_to(Lot* lot) {
  if (lot != nullptr && !lot->walk_nodes.empty()) return true;
  std::puts("order for no lot");
  return false;
}

bool UnitOrder::can_walk_to(Building* building) {
  if (building == nullptr) {
    std::puts("order for no building");
    return false;
  }
  return can_walk_to(building->lots.empty() ? nullptr : building->lots.front());
}

void UnitOrder::install(GameTurn& turn, Action* action) const {
  turn.add_event(new ActionChangeEvent(unit, action));
  turn.act_next(unit);
}

void MoveOrder::apply(GameTurn& turn) {
  if (!can_order(turn)) return;
  if (target == nullptr) {
    std::puts("move to no node");
    return;
  }
  AStarPath* path = unit->walk_node->path_to(target, 1000000, unit->move_context(*turn.game));
  if (path == nullptr) {
    std::puts("no path");
    return;
  }
  if (path->at_end_of_path()) {
    std::puts("at end of path");
    return;
  }
  auto* move = new MoveToNodeAction(unit, target);
  move->path = path;
  install(turn, move);
}

void PickOrder::apply(GameTurn& turn) {
  if (!can_order(turn) || !can_walk_to(lot)) return;
  if (lot->resource_on_ground == nullptr) return;
  install(turn, new PickAction(unit, lot, lot->resource_on_ground->rule));
}

PickAction::PickAction(Unit* unit, Lot* target_lot, ResourceRule* target_resource)
    : MoveToNodeAction(unit, target_lot->walk_nodes.front()),
      target_lot(target_lot),
      target_resource(target_resource) {}

void PickAction::complete_action(GameTurn& turn) {
  std::puts("Complete pick");
  auto* unit = static_cast<Unit*>(animal);
  Lot* here = unit->lot();
  RRC* ground = here == nullptr ? nullptr : here->resource_on_ground;
  if (ground == nullptr || ground->rule != target_resource) {
    abort_action(turn);
    return;
  }
  ItemSlot* slot = ground->rule->slot;
  RRC* held = unit->resources[slot];
  // The pile leaves the ground first: the old item of the same kind would otherwise merge into
  // the very pile now in hand, and hand and ground would share one quantity.
  if (held != nullptr && held->rule == ground->rule) turn.add_event(new DropEvent(here, nullptr));
  unit->resources.set(slot, ground);
  turn.add_event(new DropEvent(here, held));
  end_move(turn);
}

void PickAction::abort_action(GameTurn& turn) {
  std::puts("aborting pick");
  // Without this the unit would keep a finished action for ever and never take another order.
  MoveToNodeAction::abort_action(turn);
}
