// Weapons: the items units strike with, how far each reaches, and the projectiles that ranged
// weapons launch on an arc over the planet.
#pragma once

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/attachments.h"
#include "game/event.h"
#include "game/position.h"
#include "game/resources.h"
#include "game/turn.h"
#include "game/unit.h"
#include "game/visible.h"

class MoveNode;
class Nation;

// A weapon item. The force and period serve in melee and at range alike.
class WeaponRule : public ResourceRule {
 public:
  using ResourceRule::ResourceRule;
  static WeaponRule* with_melee_range(std::string name, ItemSlot* slot, std::int64_t hit_force, std::int64_t hit_period,
                                      std::int64_t melee_range);

  // Whether a strike from one node reaches the other: same planet, closer than melee_range.
  virtual bool can_hit(MoveNode* from, MoveNode* to) const;

  // The period as fights and rankings use it: a period of 0 would schedule a fighter at the tick
  // being run, which never comes again, and rank by a division by zero.
  std::int64_t bout_period() const { return std::max<std::int64_t>(hit_period, 1); }

  std::int64_t hit_force = 0;
  std::int64_t hit_period = 0;  // ticks between two strikes of a fight
  std::int64_t melee_range = 20;

  // --- Client: one is played at random for each strike
  std::vector<Sound*> sounds;

 protected:
  // Same planet, and the nodes closer than reach.
  static bool within(MoveNode* from, MoveNode* to, std::int64_t reach);
};

// A weapon that also strikes from afar; what it does at range depends on its kind.
class RangedWeaponRule : public WeaponRule {
 public:
  using WeaponRule::WeaponRule;

  // Its range replaces the melee reach: it reaches everything up to range.
  bool can_hit(MoveNode* from, MoveNode* to) const override;

  // Ranged force and period only rank weapons for recruiting and are shown to the player; fights
  // strike with hit_force every hit_period.
  // The ranged period as rankings use it, guarded the same way.
  std::int64_t ranged_bout_period() const { return std::max<std::int64_t>(ranged_period, 1); }
  std::int64_t ranged_force = 0;
  std::int64_t ranged_period = 0;
  std::int64_t range = 0;         // exclusive, world units
  std::int64_t blast = 0;         // shown to the player only
  double projectile_speed = 4.0;  // world units of arc per tick

  // --- Client
  std::vector<Sound*> ranged_sounds;
};

// Launches a projectile that strikes when it arrives.
class ProjectileWeaponRule : public RangedWeaponRule {
 public:
  using RangedWeaponRule::RangedWeaponRule;

  // --- Client
  Opengles1Image* projectile_image = nullptr;
};

// Hits at once, but only what the shooter's lot sees.
class GunWeaponRule : public RangedWeaponRule {
 public:
  using RangedWeaponRule::RangedWeaponRule;

  // In range, and the target's lot seen from the shooter's lot by a low eye as far as the far band.
  bool can_hit(MoveNode* from, MoveNode* to) const override;

  // --- Client
  Opengles1Image* shot_image = nullptr;
  Opengles1Image* line_effect_image = nullptr;
  Opengles1Image* smoke_image = nullptr;
};

// A shot flying on a circle whose centre lies inside the planet, under the middle of the shooter
// and the target. After t ticks it is at angle starting_angle_on_circle + orientation ×
// projectile_speed × t / circle_radius. It wakes when it reaches the aimed node, then, unless
// spent there, once more when it comes down.
class Projectile : public Bucketable, public Visible {
  VELMORA_VISIBLE(Projectile)

 public:
  // Lays out the flight from source to target, which share a planet, and schedules the
  // projectile; the caller announces it with a NewProjectileEvent.
  void init(RangedWeaponRule* weapon_rule, Nation* nation, MoveNode* source, MoveNode* target, Unit* target_entity,
            GameTurn& turn);
  // The hit at hits_target_at, or the landing at hits_ground_at.
  void do_turn(GameTurn& turn) override;
  // Leaves its nation's projectiles; it is no longer live.
  void die();

  RangedWeaponRule* weapon_rule = nullptr;
  Nation* nation = nullptr;  // the shooter's: its units are never hit by chance
  MoveNode* target = nullptr;
  Unit* target_entity = nullptr;  // none: it only flies to the ground
  double orientation = 1.0;       // +1 toward increasing angles, -1 toward decreasing
  Position circle_center;
  std::int64_t circle_radius = 0;
  double starting_angle_on_circle = 0;
  std::int64_t hits_target_at = 0;
  std::int64_t hits_ground_at = 0;  // never before hits_target_at
  bool live = true;

  // --- Client: set when it shows the launch
  std::optional<Position> position;
  double d_angle_per_turn = 0.0;
  double angle_on_circle = 0.0;

 private:
  // The aimed unit, when it is still there to be hit.
  bool target_entity_in_place() const;
  // The first unit of another nation passing through the aimed node.
  Unit* enemy_in_transit() const;
};

class ProjectileEvent : public GameEvent {
  VELMORA_EVENT(ProjectileEvent)
 public:
  explicit ProjectileEvent(Projectile* projectile) : projectile(projectile) {}
  Projectile* projectile;
};

// A projectile is launched: it joins its nation's flying projectiles.
class NewProjectileEvent : public ProjectileEvent {
  VELMORA_EVENT(NewProjectileEvent)
 public:
  using ProjectileEvent::ProjectileEvent;
  void apply(Game& game) override;
};

// A gun fired; the client draws the shot, the damage comes with the fight's strike.
class GunShotEvent : public GameEvent {
  VELMORA_EVENT(GunShotEvent)
 public:
  GunShotEvent(GunWeaponRule* gun_rule, MoveNode* source, MoveNode* target)
      : gun_rule(gun_rule), source(source), target(target) {}
  void apply(Game&) override {}

  GunWeaponRule* gun_rule;
  MoveNode* source;
  MoveNode* target;
};

// A melee strike by the unit, for the client.
class WeaponEvent : public UnitEvent {
  VELMORA_EVENT(WeaponEvent)
 public:
  using UnitEvent::UnitEvent;
  void apply(Game&) override {}
};
