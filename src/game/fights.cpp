#include "game/fights.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/skills.h"
#include "game/story.h"
#include "game/unit.h"
#include "game/weapons.h"
#include "lib/numbers.h"

namespace {

// A human strikes harder with every rank of its melee skill: twice as hard at rank 5.
std::int64_t melee_force(Game& game, Unit* unit, const WeaponRule* weapon) {
  auto* human = dynamic_cast<Human*>(unit);
  if (human == nullptr) return weapon->hit_force;
  Skill* const* skill = human->skills.find(game.story->melee_skill());
  const std::int64_t rank = skill == nullptr ? 0 : (*skill)->rank;
  return (2 * rank + 10) * weapon->hit_force / 10;
}

// Where a shot meets a walking enemy: as many nodes ahead as it walks while the shot flies.
MoveNode* aim(Unit* enemy, MoveNode* at, std::int64_t distance, const ProjectileWeaponRule* bow) {
  if (dynamic_cast<MoveAction*>(enemy->action) == nullptr) return at;
  const std::int64_t speed = enemy->entity_rule()->speed;
  if (speed <= 0 || bow->projectile_speed <= 0) return at;
  const auto flight = static_cast<std::int64_t>(static_cast<double>(distance / 2) * PI / bow->projectile_speed);
  MoveNode* aimed = at;
  for (std::int64_t n = flight / speed; n > 0; --n) {
    MoveNode* ahead = enemy->heading_west ? aimed->prev : aimed->next;
    if (ahead == nullptr) break;
    aimed = ahead;
  }
  return aimed;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Fights between units

void FightAction::apply(GameTurn& turn) {
  Game& game = *turn.game;
  WeaponRule* weapon = unit->weapon(game);
  MoveNode* from = unit->walk_node;
  // Off the map the fighter stops, and stays stopped until given something else.
  if (from == nullptr) return;
  MoveNode* to = with->alive ? with->walk_node : nullptr;
  if (to == nullptr) {
    unit->settle(turn);
    return;
  }
  const std::int64_t distance = from->position.dist_with(to->position);
  // Nodes of two planets may lie close in the plane, yet no blow crosses between planets.
  if (from->gravity_center == to->gravity_center && distance < weapon->melee_range) {
    with->hit(turn, melee_force(game, unit, weapon));
    turn.add_event(new WeaponEvent(unit));
    if (auto* human = dynamic_cast<Human*>(unit)) human->train(game.story->train_per_attack, true, turn);
  } else if (auto* ranged = dynamic_cast<RangedWeaponRule*>(weapon); ranged != nullptr && ranged->can_hit(from, to)) {
    if (auto* bow = dynamic_cast<ProjectileWeaponRule*>(ranged)) {
      auto* projectile = new Projectile();
      projectile->init(bow, unit->nation, from, aim(with, to, distance, bow), with, turn);
      turn.add_event(new NewProjectileEvent(projectile));
    } else if (auto* gun = dynamic_cast<GunWeaponRule*>(ranged)) {
      turn.add_event(new GunShotEvent(gun, from, to));
      with->hit(turn, gun->hit_force);
    }
  }
  if (with->alive)
    turn.act_in(unit, weapon->bout_period());
  else
    unit->settle(turn);
}

void AttackOrder::apply(GameTurn& turn) {
  if (!can_order(turn)) return;
  if (target == nullptr) {
    std::puts("attack on no unit");
    return;
  }
  // No unit fights its own side, and nobody fights the dead.
  if (!target->alive || target->nation == unit->nation) return;
  install(turn, new AttackAction(unit, target));
}

MoveNode* AttackAction::target() { return with->alive ? MoveToEntityAction::target() : nullptr; }

void AttackAction::complete_action(GameTurn& turn) {
  // An enemy gone inside a building or aboard a transport is out of the fight before it starts:
  // it keeps its own work and the attacker goes on with its orders.
  if (!with->alive || with->walk_node == nullptr) {
    end_move(turn);
    return;
  }
  Unit* attacker = cast_not_null<Unit>(animal);
  const std::array<Unit*, 2> fighters = {attacker, with};
  for (std::size_t i = 0; i < 2; ++i) {
    turn.add_event(new ActionChangeEvent(fighters[i], new FightAction(fighters[i], fighters[1 - i])));
    turn.act_next(fighters[i]);
  }
  turn.add_event(new NewFightEvent(attacker, with));
}

// A moving unit takes on every enemy its weapon reaches; the last one in the game's list wins.
// The enemy is not told: only the mover fights.
void MoveAction::step_fights(GameTurn& turn, MoveNode*) {
  auto* mover = dynamic_cast<Unit*>(animal);
  if (mover == nullptr || !mover->alive || mover->walk_node == nullptr) return;
  MoveNode* from = mover->walk_node;
  WeaponRule* weapon = mover->weapon(*turn.game);
  // Only action changes happen here, so the list stays as it is during the walk.
  for (Entity* entity : turn.game->animals) {
    auto* other = dynamic_cast<Unit*>(entity);
    if (other == nullptr || other->walk_node == nullptr || other->nation == mover->nation) continue;
    if (other->walk_node->gravity_center != from->gravity_center || !weapon->can_hit(from, other->walk_node)) continue;
    turn.add_event(new ActionChangeEvent(mover, new FightAction(mover, other)));
    turn.act_next(mover);
  }
}

// ---------------------------------------------------------------------------------------------
// Attacks on buildings

void AttackBuildingOrder::apply(GameTurn& turn) {
  if (!can_order(turn)) return;
  // A fallen building has no lot to walk to, and a nation does not attack its own buildings.
  if (!can_walk_to(target) || target->destroyed || target->nation == unit->nation) return;
  install(turn, new AttackBuildingAction(unit, target));
}

AttackBuildingAction::AttackBuildingAction(Unit* unit, Building* building)
    : MoveToNodeAction(unit, building->lots.front()->walk_nodes.front()), with(building) {}

void AttackBuildingAction::complete_action(GameTurn& turn) {
  auto* unit = cast_not_null<Unit>(animal);
  turn.add_event(new ActionChangeEvent(unit, new FightBuildingAction(unit, with)));
  turn.act_next(unit);
}

void FightBuildingAction::apply(GameTurn& turn) {
  Nation* nation = unit->nation;
  // The building may have fallen, or passed to the attacker's side, on the way: nothing is left
  // to take. Destroying it again would clear lots that other buildings may hold by now.
  if (!with->destroyed && nation != nullptr && with->nation != nation) {
    if (dynamic_cast<ColonyCenterBuildingRule*>(with->rule) != nullptr) {
      capture(turn, nation);
    } else {
      with->destroy(turn);
      with->leave_colony();
    }
  }
  // The attacker waits where it stands, claiming its node again as every idle unit does (or
  // the nearest spot where it fits); its queued orders stay queued.
  if (unit->walk_node != nullptr)
    unit->settle(turn);
  else
    turn.add_event(new ActionChangeEvent(unit, nullptr));
}

void FightBuildingAction::capture(GameTurn& turn, Nation* nation) {
  Colony* old_colony = with->colony;
  // Every centre belongs to a colony; one that does not has nothing to hand over.
  if (old_colony == nullptr) return;
  old_colony->die(turn);
  Colony* new_colony = turn.join_or_create_colony(with->planet, nation, with);
  turn.add_event(new ConvertBuildingEvent(with, nation, new_colony));
  const std::vector<Building*> taken = old_colony->buildings;
  for (Building* building : taken) turn.add_event(new ConvertBuildingEvent(building, nation, new_colony));
  // The stock is taken over as it stands; a single unit of a resource is lost in the sack.
  for (const auto& [rule, count] : old_colony->wares)
    if (count > 1) new_colony->wares.set(rule, count);
}

void ConvertBuildingEvent::apply(Game&) {
  BuildingRule* rule = building->building_rule();
  if (!building->lots.empty()) {
    Lot* first = building->lots.front();
    if (building->nation != nullptr) building->nation->remove_eyes_at(first, rule->height, rule->sight_distance());
    if (nation != nullptr) nation->add_eyes_at(first, rule->height, rule->sight_distance());
  }
  building->leave_colony();
  building->nation = nation;
  building->colony = colony;
  if (colony != nullptr) colony->buildings.push_back(building);
  // A tower watches for foreigners only: the units of its new side are no longer in its view.
  for (Unit* unit : building->spotted.to_vector()) {
    if (unit->nation != nation) continue;
    building->spotted.erase(unit);
    unit->watched_by.erase(building);
  }
}
