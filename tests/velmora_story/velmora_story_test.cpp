/*
 * Pins the catalogue a VelmoraStory builds: climates and their biomes, deposits and spawners,
 * passages, the building-material alternatives, weapons, animals, vehicles, worn items, every
 * process with its values, and the indexes that link resources to the processes using or making
 * them. Most tests build a fresh story with new_velmora_story and compare its accessors against
 * tables of expected values. Several also check that a list accessor returns the same stored
 * object on each call. The helpers contains, all_biomes and all_processes supply the lists the
 * tests walk. Two tests seed the random generator and generate a game, so their outcomes are tied
 * to those seeds.
 */
#include "velmora_story/velmora_story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/silent_progress.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/unit.h"
#include "game/weapons.h"
#include "game/wildlife.h"
#include "lib/random.h"

namespace {

// T and U differ so that a list of base pointers can be searched for a derived pointer, such as a
// passage rule in a list of BuildingRule. An empty list gives false.
template <class T, class U>
bool contains(const std::vector<T*>& list, U* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// The nineteen biome accessors, used both to check each biome and to gather every biome's
// passages.
std::vector<BiomeRule*> all_biomes(const VelmoraStory& s) {
  return {s.hardwood_forest(),
          s.coniferous_forest(),
          s.snowy_coniferous_forest(),
          s.palmtree_forest(),
          s.savanna_forest(),
          s.bamboo_forest(),
          s.ice_forest(),
          s.grassland(),
          s.prairie(),
          s.pineapple(),
          s.rice(),
          s.desert(),
          s.sterile(),
          s.volcanic(),
          s.rocky_land(),
          s.oasis(),
          s.irradiated(),
          s.hemp_field(),
          s.cotton_field()};
}

// The climates the generator deals out, in order, and the one kept out of that list.
TEST(VelmoraStory, ClimatesAreDealtInTheirOrderAndTheIrradiatedOneNever) {
  VelmoraStory* s = new_velmora_story();
  // A reference into the story, not a copy, so the address check below is meaningful.
  const std::vector<PlanetThermalRangeRule*>& dealt = s->thermal_ranges();
  // Eight climates in this order. Irradiated is not among them.
  EXPECT_EQ(dealt, std::vector<PlanetThermalRangeRule*>({s->temperate_range(), s->chilly_range(), s->tropical_range(),
                                                         s->asia_range(), s->savanna_range(), s->desertic_range(),
                                                         s->sterile_range(), s->volcanic_range()}));
  // Equal addresses show that the accessor returns one stored vector rather than building a new
  // one on each call.
  EXPECT_EQ(&s->thermal_ranges(), &dealt) << "the list is made once";
  EXPECT_FALSE(contains(dealt, s->irradiated_range()));
  // Irradiated has no deposits, unlike every dealt climate checked below.
  EXPECT_TRUE(s->irradiated_range()->underground_resources.empty());
  EXPECT_EQ(s->irradiated_range()->name, "Irradiated");
  // Generation could not lay out or mine a planet of a climate without lands or deposits.
  for (PlanetThermalRangeRule* range : dealt) {
    // Each dealt climate must offer at least one biome and one deposit.
    EXPECT_FALSE(range->compatible_biomes.empty()) << range->name;
    EXPECT_FALSE(range->underground_resources.empty()) << range->name;
  }
}

TEST(VelmoraStory, EveryBiomeHasAnItemAndBelongsToAClimate) {
  VelmoraStory* s = new_velmora_story();
  std::vector<BiomeRule*> biomes = all_biomes(*s);
  // A copy, so appending Irradiated below leaves the story's own list unchanged.
  std::vector<PlanetThermalRangeRule*> ranges = s->thermal_ranges();
  // Irradiated is added because the irradiated biome belongs to no dealt climate, yet must still
  // belong to some climate.
  ranges.push_back(s->irradiated_range());
  for (BiomeRule* biome : biomes) {
    ASSERT_NE(biome, nullptr);
    EXPECT_FALSE(biome->items.empty()) << biome->name;
    // True as soon as any climate, dealt or Irradiated, lists the biome as compatible.
    bool in_a_range = std::any_of(ranges.begin(), ranges.end(), [biome](PlanetThermalRangeRule* range) {
      return contains(range->compatible_biomes, biome);
    });
    EXPECT_TRUE(in_a_range) << biome->name;
  }
  // The biome shares the name "Irradiated" with its climate.
  EXPECT_EQ(s->irradiated()->name, "Irradiated");
}

TEST(VelmoraStory, OnlyTheBiomesListsPlacePassages) {
  VelmoraStory* s = new_velmora_story();
  // Exactly two natural passages, tornado then geyser.
  EXPECT_EQ(s->natural_passages(), std::vector<NaturalPassageBuildingRule*>({s->tornado(), s->geyser()}));
  EXPECT_EQ(&s->natural_passages(), &s->natural_passages()) << "the list is made once";
  std::vector<BuildingRule*> placed;
  // Gathers every passage any biome can place. Duplicates are kept, which does not matter for
  // contains.
  for (BiomeRule* biome : all_biomes(*s)) placed.insert(placed.end(), biome->passages.begin(), biome->passages.end());
  // Six building rules that no biome places and that are not natural passages either.
  for (BuildingRule* unplaced : std::vector<BuildingRule*>{s->bean_tree(), s->tower_bridge(), s->cn_tower(),
                                                           s->empire_state(), s->catapult(), s->field_catapult()}) {
    EXPECT_FALSE(contains(placed, unplaced)) << unplaced->name;
    EXPECT_FALSE(contains(s->natural_passages(), unplaced)) << unplaced->name;
  }
  // Five rules placed through biome lists. Tornado and geyser are both listed here and in
  // natural_passages.
  for (BuildingRule* natural :
       std::vector<BuildingRule*>{s->tornado(), s->geyser(), s->high_tree(), s->bean_bridge(), s->ice_bridge()})
    EXPECT_TRUE(contains(placed, natural)) << natural->name;
}

TEST(VelmoraStory, BuildingMaterialIsPaidInPlanksStoneThenWood) {
  VelmoraStory* s = new_velmora_story();
  // The order is plank, rock, wood, as the test name says: planks, then stone, then wood.
  EXPECT_EQ(s->material()->alternatives, std::vector<ResourceRule*>({s->plank(), s->rock(), s->wood()}));
  for (ResourceRule* alternative : s->material()->alternatives)
    EXPECT_EQ(alternative->alternative_to, std::vector<MetaResourceRule*>({s->material()})) << alternative->name;
  ASSERT_EQ(s->catapult()->costs.size(), 1u);
  // The catapult is priced in the meta-resource itself, so any of the three alternatives can pay.
  EXPECT_EQ(s->catapult()->costs[0]->rule, s->material());
}

// All 51 processes. Tests rely on this order when comparing indexes and the self-starting list.
std::vector<ProcessRule*> all_processes(const VelmoraStory& s) {
  return {s.craft_small_balloon(),
          s.craft_large_balloon(),
          s.craft_screw(),
          s.craft_plane(),
          s.craft_rocket(),
          s.raise_horse(),
          s.raise_camel(),
          s.raise_elephant(),
          s.melt_ice(),
          s.extract_air_from_water(),
          s.extract_air_from_atmo(),
          s.expulse_air(),
          s.build_bow(),
          s.build_javelin(),
          s.craft_halberd(),
          s.build_sling(),
          s.build_sword(),
          s.craft_gun(),
          s.craft_laser_gun(),
          s.build_helmet(),
          s.sew_hood(),
          s.gather_wood(),
          s.gather_wheat(),
          s.herding(),
          s.gather_ice(),
          s.extract_oil(),
          s.extract_water(),
          s.mine_coal(),
          s.mine_iron(),
          s.mine_gold(),
          s.gather_rock(),
          s.mine_book(),
          s.pick_threads(),
          s.craft_textile(),
          s.sew_flag(),
          s.craft_standard(),
          s.sew_chute(),
          s.craft_jetpack(),
          s.craft_spyglass(),
          s.craft_nuke(),
          s.craft_metal_armor(),
          s.craft_chainmail_armor(),
          s.burn_wood(),
          s.burn_coal(),
          s.burn_oil(),
          s.generate_from_magma(),
          s.wind_power(),
          s.craft_plank(),
          s.make_bread(),
          s.recruit_unit(),
          s.craft_catapult()};
}

// Pins the strike values of each weapon, and whether it is ranged, by its dynamic type.
TEST(VelmoraStory, WeaponsStrikeAsTheirKindSays) {
  VelmoraStory* s = new_velmora_story();
  struct Row {
    WeaponRule* weapon;
    std::string name;
    // Melee rows hold -1 in the four ranged columns, and range >= 0 marks a ranged row.
    std::int64_t hit_force, hit_period, ranged_force, ranged_period, range, blast;
  };
  // A melee weapon has no ranged values: -1 there.
  std::vector<Row> rows = {
      {s->bare_hands_weapon(), "Hands", 2, 20, -1, -1, -1, -1},
      {s->rock(), "Stone", 3, 20, -1, -1, -1, -1},
      {s->wood(), "Wood", 4, 25, -1, -1, -1, -1},
      {s->jaw(), "Dino Jaw", 15, 30, -1, -1, -1, -1},
      {s->claws(), "Claws", 8, 30, -1, -1, -1, -1},
      {s->javelin(), "Javelin", 8, 20, 20, 25, 200, 2},
      {s->sling(), "Sling", 4, 50, 25, 40, 150, 2},
      {s->laser_gun(), "Laser", 4, 50, 20, 10, 200, 2},
  };
  for (const Row& row : rows) {
    ASSERT_NE(row.weapon, nullptr) << row.name;
    EXPECT_EQ(row.weapon->name, row.name);
    // Every weapon in the table, including bare hands, goes in the carry slot.
    EXPECT_EQ(row.weapon->slot, s->slot_carry) << row.name;
    EXPECT_EQ(row.weapon->hit_force, row.hit_force) << row.name;
    EXPECT_EQ(row.weapon->hit_period, row.hit_period) << row.name;
    // All eight rows share a melee range of 20.
    EXPECT_EQ(row.weapon->melee_range, 20) << row.name;
    auto* ranged = dynamic_cast<RangedWeaponRule*>(row.weapon);
    // A weapon must be ranged exactly when its row gives a range. Javelin, sling and laser are;
    // hands, stone, wood, jaw and claws are not.
    ASSERT_EQ(ranged != nullptr, row.range >= 0) << row.name;
    if (ranged == nullptr) continue;
    EXPECT_EQ(ranged->ranged_force, row.ranged_force) << row.name;
    EXPECT_EQ(ranged->ranged_period, row.ranged_period) << row.name;
    EXPECT_EQ(ranged->range, row.range) << row.name;
    EXPECT_EQ(ranged->blast, row.blast) << row.name;
    // Every ranged weapon in the table has a projectile speed of 4.0.
    EXPECT_EQ(ranged->projectile_speed, 4.0) << row.name;
  }
  // Bow and gun are not in the table and are only checked for their more specific types.
  EXPECT_NE(dynamic_cast<ProjectileWeaponRule*>(s->bow()), nullptr);
  EXPECT_NE(dynamic_cast<GunWeaponRule*>(s->gun()), nullptr);
  // Accessors reached through a Story pointer must return the same objects as through
  // VelmoraStory.
  Story* story = s;
  EXPECT_EQ(story->bare_hands_weapon(), s->bare_hands_weapon());
  EXPECT_EQ(story->rock(), s->rock());
  EXPECT_EQ(story->wood(), s->wood());
}

// Pins each animal with its spawner, and which climates place which spawners.
TEST(VelmoraStory, AnimalsSpawnersAndTheirClimates) {
  VelmoraStory* s = new_velmora_story();
  struct Row {
    AnimalRule* animal;
    std::string name;
    std::int64_t width, speed, max_health;
    WeaponRule* weapon;
    std::int64_t meat_drop;
    SpawnerRule* spawner;
    std::string spawner_name;
    std::int64_t spawner_width, max_animals, spawn_period;
  };
  // Two animal weapons appear here: hoofs for grazing animals, claws for the predators and the
  // dino.
  std::vector<Row> rows = {
      {s->cow(), "Cow", 2, 30, 70, s->hoofs(), 20, s->cow_pasture(), "Cow Pasture", 2, 2, 400},
      {s->wolf(), "Wolf", 2, 15, 150, s->claws(), 10, s->wolf_den(), "Wolf Den", 1, 4, 400},
      {s->cheetah(), "Cheetah", 2, 12, 200, s->claws(), 15, s->cheetah_den(), "Cheetah Den", 1, 3, 600},
      {s->dino(), "Dino", 4, 18, 800, s->claws(), 100, s->dino_den(), "Dino Den", 1, 1, 1000},
      {s->wild_horse(), "Horse", 2, 12, 120, s->hoofs(), 10, s->horse_pasture(), "Horse Pasture", 2, 2, 800},
      {s->wild_camel(), "Camel", 2, 15, 120, s->hoofs(), 10, s->camel_pasture(), "Camel Pasture", 2, 2, 800},
      {s->wild_elephant(), "Elephant", 2, 20, 120, s->hoofs(), 10, s->elephant_pasture(), "Elephant Pasture", 2, 2,
       800},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.animal->name, row.name);
    EXPECT_EQ(row.animal->movement, Movement::walking) << row.name;
    EXPECT_EQ(row.animal->width, row.width) << row.name;
    EXPECT_EQ(row.animal->speed, row.speed) << row.name;
    // Health is read through max_health() rather than a field.
    EXPECT_EQ(row.animal->max_health(), row.max_health) << row.name;
    EXPECT_EQ(row.animal->weapon, row.weapon) << row.name;
    EXPECT_EQ(row.animal->meat_drop, row.meat_drop) << row.name;
    // Only the dino has an extra drop. Every other animal leaves meat alone.
    EXPECT_EQ(row.animal->extra_drop != nullptr, row.animal == s->dino()) << row.name;
    EXPECT_EQ(row.spawner->name, row.spawner_name);
    EXPECT_EQ(row.spawner->animal_rule, row.animal) << row.spawner_name;
    EXPECT_EQ(row.spawner->width, row.spawner_width) << row.spawner_name;
    EXPECT_EQ(row.spawner->max_animals, row.max_animals) << row.spawner_name;
    EXPECT_EQ(row.spawner->spawn_period, row.spawn_period) << row.spawner_name;
    // Spawners cost nothing, run no processes and take no occupancy.
    EXPECT_TRUE(row.spawner->costs.empty() && row.spawner->processes.empty()) << row.spawner_name;
    EXPECT_EQ(row.spawner->occupancy, 0) << row.spawner_name;
  }
  // A dead dino leaves its jaw besides the meat.
  ASSERT_NE(s->dino()->extra_drop, nullptr);
  EXPECT_EQ(s->dino()->extra_drop->rule, s->jaw());
  // Exactly one jaw, the weapon the table above gives 15 hit force.
  EXPECT_EQ(s->dino()->extra_drop->count, 1);
  // The wild horse, camel and elephant share their names with the transports, not their rules.
  EXPECT_EQ(s->horse()->name, s->wild_horse()->name);
  // Both are cast to EntityRule so pointers of different rule types can be compared. Equal names,
  // distinct rules.
  EXPECT_NE(static_cast<EntityRule*>(s->horse()), static_cast<EntityRule*>(s->wild_horse()));
  EXPECT_EQ(s->elephant()->name, s->wild_elephant()->name);

  // Only cow, dino and wolf are wild animals. Cheetah and the wild mounts come only from their
  // spawners.
  EXPECT_EQ(s->wild_animals(), std::vector<AnimalRule*>({s->cow(), s->dino(), s->wolf()}));
  EXPECT_EQ(&s->wild_animals(), &s->wild_animals()) << "the list is made once";

  using Spawners = std::vector<SpawnerRule*>;
  // The wolf den appears in two climates, chilly and temperate, and the cheetah den in two,
  // tropical and savanna.
  EXPECT_EQ(s->chilly_range()->spawners, Spawners({s->wolf_den()}));
  EXPECT_EQ(s->temperate_range()->spawners, Spawners({s->wolf_den(), s->cow_pasture(), s->horse_pasture()}));
  EXPECT_EQ(s->tropical_range()->spawners, Spawners({s->elephant_pasture(), s->cheetah_den()}));
  EXPECT_EQ(s->savanna_range()->spawners, Spawners({s->cheetah_den()}));
  EXPECT_EQ(s->desertic_range()->spawners, Spawners({s->camel_pasture()}));
  EXPECT_EQ(s->volcanic_range()->spawners, Spawners({s->dino_den()}));
  // Three climates place no spawners at all.
  for (PlanetThermalRangeRule* bare : {s->asia_range(), s->sterile_range(), s->irradiated_range()})
    EXPECT_TRUE(bare->spawners.empty()) << bare->name;
}

// Pins vehicles and merchants by movement and transport slots, then the worn items and several
// named resources.
TEST(VelmoraStory, VehiclesMerchantsAndWornItems) {
  VelmoraStory* s = new_velmora_story();
  struct Row {
    EntityRule* rule;
    std::string name;
    std::int64_t width;
    Movement movement;
    // A row with slots -1 must not be a transport. Any other row must be one, with exactly that
    // many slots.
    std::int64_t speed, slots;  // slots -1: not a transport
  };
  // Merchant, pigeon and delivery rocket have width 0, unlike the vehicles.
  std::vector<Row> rows = {
      {s->large_balloon(), "Large Balloon", 2, Movement::flying, 8, 3},
      {s->plane(), "Plane", 2, Movement::gliding, 4, 1},
      {s->rocket(), "Rocket", 1, Movement::orbiting, 3, 1},
      {s->elephant(), "Elephant", 2, Movement::walking, 14, 2},
      {s->merchant(), "Merchant", 0, Movement::walking, 6, -1},
      {s->pigeon(), "Pigeon", 0, Movement::flying, 3, -1},
      {s->delivery_rocket(), "Delivery Rocket", 0, Movement::gliding, 2, -1},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.rule->name, row.name);
    EXPECT_EQ(row.rule->width, row.width) << row.name;
    EXPECT_EQ(row.rule->movement, row.movement) << row.name;
    EXPECT_EQ(row.rule->speed, row.speed) << row.name;
    auto* transport = dynamic_cast<TransportUnitRule*>(row.rule);
    // A rule is a transport exactly when its row gives slots.
    ASSERT_EQ(transport != nullptr, row.slots >= 0) << row.name;
    if (transport == nullptr) continue;
    EXPECT_EQ(transport->slots, row.slots) << row.name;
  }
  // The two flying or gliding merchants have their own merchant subtypes.
  EXPECT_NE(dynamic_cast<PigeonMerchantRule*>(s->pigeon()), nullptr);
  EXPECT_NE(dynamic_cast<RocketMerchantRule*>(s->delivery_rocket()), nullptr);

