#include "game/wildlife.h"

#include <algorithm>

#include "game/game.h"
#include "game/ground.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/weapons.h"
#include "lib/random.h"

// ---------------------------------------------------------------------------------------------
// Animals

WeaponRule* Animal::weapon(Game& game) const {
  WeaponRule* own = animal_rule()->weapon;
  return own != nullptr ? own : default_weapon(game);
}

void Animal::die(GameTurn& turn) {
  // A body is left once: a later strike on the dead animal must not drop more meat.
  if (!alive) return;
  Unit::die(turn);
  Lot* here = lot_estimation();
  if (here == nullptr) return;
  AnimalRule* kind = animal_rule();
  if (kind->meat_drop > 0) turn.drop(here, new RRC(turn.game->story->meat(), kind->meat_drop));
  // A quantity of its own: a pile on the ground grows by merging, which must not change the rule.
  if (kind->extra_drop != nullptr) turn.drop(here, new RRC(kind->extra_drop->rule, kind->extra_drop->count));
}

void UnitDeathEvent::leave_spawner() {
  auto* animal = dynamic_cast<Animal*>(unit);
  if (animal == nullptr || animal->spawner == nullptr) return;
  auto& herd = animal->spawner->animals;
  herd.erase(std::remove(herd.begin(), herd.end(), animal), herd.end());
}

// ---------------------------------------------------------------------------------------------
// Spawners

Building* SpawnerRule::new_building(Planet* planet, Nation* nation) { return new Spawner(this, planet, nation); }

void Spawner::install(GameTurn& turn) { turn.act_next(this); }

void Spawner::do_turn(GameTurn& turn) {
  if (destroyed) return;
  Building::do_turn(turn);
  if (destroyed) return;
  SpawnerRule* kind = spawner_rule();
  if (static_cast<std::int64_t>(animals.size()) < kind->max_animals) {
    Lot* lot = random_element(lots);
    // A lot off the movement graph has nowhere to stand; the herd waits for the next check.
    if (!lot->walk_nodes.empty()) {
      auto* animal = new Animal();
      animal->rule = kind->animal_rule;
      animal->nation = nation;
      animal->spawner = this;
      // Set directly: the newcomer does not claim the nodes around it.
      animal->walk_node = random_element(lot->walk_nodes);
      turn.add_event(new NewWildAnimalEvent(animal));
    }
  }
  // A wait of 0 would wake the spawner at the tick being run, which never comes again.
  turn.act_in(this, std::max<std::int64_t>(kind->spawn_period + random_int(30), 1));
}

void NewWildAnimalEvent::apply(Game& game) {
  game.animals.push_back(animal);
  if (animal->spawner != nullptr) animal->spawner->animals.push_back(animal);
}
