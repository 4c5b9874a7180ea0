// The game's one content catalogue: every rule with its names and numbers, built in one pass in
// which a rule refers only to rules built before it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/building.h"
#include "game/colony.h"
#include "game/ecology.h"
#include "game/falls.h"
#include "game/fog_of_war.h"
#include "game/game_concept.h"
#include "game/hood.h"
#include "game/items.h"
#include "game/nuke.h"
#include "game/passages.h"
#include "game/population.h"
#include "game/resources.h"
#include "game/skills.h"
#include "game/spyglass.h"
#include "game/story.h"
#include "game/trading.h"
#include "game/transport.h"
#include "game/unit.h"
#include "game/watch_towers.h"
#include "game/weapons.h"
#include "game/wildlife.h"

// One rule of the catalogue, read as name() and replaced as name(rule): the drawing side finds
// rules by these names as well as through the Story accessors.
#define VELMORA_RULE(Type, name)            \
 public:                                    \
  Type* name() const { return name##_; }    \
  void name(Type* rule) { name##_ = rule; } \
                                            \
 private:                                   \
  Type* name##_ = nullptr;

// The same for a rule that answers a Story accessor.
#define VELMORA_STORY_RULE(Type, name)            \
 public:                                          \
  Type* name() const override { return name##_; } \
  void name(Type* rule) { name##_ = rule; }       \
                                                  \
 private:                                         \
  Type* name##_ = nullptr;

class VelmoraStory : public Story {
 public:
  // Builds every rule; init() follows before the catalogue is used.
  VelmoraStory();
  VelmoraStory(const VelmoraStory&) = delete;
  // The Story's own initialisation, then each climate learns its spawners.
  void init() override;

  // --- Nations
  std::vector<std::string> nation_names() const override { return nation_names_; }
  void nation_names(std::vector<std::string> names) { nation_names_ = std::move(names); }

  // The worn item that lets a unit breathe anywhere.
  VELMORA_STORY_RULE(ResourceRule, helmet)

  // --- Skills
  VELMORA_STORY_RULE(SkillRule, melee_skill)
  VELMORA_STORY_RULE(SkillRule, ranged_skill)

 public:
  // Every new human receives them, melee first.
  const std::vector<SkillRule*>& skills() const override { return skills_; }

  // --- Resources, in construction order
  VELMORA_RULE(ResourceRule, coal)
  VELMORA_RULE(ResourceRule, oil)
  VELMORA_RULE(ResourceRule, copper)
  VELMORA_RULE(ResourceRule, iron)
  VELMORA_RULE(ResourceRule, silver)
  VELMORA_RULE(ResourceRule, gold)
  VELMORA_RULE(ResourceRule, magma)
  VELMORA_RULE(ResourceRule, marble)
  VELMORA_RULE(ResourceRule, leather)
  VELMORA_RULE(ResourceRule, book)
  VELMORA_RULE(ResourceRule, air)
  VELMORA_RULE(ResourceRule, energy)
  VELMORA_RULE(ResourceRule, wheat)
  VELMORA_STORY_RULE(ResourceRule, meat)
  VELMORA_RULE(ResourceRule, bread)
  VELMORA_RULE(ResourceRule, threads)
  VELMORA_RULE(ResourceRule, textile)
  VELMORA_RULE(ResourceRule, water)
  VELMORA_RULE(ResourceRule, ice)

  // --- Weapons. Stone and wood are building materials and clubs at once.
  VELMORA_STORY_RULE(WeaponRule, bare_hands_weapon)
  VELMORA_STORY_RULE(WeaponRule, rock)
  VELMORA_STORY_RULE(WeaponRule, wood)
  VELMORA_RULE(WeaponRule, sword)
  VELMORA_RULE(WeaponRule, halberd)
  // Only a dead dino leaves one.
  VELMORA_RULE(WeaponRule, jaw)
  VELMORA_RULE(ProjectileWeaponRule, javelin)
  VELMORA_RULE(ProjectileWeaponRule, bow)
  VELMORA_RULE(ProjectileWeaponRule, sling)
  VELMORA_RULE(GunWeaponRule, gun)
  VELMORA_RULE(GunWeaponRule, laser_gun)

  // --- Items
  VELMORA_RULE(SpyglassRule, spyglass)
  // The armed nuke, then the item that arms it.
  VELMORA_RULE(LiveNukeRule, live_nuke)
  VELMORA_RULE(NukeRule, nuke)
  VELMORA_RULE(ArmorResourceRule, metal_armor)
  VELMORA_RULE(ArmorResourceRule, chainmail_armor)
  VELMORA_RULE(ArmorResourceRule, leather_armor)
  VELMORA_RULE(ResourceRule, atmo_suit)
  VELMORA_RULE(HoodResourceRule, hood)
  VELMORA_RULE(ParachuteRule, parachute)
  VELMORA_RULE(JetpackRule, jetpack)
  VELMORA_RULE(ResourceRule, plank)
  VELMORA_STORY_RULE(MetaResourceRule, material)
  VELMORA_RULE(MetaResourceRule, metal)
  VELMORA_RULE(MetaResourceRule, combustible)
  VELMORA_STORY_RULE(MetaResourceRule, food)
  VELMORA_STORY_RULE(FlagRule, flag_item)
  VELMORA_RULE(StandardItemRule, standard)

  // --- Wild animals and their weapons
  VELMORA_RULE(WeaponRule, hoofs)
  VELMORA_RULE(WeaponRule, claws)
  VELMORA_RULE(AnimalRule, cow)
  VELMORA_RULE(AnimalRule, wolf)
  VELMORA_RULE(AnimalRule, cheetah)
  VELMORA_RULE(AnimalRule, dino)
  VELMORA_RULE(AnimalRule, wild_horse)
  VELMORA_RULE(AnimalRule, wild_camel)
  VELMORA_RULE(AnimalRule, wild_elephant)

  // --- Spawners
  VELMORA_RULE(SpawnerRule, wolf_den)
  VELMORA_RULE(SpawnerRule, cheetah_den)
  VELMORA_RULE(SpawnerRule, dino_den)
  VELMORA_RULE(SpawnerRule, cow_pasture)
  VELMORA_RULE(SpawnerRule, horse_pasture)
  VELMORA_RULE(SpawnerRule, camel_pasture)
  VELMORA_RULE(SpawnerRule, elephant_pasture)

  // --- Merchants
  VELMORA_RULE(MerchantEntityRule, merchant)
  VELMORA_RULE(PigeonMerchantRule, pigeon)
  VELMORA_RULE(RocketMerchantRule, delivery_rocket)

  // --- Transports
  VELMORA_RULE(TransportUnitRule, small_balloon)
  VELMORA_RULE(TransportUnitRule, large_balloon)
  VELMORA_RULE(TransportUnitRule, screw)
  VELMORA_RULE(TransportUnitRule, plane)
  VELMORA_RULE(TransportUnitRule, rocket)
  VELMORA_RULE(TransportUnitRule, horse)
  VELMORA_RULE(TransportUnitRule, camel)
  VELMORA_RULE(TransportUnitRule, elephant)

  // --- Processes
  VELMORA_RULE(ProcessRule, craft_small_balloon)
  VELMORA_RULE(ProcessRule, craft_large_balloon)
  VELMORA_RULE(ProcessRule, craft_screw)
  VELMORA_RULE(ProcessRule, craft_plane)
  VELMORA_RULE(ProcessRule, craft_rocket)
  VELMORA_RULE(ProcessRule, raise_horse)
  VELMORA_RULE(ProcessRule, raise_camel)
  VELMORA_RULE(ProcessRule, raise_elephant)
  VELMORA_RULE(ProcessRule, melt_ice)
  VELMORA_RULE(ProcessRule, extract_air_from_water)
  VELMORA_RULE(ProcessRule, extract_air_from_atmo)
  VELMORA_RULE(ProcessRule, expulse_air)
  VELMORA_RULE(ProcessRule, build_bow)
  VELMORA_RULE(ProcessRule, build_javelin)
  VELMORA_RULE(ProcessRule, craft_halberd)
  VELMORA_RULE(ProcessRule, build_sling)
  VELMORA_RULE(ProcessRule, build_sword)
  VELMORA_RULE(ProcessRule, craft_gun)
  VELMORA_RULE(ProcessRule, craft_laser_gun)
  VELMORA_RULE(ProcessRule, build_helmet)
  VELMORA_RULE(ProcessRule, sew_hood)
  VELMORA_RULE(ProcessRule, gather_wood)
  VELMORA_RULE(ProcessRule, gather_wheat)
  VELMORA_RULE(ProcessRule, herding)
  VELMORA_RULE(ProcessRule, gather_ice)
  VELMORA_RULE(ProcessRule, extract_oil)
  VELMORA_RULE(ProcessRule, extract_water)
  VELMORA_RULE(ProcessRule, mine_coal)
  VELMORA_RULE(ProcessRule, mine_iron)
  VELMORA_RULE(ProcessRule, mine_gold)
  VELMORA_RULE(ProcessRule, gather_rock)
  VELMORA_RULE(ProcessRule, mine_book)
  VELMORA_RULE(ProcessRule, pick_threads)
  VELMORA_RULE(ProcessRule, craft_textile)
  // Its inputs are also a flag-founded colony's opening stock.
  VELMORA_STORY_RULE(ProcessRule, sew_flag)
  VELMORA_RULE(ProcessRule, craft_standard)
  VELMORA_RULE(ProcessRule, sew_chute)
  VELMORA_RULE(ProcessRule, craft_jetpack)
  VELMORA_RULE(ProcessRule, craft_spyglass)
  VELMORA_RULE(ProcessRule, craft_nuke)
  VELMORA_RULE(ProcessRule, craft_metal_armor)
  VELMORA_RULE(ProcessRule, craft_chainmail_armor)
  VELMORA_RULE(ProcessRule, burn_wood)
  VELMORA_RULE(ProcessRule, burn_coal)
  VELMORA_RULE(ProcessRule, burn_oil)
  VELMORA_RULE(ProcessRule, generate_from_magma)
  VELMORA_RULE(ProcessRule, wind_power)
  VELMORA_RULE(ProcessRule, craft_plank)
  VELMORA_RULE(ProcessRule, make_bread)
  VELMORA_RULE(ProcessRule, recruit_unit)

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
  VELMORA_RULE(PassageItemRule, catapult_item)
  VELMORA_RULE(ProcessRule, craft_catapult)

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

  // --- Buildings, in construction order
  VELMORA_RULE(FarmingBuildingRule, lumber_camp)
  VELMORA_RULE(FarmingBuildingRule, farm1)
  VELMORA_RULE(FarmingBuildingRule, farm0)
  VELMORA_RULE(FarmingBuildingRule, herd)
  VELMORA_RULE(FarmingBuildingRule, ice_camp)
  VELMORA_RULE(FarmingBuildingRule, rock_quarry)
  VELMORA_RULE(FarmingBuildingRule, thread_camp)
  VELMORA_RULE(BuildingRule, factory_astro)
  VELMORA_RULE(BuildingRule, factory_aero)
  VELMORA_RULE(BuildingRule, factory)
  VELMORA_RULE(BuildingRule, thermal_plant)
  VELMORA_RULE(BuildingRule, nuclear_plant)
  VELMORA_RULE(BuildingRule, air_treatment)
  VELMORA_RULE(BuildingRule, steam_engine)
  VELMORA_RULE(BuildingRule, wood_workshop1)
  VELMORA_RULE(BuildingRule, wood_workshop0)
  VELMORA_RULE(BuildingRule, blacksmith0)
  VELMORA_RULE(BuildingRule, stone_cutter0)
  VELMORA_RULE(BuildingRule, textile_workshop)
  VELMORA_RULE(BuildingRule, workshop)
  VELMORA_RULE(BuildingRule, stable0)
  VELMORA_RULE(MiningBuildingRule, drilling_rig)
  VELMORA_RULE(MiningBuildingRule, geothermal_plant)
  VELMORA_RULE(MiningBuildingRule, well)
  VELMORA_RULE(MiningBuildingRule, coal_mine)
  VELMORA_RULE(MiningBuildingRule, iron_mine)
  VELMORA_RULE(MiningBuildingRule, gold_mine)
  VELMORA_RULE(MiningBuildingRule, rock_mine)
  // Nothing lays books underground: it can never be placed.
  VELMORA_RULE(MiningBuildingRule, book_mine)
  VELMORA_RULE(BuildingRule, windmill)
  VELMORA_RULE(BuildingRule, moat)
  VELMORA_RULE(WallRule, wall1)
  VELMORA_RULE(WallRule, wall0)
  VELMORA_RULE(WatchTowerBuildingRule, bell_tower)
  VELMORA_RULE(SpyglassBuildingRule, observatory)
  VELMORA_RULE(BuildingRule, wind_turbine)
  VELMORA_RULE(BuildingRule, tower)
  VELMORA_RULE(BuildingRule, government_center)
  VELMORA_RULE(HospitalBuildingRule, hospital)
  VELMORA_RULE(AcademyBuildingRule, military_academy)
  VELMORA_RULE(BuildingRule, bureaucracy)
  VELMORA_RULE(AcademyBuildingRule, training_dummy)
  VELMORA_RULE(GateRule, gate)
  // What a demolished gate leaves; it raises a gate where it is used.
  VELMORA_STORY_RULE(GateItemRule, gate_item)
  VELMORA_RULE(TradeBuildingRule, marketplace)
  VELMORA_RULE(TradeBuildingRule, market_rocket)
  VELMORA_RULE(TradeBuildingRule, pigeons_tower)
  VELMORA_RULE(ColonyCenterBuildingRule, obelisk)
  VELMORA_RULE(ColonyCenterBuildingRule, plaque)
  // The centre a planted flag raises; it costs nothing.
  VELMORA_STORY_RULE(ColonyCenterBuildingRule, flag_building)
  VELMORA_STORY_RULE(HousingBuildingRule, housing)

 public:
  // --- Lists made on their first read; the same list at every later read
  // The climates dealt to planets, all but the irradiated one.
  const std::vector<PlanetThermalRangeRule*>& thermal_ranges() const override;
  void thermal_ranges(std::vector<PlanetThermalRangeRule*> list) { thermal_ranges_.set(std::move(list)); }
  // The animal kinds of the wild.
  const std::vector<AnimalRule*>& wild_animals() const override;
  void wild_animals(std::vector<AnimalRule*> list) { wild_animals_.set(std::move(list)); }
  // The passages that stand only where the universe was made with them.
  const std::vector<NaturalPassageBuildingRule*>& natural_passages() const override;
  void natural_passages(std::vector<NaturalPassageBuildingRule*> list) { natural_passages_.set(std::move(list)); }
  // The three build menus: civic, extraction and transformation buildings.
  const std::vector<BuildingRule*>& general_buildings() const override;
  void general_buildings(std::vector<BuildingRule*> list) { general_buildings_.set(std::move(list)); }
  const std::vector<BuildingRule*>& primary_buildings() const override;
  void primary_buildings(std::vector<BuildingRule*> list) { primary_buildings_.set(std::move(list)); }
  const std::vector<BuildingRule*>& secondary_buildings() const override;
  void secondary_buildings(std::vector<BuildingRule*> list) { secondary_buildings_.set(std::move(list)); }
  // What the computer players may plan, some kinds reached only by upgrading among them.
  const std::vector<BuildingRule*>& plannable_buildings() const override;
  void plannable_buildings(std::vector<BuildingRule*> list) { plannable_buildings_.set(std::move(list)); }

  // --- Processes that start by themselves whatever their inputs, and one that never does
  const std::vector<ProcessRule*>& free_processes() const override { return free_processes_; }
  void free_processes(std::vector<ProcessRule*> list) { free_processes_ = std::move(list); }
  const std::vector<ProcessRule*>& not_free_processes() const override { return not_free_processes_; }
  void not_free_processes(std::vector<ProcessRule*> list) { not_free_processes_ = std::move(list); }

 private:
  // A list made by its first read, or set.
  template <class T>
  class LazyList {
   public:
    template <class Make>
    const std::vector<T*>& get(Make make) const {
      if (!built_) set(make());
      return list_;
    }
    void set(std::vector<T*> list) const {
      list_ = std::move(list);
      built_ = true;
    }

   private:
    mutable std::vector<T*> list_;
    mutable bool built_ = false;
  };

  // --- Construction stages; the constructor runs them in order and names their files
  void build_story_values();
  void build_concepts();
  void build_nation_names();
  void build_resources();
  void build_weapons();
  void build_items();
  void build_animals();
  void build_spawners();
  void build_merchants();
  void build_transports();
  void build_processes();
  void build_natural_passages();
  void build_biomes();
  void build_thermal_ranges();
  void build_catapults();
  void build_farms();
  void build_workshops();
  void build_mines();
  void build_civic_buildings();
  void build_colony_buildings();
  void build_process_lists();

  std::vector<std::string> nation_names_;
  std::vector<SkillRule*> skills_;
  LazyList<PlanetThermalRangeRule> thermal_ranges_;
  LazyList<AnimalRule> wild_animals_;
  LazyList<NaturalPassageBuildingRule> natural_passages_;
  LazyList<BuildingRule> general_buildings_;
  LazyList<BuildingRule> primary_buildings_;
  LazyList<BuildingRule> secondary_buildings_;
  LazyList<BuildingRule> plannable_buildings_;
  std::vector<ProcessRule*> free_processes_;
  std::vector<ProcessRule*> not_free_processes_;
};

#undef VELMORA_RULE
#undef VELMORA_STORY_RULE

// A new catalogue, initialised.
VelmoraStory* new_velmora_story();
// The rich-text templates of the game concepts' texts, for the check of every template.
const std::vector<RichTemplate>& concept_templates();
