#include "game/spyglass.h"

#include "game/nation.h"
#include "game/sight.h"

Distance* SpyglassBuildingRule::sight_distance() const { return Distance::observatory_far(); }

// An upgrade may change how high and how far the building sees: its eye with the old rule goes
// before the rule changes, and one with the new rule comes after.

void UpgradeBuildingEvent::close_old_eyes() {
  if (building->nation == nullptr || building->lots.empty()) return;
  BuildingRule* old_rule = building->building_rule();
  building->nation->remove_eyes_at(building->lots.front(), old_rule->height, old_rule->sight_distance());
}

void UpgradeBuildingEvent::open_new_eyes() {
  if (building->nation == nullptr || building->lots.empty()) return;
  BuildingRule* new_rule = building->building_rule();
  building->nation->add_eyes_at(building->lots.front(), new_rule->height, new_rule->sight_distance());
}