  // All eight worn items use the wear slot, not the carry slot.
  for (ResourceRule* worn :
       std::vector<ResourceRule*>{s->metal_armor(), s->chainmail_armor(), s->leather_armor(), s->atmo_suit(), s->hood(),
                                  s->parachute(), s->jetpack(), s->helmet()})
    EXPECT_EQ(worn->slot, s->slot_wear) << worn->name;
  EXPECT_EQ(s->metal_armor()->name, "Plate Armor");
  // Defense modifiers run 40, 60 and 80 for plate, chainmail and leather.
  EXPECT_EQ(s->metal_armor()->defense_modifier, 40);
  EXPECT_EQ(s->chainmail_armor()->defense_modifier, 60);
  EXPECT_EQ(s->leather_armor()->defense_modifier, 80);
  EXPECT_EQ(s->catapult_item()->name, "Catapult Kit");
  // The kit places the field catapult, which, as the passage test shows, no biome places.
  EXPECT_EQ(s->catapult_item()->building_rule, s->field_catapult());
  Story* story = s;
  // The gate item and the helmet are checked through the Story base.
  EXPECT_EQ(story->gate_item()->name, "Deactivated Gate");
  EXPECT_EQ(story->gate_item()->slot, s->slot_carry);
  EXPECT_EQ(story->helmet()->name, "Helmet");
  // The order of the metal alternatives is part of what is pinned.
  EXPECT_EQ(s->metal()->alternatives, std::vector<ResourceRule*>({s->iron(), s->copper(), s->silver(), s->gold()}));
  EXPECT_EQ(s->combustible()->alternatives, std::vector<ResourceRule*>({s->oil(), s->coal()}));
  // The resource is named in the singular, "Thread".
  EXPECT_EQ(s->threads()->name, "Thread");
}

