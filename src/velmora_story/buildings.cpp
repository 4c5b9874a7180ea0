// Construction stages: the buildings, in the order in which a building comes after the kinds it
// upgrades into, so that each rule, once made, lists itself among the runners of its processes
// and the sources of its upgrades; then the build menus and the planners' list.

#include "velmora_story/velmora_story.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "velmora_story/construction.h"

using namespace velmora_construction;

namespace {

// The fields every building has; the caller sets those of the rule's class, then initialises it.
template <class Rule>
Rule* with_common_fields(Rule* rule, std::int64_t width, std::int64_t occupancy, Height* height,
                         std::vector<RRC*> costs, std::vector<ProcessRule*> processes,
                         std::vector<BuildingRule*> upgradable_to) {
  // Moving the three lists leaves the caller's vectors empty. The rule is returned unchanged, so
  // this call can sit inside initialised or be followed by the class's own field settings.
  rule->width = width;
  rule->occupancy = occupancy;
  rule->height = height;
  rule->costs = std::move(costs);
  rule->processes = std::move(processes);
  rule->upgradable_to = std::move(upgradable_to);
  return rule;
}

// Calls init on the rule and hands back the same pointer, so a rule can be made, filled and
// initialised in one expression. Callers run it only after every field is set, because init is
// what reads those fields.
template <class Rule>
Rule* initialised(Rule* rule) {
  rule->init();
  return rule;
}

// A building of no particular class, seeing from low.
BuildingRule* new_building(std::string name, std::int64_t width, std::int64_t occupancy, std::vector<RRC*> costs,
                           std::vector<ProcessRule*> processes, std::vector<BuildingRule*> upgradable_to = {}) {
  // Height is always Height::low() here, and upgradable_to defaults to an empty list, so a call
  // that leaves it out makes a building with no upgrade.
  return initialised(with_common_fields(new BuildingRule(std::move(name)), width, occupancy, Height::low(),
                                        std::move(costs), std::move(processes), std::move(upgradable_to)));
}

// The single process is wrapped into a one-element list. range and biomes belong to the farm class
// alone, so they are set between the common fields and init.
FarmingBuildingRule* new_farm(std::string name, std::int64_t width, std::int64_t occupancy, std::vector<RRC*> costs,
                              ProcessRule* process, std::vector<BuildingRule*> upgradable_to, std::int64_t range,
                              std::vector<BiomeRule*> biomes) {
  auto* farm = with_common_fields(new FarmingBuildingRule(std::move(name)), width, occupancy, Height::low(),
                                  std::move(costs), {process}, std::move(upgradable_to));
  farm->range = range;
  farm->biomes = std::move(biomes);
  return initialised(farm);
}

// A mine has one cost, one process and no upgrades. Only its resource is set apart, and that
// happens before init.
MiningBuildingRule* new_mine(std::string name, std::int64_t width, std::int64_t occupancy, RRC* cost,
                             ProcessRule* process, ResourceRule* resource) {
  auto* mine = with_common_fields(new MiningBuildingRule(std::move(name)), width, occupancy, Height::low(), {cost},
                                  {process}, {});
  mine->resource = resource;
  return initialised(mine);
}

// An academy runs no processes and has no upgrades. Its range and its training per tick are set
// before init.
AcademyBuildingRule* new_academy(std::string name, std::int64_t width, std::int64_t occupancy, RRC* cost,
                                 std::int64_t range, std::int64_t train_per_tick) {
  auto* academy =
      with_common_fields(new AcademyBuildingRule(std::move(name)), width, occupancy, Height::low(), {cost}, {}, {});
  academy->range = range;
  academy->train_per_tick = train_per_tick;
  return initialised(academy);
}

// Unlike the other helpers, this one bypasses with_common_fields and passes every value to the
// constructor, with the single cost wrapped in a list. It is also the only helper that lets the
// caller choose the height.
TradeBuildingRule* new_trade_building(std::string name, std::int64_t width, std::int64_t occupancy, Height* height,
                                      RRC* cost, std::int64_t items_per_transfert, MerchantEntityRule* merchant) {
  return initialised(
      new TradeBuildingRule(std::move(name), width, {}, occupancy, {}, height, {cost}, items_per_transfert, merchant));
}

// Each centre's reach raises the widest reach a colony may have.
ColonyCenterBuildingRule* new_colony_center(std::string name, std::int64_t skippable_lots, std::vector<RRC*> costs,
                                            ProcessRule* process, std::vector<BuildingRule*> upgradable_to) {
  // Every centre is one wide, with occupancy 0 and low height. Only skippable_lots, given to the
  // constructor, sets one centre apart from another.
  return initialised(with_common_fields(new ColonyCenterBuildingRule(std::move(name), skippable_lots), 1, 0,
                                        Height::low(), std::move(costs), {process}, std::move(upgradable_to)));
}

}  // namespace

