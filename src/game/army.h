// Army recruitment: a colony calls workers out of its buildings and arms each with the best
// weapon of its stock for the kind of army asked for.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "game/colony.h"

class RRC;

// The kind of weapons an army wants; values are compared by id.
class ArmyEquipmentType {
 public:
  static ArmyEquipmentType* ranged_weapons();
  static ArmyEquipmentType* melee_weapons();
  static ArmyEquipmentType* any_weapons();

  explicit ArmyEquipmentType(std::int64_t id) : id(id) {}
  bool operator==(const ArmyEquipmentType& other) const { return id == other.id; }

  std::int64_t id;
};

template <>
struct std::hash<ArmyEquipmentType> {
  std::size_t operator()(const ArmyEquipmentType& type) const { return static_cast<std::size_t>(type.id); }
};

// Ranks weapons for an army, best first.
class BestWeaponPerType {
 public:
  explicit BestWeaponPerType(ArmyEquipmentType* equip_type) : equip_type(equip_type) {}
  // Damage per thousand ticks, in melee or at range as the army wants; the rrc's rule is a weapon.
  std::int64_t value_of(const RRC* rrc) const;
  // value(b) - value(a): negative when a is the better.
  std::int64_t compare(const RRC* a, const RRC* b) const { return value_of(b) - value_of(a); }
  bool operator()(const RRC* a, const RRC* b) const { return compare(a, b) < 0; }

  ArmyEquipmentType* equip_type;
};

class RecruitArmyOrder : public ColonyOrder {
 public:
  RecruitArmyOrder(Colony* colony, ArmyEquipmentType* equip_type, std::int64_t count, std::int64_t urgent, bool mounts)
      : ColonyOrder(colony), equip_type(equip_type), count(count), urgent(urgent), mounts(mounts) {}
  void apply(GameTurn& turn) override;

  ArmyEquipmentType* equip_type;
  std::int64_t count;   // how many soldiers
  std::int64_t urgent;  // kept for the menu; not read
  bool mounts;          // kept for the menu; not read
};
