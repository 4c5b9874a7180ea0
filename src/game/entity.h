// Things that stand on the movement graph: their rules, the nodes their bodies cover, and the
// events by which they take up an action, announce a path and step onto a node.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/action.h"
#include "game/event.h"
#include "game/move_graph/move_graph.h"
#include "game/resources.h"
#include "game/rules.h"
#include "game/turn.h"
#include "game/visible.h"

class Game;
class MoveContext;

// The rule of an entity kind.
class BaseEntityRule : public NamedRule {
 public:
  using NamedRule::NamedRule;

  bool flies() const { return movement == Movement::flying; }
  bool glides() const { return movement == Movement::gliding; }
  bool orbits() const { return movement == Movement::orbiting; }
  virtual std::int64_t max_health() const { return 100; }

  // --- Entities
  std::int64_t width = 0;  // nodes covered on each side of the entity's node
  Movement movement = Movement::walking;
};

// The rule of an entity kind that acts; processes that make units name it among their products.
class EntityRule : public BaseEntityRule, public ProcessProduct, public ImagedRule {
 public:
  using BaseEntityRule::BaseEntityRule;

  // --- Entities
  std::int64_t speed = 5;  // ticks per 5 units of travel: larger is slower

  // --- Drawing (client): a rocket is never mirrored and turns as rockets do; the mirrored image
  // is made on first use
  bool rocket_behavior = false;
  Opengles1Image* mirror_image = nullptr;
};

class BaseEntity : public Ruled {
 public:
  BaseEntityRule* base_rule() const { return cast<BaseEntityRule>(rule); }

  // Stands still on node: every node under the body is occupied by this entity.
  virtual void walk_on(MoveNode* node);
  // Stops occupying the nodes under the body; walk_node stays.
  virtual void walk_off();
  // Passes onto node while travelling, listed in the transits of the nodes under the body.
  virtual void transit_to(MoveNode* node);
  // Leaves the transits of the nodes under the body; walk_node stays.
  void leave_transits();
  // Whether it is listed among the entities passing the node.
  bool passes(const MoveNode* node) const;
  virtual void die(GameTurn& turn);
  virtual std::string to_s() const;

  // --- Entities
  MoveNode* walk_node = nullptr;  // the node it stands on or last passed
  bool alive = true;
};

// An entity that acts: a scheduled object carrying out its current action when due.
class Entity : public BaseEntity, public Bucketable, public Visible {
  VELMORA_VISIBLE(Entity)

 public:
  EntityRule* entity_rule() const { return cast<EntityRule>(rule); }

  // Decides where the entity stays after a move or any other interruption.
  virtual void settle(GameTurn& turn);
  // Runs on every step of a move.
  virtual void step(GameTurn& turn, MoveNode* node);
  // The cost model to plan paths with.
  virtual MoveContext* move_context(Game& game);
  // The node a follower walks to.
  virtual MoveNode* followed_node() const { return walk_node; }
  // A unit's eyes follow it from lot to lot; other entities have none.
  virtual void add_eyes() {}
  virtual void remove_eyes() {}
  // At the end of a move a unit applies its next queued order, if any, instead of settling.
  virtual bool complete_move_with_queued_order(GameTurn&) { return false; }

  // --- Entities
  Action* action = nullptr;  // changed only through ActionChangeEvent (and a move that finds no path)
  bool heading_west = false;
};

class EntityEvent : public GameEvent {
  VELMORA_EVENT(EntityEvent)
 public:
  explicit EntityEvent(Entity* animal) : animal(animal) {}
  Entity* animal;
};

// The entity takes up an action, or none.
class ActionChangeEvent : public EntityEvent {
  VELMORA_EVENT(ActionChangeEvent)
 public:
  ActionChangeEvent(Entity* animal, Action* new_action) : EntityEvent(animal), new_action(new_action) {}
  void apply(Game& game) override;
  Action* new_action;
};

class MoveEventBase : public GameEvent {
  VELMORA_EVENT(MoveEventBase)
 public:
  MoveEventBase(Entity* animal, MoveNode* to)
      : animal(animal), from(animal->walk_node != nullptr ? animal->walk_node : to), to(to) {}
  // Turns the entity: towards smaller angles is west.
  void apply(Game& game) override;

  Entity* animal;
  MoveNode* from;
  MoveNode* to;
};

// A path begins: the first step comes after duration ticks.
class BeginMoveEvent : public MoveEventBase {
  VELMORA_EVENT(BeginMoveEvent)
 public:
  BeginMoveEvent(Entity* animal, MoveNode* to, std::int64_t duration) : MoveEventBase(animal, to), duration(duration) {}
  std::int64_t duration;
};

// One step onto a node.
class MoveEvent : public MoveEventBase {
  VELMORA_EVENT(MoveEvent)
 public:
  using MoveEventBase::MoveEventBase;
  void apply(Game& game) override;
};
