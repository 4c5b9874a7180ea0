/*
 * Creates the carry and wear slots, runs the content indexing in init, and lists slots on first
 * call.
 */
#include "game/story.h"

#include "game/resources.h"

Story::Story() : slot_carry(new ItemSlot("Carry")), slot_wear(new ItemSlot("Wear")) {}

void Story::init() { init_content_indexes(); }

const std::vector<ItemSlot*>& Story::slots() {
  if (slots_.empty()) slots_ = {slot_carry, slot_wear};
  return slots_;
}
