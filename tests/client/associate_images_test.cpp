// The content-to-asset table over the whole catalogue: every rule reachable in the catalogue
// gets its images and its weapons' sounds, and the few the table leaves out stay empty.
#include <gtest/gtest.h>

#include <set>

#include "client/assets/assets.h"
#include "client/assets/sound.h"
#include "client/build_assets.h"
#include "fixtures/test_story.h"
#include "velmora_story/velmora_story.h"

namespace {

// Every rule the catalogue reaches from its lists, climates, menus, upgrades and processes.
struct Reached {
  std::set<BuildingRule*> buildings;
  std::set<EntityRule*> entities;
  std::set<ResourceRule*> resources;
  std::set<ResourceRule*> deposits;
  std::set<PlanetThermalRangeRule*> ranges;
  std::set<BiomeRule*> biomes;

  // Seeds the walk from the catalogue's own lists and the rules that sit in no list; each add then
  // follows links to further rules, so the sets end up holding everything reachable from these
  // roots.
  explicit Reached(VelmoraStory& s) {
    for (PlanetThermalRangeRule* range : s.thermal_ranges()) add(range);
    // The irradiated range and biome are seeded by hand; if the thermal ranges already reach them,
    // the insert in add finds a duplicate and nothing is walked twice.
    add(s.irradiated_range());
    add(s.irradiated());
    for (NaturalPassageBuildingRule* passage : s.natural_passages()) add(passage);
    for (auto* list :
         {&s.general_buildings(), &s.primary_buildings(), &s.secondary_buildings(), &s.plannable_buildings()})
      for (BuildingRule* rule : *list) add(rule);
    // Rules in no list: the colony centre, housing, the landmarks no universe places, the kit's catapult.
    for (BuildingRule* rule :
         std::initializer_list<BuildingRule*>{s.flag_building(), s.housing(), s.bean_tree(), s.tower_bridge(),
                                              s.cn_tower(), s.empire_state(), s.field_catapult(), s.catapult()})
      add(rule);
    for (AnimalRule* animal : s.wild_animals()) add(animal);
    for (ResourceRule* rule :
         std::initializer_list<ResourceRule*>{s.flag_item(), s.gate_item(), s.helmet(), s.material(), s.food(),
                                              s.bare_hands_weapon(), s.meat(), s.catapult_item()})
      add(rule);
    // Inserted without add, so the human gets no weapon or drop walk; it is checked only for its
    // image and rocket flag.
    entities.insert(s.human);
  }

