#include "game/weapons.h"

#include <algorithm>
#include <cmath>

#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/story.h"
#include "lib/numbers.h"

// ---------------------------------------------------------------------------------------------
// Weapon rules and their reach

WeaponRule* WeaponRule::with_melee_range(std::string name, ItemSlot* slot, std::int64_t hit_force,
                                         std::int64_t hit_period, std::int64_t melee_range) {
  auto* rule = new WeaponRule(std::move(name), slot);
  rule->hit_force = hit_force;
  rule->hit_period = hit_period;
  rule->melee_range = melee_range;
  return rule;
}

bool WeaponRule::within(MoveNode* from, MoveNode* to, std::int64_t reach) {
  return from->gravity_center == to->gravity_center && from->position.dist_with(to->position) < reach;
}

bool WeaponRule::can_hit(MoveNode* from, MoveNode* to) const { return within(from, to, melee_range); }

bool RangedWeaponRule::can_hit(MoveNode* from, MoveNode* to) const { return within(from, to, range); }

bool GunWeaponRule::can_hit(MoveNode* from, MoveNode* to) const {
  if (!RangedWeaponRule::can_hit(from, to)) return false;
  const SeenLots seen = from->lot->seen(Height::low(), Distance::far());
  return std::find(seen.begin(), seen.end(), to->lot) != seen.end();
}

// ---------------------------------------------------------------------------------------------
// The weapon a unit strikes with

WeaponRule* Unit::weapon(Game& game) const {
  // Only the kind of the carried item counts: a flag or a spyglass leaves the hands bare.
  RRC* carried = resources[game.story->slot_carry];
  if (carried != nullptr)
    if (auto* held = dynamic_cast<WeaponRule*>(carried->rule)) return held;
  return default_weapon(game);
}

WeaponRule* Unit::default_weapon(Game& game) const { return game.story->bare_hands_weapon(); }

// ---------------------------------------------------------------------------------------------
// Projectiles

void Projectile::init(RangedWeaponRule* weapon_rule, Nation* nation, MoveNode* source, MoveNode* target,
                      Unit* target_entity, GameTurn& turn) {
  this->weapon_rule = weapon_rule;
  this->nation = nation;
  this->target = target;
  this->target_entity = target_entity;
  Planet* planet = source->gravity_center;
  VASSERT(planet == target->gravity_center);

  const double source_angle = source->angle_with_gravity_center;
  const double target_angle = target->angle_with_gravity_center;
  // The circle's centre lies inside the planet, under the middle of the two nodes, so the arc
  // rises over the surface between them.
  const double h = half_angle(source_angle, target_angle);
  const std::int64_t d = 5 * planet->radius / 8;
  circle_center = Position(planet->position.x + static_cast<std::int64_t>(std::cos(h) * static_cast<double>(d)),
                           planet->position.y + static_cast<std::int64_t>(std::sin(h) * static_cast<double>(d)));
  circle_radius = circle_center.dist_with(source->eyes_height);
  orientation = is_east_of(target_angle, source_angle) ? 1.0 : -1.0;
  starting_angle_on_circle = circle_center.angle_with(source->eyes_height);

  const double at_target = circle_center.angle_with(target->eyes_height);
  // Where the circle comes back to the ground, seen from its centre.
  const double alpha = std::acos(static_cast<double>(d / 2) / static_cast<double>(circle_radius));
  const double at_ground = h - PI - orientation * alpha;
  auto arc_to = [this](double angle) {
    double swept = normalize_angle(angle - starting_angle_on_circle);
    if (orientation < 0) swept = TWO_PI - swept;
    return static_cast<double>(circle_radius) * swept;
  };
  const double speed = weapon_rule->projectile_speed;
  hits_target_at = turn.tick + static_cast<std::int64_t>(arc_to(at_target) / speed);
  hits_ground_at = turn.tick + static_cast<std::int64_t>(arc_to(at_ground) / speed);
  // A wake-up at the tick being run never comes: a shot aimed (or led) at the shooter's own node
  // would fly for ever. It arrives at the next tick instead.
  hits_target_at = std::max(hits_target_at, turn.tick + 1);
  // A target beyond the landing point: the landing is mirrored to after the target tick.
  if (hits_target_at > hits_ground_at) hits_ground_at = 2 * hits_target_at - hits_ground_at;
  turn.act_in(this, hits_target_at - turn.tick);
}

bool Projectile::target_entity_in_place() const {
  // A target that died in flight keeps its last node, and the shot is spent on it. A target
  // aboard a transport or inside a building stands on no node.
  if (target_entity == nullptr || target_entity->walk_node == nullptr) return false;
  MoveNode* at = target_entity->walk_node;
  return at == target || at->position.dist_with(target->position) < 30;
}

Unit* Projectile::enemy_in_transit() const {
  for (BaseEntity* passing : target->transited_by) {
    auto* unit = dynamic_cast<Unit*>(passing);
    if (unit != nullptr && (unit->nation == nullptr || unit->nation != nation)) return unit;
  }
  return nullptr;
}

void Projectile::do_turn(GameTurn& turn) {
  if (!live) return;
  if (turn.tick == hits_target_at) {
    if (target_entity != nullptr) {
      Unit* struck = target_entity_in_place() ? target_entity : enemy_in_transit();
      if (struck != nullptr) {
        struck->hit(turn, weapon_rule->hit_force);
        die();
        return;
      }
    }
    if (hits_ground_at == turn.tick) {
      die();
      return;
    }
    turn.act_in(this, hits_ground_at - turn.tick);
    return;
  }
  if (turn.tick == hits_ground_at) die();
}

void Projectile::die() {
  // No event: the client sees the projectile leave the list.
  if (nation != nullptr) {
    auto& flying = nation->projectiles;
    flying.erase(std::remove(flying.begin(), flying.end(), this), flying.end());
  }
  live = false;
}

void NewProjectileEvent::apply(Game&) {
  if (projectile->nation != nullptr) projectile->nation->projectiles.push_back(projectile);
}