// A building's upgrade list holds pointers to rules made earlier, so every upgrade target is made
// before the building that lists it. Here farm1_ comes before farm0_.
void VelmoraStory::build_farms() {
  lumber_camp_ =
      new_farm("Lumber Camp", 2, 1, {rrc(material_, 15)}, gather_wood_, {}, 2,
               {hardwood_forest_, coniferous_forest_, snowy_coniferous_forest_, palmtree_forest_, bamboo_forest_});
  farm1_ = new_farm("Big Farm", 2, 2, {rrc(material_, 20)}, gather_wheat_, {}, 3, {prairie_, pineapple_, rice_});
  // This must follow the line above: if farm0_ came first, it would receive farm1_ before farm1_
  // is set.
  farm0_ =
      new_farm("Small Farm", 2, 1, {rrc(material_, 20)}, gather_wheat_, {farm1_}, 2, {prairie_, pineapple_, rice_});
  // A herd is started with food as well as material.
  herd_ = new_farm("Herd", 1, 1, {rrc(material_, 20), rrc(food_, 10)}, herding_, {}, 2, {grassland_});
  ice_camp_ = new_farm("Ice Camp", 2, 1, {rrc(material_, 20)}, gather_ice_, {}, 2, {ice_forest_});
  rock_quarry_ = new_farm("Stone Quarry", 2, 1, {rrc(material_, 20)}, gather_rock_, {}, 2, {rocky_land_});
  // bamboo_forest_ is also in the lumber camp's list, so one biome can serve several farms.
  thread_camp_ = new_farm("Thread Camp", 2, 1, {rrc(material_, 20)}, pick_threads_, {}, 2,
                          {hemp_field_, cotton_field_, bamboo_forest_});
}

// The process pointers are read here, so they must already be set when this stage runs. Upgrade
// targets come first: the aeronautical and astronautical factories before factory_, the three
// plants before steam_engine_, and the four specialised shops before workshop_.
void VelmoraStory::build_workshops() {
  factory_astro_ = new_building("Astronautical Factory", 3, 2, {rrc(material_, 200)},
                                {build_helmet_, craft_jetpack_, craft_rocket_});
  factory_aero_ = new_building("Aeronautical Factory", 3, 2, {rrc(material_, 100)},
                               {build_helmet_, craft_small_balloon_, sew_chute_, craft_large_balloon_, craft_plane_});
  factory_ = new_building("General Factory", 3, 2, {rrc(material_, 50)}, {build_helmet_, craft_gun_},
                          {factory_aero_, factory_astro_});
  thermal_plant_ = new_building("Thermal Plant", 3, 2, {rrc(material_, 80)}, {burn_wood_, burn_coal_, burn_oil_});
  nuclear_plant_ = new_building("Nuclear Plant", 3, 2, {rrc(material_, 160)}, {craft_nuke_});
  air_treatment_ = new_building("Air Treatment", 3, 2, {rrc(material_, 40)},
                                {melt_ice_, extract_air_from_water_, extract_air_from_atmo_, expulse_air_});
  steam_engine_ = new_building("Steam Engine", 3, 1, {rrc(material_, 40)}, {burn_wood_, burn_coal_},
                               {thermal_plant_, nuclear_plant_, air_treatment_});
  // Made before wood_workshop0_, whose single upgrade it is.
  wood_workshop1_ = new_building("Large Wood Workshop", 2, 2, {rrc(material_, 50)},
                                 {craft_plank_, build_bow_, build_javelin_, craft_halberd_, craft_screw_});
  wood_workshop0_ = new_building("Small Wood Workshop", 2, 1, {rrc(material_, 50)},
                                 {craft_plank_, build_bow_, build_javelin_, craft_catapult_}, {wood_workshop1_});
  blacksmith0_ = new_building("Blacksmith", 2, 1, {rrc(material_, 40)},
                              {build_sword_, craft_spyglass_, craft_metal_armor_, craft_chainmail_armor_});
  stone_cutter0_ = new_building("Stone Cutter", 2, 1, {rrc(material_, 20)}, {build_sling_});
  textile_workshop_ = new_building("Textile Workshop", 2, 1, {rrc(material_, 40)}, {craft_textile_, sew_hood_});
  // The last workshop made, since it upgrades into four buildings from the lines above.
  workshop_ = new_building("Workshop", 2, 1, {rrc(material_, 20)}, {craft_plank_, craft_plane_, craft_rocket_},
                           {wood_workshop0_, blacksmith0_, stone_cutter0_, textile_workshop_});
  // The stable lists no upgrades and is nobody's upgrade, so it can come anywhere in this stage.
  stable0_ = new_building("Stable", 3, 2, {rrc(material_, 20)}, {raise_horse_, raise_camel_, raise_elephant_});
}

