// Construction stages: the natural, bridge and historic passages, the biomes, the climates, and the
// catapults; the lists of climates and natural passages.

#include "velmora_story/velmora_story.h"

#include <cstdint>
#include <string>
#include <utility>

#include "velmora_story/construction.h"

using namespace velmora_construction;

namespace {

// A land with its own count of item kinds, told apart by their images.
template <class Biome>
Biome* new_biome(std::string name, std::int64_t air_regeneration_rate_per_lot, std::int64_t sparsness, int items,
                 std::vector<NaturalPassageBuildingRule*> passages) {
  // The caller picks the biome type. The number of BiomeItemRule objects added equals items, each
  // made with its default constructor, and the passage list is taken over by move.
  auto* biome = new Biome(std::move(name));
  biome->air_regeneration_rate_per_lot = air_regeneration_rate_per_lot;
  biome->sparsness = sparsness;
  // A count of zero or less adds no item.
  for (int i = 0; i < items; ++i) biome->items.push_back(new BiomeItemRule());
  biome->passages = std::move(passages);
  return biome;
}

// The heat and both lists are stored as given, with no init(). One biome may sit in several
// ranges: prairie_ appears in three.
PlanetThermalRangeRule* new_thermal_range(std::string name, std::int64_t heat, std::vector<BiomeRule*> biomes,
                                          std::vector<ResourceRule*> underground) {
  auto* range = new PlanetThermalRangeRule(std::move(name));
  range->heat = heat;
  range->compatible_biomes = std::move(biomes);
  range->underground_resources = std::move(underground);
  return range;
}

}  // namespace

void VelmoraStory::build_natural_passages() {
  // Every passage rule gets init() right after construction, before any biome stores a pointer to
  // it. The historic ones differ from the rest only in their second argument, which is 3 and 4
  // against 1.
  tornado_ = new NaturalPassageBuildingRule("Tornado", 1, 90000);
  tornado_->init();
  geyser_ = new NaturalPassageBuildingRule("Geyser", 1, 90000);
  geyser_->init();
  high_tree_ = new NaturalPassageBuildingRule("High tree", 1, 90000);
  high_tree_->init();
  bean_tree_ = new NaturalPassageBuildingRule("Bean tree", 1, 90000);
  bean_tree_->init();
  bean_bridge_ = new BridgeBuildingRule("Bean Bridge", 1, 90000);
  bean_bridge_->init();
  tower_bridge_ = new BridgeBuildingRule("Tower Bridge", 1, 90000);
  tower_bridge_->init();
  ice_bridge_ = new BridgeBuildingRule("Ice Bridge", 1, 90000);
  ice_bridge_->init();
  cn_tower_ = new HistoricPassageBuildingRule("CN tower", 3, 90000);
  cn_tower_->init();
  empire_state_ = new HistoricPassageBuildingRule("Empire State building", 4, 90000);
  empire_state_->init();
}

void VelmoraStory::build_biomes() {
  // Passages come from build_natural_passages, which runs just before this stage, so a list such
  // as {high_tree_} holds rules that are already set. Forests get 3 item kinds, and most vegetal
  // lands get 1.
  hardwood_forest_ = new_biome<ForestBiomeRule>("Hardwood forest", 4, 1, 3, {high_tree_});
  coniferous_forest_ = new_biome<ForestBiomeRule>("Coniferous forest", 4, 1, 3, {});
  snowy_coniferous_forest_ = new_biome<ForestBiomeRule>("Snowy coniferous forest", 3, 1, 3, {});
  palmtree_forest_ = new_biome<ForestBiomeRule>("Palmtree forest", 3, 1, 3, {bean_bridge_});
  savanna_forest_ = new_biome<ForestBiomeRule>("Savanna forest", 2, 3, 3, {high_tree_});
  bamboo_forest_ = new_biome<ForestBiomeRule>("Bamboo forest", 3, 1, 3, {bean_bridge_});
  ice_forest_ = new_biome<ForestBiomeRule>("Ice forest", 1, 2, 3, {ice_bridge_});
  grassland_ = new_biome<VegetalBiomeRule>("Grassland", 2, 2, 1, {});
  prairie_ = new_biome<VegetalBiomeRule>("Prairie", 2, 1, 1, {});
  pineapple_ = new_biome<VegetalBiomeRule>("Pineapple", 2, 2, 1, {});
  rice_ = new_biome<VegetalBiomeRule>("Rice", 2, 1, 1, {});
  // This is the only biome with two passages, a geyser and a tornado.
  desert_ = new_biome<VegetalBiomeRule>("Desert", 2, 4, 3, {geyser_, tornado_});
  sterile_ = new_biome<BiomeRule>("Sterile", 0, 3, 1, {});
  volcanic_ = new_biome<BiomeRule>("Volcanic", 1, 3, 1, {geyser_});
  // Rocky land is a forest-type rule with no air regeneration. It is reused by the chilly,
  // desertic, sterile, volcanic and irradiated ranges.
  rocky_land_ = new_biome<ForestBiomeRule>("Rocky", 0, 2, 3, {});
  // An oasis reads as a short stretch of palm forest.
  oasis_ = new_biome<OasisBiomeRule>("Palmtree forest", 3, 1, 3, {bean_bridge_});
  // Like sterile and rocky land, it has no air regeneration. It must exist before
  // build_thermal_ranges, which lists it in the irradiated range.
  irradiated_ = new_biome<BiomeRule>("Irradiated", 0, 3, 3, {});
  hemp_field_ = new_biome<VegetalBiomeRule>("Hemp", 3, 2, 1, {});
  cotton_field_ = new_biome<VegetalBiomeRule>("Cotton", 2, 2, 1, {});
}

