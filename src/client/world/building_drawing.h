// The stages in which buildings are drawn: how far the work of an action has come, how much of
// the building stands, how much scaffolding, where the flats of a housing are stacked, and the
// marker of a ringing watch tower out of view.
#pragma once

#include <cstdint>

class BuildingAction;
class DrawingImages;
class Opengles1Image;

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

// The marker of a ringing watch tower outside the window, for its direction from the middle of
// the window (Camera::angle_from_center_to, in (-π, π]): the left marker, turned by the
// direction less half a turn, when the tower lies on the left half of the window; the right one,
// turned by the direction, otherwise. Either way the marker's pointer points at the tower and
// its bell stays upright.
struct BellAwayMarker {
  Opengles1Image* image;
  double angle;
};
BellAwayMarker bell_away_marker(const DrawingImages& assets, double direction);
