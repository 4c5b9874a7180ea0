// Placing a building: the building slides along the planet's ring of lots under the pointer,
// drawn red where it does not fit, and the release places it where it fits.
#pragma once

#include <vector>

#include "client/interactions/interaction.h"

class BuildingRule;
class Lot;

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