// Checks that all 51 processes exist and are distinct, then pins the time, atmosphere effect,
// inputs and products of a sample.
TEST(VelmoraStory, ProcessesAreAllThereWithTheirValues) {
  VelmoraStory* s = new_velmora_story();
  std::vector<ProcessRule*> processes = all_processes(*s);
  ASSERT_EQ(processes.size(), 51u);
  for (std::size_t i = 0; i < processes.size(); ++i) {
    ASSERT_NE(processes[i], nullptr) << "process " << i + 1;
    // A count of one for each entry means no accessor returns the same process as another.
    EXPECT_EQ(std::count(processes.begin(), processes.end(), processes[i]), 1) << processes[i]->name;
    // Every process but the laser gun's has a building to run it.
    EXPECT_EQ(processes[i]->buildings.empty(), processes[i] == s->craft_laser_gun()) << processes[i]->name;
  }
  struct Row {
    ProcessRule* process;
    std::string name;
    std::int64_t total_time, atmo_effect;
    // A nullptr input stands for an atmosphere input with no alternative. The count beside it is
    // not checked.
    std::vector<std::pair<ResourceRule*, std::int64_t>> input;  // nullptr: the atmosphere
    std::vector<std::pair<ResourceRule*, std::int64_t>> product;
  };
  // Atmosphere effects in the sample are +8 for melting ice, -8 for drawing air from the
  // atmosphere and +20 for expelling air. Gathering wood takes no input. Crafting planks turns 1
  // wood into 2 planks.
  std::vector<Row> rows = {
      {s->melt_ice(), "Melt ice", 100, 8, {{s->ice(), 2}}, {{s->water(), 1}}},
      {s->extract_air_from_atmo(), "Extract Air from Atmosphere", 100, -8, {{nullptr, 0}}, {{s->air(), 1}}},
      {s->expulse_air(), "Expulse Air in Atmosphere", 50, 20, {{s->air(), 2}}, {}},
      {s->craft_gun(), "Craft Gun", 200, 0, {{s->metal(), 30}, {s->energy(), 2}}, {{s->gun(), 1}}},
      {s->gather_wood(), "Gather Wood", 20, 0, {}, {{s->wood(), 1}}},
      {s->herding(), "Hearding", 50, 0, {{nullptr, 0}}, {{s->meat(), 1}}},
      {s->sew_flag(),
       "Sew flag",
       1000,
       0,
       {{s->material(), 100}, {s->food(), 100}, {s->textile(), 20}},
       {{s->flag_item(), 1}}},
      {s->craft_plank(), "Craft Plank", 20, 0, {{s->wood(), 1}}, {{s->plank(), 2}}},
      {s->make_bread(), "Make Bread", 20, 0, {{s->wheat(), 1}}, {{s->bread(), 2}}},
      {s->craft_catapult(), "Craft a Catapult", 300, 0, {{s->wood(), 30}}, {{s->catapult_item(), 1}}},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(row.process->name, row.name);
    EXPECT_EQ(row.process->total_time, row.total_time) << row.name;
    EXPECT_EQ(row.process->atmo_effect, row.atmo_effect) << row.name;
    ASSERT_EQ(row.process->input.size(), row.input.size()) << row.name;
    for (std::size_t i = 0; i < row.input.size(); ++i) {
      if (row.input[i].first == nullptr) {
        // An atmosphere input is stored as AtmoOrRRC, and in these rows its alternative is empty.
        auto* air = dynamic_cast<AtmoOrRRC*>(row.process->input[i]);
        ASSERT_NE(air, nullptr) << row.name;
        EXPECT_EQ(air->alt, nullptr) << row.name;
        continue;
      }
      // Any other input must be a counted RRC naming the expected rule and count, which may be a
      // meta-resource such as metal or food.
      auto* counted = dynamic_cast<RRC*>(row.process->input[i]);
      ASSERT_NE(counted, nullptr) << row.name;
      EXPECT_EQ(counted->rule, row.input[i].first) << row.name;
      EXPECT_EQ(counted->count, row.input[i].second) << row.name;
    }
    ASSERT_EQ(row.process->product.size(), row.product.size()) << row.name;
    for (std::size_t i = 0; i < row.product.size(); ++i) {
      // Every product in the sample rows is a counted RRC. Expelling air has none.
      auto* counted = dynamic_cast<RRC*>(row.process->product[i]);
      ASSERT_NE(counted, nullptr) << row.name;
      EXPECT_EQ(counted->rule, row.product[i].first) << row.name;
      EXPECT_EQ(counted->count, row.product[i].second) << row.name;
    }
  }
  // Processes that make units name the unit's rule itself.
  EXPECT_EQ(s->recruit_unit()->product, std::vector<ProcessProduct*>({s->human}));
  EXPECT_EQ(s->craft_rocket()->product, std::vector<ProcessProduct*>({s->rocket()}));
  EXPECT_EQ(static_cast<Story*>(s)->sew_flag(), s->sew_flag());
}

