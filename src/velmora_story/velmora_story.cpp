#include "velmora_story/velmora_story.h"

#include <cstdint>
#include <utility>

#include "game/entity.h"

namespace {

// A land with its own count of item kinds, told apart by their images.
template <class Biome>
Biome* new_biome(std::string name, std::int64_t air_regeneration_rate_per_lot, std::int64_t sparsness,
                 int items, std::vector<NaturalPassageBuildingRule*> passages) {
  auto* biome = new Biome(std::move(name));
  biome->air_regeneration_rate_per_lot = air_regeneration_rate_per_lot;
  biome->sparsness = sparsness;
  for (int i = 0; i < items; ++i) biome->items.push_back(new BiomeItemRule());
  biome->passages = std::move(passages);
  return biome;
}

PlanetThermalRangeRule* new_thermal_range(std::string name, std::int64_t heat, std::vector<BiomeRule*> biomes,
                                          std::vector<ResourceRule*> underground) {
  auto* range = new PlanetThermalRangeRule(std::move(name));
  range->heat = heat;
  range->compatible_biomes = std::move(biomes);
  range->underground_resources = std::move(underground);
  return range;
}

RRC* rrc(ResourceRule* rule, std::int64_t count) { return new RRC(rule, count); }

// A weapon built field by field.
template <class Weapon>
Weapon* new_weapon(std::string name, ItemSlot* slot, std::int64_t hit_force, std::int64_t hit_period) {
  auto* weapon = new Weapon(std::move(name), slot);
  weapon->hit_force = hit_force;
  weapon->hit_period = hit_period;
  return weapon;
}

template <class Weapon>
Weapon* new_ranged_weapon(std::string name, ItemSlot* slot, std::int64_t hit_force, std::int64_t hit_period,
                          std::int64_t ranged_force, std::int64_t ranged_period, std::int64_t range,
                          std::int64_t blast) {
  auto* weapon = new_weapon<Weapon>(std::move(name), slot, hit_force, hit_period);
  weapon->ranged_force = ranged_force;
  weapon->ranged_period = ranged_period;
  weapon->range = range;
  weapon->blast = blast;
  return weapon;
}

template <class Entity>
Entity* new_entity_rule(std::string name, std::int64_t width, Movement movement, std::int64_t speed) {
  auto* rule = new Entity(std::move(name));
  rule->width = width;
  rule->movement = movement;
  rule->speed = speed;
  return rule;
}

AnimalRule* new_animal(std::string name, std::int64_t width, std::int64_t speed, std::int64_t max_health,
                       WeaponRule* weapon, std::int64_t meat_drop, RRC* extra_drop) {
  auto* animal = new_entity_rule<AnimalRule>(std::move(name), width, Movement::walking, speed);
  animal->max_health_value = max_health;
  animal->weapon = weapon;
  animal->meat_drop = meat_drop;
  animal->extra_drop = extra_drop;
  return animal;
}

SpawnerRule* new_spawner(std::string name, std::int64_t width, AnimalRule* animal, std::int64_t max_animals,
                         std::int64_t spawn_period) {
  auto* spawner = new SpawnerRule(std::move(name));
  spawner->width = width;
  spawner->animal_rule = animal;
  spawner->max_animals = max_animals;
  spawner->spawn_period = spawn_period;
  spawner->init();
  return spawner;
}

TransportUnitRule* new_transport(std::string name, std::int64_t width, Movement movement, std::int64_t speed,
                                 std::int64_t slots) {
  auto* transport = new_entity_rule<TransportUnitRule>(std::move(name), width, movement, speed);
  transport->slots = slots;
  return transport;
}

// The air itself as an input, with nothing to fall back on.
Source* atmosphere() { return new AtmoOrRRC(); }

ProcessRule* new_process(std::string name, std::int64_t total_time, std::int64_t atmo_effect,
                         std::vector<Source*> input, std::vector<ProcessProduct*> product) {
  auto* process = new ProcessRule(std::move(name));
  process->total_time = total_time;
  process->atmo_effect = atmo_effect;
  process->input = std::move(input);
  process->product = std::move(product);
  process->init();
  return process;
}

}  // namespace

