// Helpers shared by the catalogue's construction stages: each makes one rule with its fields set
// and, where the rule has one, runs its initialisation.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "game/entity.h"
#include "game/resources.h"

namespace velmora_construction {

inline RRC* rrc(ResourceRule* rule, std::int64_t count) { return new RRC(rule, count); }

// A weapon built field by field.
template <class Weapon>
Weapon* new_weapon(std::string name, ItemSlot* slot, std::int64_t hit_force, std::int64_t hit_period) {
  auto* weapon = new Weapon(std::move(name), slot);
  weapon->hit_force = hit_force;
  weapon->hit_period = hit_period;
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

// The air itself as an input, with nothing to fall back on.
inline Source* atmosphere() { return new AtmoOrRRC(); }

inline ProcessRule* new_process(std::string name, std::int64_t total_time, std::int64_t atmo_effect,
                                std::vector<Source*> input, std::vector<ProcessProduct*> product) {
  auto* process = new ProcessRule(std::move(name));
  process->total_time = total_time;
  process->atmo_effect = atmo_effect;
  process->input = std::move(input);
  process->product = std::move(product);
  process->init();
  return process;
}

}  // namespace velmora_construction
