// Starting spots: the planets where a first colony can live, and the first human of each nation.
#pragma once

#include <cstdint>

#include "game/position.h"

class Planet;

// Orders planets by their direction from a centre, to a 360th of a radian: planets closer in
// direction than that compare as equal.
class PlanetPerAngle {
 public:
  explicit PlanetPerAngle(Position center) : center(center) {}
  // Negative when a lies at a smaller angle than b.
  std::int64_t compare(Planet* a, Planet* b) const;

  Position center;
};
