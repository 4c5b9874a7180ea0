// Where a world point shows in the view: the effects drawn in the zoomed projection ask it of
// the play screen's camera, without depending on the world's drawing.
#pragma once

#include "game/position.h"

class ViewMapping {
 public:
  virtual ~ViewMapping() = default;
  // World to view coordinates.
  virtual PositionF view_of_world(const PositionF& world) const = 0;
};
