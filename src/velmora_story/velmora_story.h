// The game's one content catalogue: every rule with its names and numbers, built in one pass in
// which a rule refers only to rules built before it.
#pragma once

#include <string>
#include <vector>

#include "game/ecology.h"
#include "game/nuke.h"
#include "game/passages.h"
#include "game/resources.h"
#include "game/skills.h"
#include "game/story.h"

// One rule of the catalogue, read as name() and replaced as name(rule): the drawing side finds
// rules by these names as well as through the Story accessors.
#define VELMORA_RULE(Type, name)              \
 public:                                      \
  Type* name() const { return name##_; }      \
  void name(Type* rule) { name##_ = rule; }   \
                                              \
 private:                                     \
  Type* name##_ = nullptr;

// The same for a rule that answers a Story accessor.
#define VELMORA_STORY_RULE(Type, name)                 \
 public:                                               \
  Type* name() const override { return name##_; }      \
  void name(Type* rule) { name##_ = rule; }            \
                                                       \
 private:                                              \
  Type* name##_ = nullptr;

class VelmoraStory : public Story {
 public:
  // Builds every rule; init() follows before the catalogue is used.
  VelmoraStory();
  VelmoraStory(const VelmoraStory&) = delete;

  // --- Nations
  std::vector<std::string> nation_names() const override { return nation_names_; }
  void nation_names(std::vector<std::string> names) { nation_names_ = std::move(names); }

  // --- Resources, in construction order
  VELMORA_RULE(ResourceRule, coal)
  VELMORA_RULE(ResourceRule, oil)
  VELMORA_RULE(ResourceRule, iron)
  VELMORA_RULE(ResourceRule, gold)
  VELMORA_RULE(ResourceRule, magma)
  VELMORA_RULE(ResourceRule, wheat)
  VELMORA_STORY_RULE(ResourceRule, meat)
  VELMORA_RULE(ResourceRule, bread)
  VELMORA_RULE(ResourceRule, water)
  VELMORA_STORY_RULE(ResourceRule, rock)
  VELMORA_STORY_RULE(ResourceRule, wood)
  // The armed nuke, then the item that arms it.
  VELMORA_RULE(LiveNukeRule, live_nuke)
  VELMORA_RULE(NukeRule, nuke)
  VELMORA_RULE(ResourceRule, plank)
  VELMORA_STORY_RULE(MetaResourceRule, material)
  VELMORA_STORY_RULE(MetaResourceRule, food)
  // A plain item for now: founding a colony with it comes with colonies.
  VELMORA_STORY_RULE(ResourceRule, flag_item)

  // The worn item that lets a unit breathe anywhere.
  VELMORA_STORY_RULE(ResourceRule, helmet)

  // --- Skills
  VELMORA_STORY_RULE(SkillRule, melee_skill)
  VELMORA_STORY_RULE(SkillRule, ranged_skill)

 public:
  // Every new human receives them, melee first.
  const std::vector<SkillRule*>& skills() const override { return skills_; }

  // --- Passages
  VELMORA_RULE(NaturalPassageBuildingRule, tornado)
  VELMORA_RULE(NaturalPassageBuildingRule, geyser)
  VELMORA_RULE(NaturalPassageBuildingRule, high_tree)
  VELMORA_RULE(NaturalPassageBuildingRule, bean_tree)
  VELMORA_RULE(BridgeBuildingRule, bean_bridge)
  VELMORA_RULE(BridgeBuildingRule, tower_bridge)
  VELMORA_RULE(BridgeBuildingRule, ice_bridge)
  VELMORA_RULE(HistoricPassageBuildingRule, cn_tower)
  VELMORA_RULE(HistoricPassageBuildingRule, empire_state)
  VELMORA_RULE(PassageBuildingRule, catapult)
  VELMORA_RULE(PortablePassageBuildingRule, field_catapult)

  // --- Biomes
  VELMORA_RULE(ForestBiomeRule, hardwood_forest)
  VELMORA_RULE(ForestBiomeRule, coniferous_forest)
  VELMORA_RULE(ForestBiomeRule, snowy_coniferous_forest)
  VELMORA_RULE(ForestBiomeRule, palmtree_forest)
  VELMORA_RULE(ForestBiomeRule, savanna_forest)
  VELMORA_RULE(ForestBiomeRule, bamboo_forest)
  VELMORA_RULE(ForestBiomeRule, ice_forest)
  VELMORA_RULE(VegetalBiomeRule, grassland)
  VELMORA_RULE(VegetalBiomeRule, prairie)
  VELMORA_RULE(VegetalBiomeRule, pineapple)
  VELMORA_RULE(VegetalBiomeRule, rice)
  VELMORA_RULE(VegetalBiomeRule, desert)
  VELMORA_RULE(BiomeRule, sterile)
  VELMORA_RULE(BiomeRule, volcanic)
  VELMORA_RULE(ForestBiomeRule, rocky_land)
  VELMORA_RULE(OasisBiomeRule, oasis)
  // What the land becomes under a nuclear blast.
  VELMORA_STORY_RULE(BiomeRule, irradiated)
  VELMORA_RULE(VegetalBiomeRule, hemp_field)
  VELMORA_RULE(VegetalBiomeRule, cotton_field)

  // --- Climates
  VELMORA_RULE(PlanetThermalRangeRule, chilly_range)
  VELMORA_RULE(PlanetThermalRangeRule, temperate_range)
  VELMORA_RULE(PlanetThermalRangeRule, tropical_range)
  VELMORA_RULE(PlanetThermalRangeRule, asia_range)
  VELMORA_RULE(PlanetThermalRangeRule, savanna_range)
  VELMORA_RULE(PlanetThermalRangeRule, desertic_range)
  VELMORA_RULE(PlanetThermalRangeRule, sterile_range)
  VELMORA_RULE(PlanetThermalRangeRule, volcanic_range)
  // A planet's climate after a nuclear blast; never dealt when the universe is made.
  VELMORA_STORY_RULE(PlanetThermalRangeRule, irradiated_range)

 public:
  // --- Lists made on their first read; the same list at every later read
  // The climates dealt to planets, all but the irradiated one.
  const std::vector<PlanetThermalRangeRule*>& thermal_ranges() const override;
  void thermal_ranges(std::vector<PlanetThermalRangeRule*> list);
  // The passages that stand only where the universe was made with them.
  const std::vector<NaturalPassageBuildingRule*>& natural_passages() const override;
  void natural_passages(std::vector<NaturalPassageBuildingRule*> list);

  // No building kinds yet, so the extraction menu and the planners' list are empty.
  const std::vector<BuildingRule*>& primary_buildings() const override { return primary_buildings_; }
  void primary_buildings(std::vector<BuildingRule*> list) { primary_buildings_ = std::move(list); }
  const std::vector<BuildingRule*>& plannable_buildings() const override { return plannable_buildings_; }
  void plannable_buildings(std::vector<BuildingRule*> list) { plannable_buildings_ = std::move(list); }

  // --- Starting spots: worked out from the farms of the extraction menu once it has some;
  // until then, the lands the lumber camp and the farms and herd are to work.
  const OrderedSet<BiomeRule*>& biomes_producing_building_materials() override;
  const OrderedSet<BiomeRule*>& biomes_producing_food() override;

 private:
  // --- Construction stages, in this order
  void build_resources();
  void build_skills();
  void build_natural_passages();
  void build_biomes();
  void build_thermal_ranges();
  void build_catapults();

  std::vector<std::string> nation_names_;
  std::vector<SkillRule*> skills_;
  mutable std::vector<PlanetThermalRangeRule*> thermal_ranges_;
  mutable bool thermal_ranges_built_ = false;
  mutable std::vector<NaturalPassageBuildingRule*> natural_passages_;
  mutable bool natural_passages_built_ = false;
  std::vector<BuildingRule*> primary_buildings_;
  std::vector<BuildingRule*> plannable_buildings_;
  OrderedSet<BiomeRule*> lumber_camp_lands_;
  OrderedSet<BiomeRule*> farm_lands_;
};

#undef VELMORA_RULE
#undef VELMORA_STORY_RULE

// A new catalogue, initialised.
VelmoraStory* new_velmora_story();