void VelmoraStory::build_thermal_ranges() {
  // Needs biomes from build_biomes, resources from build_resources and rock_ from build_weapons.
  // The lists below hold set pointers only because those stages ran earlier.
  chilly_range_ = new_thermal_range("Chilly", 20, {snowy_coniferous_forest_, prairie_, ice_forest_, rocky_land_},
                                    {water_, coal_, rock_});
  temperate_range_ = new_thermal_range(
      "Temperate", 30, {hardwood_forest_, coniferous_forest_, grassland_, prairie_, cotton_field_}, {water_, coal_});
  tropical_range_ =
      new_thermal_range("Tropical", 70, {palmtree_forest_, grassland_, pineapple_, hemp_field_}, {water_, gold_});
  asia_range_ = new_thermal_range("Asia", 60, {bamboo_forest_, grassland_, rice_}, {water_});
  savanna_range_ = new_thermal_range("Savanna", 70, {savanna_forest_, prairie_}, {coal_, oil_});
  desertic_range_ = new_thermal_range("Desertic", 80, {desert_, rocky_land_, oasis_}, {water_, oil_});
  sterile_range_ = new_thermal_range("Sterile", 0, {sterile_, rocky_land_}, {iron_});
  volcanic_range_ = new_thermal_range("Volcanic", 100, {volcanic_, rocky_land_}, {iron_, coal_, magma_});
  // Nothing left underground after a blast.
  irradiated_range_ = new_thermal_range("Irradiated", 0, {irradiated_, rocky_land_, volcanic_, sterile_}, {});
}

// Runs after build_items because each catapult costs 20 of material_, which build_items says is
// paid in planks, then stone, then wood. The order inside this stage also matters: the kit refers
// to the field catapult, and the crafting process refers to the kit.
void VelmoraStory::build_catapults() {
  catapult_ = new PassageBuildingRule("Catapult", 2, {}, 120000, {new RRC(material_, 20)});
  catapult_->init();
  field_catapult_ = new PortablePassageBuildingRule("Field Catapult", 2, {}, 120000, {new RRC(material_, 20)});
  field_catapult_->init();
  catapult_item_ = new PassageItemRule("Catapult Kit", slot_carry, field_catapult_);
  // new_process calls init() itself. Here 30 wood becomes one Catapult Kit over a total_time of
  // 300, with an atmo_effect of 0.
  craft_catapult_ = new_process("Craft a Catapult", 300, 0, {rrc(wood_, 30)}, {rrc(catapult_item_, 1)});
}

const std::vector<PlanetThermalRangeRule*>& VelmoraStory::thermal_ranges() const {
  // Built on the first read, then reused. It holds eight climates with temperate first and leaves
  // out irradiated_range_.
  return thermal_ranges_.get([this] {
    return std::vector<PlanetThermalRangeRule*>{temperate_range_, chilly_range_,   tropical_range_, asia_range_,
                                                savanna_range_,   desertic_range_, sterile_range_,  volcanic_range_};
  });
}

const std::vector<NaturalPassageBuildingRule*>& VelmoraStory::natural_passages() const {
  // Only the tornado and the geyser are listed; the trees, bridges and historic towers are not.
  return natural_passages_.get([this] { return std::vector<NaturalPassageBuildingRule*>{tornado_, geyser_}; });
}
