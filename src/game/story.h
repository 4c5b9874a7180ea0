// The content root: every accessor to the catalogue that the game model needs. The one
// concrete catalogue answers all of them; features declare their accessors here, grouped.
#pragma once

#include <string>
#include <vector>

#include "game/rules.h"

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

 private:
  std::vector<ItemSlot*> slots_;
};
