// The stages in which buildings are drawn: how far the work of an action has come, how much of
// the building stands, how much scaffolding, and where the flats of a housing are stacked.
#pragma once

#include <cstdint>

class BuildingAction;

// The action's progress at the tick, in thousandths, within 0 to 1000 (an action of no
// duration is complete).
std::int64_t action_progress(const BuildingAction& action, std::int64_t tick);
// The built share in thousandths for a progress: nothing up to 300, then rising, all above 950;
// a demolition runs it backwards.
std::int64_t built_share(std::int64_t progress, bool demolition);
// The scaffolding's share: up in the first quarter, standing until 950, down in the last 5 percent.
std::int64_t scaffolding_share(std::int64_t progress);
// Height above the surface of the i-th flat (from 1) of a housing, and of the roof over n flats.
double flat_height(std::int64_t i);
double roof_height(std::int64_t n);
