// Wildlife: animals that no player recruits. Spawners of the nature nation keep a small herd of
// one kind alive on their planet; a dead animal leaves meat, and maybe more, where it falls.
#pragma once

#include <cstdint>
#include <vector>

#include "game/building.h"
#include "game/entity.h"
#include "game/event.h"
#include "game/unit.h"
#include "game/visible.h"

class Spawner;
class WeaponRule;

// An animal kind: its own health, weapon and what its body leaves.
class AnimalRule : public EntityRule {
 public:
  using EntityRule::EntityRule;
  std::int64_t max_health() const override { return max_health_value; }

  std::int64_t max_health_value = 100;
  WeaponRule* weapon = nullptr;
  std::int64_t meat_drop = 0;  // units of the story's meat left at death
  RRC* extra_drop = nullptr;   // also left at death, or none
};

class Animal : public Unit {
  VELMORA_VISIBLE(Animal)

 public:
  AnimalRule* animal_rule() const { return rule_as<AnimalRule>(); }
  // It strikes with the weapon of its kind.
  WeaponRule* weapon(Game& game) const override;
  // The unit's death, then the drops at its lot.
  void die(GameTurn& turn) override;

  // --- Wildlife
  Spawner* spawner = nullptr;  // the spawner that made it, or none
};

// A den or a pasture: built complete, it keeps up a herd of max_animals.
class SpawnerRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  bool need_initial_scaffolding() const override { return false; }
  Building* new_building(Planet* planet, Nation* nation) override;

  AnimalRule* animal_rule = nullptr;
  std::int64_t max_animals = 0;
  std::int64_t spawn_period = 0;  // base ticks between two spawning checks; up to 29 more
};

class Spawner : public Building {
  VELMORA_VISIBLE(Spawner)

 public:
  using Building::Building;
  SpawnerRule* spawner_rule() const { return rule_as<SpawnerRule>(); }
  // A spawner runs no processes and announces nothing: it only starts acting at the next tick.
  void install(GameTurn& turn) override;
  // Makes one animal when the herd is short, then waits for the next check.
  void do_turn(GameTurn& turn) override;

  std::vector<Animal*> animals;  // the living animals it made
};

// A new wild animal enters the game. The nature player takes it into the nature nation's units
// when it reads the event (its reaction to NewWildAnimalEvent, through the event visitor), so
// until then the animal belongs to no nation's list.
class NewWildAnimalEvent : public GameEvent {
  VELMORA_EVENT(NewWildAnimalEvent)
 public:
  explicit NewWildAnimalEvent(Animal* animal) : animal(animal) {}
  void apply(Game& game) override;

  Animal* animal;
};
