/*
 * Uses the carried item on a lot: the order installs an action that walks to the lot's first walk
 * node and, on arrival, empties the carry slot and applies the item, or aborts when nothing usable
 * is carried.
 */
#include "game/items.h"

#include <cstdio>

#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"

void ApplyItemOrder::apply(GameTurn& turn) {
  if (!can_order(turn) || !can_walk_to(lot)) return;
  install(turn, new ApplyItemAction(unit, lot));
}

ApplyItemAction::ApplyItemAction(Unit* unit, Lot* lot) : MoveToNodeAction(unit, lot->walk_nodes.front()), lot(lot) {}

void ApplyItemAction::complete_action(GameTurn& turn) {
  auto* unit = static_cast<Unit*>(animal);
  Game& game = *turn.game;
  RRC* carried = unit->resources[game.story->slot_carry];
  // The item may have been lost on the way, or the lot may no longer take it.
  auto* usable = carried == nullptr ? nullptr : dynamic_cast<ApplicableItemRule*>(carried->rule);
  if (usable == nullptr || !usable->applicable_at(game, unit, lot)) {
    abort_action(turn);
    return;
  }
  // The slot is emptied before apply runs, so the item's effect sees the unit without it.
  unit->resources.set(game.story->slot_carry, nullptr);
  usable->apply(turn, unit, lot);
  end_move(turn);
}

void ApplyItemAction::abort_action(GameTurn& turn) {
  std::puts("aborting colony building");
  MoveToNodeAction::abort_action(turn);
}
