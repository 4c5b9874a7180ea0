#include "game/move_action.h"

#include "game/entity.h"
#include "game/game.h"
#include "game/planet.h"
#include "lib/random.h"

namespace {

constexpr std::int64_t path_cost_limit = 1000000;

}  // namespace

AStarPath* MoveAction::find_path(GameTurn& turn) {
  VASSERT(animal->walk_node != nullptr);
  MoveNode* goal = target();
  // A followed entity that stands nowhere (aboard a transport) cannot be reached.
  if (goal == nullptr) return nullptr;
  return animal->walk_node->path_to(goal, path_cost_limit, animal->move_context(*turn.game));
}

void MoveAction::apply(GameTurn& turn) {
  Entity* moving = animal;
  moving->remove_eyes();
  activate(turn);
  moving->add_eyes();
}

void MoveAction::activate(GameTurn& turn) {
  animal->walk_off();
  // Off its nodes the walker still stands where it is: it passes there until its first step, so
  // that it is listed on a node while its first segment lasts, and after a move that makes none.
  if (animal->walk_node != nullptr && !animal->passes(animal->walk_node)) animal->transit_to(animal->walk_node);
  if (path == nullptr) {
    path = find_path(turn);
    if (path == nullptr) {
      animal->action = nullptr;
      abort_action(turn);
      return;
    }
  }
  if (!last_action_at) {
    // The first activation announces the path and waits for the first segment.
    std::int64_t duration = next_move_duration();
    if (!path->at_end_of_path())
      turn.add_event(new BeginMoveEvent(animal, static_cast<MoveNode*>(path->peek_step()), duration));
    turn.act_in(animal, duration);
    last_action_at = turn.tick;
    return;
  }
  if (at_destination(turn)) {
    if (animal->walk_node == target()) {
      complete_action(turn);
      return;
    }
    // The target moved on, or a planet was reached before its chosen node.
    path = find_path(turn);
    if (path == nullptr) {
      animal->action = nullptr;
      abort_action(turn);
      return;
    }
  }
  step(turn, static_cast<MoveNode*>(path->step()));
  // Even when a stage of the step ended this move (a fight started, a fall killed the walker),
  // the walker waits out the step: this replaces the schedule of the fight's first bout.
  last_action_at = turn.tick;
  turn.act_in(animal, next_move_duration());
}

std::int64_t MoveAction::next_move_duration() const {
  if (path->at_end_of_path()) return 1;
  auto* next = static_cast<MoveNode*>(path->peek_step());
  std::int64_t ticks = animal->walk_node->position.dist_with(next->position) * animal->entity_rule()->speed / 5;
  // A wait of 0 would schedule the entity at the tick being run, which never comes again.
  return std::max<std::int64_t>(ticks, 1);
}

bool MoveAction::at_destination(GameTurn&) { return path->at_end_of_path(); }

MoveEvent* MoveAction::step(GameTurn& turn, MoveNode* node) {
  MoveNode* before = animal->walk_node;
  MoveEvent* event = step_itself(turn, node);  // below
  step_breathing(turn, node);                  // breathing.cpp
  step_falling(turn, before, node);            // falls.cpp
  step_watch_towers(turn, node);               // watch_towers.cpp
  step_fights(turn, node);                     // fights.cpp
  return event;
}

MoveEvent* MoveAction::step_itself(GameTurn& turn, MoveNode* node) {
  animal->step(turn, node);
  auto* event = new MoveEvent(animal, node);
  turn.add_event(event);
  return event;
}

void MoveAction::abort_action(GameTurn& turn) { animal->settle(turn); }

void MoveAction::complete_action(GameTurn& turn) { end_move(turn); }

void MoveAction::end_move(GameTurn& turn) {
  if (!animal->complete_move_with_queued_order(turn)) animal->settle(turn);
}

MoveToPlanetAction::MoveToPlanetAction(Entity* animal, Planet* planet) : MoveAction(animal), planet_target(planet) {
  std::vector<MoveNode*> nodes = planet->walk_nodes.values();
  target_node = random_element(nodes);
}

bool MoveToPlanetAction::at_destination(GameTurn&) {
  return animal->walk_node != nullptr && animal->walk_node->gravity_center == planet_target;
}

MoveNode* MoveToEntityAction::target() { return target_entity->followed_node(); }