VelmoraStory::VelmoraStory() {
  human = new EntityRule("Human");
  human->width = 1;
  human->movement = Movement::walking;
  human->speed = 6;
  build_skills();
  nation_names_ = {"Babylon", "Inca", "Maya", "Mesopotamia", "Aksum", "Kush", "Yam", "Xiongnu", "Yuezhi", "Tuwana", "Mauryan"};
  build_resources();
  build_weapons();
  build_items();
  build_animals();
  build_spawners();
  build_merchants();
  build_transports();
  build_processes();
  build_natural_passages();
  build_biomes();
  build_thermal_ranges();
  build_catapults();
  // No gate kind yet: the item stays without the building it raises until there is one.
  gate_item_ = new GateItemRule("Deactivated Gate", slot_carry);
  free_processes_ = {make_bread_, craft_plank_};
  // It draws on the air alone but must wait for an order, so as not to thin the air by itself.
  not_free_processes_ = {extract_air_from_atmo_};
}

void VelmoraStory::init() {
  Story::init();
  chilly_range_->spawners.push_back(wolf_den_);
  temperate_range_->spawners.push_back(wolf_den_);
  temperate_range_->spawners.push_back(cow_pasture_);
  temperate_range_->spawners.push_back(horse_pasture_);
  tropical_range_->spawners.push_back(elephant_pasture_);
  tropical_range_->spawners.push_back(cheetah_den_);
  savanna_range_->spawners.push_back(cheetah_den_);
  desertic_range_->spawners.push_back(camel_pasture_);
  volcanic_range_->spawners.push_back(dino_den_);
}

void VelmoraStory::build_skills() {
  melee_skill_ = new SkillRule("Melee");
  ranged_skill_ = new SkillRule("Ranged");
  skills_ = {melee_skill_, ranged_skill_};
  helmet_ = new ResourceRule("Helmet", slot_wear);
}

void VelmoraStory::build_resources() {
  coal_ = new ResourceRule("Coal", slot_carry);
  oil_ = new ResourceRule("Oil", slot_carry);
  copper_ = new ResourceRule("Copper", slot_carry);
  iron_ = new ResourceRule("Iron", slot_carry);
  silver_ = new ResourceRule("Silver", slot_carry);
  gold_ = new ResourceRule("Gold", slot_carry);
  magma_ = new ResourceRule("Magma", slot_carry);
  marble_ = new ResourceRule("Marble", slot_carry);
  leather_ = new ResourceRule("Leather", slot_carry);
  book_ = new ResourceRule("Book", slot_carry);
  air_ = new ResourceRule("Air", slot_carry);
  energy_ = new ResourceRule("Energy", slot_carry);
  wheat_ = new ResourceRule("Wheat", slot_carry);
  meat_ = new ResourceRule("Meat", slot_carry);
  bread_ = new ResourceRule("Bread", slot_carry);
  threads_ = new ResourceRule("Thread", slot_carry);
  textile_ = new ResourceRule("Textile", slot_carry);
  water_ = new ResourceRule("Water", slot_carry);
  ice_ = new ResourceRule("Ice", slot_carry);
}

void VelmoraStory::build_weapons() {
  bare_hands_weapon_ = new_weapon<WeaponRule>("Hands", slot_carry, 2, 20);
  rock_ = new_weapon<WeaponRule>("Stone", slot_carry, 3, 20);
  wood_ = new_weapon<WeaponRule>("Wood", slot_carry, 4, 25);
  sword_ = new_weapon<WeaponRule>("Sword", slot_carry, 10, 30);
  halberd_ = new_weapon<WeaponRule>("Halberd", slot_carry, 10, 45);
  jaw_ = new_weapon<WeaponRule>("Dino Jaw", slot_carry, 15, 30);
  javelin_ = new_ranged_weapon<ProjectileWeaponRule>("Javelin", slot_carry, 8, 20, 20, 25, 200, 2);
  bow_ = new_ranged_weapon<ProjectileWeaponRule>("Bow", slot_carry, 4, 50, 35, 30, 300, 2);
  sling_ = new_ranged_weapon<ProjectileWeaponRule>("Sling", slot_carry, 4, 50, 25, 40, 150, 2);
  gun_ = new_ranged_weapon<GunWeaponRule>("Gun", slot_carry, 4, 50, 25, 20, 200, 2);
  laser_gun_ = new_ranged_weapon<GunWeaponRule>("Laser", slot_carry, 4, 50, 20, 10, 200, 2);
}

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

