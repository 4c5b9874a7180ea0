// Construction stage: the items, from the spyglass to the standard, with the armours, the worn
// items, the plank and the generic resources.

#include "velmora_story/velmora_story.h"

void VelmoraStory::build_items() {
  spyglass_ = new SpyglassRule("Spyglass", slot_carry);
  live_nuke_ = new LiveNukeRule("Live Nuke");
  live_nuke_->width = 1;
  live_nuke_->movement = Movement::walking;
  nuke_ = new NukeRule("Nuke", slot_carry);
  nuke_->live_rule = live_nuke_;
  nuke_->detonation_delay = 300;
  metal_armor_ = new ArmorResourceRule("Plate Armor", slot_wear, 40);
  chainmail_armor_ = new ArmorResourceRule("Chainmail Armor", slot_wear, 60);
  leather_armor_ = new ArmorResourceRule("Leather Armor", slot_wear, 80);
  atmo_suit_ = new ResourceRule("Atmo suit", slot_wear);
  hood_ = new HoodResourceRule("Hood", slot_wear);
  parachute_ = new ParachuteRule("Parachute", slot_wear);
  jetpack_ = new JetpackRule("Jetpack", slot_wear);
  plank_ = new ResourceRule("Plank", slot_carry);
  // A cost in material is paid in planks first, then stone, then wood.
  material_ = new MetaResourceRule("Building Material", slot_carry);
  material_->alternatives = {plank_, rock_, wood_};
  material_->init();
  metal_ = new MetaResourceRule("Metal", slot_carry);
  metal_->alternatives = {iron_, copper_, silver_, gold_};
  metal_->init();
  combustible_ = new MetaResourceRule("Combustible", slot_carry);
  combustible_->alternatives = {oil_, coal_};
  combustible_->init();
  // Food is eaten as bread first, then meat, then wheat.
  food_ = new MetaResourceRule("Food", slot_carry);
  food_->alternatives = {bread_, meat_, wheat_};
  food_->init();
  flag_item_ = new FlagRule("Flag", slot_carry);
  standard_ = new StandardItemRule("Standard", slot_carry);
}
