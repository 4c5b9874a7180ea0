// What the last drawn frame showed of each unit and building, kept with the object: presses on
// the world are measured against it, so that a press acts on what the player sees under it.
#pragma once

#include <cstdint>

#include "client/display/drawn_box.h"

class Building;
class Camera;
class Unit;

// A drawn box in world units (its point is a world point), the frame that drew it, and its place
// in that frame's drawing: where pictures overlap, the one with the larger order shows on top.
class DrawnPicture {
 public:
  DrawnBox box;
  std::int64_t frame = -1;
  std::int64_t order = 0;
};

// A new frame of the world begins: what earlier frames drew no longer shows.
void begin_pictures();
// Keeps what this frame drew of the unit or building: `view_box` in view units.
void record_picture(Unit& unit, const DrawnBox& view_box, const Camera& camera);
void record_picture(Building& building, const DrawnBox& view_box, const Camera& camera);

// What the last frame drew of it, in world units; null when that frame did not draw it.
const DrawnPicture* shown_picture(const Unit& unit);
const DrawnPicture* shown_picture(const Building& building);