// The used_for and created_by indexes on resources, filled as processes are made.
TEST(VelmoraStory, ProcessesIndexWhatTheyUseAndMakeInConstructionOrder) {
  VelmoraStory* s = new_velmora_story();
  using Processes = std::vector<ProcessRule*>;
  // The twelve processes using wood appear in the same relative order as in all_processes.
  EXPECT_EQ(s->wood()->used_for,
            Processes({s->craft_small_balloon(), s->craft_large_balloon(), s->craft_screw(), s->craft_plane(),
                       s->craft_rocket(), s->build_bow(), s->build_javelin(), s->craft_halberd(), s->sew_chute(),
                       s->burn_wood(), s->craft_plank(), s->craft_catapult()}));
  EXPECT_EQ(s->energy()->created_by,
            Processes({s->burn_wood(), s->burn_coal(), s->burn_oil(), s->generate_from_magma(), s->wind_power()}));
  EXPECT_EQ(s->energy()->used_for,
            Processes({s->craft_gun(), s->craft_laser_gun(), s->craft_jetpack(), s->craft_nuke()}));
  // Metal processes are indexed on the metal meta-resource rather than on iron or the other
  // alternatives.
  EXPECT_EQ(s->metal()->used_for, Processes({s->craft_halberd(), s->build_sword(), s->craft_gun(), s->craft_laser_gun(),
                                             s->craft_spyglass(), s->craft_metal_armor(), s->craft_chainmail_armor()}));
  EXPECT_EQ(s->food()->used_for, Processes({s->sew_flag(), s->craft_standard(), s->recruit_unit()}));
  // Air is made two ways and used two ways: expelled or put into a helmet.
  EXPECT_EQ(s->air()->created_by, Processes({s->extract_air_from_water(), s->extract_air_from_atmo()}));
  EXPECT_EQ(s->air()->used_for, Processes({s->expulse_air(), s->build_helmet()}));
  EXPECT_EQ(s->water()->created_by, Processes({s->melt_ice(), s->extract_water()}));
  EXPECT_EQ(s->rock()->created_by, Processes({s->gather_rock()}));
  EXPECT_EQ(s->helmet()->created_by, Processes({s->build_helmet()}));
  EXPECT_EQ(s->catapult_item()->created_by, Processes({s->craft_catapult()}));
  // Nothing makes copper or silver, and the gate item is only left by a destroyed gate.
  for (ResourceRule* unmade : std::vector<ResourceRule*>{s->copper(), s->silver(), s->jaw(), s->gate_item(),
                                                         s->leather_armor(), s->atmo_suit()})
    EXPECT_TRUE(unmade->created_by.empty()) << unmade->name;
  // The back-links from alternatives to their meta-resources.
  EXPECT_EQ(s->coal()->alternative_to, std::vector<MetaResourceRule*>({s->combustible()}));
  EXPECT_EQ(s->wheat()->alternative_to, std::vector<MetaResourceRule*>({s->food()}));
}