void VelmoraStory::build_animals() {
  hoofs_ = new_weapon<WeaponRule>("Hoofs", slot_carry, 1, 40);
  claws_ = WeaponRule::with_melee_range("Claws", slot_carry, 8, 30, 20);
  cow_ = new_animal("Cow", 2, 30, 70, hoofs_, 20, nullptr);
  wolf_ = new_animal("Wolf", 2, 15, 150, claws_, 10, nullptr);
  cheetah_ = new_animal("Cheetah", 2, 12, 200, claws_, 15, nullptr);
  dino_ = new_animal("Dino", 4, 18, 800, claws_, 100, rrc(jaw_, 1));
  wild_horse_ = new_animal("Horse", 2, 12, 120, hoofs_, 10, nullptr);
  wild_camel_ = new_animal("Camel", 2, 15, 120, hoofs_, 10, nullptr);
  wild_elephant_ = new_animal("Elephant", 2, 20, 120, hoofs_, 10, nullptr);
}

void VelmoraStory::build_spawners() {
  wolf_den_ = new_spawner("Wolf Den", 1, wolf_, 4, 400);
  cheetah_den_ = new_spawner("Cheetah Den", 1, cheetah_, 3, 600);
  dino_den_ = new_spawner("Dino Den", 1, dino_, 1, 1000);
  cow_pasture_ = new_spawner("Cow Pasture", 2, cow_, 2, 400);
  horse_pasture_ = new_spawner("Horse Pasture", 2, wild_horse_, 2, 800);
  camel_pasture_ = new_spawner("Camel Pasture", 2, wild_camel_, 2, 800);
  elephant_pasture_ = new_spawner("Elephant Pasture", 2, wild_elephant_, 2, 800);
}

void VelmoraStory::build_merchants() {
  merchant_ = new_entity_rule<MerchantEntityRule>("Merchant", 0, Movement::walking, 6);
  pigeon_ = new_entity_rule<PigeonMerchantRule>("Pigeon", 0, Movement::flying, 3);
  delivery_rocket_ = new_entity_rule<RocketMerchantRule>("Delivery Rocket", 0, Movement::gliding, 2);
}

void VelmoraStory::build_transports() {
  small_balloon_ = new_transport("Small Balloon", 1, Movement::flying, 6, 1);
  large_balloon_ = new_transport("Large Balloon", 2, Movement::flying, 8, 3);
  screw_ = new_transport("Screw", 1, Movement::flying, 6, 1);
  plane_ = new_transport("Plane", 2, Movement::gliding, 4, 1);
  rocket_ = new_transport("Rocket", 1, Movement::orbiting, 3, 1);
  horse_ = new_transport("Horse", 2, Movement::walking, 6, 1);
  camel_ = new_transport("Camel", 2, Movement::walking, 8, 1);
  elephant_ = new_transport("Elephant", 2, Movement::walking, 14, 2);
}

