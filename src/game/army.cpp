/*
 * Recruits an army for a colony. The order lists the weapons its stock holds, ranks them best
 * first with BestWeaponPerType, then calls workers out of each building in turn. Each worker who
 * leaves gets one weapon dropped on the centre's middle lot, taken off the stock, and a queued
 * pick order. It stops at count soldiers or when weapons run out.
 */
#include "game/army.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "game/ground.h"
#include "game/nation.h"
#include "game/weapons.h"
#include "game/workers.h"

// Made once on first call and kept; the ids 1, 2 and 3 tell the kinds apart, since equality
// compares ids.
ArmyEquipmentType* ArmyEquipmentType::ranged_weapons() {
  static auto* type = new ArmyEquipmentType(1);
  return type;
}

ArmyEquipmentType* ArmyEquipmentType::melee_weapons() {
  static auto* type = new ArmyEquipmentType(2);
  return type;
}

ArmyEquipmentType* ArmyEquipmentType::any_weapons() {
  static auto* type = new ArmyEquipmentType(3);
  return type;
}

std::int64_t BestWeaponPerType::value_of(const RRC* rrc) const {
  auto* weapon = cast_not_null<WeaponRule>(rrc->rule);
  // Integer damage per thousand ticks, truncated: hit_force 30 over a bout period of 200 gives 30
  // * 1000 / 200 = 150.
  std::int64_t melee = weapon->hit_force * 1000 / weapon->bout_period();
  std::int64_t ranged = 0;
  if (auto* shooter = dynamic_cast<RangedWeaponRule*>(weapon))
    ranged = shooter->ranged_force * 1000 / shooter->ranged_bout_period();
  if (*equip_type == *ArmyEquipmentType::ranged_weapons()) return ranged;
  if (*equip_type == *ArmyEquipmentType::melee_weapons()) return melee;
  // Any weapons: the larger rate, so melee 150 against ranged 0 gives 150.
  return std::max(melee, ranged);
}

void RecruitArmyOrder::apply(GameTurn& turn) {
  if (colony == nullptr || equip_type == nullptr) {
    std::puts("recruit army order invalid");
    return;
  }
  Building* center = colony->center;
  if (center == nullptr) return;
  // Only what the stock holds: a spent weapon keeps its entry at 0.
  std::vector<RRC*> weapons;
  for (const auto& [resource, held] : colony->wares)
    if (held > 0 && dynamic_cast<WeaponRule*>(resource) != nullptr) weapons.push_back(new RRC(resource, held));
  std::sort(weapons.begin(), weapons.end(), BestWeaponPerType(equip_type));
  std::string listed;
  for (RRC* weapon : weapons) listed += (listed.empty() ? "" : ", ") + weapon->to_s();
  std::puts(listed.c_str());

  // Middle lot of the centre's footprint: of 3 lots, index 1.
  Lot* armoury = center->lots[center->lots.size() / 2];
  std::int64_t made = 0;
  // Calling workers out changes the lists walked: walk copies.
  std::vector<Building*> buildings = colony->buildings;
  for (Building* building : buildings) {
    std::vector<Human*> workers = building->occupants;
    for (Human* human : workers) {
      // A worker that cannot be armed stays at work.
      if (made >= count || weapons.empty()) return;
      ExitBuildingOrder(colony->nation, building, {human}).manual_apply(turn);
      if (human->inside != nullptr) continue;  // the building refused the order
      RRC* best = weapons.front();
      DropEvent* dropped = turn.drop(armoury, new RRC(best->rule, 1));
      turn.add_event(new WareChangeFromBuildingEvent(colony, best->rule, -1, center));
      // An exhausted weapon leaves the front, so the next worker gets the next best.
      if (--best->count == 0) weapons.erase(weapons.begin());
      colony->nation->queued_orders.push_back(new PickOrder(colony->nation, human, dropped->lot));
      ++made;
    }
  }
}