// Which processes start without an order: extraction, plus the listed free ones, minus the listed
// not-free one.
TEST(VelmoraStory, OnlyExtractionAndTheListedProcessesStartByThemselves) {
  VelmoraStory* s = new_velmora_story();
  // Listed with bread first, whereas the expected list below follows all_processes order, which
  // puts planks first.
  EXPECT_EQ(s->free_processes(), std::vector<ProcessRule*>({s->make_bread(), s->craft_plank()}));
  // Drawing air from the atmosphere is excluded, so it is absent from the expected list.
  EXPECT_EQ(s->not_free_processes(), std::vector<ProcessRule*>({s->extract_air_from_atmo()}));
  // Fourteen extraction processes, then the two free crafts, all in all_processes order.
  std::vector<ProcessRule*> expected = {
      s->gather_wood(),         s->gather_wheat(),  s->herding(),     s->gather_ice(),
      s->extract_oil(),         s->extract_water(), s->mine_coal(),   s->mine_iron(),
      s->mine_gold(),           s->gather_rock(),   s->mine_book(),   s->pick_threads(),
      s->generate_from_magma(), s->wind_power(),    s->craft_plank(), s->make_bread()};
  std::vector<ProcessRule*> started;
  for (ProcessRule* process : all_processes(*s))
    if (s->catapult()->starts_by_itself(*s, process)) started.push_back(process);
  EXPECT_EQ(started, expected);
}

