// Construction stages: the wild animals with their weapons, then their spawners; the list of
// wild animals.

#include "velmora_story/velmora_story.h"

#include <cstdint>
#include <string>
#include <utility>

#include "velmora_story/construction.h"

using namespace velmora_construction;

namespace {

// Every animal is made walking through new_entity_rule, and the fields are then stored as given;
// extra_drop may be null, and it is null for every animal here except the dino.
AnimalRule* new_animal(std::string name, std::int64_t width, std::int64_t speed, std::int64_t max_health,
                       WeaponRule* weapon, std::int64_t meat_drop, RRC* extra_drop) {
  auto* animal = new_entity_rule<AnimalRule>(std::move(name), width, Movement::walking, speed);
  animal->max_health_value = max_health;
  animal->weapon = weapon;
  animal->meat_drop = meat_drop;
  animal->extra_drop = extra_drop;
  return animal;
}

// init() is called only after the animal rule, the width and both limits are stored, so it runs
// with all of them already set.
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

}  // namespace

void VelmoraStory::build_animals() {
  // Claws are shared by the wolf, the cheetah and the dino. Hoofs are shared by the cow and the
  // wild horse, camel and elephant.
  hoofs_ = new_weapon<WeaponRule>("Hoofs", slot_carry, 1, 40);
  claws_ = WeaponRule::with_melee_range("Claws", slot_carry, 8, 30, 20);
  cow_ = new_animal("Cow", 2, 30, 70, hoofs_, 20, nullptr);
  wolf_ = new_animal("Wolf", 2, 15, 150, claws_, 10, nullptr);
  cheetah_ = new_animal("Cheetah", 2, 12, 200, claws_, 15, nullptr);
  // jaw_ comes from build_weapons, which the constructor runs before this stage. A dead dino drops
  // 100 meat plus one jaw.
  dino_ = new_animal("Dino", 4, 18, 800, claws_, 100, rrc(jaw_, 1));
  wild_horse_ = new_animal("Horse", 2, 12, 120, hoofs_, 10, nullptr);
  wild_camel_ = new_animal("Camel", 2, 15, 120, hoofs_, 10, nullptr);
  wild_elephant_ = new_animal("Elephant", 2, 20, 120, hoofs_, 10, nullptr);
}

void VelmoraStory::build_spawners() {
  // Each spawner points at an animal made in build_animals, so this stage must follow that one.
  // max_animals ranges from 1 to 4 for the dens and is 2 for every pasture.
  wolf_den_ = new_spawner("Wolf Den", 1, wolf_, 4, 400);
  cheetah_den_ = new_spawner("Cheetah Den", 1, cheetah_, 3, 600);
  dino_den_ = new_spawner("Dino Den", 1, dino_, 1, 1000);
  cow_pasture_ = new_spawner("Cow Pasture", 2, cow_, 2, 400);
  horse_pasture_ = new_spawner("Horse Pasture", 2, wild_horse_, 2, 800);
  camel_pasture_ = new_spawner("Camel Pasture", 2, wild_camel_, 2, 800);
  elephant_pasture_ = new_spawner("Elephant Pasture", 2, wild_elephant_, 2, 800);
}

const std::vector<AnimalRule*>& VelmoraStory::wild_animals() const {
  // The list is built on its first read from the members as they stand at that moment, then reused
  // on every later read. A cow, dino or wolf replaced before that read is picked up; one replaced
  // after it is not. The cheetah and the wild horse, camel and elephant are not in the list.
  return wild_animals_.get([this] { return std::vector<AnimalRule*>{cow_, dino_, wolf_}; });
}