void VelmoraStory::build_processes() {
  craft_small_balloon_ = new_process("Craft a small balloon", 200, -1, {rrc(wood_, 20)}, {small_balloon_});
  craft_large_balloon_ = new_process("Craft a large balloon", 500, -1, {rrc(wood_, 50)}, {large_balloon_});
  craft_screw_ = new_process("Craft a screw", 300, -1, {rrc(wood_, 30)}, {screw_});
  craft_plane_ = new_process("Craft a plane", 300, -1, {rrc(wood_, 30)}, {plane_});
  craft_rocket_ = new_process("Craft a rocket", 300, -4, {rrc(wood_, 30)}, {rocket_});
  raise_horse_ = new_process("Raise a horse", 200, 0, {rrc(wheat_, 20)}, {horse_});
  raise_camel_ = new_process("Raise a camel", 200, 0, {rrc(wheat_, 20)}, {camel_});
  raise_elephant_ = new_process("Raise an elephant", 500, 0, {rrc(wheat_, 50)}, {elephant_});
  melt_ice_ = new_process("Melt ice", 100, 8, {rrc(ice_, 2)}, {rrc(water_, 1)});
  extract_air_from_water_ = new_process("Extract Air from Water", 100, 1, {rrc(water_, 1)}, {rrc(air_, 1)});
  extract_air_from_atmo_ = new_process("Extract Air from Atmosphere", 100, -8, {atmosphere()}, {rrc(air_, 1)});
  expulse_air_ = new_process("Expulse Air in Atmosphere", 50, 20, {rrc(air_, 2)}, {});
  build_bow_ = new_process("Build Bow", 100, 0, {rrc(wood_, 5)}, {rrc(bow_, 1)});
  build_javelin_ = new_process("Build Javelin", 100, 0, {rrc(wood_, 5)}, {rrc(javelin_, 1)});
  craft_halberd_ = new_process("Craft Halberd", 100, 0, {rrc(wood_, 5), rrc(metal_, 5)}, {rrc(halberd_, 1)});
  build_sling_ = new_process("Build Sling", 100, 0, {rrc(rock_, 5)}, {rrc(sling_, 1)});
  build_sword_ = new_process("Build Sword", 100, 0, {rrc(metal_, 5)}, {rrc(sword_, 1)});
  craft_gun_ = new_process("Craft Gun", 200, 0, {rrc(metal_, 30), rrc(energy_, 2)}, {rrc(gun_, 1)});
  craft_laser_gun_ =
      new_process("Craft Laser Gun", 300, 0, {rrc(metal_, 50), rrc(energy_, 10)}, {rrc(laser_gun_, 1)});
  build_helmet_ = new_process("Build Helmet", 200, 0, {rrc(air_, 5)}, {rrc(helmet_, 1)});
  sew_hood_ = new_process("Sew Hood", 200, 0, {rrc(textile_, 10)}, {rrc(hood_, 1)});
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
  sew_flag_ = new_process("Sew flag", 1000, 0, {rrc(material_, 100), rrc(food_, 100), rrc(textile_, 20)},
                          {rrc(flag_item_, 1)});
  craft_standard_ = new_process("Craft Standard", 1000, 0,
                                {rrc(material_, 100), rrc(food_, 100), rrc(textile_, 20)}, {rrc(standard_, 1)});
  sew_chute_ = new_process("Sew Chute", 200, 0, {rrc(wood_, 10)}, {rrc(parachute_, 1)});
  craft_jetpack_ = new_process("Craft Jetpack", 300, 0, {rrc(energy_, 40)}, {rrc(jetpack_, 1)});
  craft_spyglass_ = new_process("Craft Spyglass", 100, 0, {rrc(metal_, 20)}, {rrc(spyglass_, 1)});
  craft_nuke_ = new_process("Craft Nuke", 500, 0, {rrc(energy_, 100)}, {rrc(nuke_, 1)});
  craft_metal_armor_ = new_process("Craft Metal Armor", 500, 0, {rrc(metal_, 50)}, {rrc(metal_armor_, 1)});
  craft_chainmail_armor_ =
      new_process("Craft Chainmail Armor", 300, 0, {rrc(metal_, 30)}, {rrc(chainmail_armor_, 1)});
  burn_wood_ = new_process("Burn Wood", 200, -4, {rrc(wood_, 1)}, {rrc(energy_, 1)});
  burn_coal_ = new_process("Burn Coal", 60, -4, {rrc(coal_, 1)}, {rrc(energy_, 1)});
  burn_oil_ = new_process("Burn Oil", 30, -4, {rrc(oil_, 1)}, {rrc(energy_, 1)});
  generate_from_magma_ = new_process("Generate from Magma", 100, 0, {}, {rrc(energy_, 1)});
  wind_power_ = new_process("Wind Power", 400, 0, {atmosphere()}, {rrc(energy_, 1)});
  craft_plank_ = new_process("Craft Plank", 20, 0, {rrc(wood_, 1)}, {rrc(plank_, 2)});
  make_bread_ = new_process("Make Bread", 20, 0, {rrc(wheat_, 1)}, {rrc(bread_, 2)});
  recruit_unit_ = new_process("Recruit a Human Unit", 400, -1, {rrc(food_, 10)}, {human});
}

void VelmoraStory::build_natural_passages() {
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
  desert_ = new_biome<VegetalBiomeRule>("Desert", 2, 4, 3, {geyser_, tornado_});
  sterile_ = new_biome<BiomeRule>("Sterile", 0, 3, 1, {});
  volcanic_ = new_biome<BiomeRule>("Volcanic", 1, 3, 1, {geyser_});
  rocky_land_ = new_biome<ForestBiomeRule>("Rocky", 0, 2, 3, {});
  // An oasis reads as a short stretch of palm forest.
  oasis_ = new_biome<OasisBiomeRule>("Palmtree forest", 3, 1, 3, {bean_bridge_});
  irradiated_ = new_biome<BiomeRule>("Irradiated", 0, 3, 3, {});
  hemp_field_ = new_biome<VegetalBiomeRule>("Hemp", 3, 2, 1, {});
  cotton_field_ = new_biome<VegetalBiomeRule>("Cotton", 2, 2, 1, {});
  lumber_camp_lands_ = {hardwood_forest_, coniferous_forest_, snowy_coniferous_forest_, palmtree_forest_, bamboo_forest_};
  // The small farm's lands, then the herd's.
  farm_lands_ = {prairie_, pineapple_, rice_, grassland_};
}

