/*
 * Implements units' held items, how units enter the game, take damage and die, how each unit's
 * single sight eye is registered and removed, how queued orders are drained, and where a human is
 * found. The events here take effect as soon as they are added to the turn. So `Unit::die` can
 * rely on `UnitDeathEvent` having already cleared `alive` and the eye before it drops loot and
 * walks the unit off. The `alive` check at its start makes a second `die` do nothing.
 */
#include "game/unit.h"

#include <algorithm>

#include "game/breathing.h"
#include "game/building.h"
#include "game/game.h"
#include "game/ground.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/skills.h"
#include "game/spyglass.h"
#include "game/story.h"
#include "game/transport.h"
#include "game/unit_orders.h"
#include "lib/random.h"

// ---------------------------------------------------------------------------------------------
// Held items

RRC* ResourcesSet::operator[](ItemSlot* slot) const {
  RRC* const* held = map.find(slot);
  return held == nullptr ? nullptr : *held;
}

void ResourcesSet::set(ItemSlot* slot, RRC* rrc) {
  if (rrc == nullptr)
    map.erase(slot);
  else
    map.set(slot, rrc);
}

// The key list is copied so that a random slot can be drawn. Its item is then looked up, so every
// held slot is equally likely.
RRC* ResourcesSet::rand() const {
  if (map.empty()) return nullptr;
  std::vector<ItemSlot*> slots = map.keys();
  return (*this)[random_element(slots)];
}

// Items are compared by rule and count, not by pointer. Equal sizes plus a match for each of our
// slots means both sets hold exactly the same slots.
bool ResourcesSet::operator==(const ResourcesSet& other) const {
  if (map.size() != other.map.size()) return false;
  for (const auto& [slot, rrc] : map) {
    RRC* theirs = other[slot];
    if (theirs == nullptr || theirs->rule != rrc->rule || theirs->count != rrc->count) return false;
  }
  return true;
}

// ---------------------------------------------------------------------------------------------
// Units

Unit::Unit() : healing(new UnitHealing(this)), breathing(new UnitBreathing(this)) {}

void Unit::do_turn(GameTurn& turn) {
  if (alive && action != nullptr) action->apply(turn);
}

Lot* Unit::lot() const { return walk_node == nullptr ? nullptr : walk_node->lot; }

std::int64_t Unit::health() const { return health_value ? *health_value : base_rule()->max_health(); }

std::int64_t Unit::defense_modifier(Game&) const { return 100; }

Distance* Unit::distance() const {
  for (const auto& [slot, rrc] : resources)
    if (dynamic_cast<SpyglassRule*>(rrc->rule) != nullptr) return Distance::far();
  return Distance::near();
}

void Unit::add_eyes() {
  // A unit has at most one eye at a time: a new one replaces the old.
  remove_eyes();
  // The eye records the lot, height and band it was added with. `remove_eyes` then takes away
  // exactly that eye, even after the unit has moved or changed its spyglass.
  Lot* here = lot();
  if (!alive || here == nullptr || nation == nullptr) return;
  registered_eye = Eye{here, walk_node->height(), distance()};
  nation->add_eyes_at(here, registered_eye->height, registered_eye->band);
}

void Unit::remove_eyes() {
  if (!registered_eye) return;
  if (nation != nullptr) nation->remove_eyes_at(registered_eye->lot, registered_eye->height, registered_eye->band);
  registered_eye.reset();
}

// An order counts as installed only when it changes `action`. Orders are popped before they are
// applied, so an order that installs nothing is discarded. Returns false when the queue empties
// without a new action.
bool Unit::complete_move_with_queued_order(GameTurn& turn) {
  Action* finished = action;
  // An order that can no longer be carried out installs nothing: the next one is tried, and
  // when none is left the unit settles instead of keeping its finished move for ever.
  while (!orders_queue.empty()) {
    UnitOrder* next = orders_queue.front();
    orders_queue.pop_front();
    next->apply(turn);
    if (action != finished) return true;
  }
  return false;
}
void Unit::hit(GameTurn& turn, std::int64_t force) {
  std::int64_t current = health();
  // For example, force 30 against armour with modifier 50 gives 15 damage. With only 10 health
  // left, damage is capped at 10. That equals the current health, so the unit dies instead of
  // being damaged.
  std::int64_t damage = std::min(force * defense_modifier(*turn.game) / 100, current);
  if (damage == current)
    die(turn);
  else
    turn.add_event(new DamageEvent(this, damage));
}

void Unit::die(GameTurn& turn) {
  if (!alive) return;
  Entity::die(turn);
  turn.add_event(new UnitDeathEvent(this));
  // A dead unit would otherwise stay in view for ever.
  leave_watchers(turn);  // watch_towers.cpp
  turn.add_event(new ActionChangeEvent(this, nullptr));
  // Loot is dropped only on a lot whose ground is empty. It is one random held item, and only if
  // the unit holds anything.
  Lot* here = lot();
  if (here != nullptr && here->resource_on_ground == nullptr) {
    if (RRC* left = resources.rand()) turn.drop(here, left);
  }
  walk_off();  // entity.cpp
  // A unit that dies on the way is no longer passing through anywhere either.
  leave_transits();  // entity.cpp
}

void NewUnitEvent::apply(Game& game) {
  VASSERT(unit->nation != nullptr);
  unit->nation->units.push_back(unit);
  game.animals.push_back(unit);
  unit->add_eyes();
  add_skills(game);
}

void UnitDeathEvent::apply(Game& game) {
  if (unit->nation != nullptr) {
    auto& units = unit->nation->units;
    units.erase(std::remove(units.begin(), units.end(), unit), units.end());
  }
  // The nature player lists every wild animal among nature's units, also those of a spawner
  // that another nation built.
  if (game.nature != nullptr && game.nature != unit->nation) {
    auto& wild = game.nature->units;
    wild.erase(std::remove(wild.begin(), wild.end(), unit), wild.end());
  }
  game.animals.erase(std::remove(game.animals.begin(), game.animals.end(), unit), game.animals.end());
  // Runs before `alive` is cleared and while `nation` is still set, so the nation's eye is
  // actually removed.
  unit->remove_eyes();
  unit->alive = false;
  leave_spawner();
  if (auto* human = dynamic_cast<Human*>(unit)) human->stop_working();
}

void DamageEvent::apply(Game&) { unit->set_health(unit->health() - damage); }

// ---------------------------------------------------------------------------------------------
// Humans

Human::Human() : training(new UnitTraining(this)) {}

Lot* Human::lot_estimation() const {
  if (Lot* here = lot()) return here;
  // For a building, the middle lot of its list stands in for the human's place. For a transport,
  // the transport's own estimate is used.
  if (inside != nullptr && !inside->lots.empty()) return inside->lots[inside->lots.size() / 2];
  if (transport != nullptr) return transport->lot_estimation();
  return nullptr;
}

ResourceRule* Human::wears(Game& game) const {
  RRC* worn = resources[game.story->slot_wear];
  return worn == nullptr ? nullptr : worn->rule;
}

std::int64_t Human::defense_modifier(Game& game) const {
  auto* armor = dynamic_cast<ArmorResourceRule*>(wears(game));
  return armor == nullptr ? 100 : armor->defense_modifier;
}

MoveNode* Human::followed_node() const {
  if (walk_node != nullptr) return walk_node;
  // For a human inside a building, the last walk node of the building's first lot is followed.
  if (inside != nullptr && !inside->lots.empty()) return inside->lots.front()->walk_nodes.back();
  return nullptr;
}
