// Construction stage: the resources, coal to ice.

#include "velmora_story/velmora_story.h"

// Every resource is carried. This stage precedes build_items, whose metal_, combustible_ and food_
// list these rules as alternatives, and build_processes and build_thermal_ranges, which point at
// them. Moving it later would leave those pointers null.
void VelmoraStory::build_resources() {
  coal_ = new ResourceRule("Coal", slot_carry);
  oil_ = new ResourceRule("Oil", slot_carry);
  copper_ = new ResourceRule("Copper", slot_carry);
  iron_ = new ResourceRule("Iron", slot_carry);
  silver_ = new ResourceRule("Silver", slot_carry);
  gold_ = new ResourceRule("Gold", slot_carry);
  magma_ = new ResourceRule("Magma", slot_carry);
  marble_ = new ResourceRule("Marble", slot_carry);
  leather_ = new ResourceRule("Leather", slot_carry);
  book_ = new ResourceRule("Book", slot_carry);
  air_ = new ResourceRule("Air", slot_carry);
  energy_ = new ResourceRule("Energy", slot_carry);
  wheat_ = new ResourceRule("Wheat", slot_carry);
  meat_ = new ResourceRule("Meat", slot_carry);
  bread_ = new ResourceRule("Bread", slot_carry);
  threads_ = new ResourceRule("Thread", slot_carry);
  textile_ = new ResourceRule("Textile", slot_carry);
  water_ = new ResourceRule("Water", slot_carry);
  // ice_ is used only by gathering and melting; melting turns 2 ice into 1 water.
  ice_ = new ResourceRule("Ice", slot_carry);
}
