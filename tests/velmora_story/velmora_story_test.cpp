#include "velmora_story/velmora_story.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/game.h"
#include "game/game_config.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/unit.h"
#include "lib/random.h"

namespace {

template <class T, class U>
bool contains(const std::vector<T*>& list, U* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

std::vector<BiomeRule*> all_biomes(const VelmoraStory& s) {
  return {s.hardwood_forest(), s.coniferous_forest(), s.snowy_coniferous_forest(), s.palmtree_forest(),
          s.savanna_forest(),  s.bamboo_forest(),     s.ice_forest(),              s.grassland(),
          s.prairie(),         s.pineapple(),         s.rice(),                    s.desert(),
          s.sterile(),         s.volcanic(),          s.rocky_land(),              s.oasis(),
          s.irradiated(),      s.hemp_field(),        s.cotton_field()};
}

TEST(VelmoraStory, ClimatesAreDealtInTheirOrderAndTheIrradiatedOneNever) {
  VelmoraStory* s = new_velmora_story();
  const std::vector<PlanetThermalRangeRule*>& dealt = s->thermal_ranges();
  EXPECT_EQ(dealt, std::vector<PlanetThermalRangeRule*>({s->temperate_range(), s->chilly_range(), s->tropical_range(),
                                                         s->asia_range(), s->savanna_range(), s->desertic_range(),
                                                         s->sterile_range(), s->volcanic_range()}));
  EXPECT_EQ(&s->thermal_ranges(), &dealt) << "the list is made once";
  EXPECT_FALSE(contains(dealt, s->irradiated_range()));
  EXPECT_TRUE(s->irradiated_range()->underground_resources.empty());
  EXPECT_EQ(s->irradiated_range()->name, "Irradiated");
  // Generation could not lay out or mine a planet of a climate without lands or deposits.
  for (PlanetThermalRangeRule* range : dealt) {
    EXPECT_FALSE(range->compatible_biomes.empty()) << range->name;
    EXPECT_FALSE(range->underground_resources.empty()) << range->name;
  }
}

TEST(VelmoraStory, EveryBiomeHasAnItemAndBelongsToAClimate) {
  VelmoraStory* s = new_velmora_story();
  std::vector<BiomeRule*> biomes = all_biomes(*s);
  std::vector<PlanetThermalRangeRule*> ranges = s->thermal_ranges();
  ranges.push_back(s->irradiated_range());
  for (BiomeRule* biome : biomes) {
    ASSERT_NE(biome, nullptr);
    EXPECT_FALSE(biome->items.empty()) << biome->name;
    bool in_a_range = std::any_of(ranges.begin(), ranges.end(), [biome](PlanetThermalRangeRule* range) {
      return contains(range->compatible_biomes, biome);
    });
    EXPECT_TRUE(in_a_range) << biome->name;
  }
  EXPECT_EQ(s->irradiated()->name, "Irradiated");
}

TEST(VelmoraStory, OnlyTheBiomesListsPlacePassages) {
  VelmoraStory* s = new_velmora_story();
  EXPECT_EQ(s->natural_passages(), std::vector<NaturalPassageBuildingRule*>({s->tornado(), s->geyser()}));
  EXPECT_EQ(&s->natural_passages(), &s->natural_passages()) << "the list is made once";
  std::vector<BuildingRule*> placed;
  for (BiomeRule* biome : all_biomes(*s)) placed.insert(placed.end(), biome->passages.begin(), biome->passages.end());
  for (BuildingRule* unplaced : std::vector<BuildingRule*>{s->bean_tree(), s->tower_bridge(), s->cn_tower(),
                                                            s->empire_state(), s->catapult(), s->field_catapult()}) {
    EXPECT_FALSE(contains(placed, unplaced)) << unplaced->name;
    EXPECT_FALSE(contains(s->natural_passages(), unplaced)) << unplaced->name;
  }
  for (BuildingRule* natural : std::vector<BuildingRule*>{s->tornado(), s->geyser(), s->high_tree(),
                                                           s->bean_bridge(), s->ice_bridge()})
    EXPECT_TRUE(contains(placed, natural)) << natural->name;
}

TEST(VelmoraStory, BuildingMaterialIsPaidInPlanksStoneThenWood) {
  VelmoraStory* s = new_velmora_story();
  EXPECT_EQ(s->material()->alternatives, std::vector<ResourceRule*>({s->plank(), s->rock(), s->wood()}));
  for (ResourceRule* alternative : s->material()->alternatives)
    EXPECT_EQ(alternative->alternative_to, std::vector<MetaResourceRule*>({s->material()})) << alternative->name;
  ASSERT_EQ(s->catapult()->costs.size(), 1u);
  EXPECT_EQ(s->catapult()->costs[0]->rule, s->material());
}

class QuietProgress : public ProgressListener {
 public:
  QuietProgress() : ProgressListener(0) {}
  void tick(std::optional<std::string>) override {}
};

TEST(VelmoraStory, ASmallUniverseIsMadeAndRuns) {
  seed_random(11);
  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = 2;
  config.n_player_nations = 1;
  config.n_planets = 6;
  auto* game = new Game();
  game->generate_entry(config, new QuietProgress());
  ASSERT_EQ(game->planets.size(), 6u);
  for (Planet* planet : game->planets) {
    PlanetThermalRangeRule* range = planet->thermal_range();
    EXPECT_NE(range, static_cast<VelmoraStory*>(config.story)->irradiated_range());
    for (Lot* lot : planet->lots) {
      ASSERT_NE(lot->biome, nullptr);
      EXPECT_TRUE(contains(range->compatible_biomes, lot->biome->biome_rule())) << range->name;
    }
    for (UndergroundResource* deposit : planet->underground_resources)
      EXPECT_TRUE(contains(range->underground_resources, deposit->resource)) << range->name;
  }
  for (int i = 0; i < 200; ++i) game->do_turn();
}

TEST(VelmoraStory, NukeFlagFoodAndTheIrradiatedLandAnswerTheirAccessors) {
  VelmoraStory* s = new_velmora_story();
  Story* story = s;
  EXPECT_EQ(s->nuke()->name, "Nuke");
  EXPECT_EQ(s->nuke()->slot, s->slot_carry);
  EXPECT_EQ(s->nuke()->detonation_delay, 300);
  EXPECT_EQ(s->nuke()->live_rule, s->live_nuke());
  EXPECT_EQ(s->live_nuke()->name, "Live Nuke");
  EXPECT_EQ(s->live_nuke()->width, 1);
  EXPECT_EQ(story->flag_item()->name, "Flag");
  EXPECT_EQ(story->food()->alternatives, std::vector<ResourceRule*>({s->bread(), s->meat(), s->wheat()}));
  EXPECT_EQ(story->irradiated(), s->irradiated());
  EXPECT_EQ(story->irradiated_range(), s->irradiated_range());
  // No farms in the extraction menu yet: the lands the lumber camp, the small farm and the herd work.
  EXPECT_EQ(story->biomes_producing_building_materials().to_vector(),
            std::vector<BiomeRule*>({s->hardwood_forest(), s->coniferous_forest(), s->snowy_coniferous_forest(),
                                     s->palmtree_forest(), s->bamboo_forest()}));
  EXPECT_EQ(story->biomes_producing_food().to_vector(),
            std::vector<BiomeRule*>({s->prairie(), s->pineapple(), s->rice(), s->grassland()}));
}

TEST(VelmoraStory, TheDefaultGameGivesEveryNationItsFirstHumanWithAFlag) {
  seed_random(3);
  GameConfig config;
  auto* story = new_velmora_story();
  config.story = story;
  config.n_nations = 8;
  config.n_player_nations = 1;
  auto* game = new Game();
  testing::internal::CaptureStdout();
  game->generate_entry(config, new QuietProgress());
  game->do_turn();
  std::string printed = testing::internal::GetCapturedStdout();
  ASSERT_EQ(game->nations.size(), 10u) << "no nation falls at the first turn";
  for (Nation* nation : game->nations) {
    if (nation->name == "Nature") continue;
    ASSERT_EQ(nation->units.size(), 1u) << nation->name << "\n" << printed;
    auto* human = dynamic_cast<Human*>(nation->units.front());
    ASSERT_NE(human, nullptr) << nation->name;
    EXPECT_EQ(human->rule, story->human) << nation->name;
    ASSERT_NE(human->resources[story->slot_carry], nullptr) << nation->name;
    EXPECT_EQ(human->resources[story->slot_carry]->rule, story->flag_item()) << nation->name;
    EXPECT_TRUE(config.planet_is_good_starting_spot(human->walk_node->gravity_center)) << nation->name;
  }
}

}  // namespace
