// Reverse indexes over the catalogue's rules: what a resource stands for, what uses and makes
// it, which buildings run a process, what upgrades into a building, and what buildings and
// farmed lands produce. Each rule fills its entries when the catalogue makes it, so every index
// lists its entries in the catalogue's construction order.

#include "game/building.h"
#include "game/ecology.h"
#include "game/resources.h"
#include "game/story.h"

void MetaResourceRule::init() {
  for (ResourceRule* alternative : alternatives) alternative->alternative_to.push_back(this);
}

void ProcessRule::init() {
  // Listed once per input or product naming the resource.
  for (Source* source : input) {
    if (auto* counted = dynamic_cast<RRC*>(source))
      counted->rule->used_for.push_back(this);
    else if (auto* air = dynamic_cast<AtmoOrRRC*>(source); air != nullptr && air->alt != nullptr)
      air->alt->rule->used_for.push_back(this);
  }
  for (ProcessProduct* made : product)
    if (auto* counted = dynamic_cast<RRC*>(made)) counted->rule->created_by.push_back(this);
}

void BuildingRule::init() {
  for (ProcessRule* process : processes) process->buildings.push_back(this);
  for (BuildingRule* target : upgradable_to) target->upgrade_from.push_back(this);
}

void Story::init_content_indexes() {
  // Only the farms of the primary menu say what a land yields.
  for (BuildingRule* building : primary_buildings()) {
    auto* farm = dynamic_cast<FarmingBuildingRule*>(building);
    if (farm == nullptr) continue;
    for (ProcessRule* process : farm->processes)
      for (ProcessProduct* made : process->product)
        if (auto* counted = dynamic_cast<RRC*>(made))
          for (BiomeRule* biome : farm->biomes) biome->can_produce.add(counted->rule);
  }
  for (BuildingRule* building : plannable_buildings())
    for (ProcessRule* process : building->processes)
      for (ProcessProduct* made : process->product)
        if (auto* counted = dynamic_cast<RRC*>(made)) building->can_produce.add(counted->rule);
}