// rock_mine_ runs gather_rock_, the same process as rock_quarry_, so that process gets two
// runners. The rig, plant and well are one wide; the other mines are two wide.
void VelmoraStory::build_mines() {
  drilling_rig_ = new_mine("Drilling Rig", 1, 1, rrc(material_, 20), extract_oil_, oil_);
  geothermal_plant_ = new_mine("Geothermal Plant", 1, 1, rrc(material_, 20), generate_from_magma_, magma_);
  well_ = new_mine("Artesian Well", 1, 1, rrc(material_, 10), extract_water_, water_);
  coal_mine_ = new_mine("Coal Mine", 2, 2, rrc(material_, 20), mine_coal_, coal_);
  iron_mine_ = new_mine("Iron Mine", 2, 2, rrc(material_, 20), mine_iron_, iron_);
  gold_mine_ = new_mine("Gold Mine", 2, 2, rrc(material_, 20), mine_gold_, gold_);
  rock_mine_ = new_mine("Stone Mine", 2, 2, rrc(material_, 20), gather_rock_, rock_);
  book_mine_ = new_mine("Book Mine", 2, 2, rrc(material_, 20), mine_book_, book_);
}

// The order again follows the upgrades. wall1_ comes before wall0_; the bell tower, observatory
// and wind turbine come before tower_; the government centre, hospital and academy come before
// bureaucracy_.
void VelmoraStory::build_civic_buildings() {
  windmill_ = new_building("Windmill", 1, 1, {rrc(material_, 20)}, {make_bread_});
  moat_ = new_building("Moat", 1, 0, {rrc(material_, 20)}, {});
  wall1_ =
      initialised(with_common_fields(new WallRule("High Wall"), 1, 0, Height::low(), {rrc(material_, 20)}, {}, {}));
  wall0_ = initialised(
      with_common_fields(new WallRule("Low Wall"), 1, 0, Height::low(), {rrc(material_, 20)}, {}, {wall1_}));
  bell_tower_ = initialised(
      with_common_fields(new WatchTowerBuildingRule("Bell Tower"), 1, 0, Height::high(), {rrc(material_, 20)}, {}, {}));
  // It sees as far as the observatory band.
  observatory_ = initialised(
      with_common_fields(new SpyglassBuildingRule("Observatory"), 1, 0, Height::high(), {rrc(material_, 20)}, {}, {}));
  wind_turbine_ = new_building("Wind Turbine", 1, 1, {rrc(material_, 40)}, {wind_power_});
  tower_ = initialised(with_common_fields(new BuildingRule("Tower"), 1, 0, Height::high(), {rrc(material_, 20)}, {},
                                          {bell_tower_, observatory_, wind_turbine_}));
  government_center_ = new_building("Government Center", 3, 2, {rrc(material_, 60)}, {sew_flag_, craft_standard_});
  // Not passed through initialised, because its own fields must be set first. Calling init only
  // after the four settings below keeps the usual order: fields first, then init.
  hospital_ =
      with_common_fields(new HospitalBuildingRule("Hospital"), 3, 2, Height::low(), {rrc(material_, 60)}, {}, {});
  hospital_->range = 2;
  hospital_->heal_per_tick = 5;
  hospital_->heals_animals = true;
  hospital_->heals_vehicles = false;
  hospital_->init();
  military_academy_ = new_academy("Military Academy", 3, 2, rrc(material_, 60), 2, 20);
  bureaucracy_ = new_building("Bureaucracy", 3, 2, {rrc(material_, 60)}, {sew_flag_, craft_standard_},
                              {government_center_, hospital_, military_academy_});
  // A smaller academy than the one above, with range 1 and 5 per tick against 2 and 20, at a tenth
  // of its cost.
  training_dummy_ = new_academy("Training Dummy", 1, 0, rrc(material_, 10), 1, 5);
  gate_ = initialised(with_common_fields(new GateRule("Gate"), 1, 0, Height::low(), {rrc(material_, 20)}, {}, {}));
  // Not a building rule. It points back to gate_, which must already exist.
  gate_item_ = new GateItemRule("Deactivated Gate", slot_carry);
  gate_item_->building_rule = gate_;
  marketplace_ = new_trade_building("Marketplace", 2, 2, Height::low(), rrc(material_, 20), 20, merchant_);
  market_rocket_ =
      new_trade_building("Rocket Marketplace", 2, 2, Height::low(), rrc(material_, 20), 20, delivery_rocket_);
  // The only trade building seeing from high. It moves 5 items per transfer where the two
  // marketplaces move 20.
  pigeons_tower_ = new_trade_building("Pigeons Tower", 1, 1, Height::high(), rrc(material_, 20), 5, pigeon_);
}

