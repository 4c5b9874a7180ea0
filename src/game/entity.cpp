/*
 * Places entities on a planet's move nodes and lists them. An entity either occupies every node
 * its body width covers (walk_on, walk_off) or passes through them (transit_to, leave_transits),
 * and each node records its one occupant and its list of passers. settle puts a newly made entity
 * down: a non-flier on a fly node drops, a glider keeps moving, and any other entity takes its
 * node if the body fits or walks to the first fitting spot within 200 nodes, and dies if there is
 * none. Lot and planet listings gather occupants, passers and the present occupants of the
 * building on a lot.
 */
#include "game/entity.h"

#include <algorithm>
#include <cstdio>

#include "game/building.h"
#include "game/game.h"
#include "game/move_action.h"
#include "game/move_graph/move_context.h"
#include "game/planet.h"
#include "game/unit.h"
#include "lib/numbers.h"

void BaseEntity::walk_on(MoveNode* node) {
  if (node != nullptr)
    for (MoveNode* covered : node->around_inclusive(base_rule()->width)) covered->occupied_by = this;
  walk_node = node;
}

void BaseEntity::walk_off() {
  // Only marks still naming this entity are cleared, so a node another entity has since taken
  // keeps its occupant; walk_node itself stays set.
  if (walk_node == nullptr) return;
  for (MoveNode* covered : walk_node->around_inclusive(base_rule()->width))
    if (covered->occupied_by == this) covered->occupied_by = nullptr;
}

void BaseEntity::leave_transits() {
  if (walk_node == nullptr) return;
  for (MoveNode* covered : walk_node->around_inclusive(base_rule()->width)) {
    auto& passing = covered->transited_by;
    auto found = std::find(passing.begin(), passing.end(), this);
    if (found != passing.end()) passing.erase(found);
  }
}

bool BaseEntity::passes(const MoveNode* node) const {
  const auto& passing = node->transited_by;
  return std::find(passing.begin(), passing.end(), this) != passing.end();
}

void BaseEntity::transit_to(MoveNode* node) {
  const std::int64_t width = base_rule()->width;
  // This must run before walk_node changes, since it finds the old marks through the old node.
  leave_transits();
  if (node != nullptr)
    for (MoveNode* covered : node->around_inclusive(width)) covered->transited_by.push_back(this);
  walk_node = node;
}

void BaseEntity::die(GameTurn&) {
  // Only marks the entity dead; a second call changes nothing.
  if (alive) alive = false;
}

std::string BaseEntity::to_s() const {
  char identity[32];
  // The address tells apart entities of the same type and rule.
  std::snprintf(identity, sizeof identity, "%p", static_cast<const void*>(this));
  return type_name(typeid(*this)) + " " + (rule != nullptr ? base_rule()->name + " " : "") + identity;
}

void Entity::step(GameTurn&, MoveNode*) {}

MoveContext* Entity::move_context(Game& game) {
  EntityRule* kind = entity_rule();
  if (kind->glides()) return game.glide_context;
  if (kind->flies()) return game.fly_context;
  if (kind->orbits()) return game.orbit_context;
  return game.walk_context;
}

namespace {

// Installs a move to node as the entity's action, acting from the next tick.
void move_on_to(GameTurn& turn, Entity* entity, MoveNode* node) {
  turn.add_event(new ActionChangeEvent(entity, new MoveToNodeAction(entity, node)));
  turn.act_next(entity);
}

bool body_fits(MoveNode* node, std::int64_t width, const BaseEntity* self) {
  for (MoveNode* covered : node->around_inclusive(width))
    if (covered->occupied_by != nullptr && covered->occupied_by != self) return false;
  return true;
}

}  // namespace

void Entity::settle(GameTurn& turn) {
  MoveNode* node = walk_node;
  if (node == nullptr) return;
  EntityRule* kind = entity_rule();
  auto* fly_node = dynamic_cast<FlyableNode*>(node);
  bool must_search = false;
  // A non-flier must search from the node below, even if its body would fit there.
  if (fly_node != nullptr && !kind->flies() && !kind->glides()) {
    // Meant to drop: look for room from the walk node below.
    VASSERT(fly_node->fall != nullptr);
    node = fly_node->fall->to_node();
    must_search = true;
  } else if (fly_node != nullptr && kind->glides()) {
    // A glider cannot stop in the air: it goes on one node in its heading.
    move_on_to(turn, this, heading_west ? fly_node->prev : fly_node->next);
    return;
  }
  // The entity's own marks do not block it from staying where it is.
  if (!must_search && body_fits(node, kind->width, this)) {
    walk_on(node);
    turn.add_event(new ActionChangeEvent(this, nullptr));
    return;
  }
  for (MoveNode* spot : node->around_inclusive(200)) {
    // While searching, any occupant blocks a spot, including this entity itself.
    if (body_fits(spot, kind->width, nullptr)) {
      move_on_to(turn, this, spot);
      return;
    }
  }
  std::printf("no more room on planet, %s dies\n", to_s().c_str());
  die(turn);
}

void ActionChangeEvent::apply(Game&) { animal->action = new_action; }

void MoveEventBase::apply(Game&) {
  // heading_west is true when the normalized angle from the destination back to the origin is
  // below PI.
  animal->heading_west = normalize_angle(from->angle_with_gravity_center - to->angle_with_gravity_center) < PI;
}

void MoveEvent::apply(Game& game) {
  animal->transit_to(to);
  MoveEventBase::apply(game);
}

std::vector<BaseEntity*> Lot::entities() const {
  std::vector<BaseEntity*> found;
  for (MoveNode* node : walk_nodes) {
    if (node->occupied_by != nullptr) found.push_back(node->occupied_by);
    found.insert(found.end(), node->transited_by.begin(), node->transited_by.end());
  }
  // --- Workers: then those inside the building on the lot, the same on each of its lots
  if (occupied_by != nullptr) {
    // A building spanning several lots adds its occupants once per lot, so Planet::entities lists
    // them once for each of its lots.
    std::vector<Human*> inside = occupied_by->present_occupants();
    found.insert(found.end(), inside.begin(), inside.end());
  }
  return found;
}

std::vector<BaseEntity*> Planet::entities() const {
  std::vector<BaseEntity*> found;
  for (Lot* lot : lots) {
    std::vector<BaseEntity*> on_lot = lot->entities();
    found.insert(found.end(), on_lot.begin(), on_lot.end());
  }
  return found;
}