  void add(PlanetThermalRangeRule* range) {
    // A false second from insert means the rule was seen already; returning here ends cycles such
    // as upgrade chains or passages shared by biomes.
    if (!ranges.insert(range).second) return;
    for (BiomeRule* biome : range->compatible_biomes) add(biome);
    for (ResourceRule* deposit : range->underground_resources) {
      // Deposits are also resources, but they are kept apart so that only they are checked for a
      // vein image.
      deposits.insert(deposit);
      add(deposit);
    }
    for (SpawnerRule* spawner : range->spawners) add(spawner);
  }
  void add(BiomeRule* biome) {
    if (!biomes.insert(biome).second) return;
    for (NaturalPassageBuildingRule* passage : biome->passages) add(passage);
  }
  void add(BuildingRule* rule) {
    if (!buildings.insert(rule).second) return;
    for (BuildingRule* next : rule->upgradable_to) add(next);
    for (ProcessRule* process : rule->processes) add(process);
    // A spawner building leads to its animal and a trade building to its merchant; the merchant is
    // one of the entities expected to have no image.
    if (auto* spawner = dynamic_cast<SpawnerRule*>(rule)) add(spawner->animal_rule);
    if (auto* trade = dynamic_cast<TradeBuildingRule*>(rule)) add(trade->merchant_rule);
  }
  // Processes have no set of their own, so one is walked again each time an owning building is
  // added; the building set bounds this to once per building.
  void add(ProcessRule* process) {
    for (Source* input : process->input) {
      if (auto* rrc = dynamic_cast<RRC*>(input)) add(rrc->rule);
      // The alternative is optional and only its rule is followed; the same input was already
      // tried as an RRC on the line above.
      if (auto* atmo = dynamic_cast<AtmoOrRRC*>(input); atmo && atmo->alt) add(atmo->alt->rule);
    }
    for (ProcessProduct* product : process->product) {
      if (auto* rrc = dynamic_cast<RRC*>(product)) add(rrc->rule);
      if (auto* entity = dynamic_cast<EntityRule*>(product)) add(entity);
    }
  }
  void add(EntityRule* rule) {
    // Null is turned away here because add is called with an animal's weapon, which the sets must
    // never hold as null.
    if (rule == nullptr || !entities.insert(rule).second) return;
    if (auto* animal = dynamic_cast<AnimalRule*>(rule)) {
      add(animal->weapon);
      if (animal->extra_drop) add(animal->extra_drop->rule);
    }
  }
  void add(ResourceRule* rule) {
    // A meta resource stands for its alternatives, so each of them is reached too, recursively.
    if (rule == nullptr || !resources.insert(rule).second) return;
    if (auto* meta = dynamic_cast<MetaResourceRule*>(rule))
      for (ResourceRule* alternative : meta->alternatives) add(alternative);
  }
};

struct Associated {
  // Each Associated gets a story of its own, but the images come from build_images, which loads
  // them once per binary. Two instances therefore share image objects.
  VelmoraStory* story = new_velmora_story();
  Associated() { associate_images(*story, nullptr, build_images()); }
};

TEST(AssociateImages, GivesEveryRuleOfTheCatalogueItsImagesAndLeavesOutOnlyTheListedOnes) {
  Associated a;
  VelmoraStory& s = *a.story;
  Reached reached(s);
  // A floor on the count, so a walk that reached only a few rules cannot pass unnoticed.
  EXPECT_GE(reached.buildings.size(), 60u);
  const std::set<EntityRule*> no_image = {s.human, s.merchant(), s.pigeon()};
  // The content-to-asset table gives no item image to these; bare hands and magma are never
  // items at all.
  const std::set<ResourceRule*> no_item_image = {s.copper(),      s.leather(),   s.marble(),
                                                 s.combustible(), s.atmo_suit(), s.claws(),
                                                 s.hoofs(),       s.magma(),     s.bare_hands_weapon()};
  for (BuildingRule* rule : reached.buildings) EXPECT_NE(rule->image, nullptr) << rule->name;
  for (PlanetThermalRangeRule* rule : reached.ranges) EXPECT_NE(rule->image, nullptr) << rule->name;
  for (BiomeRule* biome : reached.biomes)
    for (BiomeItemRule* item : biome->items) EXPECT_NE(item->image, nullptr) << biome->name;
  for (EntityRule* rule : reached.entities) {
    // Comparing two booleans fails both on a missing image and on an image given to a listed rule.
    EXPECT_EQ(rule->image == nullptr, no_image.count(rule) == 1) << rule->name;
    // Only the two rockets may carry rocket behaviour; any other entity with it, or either rocket
    // without it, fails.
    EXPECT_EQ(rule->rocket_behavior, rule == s.rocket() || rule == s.delivery_rocket()) << rule->name;
  }
  for (ResourceRule* rule : reached.resources)
    EXPECT_EQ(rule->item_image == nullptr, no_item_image.count(rule) == 1) << rule->name;
  for (ResourceRule* rule : reached.deposits) EXPECT_NE(rule->vein_image, nullptr) << rule->name;
  for (ResourceRule* rule : reached.resources) {
    if (auto* projectile = dynamic_cast<ProjectileWeaponRule*>(rule)) {
      EXPECT_NE(projectile->projectile_image, nullptr) << rule->name;
    }
    if (auto* gun = dynamic_cast<GunWeaponRule*>(rule)) {
      EXPECT_NE(gun->shot_image, nullptr) << rule->name;
    }
  }
  // Sounds: every weapon a human fights with has some, bar the sling, halberd, stone and wood.
  for (WeaponRule* weapon : std::initializer_list<WeaponRule*>{s.bare_hands_weapon(), s.sword(), s.jaw(), s.javelin()})
    EXPECT_FALSE(weapon->sounds.empty()) << weapon->name;
  for (RangedWeaponRule* weapon :
       std::initializer_list<RangedWeaponRule*>{s.gun(), s.laser_gun(), s.bow(), s.javelin()})
    EXPECT_FALSE(weapon->ranged_sounds.empty()) << weapon->name;
  // These weapons must have no sounds: the table leaves them out rather than giving them an empty
  // list.
  for (WeaponRule* weapon : std::initializer_list<WeaponRule*>{s.halberd(), s.sling(), s.claws(), s.hoofs()})
    EXPECT_TRUE(weapon->sounds.empty()) << weapon->name;
  EXPECT_TRUE(s.sling()->ranged_sounds.empty());
  // The gun draws no line effect and the laser gun no smoke; these images must stay unset.
  EXPECT_EQ(s.gun()->line_effect_image, nullptr);
  EXPECT_EQ(s.laser_gun()->smoke_image, nullptr);
}

TEST(AssociateImages, PoolsHandOutTheirLastFramesFirstAndKeepTheCatalogueWhole) {
  Associated a;
  VelmoraStory& s = *a.story;
  DrawingImages& i = build_images();
  auto images_of = [](BiomeRule* biome) {
    std::vector<Opengles1Image*> list;
    for (BiomeItemRule* item : biome->items) list.push_back(item->image);
    return list;
  };
  // The pool is handed out from its last frame back: the forest's first item gets leaved()[2], its
  // third leaved()[0].
  EXPECT_EQ(images_of(s.hardwood_forest()),
            (std::vector<Opengles1Image*>{i.leaved()[2], i.leaved()[1], i.leaved()[0]}));
  EXPECT_EQ(images_of(s.oasis()), (std::vector<Opengles1Image*>{i.palmtree()[2], i.palmtree()[1], i.palmtree()[0]}));
  // Both biomes draw from the same palm tree pool and get identical image pointers in the same
  // order.
  EXPECT_EQ(images_of(s.oasis()), images_of(s.palmtree_forest()));
  // Three frames for three items: the hardwood forest uses up the whole leaved pool.
  EXPECT_EQ(i.leaved().size(), 3u);
  // Each burned pool gives its first frame, one per irradiated item.
  EXPECT_EQ(images_of(s.irradiated()),
            (std::vector<Opengles1Image*>{i.burned_palmtree()[0], i.burned_conifer()[0], i.burned_leaved()[0]}));
  // Grassland gets the single grass image for every item, whatever the item count.
  EXPECT_EQ(images_of(s.grassland()), std::vector<Opengles1Image*>(s.grassland()->items.size(), i.grass()));
  // Iron and silver share one item image; iron keeps a separate vein image of its own.
  EXPECT_EQ(s.iron()->item_image, i.silver());
  EXPECT_EQ(s.silver()->item_image, i.silver());
  EXPECT_EQ(s.iron()->vein_image, i.deep_iron());
  EXPECT_EQ(s.farm1()->image, i.farm()[1]);
  EXPECT_EQ(s.obelisk()->image, i.center()[2]);
  EXPECT_EQ(s.cheetah_den()->image, i.wolf_den());
}

// Reduces sounds to their file paths, so lists can be compared by content rather than by Sound
// pointer.
std::vector<std::string> paths(const std::vector<Sound*>& sounds) {
  std::vector<std::string> list;
  for (Sound* sound : sounds) list.push_back(sound->path);
  return list;
}

TEST(AssociateImages, GivesWeaponsTheirSoundsAndASecondCatalogueTheSameImagesWithNewSounds) {
  Associated first, second;
  VelmoraStory &s = *first.story, &t = *second.story;
  // Two files, each listed twice, give four entries.
  const std::vector<std::string> blades = {"sounds/weapons/sword0.mp3", "sounds/weapons/sword1.mp3",
                                           "sounds/weapons/sword0.mp3", "sounds/weapons/sword1.mp3"};
  EXPECT_EQ(paths(s.sword()->sounds), blades);
  EXPECT_EQ(paths(s.jaw()->sounds), blades);
  // The path repeats, but entry 0 and entry 2 are separate Sound objects.
  EXPECT_NE(s.sword()->sounds[0], s.sword()->sounds[2]);  // a separate sound per entry
  EXPECT_EQ(paths(s.javelin()->sounds),
            (std::vector<std::string>{"sounds/weapons/staff0.mp3", "sounds/weapons/staff1.mp3"}));
  EXPECT_EQ(paths(s.javelin()->ranged_sounds), paths(s.javelin()->sounds));
  EXPECT_EQ(paths(s.bare_hands_weapon()->sounds), std::vector<std::string>{"sounds/weapons/hands0.mp3"});
  EXPECT_EQ(paths(s.laser_gun()->ranged_sounds),
            (std::vector<std::string>{"sounds/weapons/laser_gun0.mp3", "sounds/weapons/laser_gun1.mp3"}));
  // The second story receives the very same image pointers, because the images are loaded once.
  EXPECT_EQ(t.hardwood_forest()->items[0]->image, s.hardwood_forest()->items[0]->image);
  EXPECT_EQ(t.housing()->image, s.housing()->image);
  // Its sounds have the same paths but are new Sound objects, so the first ones differ by pointer.
  EXPECT_EQ(paths(t.gun()->ranged_sounds), paths(s.gun()->ranged_sounds));
  EXPECT_NE(t.gun()->ranged_sounds[0], s.gun()->ranged_sounds[0]);
}

// The table is the game's own catalogue's: another story's buildings and creatures keep no image.
TEST(AssociateImages, DoesNothingForAnotherStory) {
  TestStory other;
  // Run with the same shared images on a story outside the table, every rule below must keep a
  // null image.
  associate_images(other, nullptr, build_images());
  for (auto* list : {&other.general_buildings(), &other.primary_buildings(), &other.plannable_buildings()})
    for (BuildingRule* rule : *list) EXPECT_EQ(rule->image, nullptr) << rule->name;
  for (BuildingRule* rule : other.natural_passages()) EXPECT_EQ(rule->image, nullptr) << rule->name;
  EXPECT_EQ(other.flag_building()->image, nullptr);
  EXPECT_EQ(other.housing()->image, nullptr);
  for (AnimalRule* animal : other.wild_animals()) EXPECT_EQ(animal->image, nullptr) << animal->name;
}

}  // namespace
