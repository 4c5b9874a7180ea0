// The content root: every accessor to the catalogue that the game model needs. The one
// concrete catalogue answers all of them; features declare their accessors here, grouped.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "game/rules.h"

class Distance;
class ItemSlot;
class ResourceRule;

class Story {
 public:
  Story();
  virtual ~Story() = default;

  // --- Nations
  virtual std::vector<std::string> nation_names() const { VABSTRACT("nation_names"); }

  // --- Resources
  ItemSlot* slot_carry;
  ItemSlot* slot_wear;
  // Both slots, carry first.
  const std::vector<ItemSlot*>& slots();
  virtual ResourceRule* wood() const { VABSTRACT("wood"); }
  virtual ResourceRule* rock() const { VABSTRACT("rock"); }
  virtual ResourceRule* meat() const { VABSTRACT("meat"); }

  // --- Line of sight: squared world units
  std::int64_t sight_dist_near = 90000;
  std::int64_t sight_dist_farther = 200000;
  std::int64_t sight_dist(const Distance* band) const;

 private:
  std::vector<ItemSlot*> slots_;
};
