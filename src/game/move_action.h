// Moves along paths of the movement graph, one node per activation.
#pragma once

#include <cstdint>
#include <optional>

#include "game/action.h"
#include "lib/search/path_finder.h"

class Entity;
class GameTurn;
class MoveEvent;
class MoveNode;
class Planet;

// Work carried out by an entity.
class EntityAction : public Action {
 public:
  explicit EntityAction(Entity* animal) : animal(animal) {}
  Entity* animal;
};

class MoveAction : public EntityAction {
 public:
  using EntityAction::EntityAction;

  // One activation: finds the path, announces it, then takes one step per activation; the
  // entity is scheduled again until the move completes or fails. A unit's eyes follow it.
  void apply(GameTurn& turn) override;
  // The node to reach.
  virtual MoveNode* target() = 0;
  // Ticks until the next step: the distance to the next node times speed / 5, at least 1.
  std::int64_t next_move_duration() const;
  virtual bool at_destination(GameTurn& turn);
  // Moves the entity onto node, with the effects that every step has, in this order: the step
  // itself, breathing, falling, watch-tower alerts, the start of fights.
  MoveEvent* step(GameTurn& turn, MoveNode* node);
  // Both end the move; the actions that do their own work at the end replace them.
  virtual void abort_action(GameTurn& turn);
  virtual void complete_action(GameTurn& turn);
  // The end of a move: the next queued order of a unit, or else the entity settles.
  void end_move(GameTurn& turn);

  AStarPath* path = nullptr;
  std::optional<std::int64_t> last_action_at;

 private:
  void activate(GameTurn& turn);
  // A path from where the entity stands to the target, or none.
  AStarPath* find_path(GameTurn& turn);

  // The stages of a step, in order.
  MoveEvent* step_itself(GameTurn& turn, MoveNode* node);
  void step_breathing(GameTurn& turn, MoveNode* node);
  void step_falling(GameTurn& turn, MoveNode* before, MoveNode* node);
  void step_watch_towers(GameTurn& turn, MoveNode* node);
  void step_fights(GameTurn& turn, MoveNode* node);
};

class MoveToNodeAction : public MoveAction {
 public:
  MoveToNodeAction(Entity* animal, MoveNode* target_node) : MoveAction(animal), target_node(target_node) {}
  MoveNode* target() override { return target_node; }
  MoveNode* target_node;
};

// A move to another planet, to a walk node drawn at random there; once on the planet it
// re-plans to that node at every activation.
class MoveToPlanetAction : public MoveAction {
 public:
  MoveToPlanetAction(Entity* animal, Planet* planet);
  MoveNode* target() override { return target_node; }
  bool at_destination(GameTurn& turn) override;

  Planet* planet_target;
  MoveNode* target_node;
};

// A move towards another entity, wherever it stands now.
class MoveToEntityAction : public MoveAction {
 public:
  MoveToEntityAction(Entity* animal, Entity* target_entity) : MoveAction(animal), target_entity(target_entity) {}
  MoveNode* target() override;
  Entity* target_entity;
};
