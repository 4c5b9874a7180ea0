// Construction stage: the weapons, bare hands to the laser gun.

#include "velmora_story/velmora_story.h"

#include <cstdint>
#include <string>
#include <utility>

#include "velmora_story/construction.h"

using namespace velmora_construction;

namespace {

// Makes a weapon with new_weapon from the name, slot, hit force and hit period, then sets its four
// ranged fields, so Weapon must be a type that has ranged_force, ranged_period, range and blast.
template <class Weapon>
Weapon* new_ranged_weapon(std::string name, ItemSlot* slot, std::int64_t hit_force, std::int64_t hit_period,
                          std::int64_t ranged_force, std::int64_t ranged_period, std::int64_t range,
                          std::int64_t blast) {
  auto* weapon = new_weapon<Weapon>(std::move(name), slot, hit_force, hit_period);
  weapon->ranged_force = ranged_force;
  weapon->ranged_period = ranged_period;
  weapon->range = range;
  weapon->blast = blast;
  return weapon;
}

}  // namespace

// Each call passes name, slot, hit force and hit period; ranged weapons add ranged force, ranged
// period, range and blast.
void VelmoraStory::build_weapons() {
  bare_hands_weapon_ = new_weapon<WeaponRule>("Hands", slot_carry, 2, 20);
  rock_ = new_weapon<WeaponRule>("Stone", slot_carry, 3, 20);
  wood_ = new_weapon<WeaponRule>("Wood", slot_carry, 4, 25);
  sword_ = new_weapon<WeaponRule>("Sword", slot_carry, 10, 30);
  halberd_ = new_weapon<WeaponRule>("Halberd", slot_carry, 10, 45);
  jaw_ = new_weapon<WeaponRule>("Dino Jaw", slot_carry, 15, 30);
  javelin_ = new_ranged_weapon<ProjectileWeaponRule>("Javelin", slot_carry, 8, 20, 20, 25, 200, 2);
  // Bow: hit force 4 with period 50, ranged force 35 with period 30, range 300 and blast 2,
  // against the Javelin's stronger hit (8, period 20) and shorter range (200).
  bow_ = new_ranged_weapon<ProjectileWeaponRule>("Bow", slot_carry, 4, 50, 35, 30, 300, 2);
  sling_ = new_ranged_weapon<ProjectileWeaponRule>("Sling", slot_carry, 4, 50, 25, 40, 150, 2);
  gun_ = new_ranged_weapon<GunWeaponRule>("Gun", slot_carry, 4, 50, 25, 20, 200, 2);
  laser_gun_ = new_ranged_weapon<GunWeaponRule>("Laser", slot_carry, 4, 50, 20, 10, 200, 2);
}
