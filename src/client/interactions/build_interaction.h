// Placing a building: the building slides along the planet's ring of lots under the pointer,
// drawn red where it does not fit, and the release places it where it fits.
#pragma once

#include <vector>

#include "client/interactions/interaction.h"
#include "lib/color.h"

class BuildingRule;
class Lot;

// A building that does not fit shows red, and at least this wide in window pixels at any zoom.
inline constexpr Color refused_tint{1.0, 0.15, 0.1, 0.9};
inline constexpr double refused_min_pixels = 40;

class BuildInteraction : public PlanetInteraction {
 public:
  BuildInteraction(Planet* planet, BuildingRule* building) : PlanetInteraction(planet), building(building) {}

  void draw(Display& display, const DrawingImages& assets, const Camera& camera, Game& game) override;
  bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) override;

  // The lots the building would cover with the pointer at the position, first lot first (the
  // ring wraps), and whether it fits there; what the preview shows.
  void aim_at(Game& game, Nation* nation, const Position& position);

  BuildingRule* building;
  std::vector<Lot*> target_lots;  // empty until the first pointer event
  bool target_blocked = false;
};