void VelmoraStory::build_thermal_ranges() {
  chilly_range_ = new_thermal_range("Chilly", 20, {snowy_coniferous_forest_, prairie_, ice_forest_, rocky_land_},
                                    {water_, coal_, rock_});
  temperate_range_ = new_thermal_range(
      "Temperate", 30, {hardwood_forest_, coniferous_forest_, grassland_, prairie_, cotton_field_}, {water_, coal_});
  tropical_range_ = new_thermal_range("Tropical", 70, {palmtree_forest_, grassland_, pineapple_, hemp_field_},
                                      {water_, gold_});
  asia_range_ = new_thermal_range("Asia", 60, {bamboo_forest_, grassland_, rice_}, {water_});
  savanna_range_ = new_thermal_range("Savanna", 70, {savanna_forest_, prairie_}, {coal_, oil_});
  desertic_range_ = new_thermal_range("Desertic", 80, {desert_, rocky_land_, oasis_}, {water_, oil_});
  sterile_range_ = new_thermal_range("Sterile", 0, {sterile_, rocky_land_}, {iron_});
  volcanic_range_ = new_thermal_range("Volcanic", 100, {volcanic_, rocky_land_}, {iron_, coal_, magma_});
  // Nothing left underground after a blast.
  irradiated_range_ = new_thermal_range("Irradiated", 0, {irradiated_, rocky_land_, volcanic_, sterile_}, {});
}

void VelmoraStory::build_catapults() {
  catapult_ = new PassageBuildingRule("Catapult", 2, {}, 120000, {new RRC(material_, 20)});
  catapult_->init();
  field_catapult_ = new PortablePassageBuildingRule("Field Catapult", 2, {}, 120000, {new RRC(material_, 20)});
  field_catapult_->init();
  catapult_item_ = new PassageItemRule("Catapult Kit", slot_carry, field_catapult_);
  craft_catapult_ = new_process("Craft a Catapult", 300, 0, {rrc(wood_, 30)}, {rrc(catapult_item_, 1)});
}

const std::vector<PlanetThermalRangeRule*>& VelmoraStory::thermal_ranges() const {
  if (!thermal_ranges_built_) {
    thermal_ranges_ = {temperate_range_, chilly_range_,    tropical_range_, asia_range_,
                       savanna_range_,   desertic_range_, sterile_range_,  volcanic_range_};
    thermal_ranges_built_ = true;
  }
  return thermal_ranges_;
}

void VelmoraStory::thermal_ranges(std::vector<PlanetThermalRangeRule*> list) {
  thermal_ranges_ = std::move(list);
  thermal_ranges_built_ = true;
}

const std::vector<AnimalRule*>& VelmoraStory::wild_animals() const {
  if (!wild_animals_built_) {
    wild_animals_ = {cow_, dino_, wolf_};
    wild_animals_built_ = true;
  }
  return wild_animals_;
}

void VelmoraStory::wild_animals(std::vector<AnimalRule*> list) {
  wild_animals_ = std::move(list);
  wild_animals_built_ = true;
}

const std::vector<NaturalPassageBuildingRule*>& VelmoraStory::natural_passages() const {
  if (!natural_passages_built_) {
    natural_passages_ = {tornado_, geyser_};
    natural_passages_built_ = true;
  }
  return natural_passages_;
}

void VelmoraStory::natural_passages(std::vector<NaturalPassageBuildingRule*> list) {
  natural_passages_ = std::move(list);
  natural_passages_built_ = true;
}

namespace {

bool has_farms(const std::vector<BuildingRule*>& buildings) {
  for (BuildingRule* building : buildings)
    if (dynamic_cast<FarmingBuildingRule*>(building) != nullptr) return true;
  return false;
}

}  // namespace

const OrderedSet<BiomeRule*>& VelmoraStory::biomes_producing_building_materials() {
  if (has_farms(primary_buildings_)) return Story::biomes_producing_building_materials();
  return lumber_camp_lands_;
}

const OrderedSet<BiomeRule*>& VelmoraStory::biomes_producing_food() {
  if (has_farms(primary_buildings_)) return Story::biomes_producing_food();
  return farm_lands_;
}

VelmoraStory* new_velmora_story() {
  auto* story = new VelmoraStory();
  story->init();
  return story;
}