// Generates a six-planet game and checks climate, biome and deposit placement, then runs it.
TEST(VelmoraStory, ASmallUniverseIsMadeAndRuns) {
  seed_random(11);
  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = 2;
  config.n_player_nations = 1;
  config.n_planets = 6;
  auto* game = new Game();
  game->generate_entry(config, new SilentProgress());
  ASSERT_EQ(game->planets.size(), 6u);
  for (Planet* planet : game->planets) {
    PlanetThermalRangeRule* range = planet->thermal_range();
    // Generation never deals the Irradiated climate to a planet.
    EXPECT_NE(range, static_cast<VelmoraStory*>(config.story)->irradiated_range());
    for (Lot* lot : planet->lots) {
      ASSERT_NE(lot->biome, nullptr);
      // Every lot has a biome, and that biome is one its planet's climate allows.
      EXPECT_TRUE(contains(range->compatible_biomes, lot->biome->biome_rule())) << range->name;
    }
    // Every deposit is one its planet's climate allows.
    for (UndergroundResource* deposit : planet->underground_resources)
      EXPECT_TRUE(contains(range->underground_resources, deposit->resource)) << range->name;
  }
  // 200 turns with no checks: the test passes if they run to the end.
  for (int i = 0; i < 200; ++i) game->do_turn();
}

