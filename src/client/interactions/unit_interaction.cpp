/*
 * Turns pointer presses and releases into orders for a unit of the player's. accept_event keeps
 * the tick of the held press in pressed_at and swallows the release of the press that created the
 * gesture through first_down. It hands each later release to resolve, which picks an order from
 * what lies under the pointer and tells short clicks from long presses by the ticks between press
 * and release. long_press_order, lot_to_pick_up and target_node search the game for what the order
 * targets. end drops the interaction and clears the camera's selection.
 */
#include "client/interactions/unit_interaction.h"

#include <algorithm>
#include <cstdio>

#include "client/display/input_event.h"
#include "client/world/camera.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/fights.h"
#include "game/game.h"
#include "game/gathering.h"
#include "game/items.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/transport.h"
#include "game/unit_orders.h"
#include "game/workers.h"

void select_unit(Camera& camera, Unit* unit) {
  // The linear search keeps the selection free of duplicates and in the order units were first
  // selected.
  if (std::find(camera.selected.begin(), camera.selected.end(), unit) == camera.selected.end())
    camera.selected.push_back(unit);
}

// Every pointer event is consumed, even ones that do nothing; only non-pointer events return
// false.
bool DefaultUnitInteraction::accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr) return false;
  if (pointer->is_minor()) return true;
  if (pointer->pressed()) {
    // A held press reports again and again, but only its first tick is kept.
    if (!pressed_at) pressed_at = screen.game().tick;
    return true;
  }
  // This release belongs to the press that opened the gesture. Clearing pressed_at makes the next
  // click start fresh.
  if (first_down) {
    first_down = false;
    pressed_at.reset();
    return true;
  }
  if (!pressed_at) {
    // A release whose press went elsewhere (two buttons at once): no order, and the gesture
    // waits for a whole click.
    std::printf("error prev is null\n");
    return true;
  }
  PressSpot spot = press_spot(screen.camera(), pointer->x, pointer->y);
  spot.position = position;  // as the dispatch measured it
  // When resolve returns false, the gesture stays for another click.
  if (resolve(spot, pointer->is_secondary(), screen)) end(screen);
  return true;
}

bool DefaultUnitInteraction::resolve(const PressSpot& spot, bool secondary, InteractionScreen& screen) {
  Game& game = screen.game();
  Nation* nation = screen.local_nation();
  std::int64_t tick = game.tick;
  const Position& position = spot.position;

  // The selected units take a press only on their figures: beside them is the ground their
  // order goes to, however near.
  const UnitFilter others_near{nullptr, &screen.camera().selected};
  // A unit under the pointer is checked first, then an item on the ground, then a movement node.
  // Attack and boarding go to this gesture's unit only, while moves below go to every selected
  // unit.
  if (Unit* target = unit_under_pointer(game, spot, others_near)) {
    if (target->nation == nullptr || target->nation != nation) {
      nation->orders.push_back(new AttackOrder(nation, unit, target));
      return true;
    }
    auto* transport = dynamic_cast<TransportUnit*>(target);
    bool unit_is_transport = dynamic_cast<TransportUnit*>(unit) != nullptr;
    // A transport pressing on one of the player's non-transport units matches no case here and
    // falls through to the ground checks below.
    if (!unit_is_transport) {
      // Only humans ride: a transport keeps humans only.
      auto* human = dynamic_cast<Human*>(unit);
      if (transport != nullptr && human != nullptr) {
        nation->orders.push_back(new BoardTransportOrder(nation, human, transport));
        return true;
      }
      select_unit(screen.camera(), target);
      // Resetting pressed_at makes the next click's press be timed on its own.
      pressed_at.reset();
      return false;
    }
    if (transport != nullptr) {
      select_unit(screen.camera(), target);
      pressed_at.reset();
      return false;
    }
  }

  if (Lot* lot = lot_to_pick_up(game, position)) {
    nation->orders.push_back(new PickOrder(nation, unit, lot));
    return true;
  }

  MoveNode* node = target_node(game, position);
  if (node == nullptr) return true;  // nothing to go to: the gesture ends without an order
  // Example: a press at tick 100 released at 112 is short (12 ≤ 12); released at 113, it is long.
  if (tick - *pressed_at <= short_click_ticks) {
    auto& list = secondary ? nation->queued_orders : nation->orders;
    for (Unit* selected : screen.camera().selected) list.push_back(new MoveOrder(nation, selected, node));
    return true;
  }
  // A long press with nothing to do still ends the gesture.
  if (Order* order = long_press_order(game, nation, node)) nation->orders.push_back(order);
  return true;
}

