/*
 * Checks the Velmora story's building catalogue against a hand-written table, and checks the links
 * that the story derives from it. Each row gives one rule's expected name, exact dynamic type,
 * width, occupancy, height, costs, processes, upgrade targets and 1-based place in each of the
 * four menus. The first test compares every field and rebuilds each rule's upgrade sources from
 * the rows' upgrade lists. The other tests cover processes' running buildings, the fields of the
 * particular kinds, how each rule is reached, and what lands and plannable buildings produce. Each
 * test makes its own story; the table and place_in are shared by the first and fourth tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/colony.h"
#include "game/spyglass.h"
#include "velmora_story/velmora_story.h"

namespace {

using Buildings = std::vector<BuildingRule*>;
using Processes = std::vector<ProcessRule*>;
using Costs = std::vector<std::pair<ResourceRule*, std::int64_t>>;

// A rule's place in a list, from 1; 0 when it is not in it.
std::int64_t place_in(const Buildings& list, BuildingRule* rule) {
  // The result is 1-based, so 0 can mean "absent" and a Menus field left at 0 expects the rule to
  // be in no such list. For example, in the list {a, b, c}, c is found at offset 2 and its place
  // is 3.
  auto found = std::find(list.begin(), list.end(), rule);
  return found == list.end() ? 0 : found - list.begin() + 1;
}

// Each field is an expected place_in result. Designated initializers leave the unnamed fields at
// 0, so {.primary = 1, .plannable = 1} also expects the rule to be missing from the general and
// secondary menus.
struct Menus {
  std::int64_t general = 0, primary = 0, secondary = 0, plannable = 0;
};

// One expected catalogue entry. The test compares kind with the dynamic type, so a rule made as a
// subclass fails a row that names its base. A true high picks Height::high(), and a false one
// Height::low().
struct Row {
  BuildingRule* rule;
  // A reference is enough here: the objects that typeid yields have static storage duration, so
  // they outlive the table.
  const std::type_info& kind;
  std::string name;
  std::int64_t width, occupancy;
  bool high;
  // The costs are held as (resource, count) pairs in order, so a reordered or extra cost fails the
  // equality check.
  Costs costs;
  Processes processes;
  // These are compared with upgradable_to, and the first test also inverts them to get each rule's
  // expected upgrade_from.
  Buildings upgrades;
  Menus menus;
};

// Every building of the catalogue, in construction order.
std::vector<Row> building_table(VelmoraStory* s) {
  // Most buildings cost material alone. The lambda builds that one-entry list, and none stays
  // empty for the flag, which costs nothing.
  auto* m = s->material();
  const Costs none;
  auto material = [m](std::int64_t count) { return Costs{{m, count}}; };
  // The row order must be the construction order. Both upgrade_from and the processes' building
  // lists are expected in it, and the first test rebuilds upgrade_from by walking these rows.
  // Upgrade targets come before their sources here: farm1 sits above farm0, and both special
  // factories sit above the general factory.
  return {
      {s->lumber_camp(),
       typeid(FarmingBuildingRule),
       "Lumber Camp",
       2,
       1,
       false,
       material(15),
       {s->gather_wood()},
       {},
       {.primary = 1, .plannable = 1}},
      {s->farm1(), typeid(FarmingBuildingRule), "Big Farm", 2, 2, false, material(20), {s->gather_wheat()}, {}, {}},
      {s->farm0(),
       typeid(FarmingBuildingRule),
       "Small Farm",
       2,
       1,
       false,
       material(20),
       {s->gather_wheat()},
       {s->farm1()},
       {.primary = 2, .plannable = 6}},
      {s->herd(),
       typeid(FarmingBuildingRule),
       "Herd",
       1,
       1,
       false,
       {{m, 20}, {s->food(), 10}},
       {s->herding()},
       {},
       {.primary = 3, .plannable = 7}},
      {s->ice_camp(),
       typeid(FarmingBuildingRule),
       "Ice Camp",
       2,
       1,
       false,
       material(20),
       {s->gather_ice()},
       {},
       {.primary = 9, .plannable = 16}},
      {s->rock_quarry(),
       typeid(FarmingBuildingRule),
       "Stone Quarry",
       2,
       1,
       false,
       material(20),
       {s->gather_rock()},
       {},
       {.primary = 10, .plannable = 3}},
      {s->thread_camp(),
       typeid(FarmingBuildingRule),
       "Thread Camp",
       2,
       1,
       false,
       material(20),
       {s->pick_threads()},
       {},
       {.primary = 14}},
      {s->factory_astro(),
       typeid(BuildingRule),
       "Astronautical Factory",
       3,
       2,
       false,
       material(200),
       {s->build_helmet(), s->craft_jetpack(), s->craft_rocket()},
       {},
       {}},
      {s->factory_aero(),
       typeid(BuildingRule),
       "Aeronautical Factory",
       3,
       2,
       false,
       material(100),
       {s->build_helmet(), s->craft_small_balloon(), s->sew_chute(), s->craft_large_balloon(), s->craft_plane()},
       {},
       {}},
      {s->factory(),
       typeid(BuildingRule),
       "General Factory",
       3,
       2,
       false,
       material(50),
       {s->build_helmet(), s->craft_gun()},
       {s->factory_aero(), s->factory_astro()},
       {.secondary = 3, .plannable = 17}},
      {s->thermal_plant(),
       typeid(BuildingRule),
       "Thermal Plant",
       3,
       2,
       false,
       material(80),
       {s->burn_wood(), s->burn_coal(), s->burn_oil()},
       {},
       {}},
      {s->nuclear_plant(),
       typeid(BuildingRule),
       "Nuclear Plant",
       3,
       2,
       false,
       material(160),
       {s->craft_nuke()},
       {},
       {}},
      {s->air_treatment(),
       typeid(BuildingRule),
       "Air Treatment",
       3,
       2,
       false,
       material(40),
       {s->melt_ice(), s->extract_air_from_water(), s->extract_air_from_atmo(), s->expulse_air()},
       {},
       {.plannable = 18}},
      {s->steam_engine(),
       typeid(BuildingRule),
       "Steam Engine",
       3,
       1,
       false,
       material(40),
       {s->burn_wood(), s->burn_coal()},
       {s->thermal_plant(), s->nuclear_plant(), s->air_treatment()},
       {.secondary = 2}},
      {s->wood_workshop1(),
       typeid(BuildingRule),
       "Large Wood Workshop",
       2,
       2,
       false,
       material(50),
       {s->craft_plank(), s->build_bow(), s->build_javelin(), s->craft_halberd(), s->craft_screw()},
       {},
       {}},
      {s->wood_workshop0(),
       typeid(BuildingRule),
       "Small Wood Workshop",
       2,
       1,
       false,
       material(50),
       {s->craft_plank(), s->build_bow(), s->build_javelin(), s->craft_catapult()},
       {s->wood_workshop1()},
       {.plannable = 10}},
      {s->blacksmith0(),
       typeid(BuildingRule),
       "Blacksmith",
       2,
       1,
       false,
       material(40),
       {s->build_sword(), s->craft_spyglass(), s->craft_metal_armor(), s->craft_chainmail_armor()},
       {},
       {}},
      {s->stone_cutter0(), typeid(BuildingRule), "Stone Cutter", 2, 1, false, material(20), {s->build_sling()}, {}, {}},
      {s->textile_workshop(),
       typeid(BuildingRule),
       "Textile Workshop",
       2,
       1,
       false,
       material(40),
       {s->craft_textile(), s->sew_hood()},
       {},
       {}},
      {s->workshop(),
       typeid(BuildingRule),
       "Workshop",
       2,
       1,
       false,
       material(20),
       {s->craft_plank(), s->craft_plane(), s->craft_rocket()},
       {s->wood_workshop0(), s->blacksmith0(), s->stone_cutter0(), s->textile_workshop()},
       {.secondary = 1}},
      {s->stable0(),
       typeid(BuildingRule),
       "Stable",
       3,
       2,
       false,
       material(20),
       {s->raise_horse(), s->raise_camel(), s->raise_elephant()},
       {},
       {.secondary = 4}},
      {s->drilling_rig(),
       typeid(MiningBuildingRule),
       "Drilling Rig",
       1,
       1,
       false,
       material(20),
       {s->extract_oil()},
       {},
       {.primary = 4, .plannable = 12}},
      {s->geothermal_plant(),
       typeid(MiningBuildingRule),
       "Geothermal Plant",
       1,
       1,
       false,
       material(20),
       {s->generate_from_magma()},
       {},
       {.primary = 13}},
      {s->well(),
       typeid(MiningBuildingRule),
       "Artesian Well",
       1,
       1,
       false,
       material(10),
       {s->extract_water()},
       {},
       {.primary = 5, .plannable = 13}},
      {s->coal_mine(),
       typeid(MiningBuildingRule),
       "Coal Mine",
       2,
       2,
       false,
       material(20),
       {s->mine_coal()},
       {},
       {.primary = 6, .plannable = 14}},
      {s->iron_mine(),
       typeid(MiningBuildingRule),
       "Iron Mine",
       2,
       2,
       false,
       material(20),
       {s->mine_iron()},
       {},
       {.primary = 7, .plannable = 15}},
      {s->gold_mine(),
       typeid(MiningBuildingRule),
       "Gold Mine",
       2,
       2,
       false,
       material(20),
       {s->mine_gold()},
       {},
       {.primary = 8}},
      {s->rock_mine(),
       typeid(MiningBuildingRule),
       "Stone Mine",
       2,
       2,
       false,
       material(20),
       {s->gather_rock()},
       {},
       {.primary = 11, .plannable = 2}},
      {s->book_mine(),
       typeid(MiningBuildingRule),
       "Book Mine",
       2,
       2,
       false,
       material(20),
       {s->mine_book()},
       {},
       {.primary = 12}},
      {s->windmill(),
       typeid(BuildingRule),
       "Windmill",
       1,
       1,
       false,
       material(20),
       {s->make_bread()},
       {},
       {.secondary = 5}},
      {s->moat(), typeid(BuildingRule), "Moat", 1, 0, false, material(20), {}, {}, {}},
      {s->wall1(), typeid(WallRule), "High Wall", 1, 0, false, material(20), {}, {}, {}},
      {s->wall0(), typeid(WallRule), "Low Wall", 1, 0, false, material(20), {}, {s->wall1()}, {.general = 6}},
      {s->bell_tower(), typeid(WatchTowerBuildingRule), "Bell Tower", 1, 0, true, material(20), {}, {}, {}},
      {s->observatory(), typeid(SpyglassBuildingRule), "Observatory", 1, 0, true, material(20), {}, {}, {}},
      {s->wind_turbine(), typeid(BuildingRule), "Wind Turbine", 1, 1, false, material(40), {s->wind_power()}, {}, {}},
      {s->tower(),
       typeid(BuildingRule),
       "Tower",
       1,
       0,
       true,
       material(20),
       {},
       {s->bell_tower(), s->observatory(), s->wind_turbine()},
       {.general = 3}},
      {s->government_center(),
       typeid(BuildingRule),
       "Government Center",
       3,
       2,
       false,
       material(60),
       {s->sew_flag(), s->craft_standard()},
       {},
       {.plannable = 5}},
      {s->hospital(), typeid(HospitalBuildingRule), "Hospital", 3, 2, false, material(60), {}, {}, {}},
      {s->military_academy(), typeid(AcademyBuildingRule), "Military Academy", 3, 2, false, material(60), {}, {}, {}},
      {s->bureaucracy(),
       typeid(BuildingRule),
       "Bureaucracy",
       3,
       2,
       false,
       material(60),
       {s->sew_flag(), s->craft_standard()},
       {s->government_center(), s->hospital(), s->military_academy()},
       {.general = 4}},
      {s->training_dummy(),
       typeid(AcademyBuildingRule),
       "Training Dummy",
       1,
       0,
       false,
       material(10),
       {},
       {},
       {.general = 5}},
      {s->gate(), typeid(GateRule), "Gate", 1, 0, false, material(20), {}, {}, {}},
      {s->marketplace(),
       typeid(TradeBuildingRule),
       "Marketplace",
       2,
       2,
       false,
       material(20),
       {},
       {},
       {.general = 7, .plannable = 8}},
      {s->market_rocket(), typeid(TradeBuildingRule), "Rocket Marketplace", 2, 2, false, material(20), {}, {}, {}},
      {s->pigeons_tower(),
       typeid(TradeBuildingRule),
       "Pigeons Tower",
       1,
       1,
       true,
       material(20),
       {},
       {},
       {.general = 8, .plannable = 9}},
      {s->obelisk(),
       typeid(ColonyCenterBuildingRule),
       "Obelisk",
       1,
       0,
       false,
       material(100),
       {s->recruit_unit()},
       {},
       {}},
      {s->plaque(),
       typeid(ColonyCenterBuildingRule),
       "Plaque",
       1,
       0,
       false,
       material(50),
       {s->recruit_unit()},
       {s->obelisk()},
       {}},
      {s->flag_building(),
       typeid(ColonyCenterBuildingRule),
       "Flag",
       1,
       0,
       false,
       none,
       {s->recruit_unit()},
       {s->plaque()},
       {}},
      {s->housing(),
       typeid(HousingBuildingRule),
       "Housing",
       1,
       0,
       false,
       material(20),
       {},
       {},
       {.general = 1, .plannable = 11}},
  };
}

// Checks that each rule matches its row, that no rule is missing from the table, and that the
// menus hold nothing outside it.
TEST(VelmoraBuildings, EveryBuildingHasTheFieldsOfItsRow) {
  VelmoraStory* s = new_velmora_story();
  std::vector<Row> rows = building_table(s);
  // This is an assertion, not an expectation: a table of the wrong length stops the test before
  // the rows are walked.
  ASSERT_EQ(rows.size(), 50u);
  for (const Row& row : rows) {
    // A null rule must stop the test here. Taking typeid of a dereferenced null polymorphic
    // pointer throws std::bad_typeid instead of failing cleanly.
    ASSERT_NE(row.rule, nullptr) << row.name;
    EXPECT_EQ(row.rule->name, row.name);
    // typeid of the dereferenced rule gives its dynamic type, and == requires an exact match
    // rather than a base class.
    EXPECT_TRUE(typeid(*row.rule) == row.kind) << row.name << " is a " << typeid(*row.rule).name();
    EXPECT_EQ(row.rule->width, row.width) << row.name;
    EXPECT_EQ(row.rule->occupancy, row.occupancy) << row.name;
    EXPECT_EQ(row.rule->height, row.high ? Height::high() : Height::low()) << row.name;
    Costs costs;
    // The rule's costs are flattened into (rule, count) pairs in their own order, so they can be
    // compared directly with the row's list.
    for (RRC* cost : row.rule->costs) costs.emplace_back(cost->rule, cost->count);
    EXPECT_EQ(costs, row.costs) << row.name;
    EXPECT_EQ(row.rule->processes, row.processes) << row.name;
    EXPECT_EQ(row.rule->upgradable_to, row.upgrades) << row.name;
    // A row that leaves a menu unnamed expects 0 here, meaning the rule must not appear in that
    // menu.
    EXPECT_EQ(place_in(s->general_buildings(), row.rule), row.menus.general) << row.name;
    EXPECT_EQ(place_in(s->primary_buildings(), row.rule), row.menus.primary) << row.name;
    EXPECT_EQ(place_in(s->secondary_buildings(), row.rule), row.menus.secondary) << row.name;
    EXPECT_EQ(place_in(s->plannable_buildings(), row.rule), row.menus.plannable) << row.name;
    // Each kind that upgrades into this one lists it among its upgrades, in construction order.
    Buildings from;
    // The expected sources are every row whose upgrades name this rule, collected in table order.
    // Steam Engine lists Thermal Plant, so Thermal Plant expects {Steam Engine}. The small wood
    // workshop expects {Workshop}, and the large one expects {Small Wood Workshop}.
    for (const Row& other : rows)
      if (std::count(other.upgrades.begin(), other.upgrades.end(), row.rule) > 0) from.push_back(other.rule);
    // upgrade_from must be the exact inverse of upgradable_to, with the same order, and no
    // duplicates.
    EXPECT_EQ(row.rule->upgrade_from, from) << row.name;
  }
  // The menus hold the catapult too, and nothing else.
  EXPECT_EQ(place_in(s->general_buildings(), s->catapult()), 2);
  EXPECT_EQ(place_in(s->plannable_buildings(), s->catapult()), 4);
  // Eight general, fourteen primary and five secondary places come from the rows. General counts
  // seven rows plus the catapult; primary runs 1 to 14 and secondary 1 to 5. The total of 27
  // therefore shows that no other rule hides in these menus.
  EXPECT_EQ(s->general_buildings().size() + s->primary_buildings().size() + s->secondary_buildings().size(), 27u);
  // Seventeen rows carry a plannable place and the catapult adds place 4, which covers places 1 to
  // 18 exactly once.
  EXPECT_EQ(s->plannable_buildings().size(), 18u);
  // Reading through the Story base checks that its accessors reach the same objects as
  // VelmoraStory's.
  Story* story = s;
  EXPECT_EQ(story->flag_building(), s->flag_building());
  EXPECT_EQ(story->housing(), s->housing());
  // Equal addresses show that the accessor hands back one stored list rather than a new list per
  // call.
  EXPECT_EQ(&story->general_buildings(), &s->general_buildings()) << "each list is made once";
  EXPECT_EQ(&story->secondary_buildings(), &s->secondary_buildings());
}

// Each process lists the buildings that run it, in the table's order. Thus craft_plank expects the
// large wood workshop, then the small one, then the Workshop.
TEST(VelmoraBuildings, ProcessesKnowTheBuildingsThatRunThemInConstructionOrder) {
  VelmoraStory* s = new_velmora_story();
  std::vector<std::pair<ProcessRule*, Buildings>> rows = {
      {s->craft_plane(), {s->factory_aero(), s->workshop()}},
      {s->craft_rocket(), {s->factory_astro(), s->workshop()}},
      {s->build_bow(), {s->wood_workshop1(), s->wood_workshop0()}},
      {s->build_helmet(), {s->factory_astro(), s->factory_aero(), s->factory()}},
      {s->gather_wheat(), {s->farm1(), s->farm0()}},
      {s->gather_rock(), {s->rock_quarry(), s->rock_mine()}},
      {s->sew_flag(), {s->government_center(), s->bureaucracy()}},
      {s->burn_wood(), {s->thermal_plant(), s->steam_engine()}},
      {s->craft_plank(), {s->wood_workshop1(), s->wood_workshop0(), s->workshop()}},
      {s->recruit_unit(), {s->obelisk(), s->plaque(), s->flag_building()}},
      {s->craft_catapult(), {s->wood_workshop0()}},
      {s->craft_laser_gun(), {}},
  };
  // craft_laser_gun expects an empty list, so no building in the catalogue may claim to run it.
  for (const auto& [process, runners] : rows) EXPECT_EQ(process->buildings, runners) << process->name;
}

// Checks the fields that only the subclasses carry: farms' ranges and biomes, mines' resources,
// and the healing, training, trade, colony-centre, housing and sight values.
TEST(VelmoraBuildings, FieldsOfTheParticularKinds) {
  VelmoraStory* s = new_velmora_story();
  struct Farm {
    FarmingBuildingRule* rule;
    std::int64_t range;
    std::vector<BiomeRule*> biomes;
  };
  // The biomes are compared as vectors, so their order matters as well as their membership.
  std::vector<Farm> farms = {
      {s->lumber_camp(),
       2,
       {s->hardwood_forest(), s->coniferous_forest(), s->snowy_coniferous_forest(), s->palmtree_forest(),
        s->bamboo_forest()}},
      {s->farm1(), 3, {s->prairie(), s->pineapple(), s->rice()}},
      {s->farm0(), 2, {s->prairie(), s->pineapple(), s->rice()}},
      {s->herd(), 2, {s->grassland()}},
      {s->ice_camp(), 2, {s->ice_forest()}},
      {s->rock_quarry(), 2, {s->rocky_land()}},
      {s->thread_camp(), 2, {s->hemp_field(), s->cotton_field(), s->bamboo_forest()}},
  };
  for (const Farm& farm : farms) {
    EXPECT_EQ(farm.rule->range, farm.range) << farm.rule->name;
    // Bamboo forest serves both the lumber camp and the thread camp, so a biome may belong to more
    // than one farm.
    EXPECT_EQ(farm.rule->biomes, farm.biomes) << farm.rule->name;
  }
  std::vector<std::pair<MiningBuildingRule*, ResourceRule*>> mines = {
      {s->drilling_rig(), s->oil()}, {s->geothermal_plant(), s->magma()}, {s->well(), s->water()},
      {s->coal_mine(), s->coal()},   {s->iron_mine(), s->iron()},         {s->gold_mine(), s->gold()},
      {s->rock_mine(), s->rock()},   {s->book_mine(), s->book()}};
  // Each mine extracts exactly one resource.
  for (const auto& [mine, resource] : mines) EXPECT_EQ(mine->resource, resource) << mine->name;

  // Hospital and academy values are per tick within a range of lots. The hospital heals animals
  // but not vehicles.
  EXPECT_EQ(s->hospital()->range, 2);
  EXPECT_EQ(s->hospital()->heal_per_tick, 5);
  EXPECT_TRUE(s->hospital()->heals_animals);
  EXPECT_FALSE(s->hospital()->heals_vehicles);
  EXPECT_EQ(s->military_academy()->range, 2);
  EXPECT_EQ(s->military_academy()->train_per_tick, 20);
  EXPECT_EQ(s->training_dummy()->range, 1);
  EXPECT_EQ(s->training_dummy()->train_per_tick, 5);

  // Each trade building sends a fixed number of items per transfer and uses its own merchant rule.
  std::vector<std::tuple<TradeBuildingRule*, std::int64_t, MerchantEntityRule*>> trades = {
      {s->marketplace(), 20, s->merchant()},
      {s->market_rocket(), 20, s->delivery_rocket()},
      {s->pigeons_tower(), 5, s->pigeon()}};
  for (const auto& [trade, items, merchant] : trades) {
    EXPECT_EQ(trade->items_per_transfert, items) << trade->name;
    EXPECT_EQ(trade->merchant_rule, merchant) << trade->name;
  }

  // Each colony centre on the flag, plaque and obelisk upgrade chain doubles the one before it: 3,
  // 6, 12.
  EXPECT_EQ(s->flag_building()->skippable_lots, 3);
  EXPECT_EQ(s->plaque()->skippable_lots, 6);
  EXPECT_EQ(s->obelisk()->skippable_lots, 12);
  // The global maximum must equal the obelisk's 12, the largest value among the colony centres.
  EXPECT_EQ(max_skippable_lots, 12);
  EXPECT_EQ(s->housing()->max_units, 3);

  // The observatory alone sees beyond the near band.
  for (BuildingRule* rule : Buildings{s->observatory(), s->tower(), s->bell_tower(), s->housing()})
    EXPECT_EQ(rule->sight_distance(), rule == s->observatory() ? Distance::observatory_far() : Distance::near())
        << rule->name;
  // The gate is raised by its item, which is made right after it.
  EXPECT_EQ(s->gate_item()->building_rule, s->gate());
}

// Sorts every rule into one of four cases: planted (the flag), unreachable (the gate, the moat and
// the rocket marketplace), plannable but reached only by upgrade, or reached from a menu or by
// upgrade.
TEST(VelmoraBuildings, HowEachRuleIsReached) {
  VelmoraStory* s = new_velmora_story();
  // Places are never negative, so their sum is positive exactly when the rule is in at least one
  // of the three build menus. The plannable list is left out on purpose.
  auto in_a_menu = [s](BuildingRule* rule) {
    return place_in(s->general_buildings(), rule) + place_in(s->primary_buildings(), rule) +
               place_in(s->secondary_buildings(), rule) >
           0;
  };
  // The flag costs nothing and is planted, never chosen from a menu.
  EXPECT_TRUE(s->flag_building()->costs.empty());
  EXPECT_FALSE(in_a_menu(s->flag_building()));
  // The gate is in no menu, and the test leaves its upgrade sources unchecked.
  EXPECT_FALSE(in_a_menu(s->gate()));
  // Plannable, though only an upgrade reaches them.
  for (BuildingRule* rule : Buildings{s->air_treatment(), s->wood_workshop0(), s->government_center()}) {
    // These three rules appear in the plannable list but in no build menu, and something upgrades
    // into each of them.
    EXPECT_GT(place_in(s->plannable_buildings(), rule), 0) << rule->name;
    EXPECT_FALSE(in_a_menu(rule)) << rule->name;
    EXPECT_FALSE(rule->upgrade_from.empty()) << rule->name;
  }
  // Nothing reaches the moat and the rocket marketplace.
  for (BuildingRule* rule : Buildings{s->moat(), s->market_rocket()}) {
    // These have no menu place, no plannable place and no upgrade source.
    EXPECT_FALSE(in_a_menu(rule)) << rule->name;
    EXPECT_EQ(place_in(s->plannable_buildings(), rule), 0) << rule->name;
    EXPECT_TRUE(rule->upgrade_from.empty()) << rule->name;
  }
  // Every other rule is in a menu or reached by upgrading.
  for (const Row& row : building_table(s)) {
    // These are the four special cases checked above, so the general rule below does not apply to
    // them.
    if (row.rule == s->flag_building() || row.rule == s->gate() || row.rule == s->moat() ||
        row.rule == s->market_rocket())
      continue;
    // Here != works as an exclusive or: each rule is in a menu or has an upgrade source, but never
    // both. For example, farm0 is in the primary menu with no source, while farm1 is in no menu
    // and comes from farm0.
    EXPECT_TRUE(in_a_menu(row.rule) != !row.rule->upgrade_from.empty()) << row.name;
  }
  // 100 ticks plus 10 per unit of cost; housing has its own.
  EXPECT_EQ(s->factory()->time_to_build(), 600);
  EXPECT_EQ(s->housing()->time_to_build(), 75);
  EXPECT_EQ(s->flag_building()->time_to_build(), 100);
}

// Compares what each land and plannable building can produce, in order, against the expected
// resource lists.
TEST(VelmoraBuildings, WhatFarmedLandsAndPlannableBuildingsProduce) {
  VelmoraStory* s = new_velmora_story();
  using Made = std::vector<ResourceRule*>;
  EXPECT_EQ(s->hardwood_forest()->can_produce.to_vector(), Made({s->wood()}));
  // Bamboo forest yields two resources, matching its place under both the lumber camp and the
  // thread camp.
  EXPECT_EQ(s->bamboo_forest()->can_produce.to_vector(), Made({s->wood(), s->threads()}));
  EXPECT_EQ(s->prairie()->can_produce.to_vector(), Made({s->wheat()}));
  EXPECT_EQ(s->grassland()->can_produce.to_vector(), Made({s->meat()}));
  EXPECT_EQ(s->rocky_land()->can_produce.to_vector(), Made({s->rock()}));
  EXPECT_EQ(s->ice_forest()->can_produce.to_vector(), Made({s->ice()}));
  // These biomes are farmed by none of the farms above, and each is expected to produce nothing.
  for (BiomeRule* barren : std::vector<BiomeRule*>{s->savanna_forest(), s->desert(), s->oasis(), s->volcanic()})
    EXPECT_TRUE(barren->can_produce.empty()) << barren->name;

  // The plannable buildings list the products of their processes. The air treatment yields water
  // and air.
  EXPECT_EQ(s->air_treatment()->can_produce.to_vector(), Made({s->water(), s->air()}));
  EXPECT_EQ(s->factory()->can_produce.to_vector(), Made({s->helmet(), s->gun()}));
  EXPECT_EQ(s->wood_workshop0()->can_produce.to_vector(),
            Made({s->plank(), s->bow(), s->javelin(), s->catapult_item()}));
  EXPECT_EQ(s->government_center()->can_produce.to_vector(), Made({s->flag_item(), s->standard()}));
  // Housing is plannable but has no processes, so its list is empty.
  EXPECT_TRUE(s->housing()->can_produce.empty());
  // Not plannable: nothing is listed, whatever its processes make.
  for (BuildingRule* unplanned : Buildings{s->windmill(), s->workshop(), s->bureaucracy(), s->gold_mine()})
    EXPECT_TRUE(unplanned->can_produce.empty()) << unplanned->name;
}

}  // namespace