// Each centre upgrades into the one with twice its skippable lots, 3 to 6 to 12, so the obelisk is
// made first and the flag last. The flag is the only one with no cost.
void VelmoraStory::build_colony_buildings() {
  obelisk_ = new_colony_center("Obelisk", 12, {rrc(material_, 100)}, recruit_unit_, {});
  plaque_ = new_colony_center("Plaque", 6, {rrc(material_, 50)}, recruit_unit_, {obelisk_});
  flag_building_ = new_colony_center("Flag", 3, {}, recruit_unit_, {plaque_});
  // Same order as the hospital: max_units is set to 3, and init follows.
  housing_ = with_common_fields(new HousingBuildingRule("Housing"), 1, 0, Height::low(), {rrc(material_, 20)}, {}, {});
  housing_->max_units = 3;
  housing_->init();
}

// The list is built from the rule pointers that the stages above set, so it must be asked for only
// after they have run. The same holds for the three lists below.
const std::vector<BuildingRule*>& VelmoraStory::general_buildings() const {
  return general_buildings_.get([this] {
    return std::vector<BuildingRule*>{housing_,        catapult_, tower_,       bureaucracy_,
                                      training_dummy_, wall0_,    marketplace_, pigeons_tower_};
  });
}

const std::vector<BuildingRule*>& VelmoraStory::primary_buildings() const {
  return primary_buildings_.get([this] {
    // None of these four lists names farm1_; in this file it appears only as farm0_'s upgrade.
    return std::vector<BuildingRule*>{lumber_camp_,      farm0_,      herd_,     drilling_rig_, well_,      coal_mine_,
                                      iron_mine_,        gold_mine_,  ice_camp_, rock_quarry_,  rock_mine_, book_mine_,
                                      geothermal_plant_, thread_camp_};
  });
}

const std::vector<BuildingRule*>& VelmoraStory::secondary_buildings() const {
  return secondary_buildings_.get([this] {
    // Apart from the stable and the windmill, these are the heads of the upgrade chains in
    // build_workshops. Their upgrades are not listed here.
    return std::vector<BuildingRule*>{workshop_, steam_engine_, factory_, stable0_, windmill_};
  });
}

const std::vector<BuildingRule*>& VelmoraStory::plannable_buildings() const {
  return plannable_buildings_.get([this] {
    // Unlike the menus, this list names some upgrade targets directly, such as wood_workshop0_ and
    // air_treatment_, next to the buildings they upgrade from.
    return std::vector<BuildingRule*>{lumber_camp_, rock_mine_,    rock_quarry_,  catapult_,      government_center_,
                                      farm0_,       herd_,         marketplace_,  pigeons_tower_, wood_workshop0_,
                                      housing_,     drilling_rig_, well_,         coal_mine_,     iron_mine_,
                                      ice_camp_,    factory_,      air_treatment_};
  });
}
