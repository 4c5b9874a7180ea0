// Construction stages: the production processes (all but the catapult kit's, made with the
// catapults), and at the end the lists of processes that start by themselves or never do.

#include "velmora_story/velmora_story.h"

#include "velmora_story/construction.h"

using namespace velmora_construction;

// Runs after build_resources, build_weapons, build_items and build_transports, because every input
// and product points at their rules. Transports and human are passed as products on their own,
// while resources are wrapped in an RRC with a count.
void VelmoraStory::build_processes() {
  craft_small_balloon_ = new_process("Craft a small balloon", 200, -1, {rrc(wood_, 20)}, {small_balloon_});
  craft_large_balloon_ = new_process("Craft a large balloon", 500, -1, {rrc(wood_, 50)}, {large_balloon_});
  craft_screw_ = new_process("Craft a screw", 300, -1, {rrc(wood_, 30)}, {screw_});
  craft_plane_ = new_process("Craft a plane", 300, -1, {rrc(wood_, 30)}, {plane_});
  // The rocket's atmo_effect is -4, against -1 for the other crafted transports.
  craft_rocket_ = new_process("Craft a rocket", 300, -4, {rrc(wood_, 30)}, {rocket_});
  raise_horse_ = new_process("Raise a horse", 200, 0, {rrc(wheat_, 20)}, {horse_});
  raise_camel_ = new_process("Raise a camel", 200, 0, {rrc(wheat_, 20)}, {camel_});
  raise_elephant_ = new_process("Raise an elephant", 500, 0, {rrc(wheat_, 50)}, {elephant_});
  // Two ice make one water over a total_time of 100.
  melt_ice_ = new_process("Melt ice", 100, 8, {rrc(ice_, 2)}, {rrc(water_, 1)});
  extract_air_from_water_ = new_process("Extract Air from Water", 100, 1, {rrc(water_, 1)}, {rrc(air_, 1)});
  // Inputs drawn from atmosphere(), with no resource to fall back on, appear only here, in herding
  // and in wind power.
  extract_air_from_atmo_ = new_process("Extract Air from Atmosphere", 100, -8, {atmosphere()}, {rrc(air_, 1)});
  // Two air go in and nothing comes out. Its atmo_effect of 20 is the largest in this stage, the
  // opposite sign to the -8 of extracting air from the atmosphere.
  expulse_air_ = new_process("Expulse Air in Atmosphere", 50, 20, {rrc(air_, 2)}, {});
  build_bow_ = new_process("Build Bow", 100, 0, {rrc(wood_, 5)}, {rrc(bow_, 1)});
  build_javelin_ = new_process("Build Javelin", 100, 0, {rrc(wood_, 5)}, {rrc(javelin_, 1)});
  // metal_ accepts iron, copper, silver or gold, as set in build_items.
  craft_halberd_ = new_process("Craft Halberd", 100, 0, {rrc(wood_, 5), rrc(metal_, 5)}, {rrc(halberd_, 1)});
  build_sling_ = new_process("Build Sling", 100, 0, {rrc(rock_, 5)}, {rrc(sling_, 1)});
  build_sword_ = new_process("Build Sword", 100, 0, {rrc(metal_, 5)}, {rrc(sword_, 1)});
  craft_gun_ = new_process("Craft Gun", 200, 0, {rrc(metal_, 30), rrc(energy_, 2)}, {rrc(gun_, 1)});
  craft_laser_gun_ = new_process("Craft Laser Gun", 300, 0, {rrc(metal_, 50), rrc(energy_, 10)}, {rrc(laser_gun_, 1)});
  build_helmet_ = new_process("Build Helmet", 200, 0, {rrc(air_, 5)}, {rrc(helmet_, 1)});
  sew_hood_ = new_process("Sew Hood", 200, 0, {rrc(textile_, 10)}, {rrc(hood_, 1)});
  // Gathering, mining and extraction take no input and each yields 1 unit per run. The three mines
  // and oil extraction carry an atmo_effect of -1; the others carry 0.
  gather_wood_ = new_process("Gather Wood", 20, 0, {}, {rrc(wood_, 1)});
  gather_wheat_ = new_process("Gather Wheat", 20, 0, {}, {rrc(wheat_, 1)});
  // The herd grazes on the air of the planet.
  herding_ = new_process("Hearding", 50, 0, {atmosphere()}, {rrc(meat_, 1)});
  gather_ice_ = new_process("Gather Ice", 20, 0, {}, {rrc(ice_, 1)});
  extract_oil_ = new_process("Extract Oil", 20, -1, {}, {rrc(oil_, 1)});
  extract_water_ = new_process("Extract Water", 20, 0, {}, {rrc(water_, 1)});
  mine_coal_ = new_process("Mine Coal", 20, -1, {}, {rrc(coal_, 1)});
  mine_iron_ = new_process("Mine Iron", 20, -1, {}, {rrc(iron_, 1)});
  mine_gold_ = new_process("Mine Gold", 20, -1, {}, {rrc(gold_, 1)});
  gather_rock_ = new_process("Gather Stone", 20, 0, {}, {rrc(rock_, 1)});
  mine_book_ = new_process("Gather Book", 20, 0, {}, {rrc(book_, 1)});
  pick_threads_ = new_process("Pick Thread", 20, 0, {}, {rrc(threads_, 1)});
  craft_textile_ = new_process("Craft Textile", 50, 0, {rrc(threads_, 5)}, {rrc(textile_, 1)});
  // The flag and the standard cost the same: 100 material, 100 food and 20 textile over a
  // total_time of 1000.
  sew_flag_ =
      new_process("Sew flag", 1000, 0, {rrc(material_, 100), rrc(food_, 100), rrc(textile_, 20)}, {rrc(flag_item_, 1)});
  craft_standard_ = new_process("Craft Standard", 1000, 0, {rrc(material_, 100), rrc(food_, 100), rrc(textile_, 20)},
                                {rrc(standard_, 1)});
  sew_chute_ = new_process("Sew Chute", 200, 0, {rrc(wood_, 10)}, {rrc(parachute_, 1)});
  craft_jetpack_ = new_process("Craft Jetpack", 300, 0, {rrc(energy_, 40)}, {rrc(jetpack_, 1)});
  craft_spyglass_ = new_process("Craft Spyglass", 100, 0, {rrc(metal_, 20)}, {rrc(spyglass_, 1)});
  craft_nuke_ = new_process("Craft Nuke", 500, 0, {rrc(energy_, 100)}, {rrc(nuke_, 1)});
  craft_metal_armor_ = new_process("Craft Metal Armor", 500, 0, {rrc(metal_, 50)}, {rrc(metal_armor_, 1)});
  craft_chainmail_armor_ = new_process("Craft Chainmail Armor", 300, 0, {rrc(metal_, 30)}, {rrc(chainmail_armor_, 1)});
  // Each fuel yields 1 energy at an atmo_effect of -4. Oil is quickest at 30, then coal at 60,
  // then wood at 200.
  burn_wood_ = new_process("Burn Wood", 200, -4, {rrc(wood_, 1)}, {rrc(energy_, 1)});
  burn_coal_ = new_process("Burn Coal", 60, -4, {rrc(coal_, 1)}, {rrc(energy_, 1)});
  burn_oil_ = new_process("Burn Oil", 30, -4, {rrc(oil_, 1)}, {rrc(energy_, 1)});
  generate_from_magma_ = new_process("Generate from Magma", 100, 0, {}, {rrc(energy_, 1)});
  wind_power_ = new_process("Wind Power", 400, 0, {atmosphere()}, {rrc(energy_, 1)});
  // Plank and bread both double their input: 1 wood gives 2 planks, and 1 wheat gives 2 bread.
  craft_plank_ = new_process("Craft Plank", 20, 0, {rrc(wood_, 1)}, {rrc(plank_, 2)});
  make_bread_ = new_process("Make Bread", 20, 0, {rrc(wheat_, 1)}, {rrc(bread_, 2)});
  // human is made in build_story_values, the first stage, so it is already set here. Each recruit
  // costs 10 food.
  recruit_unit_ = new_process("Recruit a Human Unit", 400, -1, {rrc(food_, 10)}, {human});
}

// The constructor runs this stage last, so every process named here already exists. Plank and
// bread, the two doubling processes, are the only free ones.
void VelmoraStory::build_process_lists() {
  free_processes_ = {make_bread_, craft_plank_};
  // It draws on the air alone but must wait for an order, so as not to thin the air by itself.
  not_free_processes_ = {extract_air_from_atmo_};
}