// The first check that applies wins. It goes: a carried item usable on the lot, unloading an
// occupied transport, then on the player's own building integrating the carried item at a colony
// centre or entering for a human when there is room, attacking another nation's building, and
// gathering.
Order* DefaultUnitInteraction::long_press_order(Game& game, Nation* nation, MoveNode* node) const {
  Lot* lot = node->lot;
  RRC* carried = unit->resources[game.story->slot_carry];
  if (carried != nullptr) {
    auto* item = dynamic_cast<ApplicableItemRule*>(carried->rule);
    if (item != nullptr && item->applicable_at(game, unit, lot)) return new ApplyItemOrder(nation, unit, lot);
  }
  if (auto* transport = dynamic_cast<TransportUnit*>(unit); transport != nullptr && !transport->occupants.empty())
    return new UnboardTransportOrder(nation, transport, node);
  if (Building* building = lot->occupied_by; building != nullptr && building->nation != nullptr) {
    if (building->nation == game.local_nation) {
      if (dynamic_cast<ColonyCenterBuildingRule*>(building->building_rule()) != nullptr && carried != nullptr)
        return new IntegrateOrder(nation, unit, building);
      if (static_cast<std::int64_t>(building->occupants.size()) < building->building_rule()->occupancy &&
          dynamic_cast<Human*>(unit) != nullptr)
        return new EnterBuildingOrder(nation, unit, building);
      // The player's own building with none of those cases gives no order, even if the lot could
      // be gathered.
      return nullptr;
    }
    return new AttackBuildingOrder(nation, unit, building);
  }
  if (lot->can_be_gathered()) return new GatherOrder(nation, unit, lot);
  return nullptr;
}

// The search runs over every planet's lots. The strict comparison leaves out a lot exactly 1000
// away squared, and on a tie the first lot found stays.
Lot* DefaultUnitInteraction::lot_to_pick_up(Game& game, const Position& position) {
  Lot* best = nullptr;
  std::int64_t best_d2 = pick_up_squared;
  for (Planet* planet : game.planets)
    for (Lot* lot : planet->lots) {
      if (lot->resource_on_ground == nullptr) continue;
      std::int64_t d2 = position.squared_dist_with(lot->position());
      if (d2 < best_d2) {
        best_d2 = d2;
        best = lot;
      }
    }
  return best;
}

MoveNode* DefaultUnitInteraction::target_node(Game& game, const Position& position) const {
  MoveNode* best = nullptr;
  std::int64_t best_d2 = target_node_squared;
  auto consider = [&](const RingNodes& nodes) {
    for (const auto& [angle, node] : nodes) {
      std::int64_t d2 = position.squared_dist_with(node->position);
      if (d2 < best_d2) {
        best_d2 = d2;
        best = node;
      }
    }
  };
  // Flying or gliding is checked before orbiting, so a rule that does both searches fly nodes.
  // Walk nodes are searched for every unit, and the nearest node across all of them wins.
  auto* rule = dynamic_cast<BaseEntityRule*>(unit->rule);
  for (Planet* planet : game.planets) {
    if (rule != nullptr && (rule->flies() || rule->glides())) {
      consider(planet->fly_nodes);
    } else if (rule != nullptr && rule->orbits()) {
      consider(planet->orbit_nodes);
    }
    consider(planet->walk_nodes);
  }
  return best;
}

void DefaultUnitInteraction::end(InteractionScreen& screen) {
  // The press state is reset too, so nothing of this gesture carries over.
  screen.clear_interaction();
  screen.camera().selected.clear();
  first_down = false;
  pressed_at.reset();
}