// Pins the nuke, flag, food and irradiated accessors, several through the Story base.
TEST(VelmoraStory, NukeFlagFoodAndTheIrradiatedLandAnswerTheirAccessors) {
  VelmoraStory* s = new_velmora_story();
  Story* story = s;
  EXPECT_EQ(s->nuke()->name, "Nuke");
  EXPECT_EQ(s->nuke()->slot, s->slot_carry);
  // The nuke item points at the live rule that the placed nuke becomes.
  EXPECT_EQ(s->nuke()->detonation_delay, 300);
  EXPECT_EQ(s->nuke()->live_rule, s->live_nuke());
  EXPECT_EQ(s->live_nuke()->name, "Live Nuke");
  EXPECT_EQ(s->live_nuke()->width, 1);
  EXPECT_EQ(story->flag_item()->name, "Flag");
  // Food alternatives in this order: bread, meat, wheat.
  EXPECT_EQ(story->food()->alternatives, std::vector<ResourceRule*>({s->bread(), s->meat(), s->wheat()}));
  EXPECT_EQ(story->irradiated(), s->irradiated());
  EXPECT_EQ(story->irradiated_range(), s->irradiated_range());
  // The lands of the extraction menu's farms: the lumber camp's, then the small farm's and the herd's.
  EXPECT_EQ(story->biomes_producing_building_materials().to_vector(),
            std::vector<BiomeRule*>({s->hardwood_forest(), s->coniferous_forest(), s->snowy_coniferous_forest(),
                                     s->palmtree_forest(), s->bamboo_forest()}));
  // Prairie, pineapple and rice come before grassland.
  EXPECT_EQ(story->biomes_producing_food().to_vector(),
            std::vector<BiomeRule*>({s->prairie(), s->pineapple(), s->rice(), s->grassland()}));
}

