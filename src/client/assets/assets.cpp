/*
 * Gives each rule of a VelmoraStory catalogue the images and weapon sounds it is drawn and heard
 * with, all read from a loaded DrawingImages. associate_images casts the story and, for a
 * VelmoraStory, runs associate, which works through fixed tables that pair a rule accessor with a
 * catalogue accessor and store the image pointer in the rule's field, so several rules can share
 * one image. Single-piece accessors stop the program when a piece was never set, so the catalogue
 * must be fully loaded first.
 */
#include "client/assets/assets.h"

#include "client/assets/drawing.h"
#include "client/assets/sound.h"
#include "velmora_story/velmora_story.h"

namespace {

// Stores the pointer only, so the rule shares the catalogue's image.
void set_image(ImagedRule* rule, Opengles1Image* image) { rule->image = image; }

// Each item of the biome takes the last remaining frame of the pool, which shrinks.
void take_from_pool(BiomeRule* biome, std::vector<Opengles1Image*>& pool) {
  // Example: pool [a, b, c] and two items give item 0 the frame c and item 1 the frame b, leaving
  // [a]; a biome with more items than frames trips the assertion.
  for (BiomeItemRule* item : biome->items) {
    VASSERT(!pool.empty());
    item->image = pool.back();
    pool.pop_back();
  }
}

// Every item of the biome gets the one image, so its items look alike.
void same_for_all(BiomeRule* biome, Opengles1Image* image) {
  for (BiomeItemRule* item : biome->items) item->image = image;
}

// Builds one new Sound per listed name, below "sounds/weapons/"; a name listed twice yields two
// separate Sound objects.
std::vector<Sound*> sounds(std::initializer_list<const char*> files) {
  std::vector<Sound*> list;
  for (const char* file : files) list.push_back(new Sound(std::string("sounds/weapons/") + file));
  return list;
}

void associate(VelmoraStory& s, DrawingImages& i) {
  // Climates
  for (auto* range : {s.temperate_range(), s.asia_range()}) set_image(range, i.grassy_planet());
  for (auto* range : {s.chilly_range(), s.sterile_range()}) set_image(range, i.snowy_planet());
  for (auto* range : {s.tropical_range(), s.desertic_range()}) set_image(range, i.sandy_planet());
  set_image(s.savanna_range(), i.savanna_planet());
  set_image(s.volcanic_range(), i.volcanic_planet());
  set_image(s.irradiated_range(), i.irradiated_planet());

  // Buildings
  const std::pair<BuildingRule*, Opengles1Image*> buildings[] = {
      {s.herd(), i.herd()},
      {s.ice_camp(), i.ice_camp()},
      {s.thread_camp(), i.thread_camp()},
      {s.factory_aero(), i.factory_aero()},
      {s.factory_astro(), i.factory_astro()},
      {s.steam_engine(), i.steam_engine()},
      {s.workshop(), i.workshop()},
      {s.textile_workshop(), i.textile_workshop()},
      {s.well(), i.well()},
      {s.coal_mine(), i.coal_mine()},
      {s.iron_mine(), i.iron_mine()},
      {s.gold_mine(), i.gold_mine()},
      {s.rock_mine(), i.rock_mine()},
      {s.book_mine(), i.book_mine()},
      {s.rock_quarry(), i.rock_quarry()},
      {s.air_treatment(), i.air_treatment()},
      {s.nuclear_plant(), i.nuclear_plant()},
      {s.wind_turbine(), i.wind_turbine()},
      {s.geothermal_plant(), i.geothermal_plant()},
      {s.bell_tower(), i.bell_tower()},
      {s.observatory(), i.observatory()},
      {s.tower(), i.tower()},
      {s.government_center(), i.government_center()},
      {s.bureaucracy(), i.bureaucracy()},
      {s.hospital(), i.hospital()},
      {s.training_dummy(), i.training_dummy()},
      {s.gate(), i.gate()},
      {s.marketplace(), i.marketplace()},
      {s.market_rocket(), i.market_rocket()},
      {s.pigeons_tower(), i.pigeons_tower()},
      {s.moat(), i.moat()},
      {s.catapult(), i.catapult()},
      {s.housing(), i.flat_basement()},
      {s.lumber_camp(), i.lumber_camp()[0]},
      {s.farm0(), i.farm()[0]},
      {s.farm1(), i.farm()[1]},
      {s.factory(), i.factory()[0]},
      {s.wood_workshop1(), i.wood_workshop()[1]},
      {s.wood_workshop0(), i.wood_workshop()[0]},
      {s.stable0(), i.stable()},
      {s.stone_cutter0(), i.stone_cutter()},
      {s.blacksmith0(), i.blacksmith()},
      {s.drilling_rig(), i.oil_rig()},
      {s.thermal_plant(), i.coal_plant()},
      {s.windmill(), i.wind_mill()},
      {s.wall0(), i.wall()[0]},
      {s.wall1(), i.wall()[1]},
      {s.military_academy(), i.university()},
      {s.field_catapult(), i.catapult()},
      {s.flag_building(), i.center()[0]},
      {s.plaque(), i.center()[1]},
      {s.obelisk(), i.center()[2]},
      // Natural passages, bridges and landmarks
      {s.tornado(), i.tornado()},
      {s.geyser(), i.geyser()},
      {s.high_tree(), i.high_tree()},
      {s.tower_bridge(), i.tower_bridge()},
      {s.ice_bridge(), i.ice_bridge()},
      {s.cn_tower(), i.cn_tower()},
      {s.empire_state(), i.empire_state()},
      {s.bean_tree(), i.giant_bean()},
      {s.bean_bridge(), i.giant_bean_bridge()},
  };
  // An array piece supplies one chosen frame, as farm frame 0 for farm0 and frame 1 for farm1, and
  // catapult and field_catapult share one image.
  for (auto& [rule, image] : buildings) set_image(rule, image);

  // Biome items: pools hand out their frames from the last one; the catalogue's arrays stay whole.
  const std::pair<BiomeRule*, const std::vector<Opengles1Image*>*> pooled[] = {
      {s.hardwood_forest(), &i.leaved()},
      {s.coniferous_forest(), &i.conifer()},
      {s.snowy_coniferous_forest(), &i.snowy_conifer()},
      {s.palmtree_forest(), &i.palmtree()},
      {s.bamboo_forest(), &i.bamboo_forest()},
      {s.ice_forest(), &i.ice_spike()},
      {s.rocky_land(), &i.big_rock()},
      {s.savanna_forest(), &i.umbrella()},
      {s.desert(), &i.cactus()},
  };
  for (auto& [biome, frames] : pooled) {
    // Each biome starts from a fresh copy of its full frame list, so no two biomes in this table
    // draw on one shared pool.
    std::vector<Opengles1Image*> pool = *frames;
    take_from_pool(biome, pool);
    if (biome == s.palmtree_forest()) {  // the oasis shares the palm forest's list, refilled
      // Example: with palm frames [a, b] and a one-item oasis, the oasis item gets b, the same
      // frame as the palm forest's first item.
      pool = *frames;
      take_from_pool(s.oasis(), pool);
    }
  }
  // These biomes show one image on every item rather than a pool of frames.
  same_for_all(s.grassland(), i.grass());
  same_for_all(s.prairie(), i.wheat());
  same_for_all(s.pineapple(), i.pineapple());
  same_for_all(s.rice(), i.rice());
  same_for_all(s.hemp_field(), i.hemp());
  same_for_all(s.cotton_field(), i.cotton());
  same_for_all(s.sterile(), i.crater());
  same_for_all(s.volcanic(), i.red_crater());
  BiomeRule* irradiated = s.irradiated();
  // Only the first three items are set, each from frame 0 of a burned array; any further items
  // keep whatever image they had.
  VASSERT(irradiated->items.size() >= 3);
  irradiated->items[0]->image = i.burned_palmtree()[0];
  irradiated->items[1]->image = i.burned_conifer()[0];
  irradiated->items[2]->image = i.burned_leaved()[0];

  // Deposits
  const std::pair<ResourceRule*, Opengles1Image*> veins[] = {
      {s.water(), i.deep_water()}, {s.iron(), i.deep_iron()},    {s.gold(), i.deep_gold()},
      {s.coal(), i.deep_coal()},   {s.oil(), i.deep_oil()},      {s.magma(), i.deep_magma()},
      {s.rock(), i.deep_stone()},  {s.book(), i.deep_library()},
  };
  // Deposits set vein_image, a field apart from the item_image set below, so water, iron, gold,
  // coal, oil, rock and book carry both, and magma only a vein image.
  for (auto& [rule, image] : veins) rule->vein_image = image;

  // Items
  const std::pair<ResourceRule*, Opengles1Image*> items[] = {
      {s.air(), i.air()},
      {s.energy(), i.energy()},
      {s.ice(), i.ice()},
      {s.oil(), i.oil()},
      {s.coal(), i.coal()},
      {s.water(), i.water()},
      {s.book(), i.book()},
      {s.wood(), i.wood()},
      {s.plank(), i.plank()},
      {s.rock(), i.rock()},
      {s.silver(), i.silver()},
      {s.gold(), i.gold()},
      {s.meat(), i.meat()},
      {s.bread(), i.bread()},
      {s.food(), i.food()},
      {s.sword(), i.sword()},
      {s.halberd(), i.halberd()},
      {s.textile(), i.textile()},
      {s.threads(), i.threads()},
      {s.jaw(), i.jaw()},
      {s.javelin(), i.javelin()},
      {s.bow(), i.bow()},
      {s.sling(), i.sling()},
      {s.gun(), i.gun()},
      {s.jetpack(), i.jetpack()},
      {s.spyglass(), i.spyglass()},
      {s.nuke(), i.nuke()},
      {s.gate_item(), i.gate_item()},
      {s.catapult_item(), i.catapult_item()},
      {s.helmet(), i.helmet()},
      {s.metal_armor(), i.metal_armor()},
      {s.chainmail_armor(), i.chainmail_armor()},
      {s.leather_armor(), i.leather_armor()},
      {s.material(), i.material()},
      {s.metal(), i.metal()},
      {s.iron(), i.silver()},
      {s.wheat(), i.wheat_item()},
      {s.flag_item(), i.flag()},
      {s.standard(), i.standard_item()},
      {s.laser_gun(), i.laser()},
      {s.parachute(), i.chute()},
      {s.hood(), i.cape()},
  };
  // The pairs are applied in order, so a rule listed twice would end with its last image.
  for (auto& [rule, image] : items) rule->item_image = image;

  // Weapon images
  s.javelin()->projectile_image = i.javelin();
  // Javelin and sling projectiles reuse their item images; only the bow fires a separate piece,
  // the arrow.
  s.bow()->projectile_image = i.arrow();
  s.sling()->projectile_image = i.sling();
  // The gun and the laser gun draw shot images instead of projectiles, plus smoke for the gun and
  // a line effect for the laser.
  s.gun()->shot_image = i.gun_shot();
  s.gun()->smoke_image = i.gun_smoke();
  s.laser_gun()->shot_image = i.laser_shot();
  s.laser_gun()->line_effect_image = i.laser_effect();

  // Animals, spawners and vehicles
  const std::pair<ImagedRule*, Opengles1Image*> creatures[] = {
      {s.cow(), i.cow()},
      {s.horse(), i.horse()},
      {s.wolf(), i.wolf()},
      {s.cheetah(), i.cheetah()},
      {s.dino(), i.dino()},
      {s.camel(), i.camel()},
      {s.elephant(), i.elephant()},
      {s.wolf_den(), i.wolf_den()},
      {s.cow_pasture(), i.cow_pasture()},
      {s.small_balloon(), i.small_balloon()},
      {s.large_balloon(), i.large_balloon()},
      {s.screw(), i.screw()},
      {s.plane(), i.plane()},
      {s.rocket(), i.rocket()},
      {s.wild_horse(), i.horse()},
      {s.wild_camel(), i.camel()},
      {s.wild_elephant(), i.elephant()},
      {s.cheetah_den(), i.wolf_den()},
      {s.dino_den(), i.wolf_den()},
      {s.horse_pasture(), i.cow_pasture()},
      {s.camel_pasture(), i.cow_pasture()},
      {s.elephant_pasture(), i.cow_pasture()},
      {s.delivery_rocket(), i.rocket()},
  };
  // Wild animals, dens and pastures reuse the tame animal's, the wolf den's and the cow pasture's
  // images, and the delivery rocket uses the rocket's.
  for (auto& [rule, image] : creatures) set_image(rule, image);
  // The flag is set here, so it is set only for a catalogue that passed through this table.
  s.rocket()->rocket_behavior = true;
  s.delivery_rocket()->rocket_behavior = true;

  // Sounds: a file named twice is drawn twice as often.
  s.bare_hands_weapon()->sounds = sounds({"hands0.mp3"});
  s.gun()->ranged_sounds = sounds({"gun0.mp3", "gun1.mp3"});
  s.laser_gun()->ranged_sounds = sounds({"laser_gun0.mp3", "laser_gun1.mp3"});
  s.sword()->sounds = sounds({"sword0.mp3", "sword1.mp3", "sword0.mp3", "sword1.mp3"});
  s.bow()->ranged_sounds = sounds({"bow0.mp3", "bow1.mp3"});
  s.javelin()->sounds = sounds({"staff0.mp3", "staff1.mp3"});
  s.javelin()->ranged_sounds = sounds({"staff0.mp3", "staff1.mp3"});
  s.jaw()->sounds = sounds({"sword0.mp3", "sword1.mp3", "sword0.mp3", "sword1.mp3"});
}

}  // namespace

void associate_images(Story& story, App*, DrawingImages& images) {
  // For any story that is not a VelmoraStory the cast yields null and every rule is left
  // untouched.
  if (auto* velmora = dynamic_cast<VelmoraStory*>(&story)) associate(*velmora, images);
}