// After generation and one turn, every nation but Nature has a single human carrying the flag on a
// good starting spot.
TEST(VelmoraStory, TheDefaultGameGivesEveryNationItsFirstHumanWithAFlag) {
  seed_random(3);
  GameConfig config;
  auto* story = new_velmora_story();
  config.story = story;
  // Eight nations here end up as ten nations in game->nations, Nature included, as checked below.
  config.n_nations = 8;
  config.n_player_nations = 1;
  auto* game = new Game();
  // Whatever generation and the first turn print is captured so it can be shown with a failing
  // unit count.
  testing::internal::CaptureStdout();
  game->generate_entry(config, new SilentProgress());
  game->do_turn();
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(game->nations.size(), 10u) << "no nation falls at the first turn";
  for (Nation* nation : game->nations) {
    // Nature is skipped: it holds no starting human.
    if (nation->name == "Nature") continue;
    ASSERT_EQ(nation->units.size(), 1u) << nation->name << "\n" << printed;
    auto* human = dynamic_cast<Human*>(nation->units.front());
    ASSERT_NE(human, nullptr) << nation->name;
    EXPECT_EQ(human->rule, story->human) << nation->name;
    // The flag goes in the carry slot, the same slot weapons use.
    ASSERT_NE(human->resources[story->slot_carry], nullptr) << nation->name;
    EXPECT_EQ(human->resources[story->slot_carry]->rule, story->flag_item()) << nation->name;
    // The human's gravity centre must pass the config's own starting-spot test.
    EXPECT_TRUE(config.planet_is_good_starting_spot(human->walk_node->gravity_center)) << nation->name;
  }
}

}  // namespace
