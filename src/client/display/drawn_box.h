// Where an image shows once drawn: the part of it that shows something, as blit_rotated places
// it (centred on a point, turned clockwise about it). Presses on the world are measured against
// these boxes.
#pragma once

#include "game/position.h"

class Opengles1Image;
struct PixelRect;

struct DrawnBox {
  PositionF at;      // the point the image is centred on
  double angle = 0;  // its turn, clockwise, in radians
  // The box about `at` before the turn, in drawing units: x to the image's right, y downwards.
  double left = 0, top = 0, right = 0, bottom = 0;

  // The point in the box's own frame: about `at`, turned back.
  PositionF local(const PositionF& p) const;
  // The point that shows at q of the box's own frame.
  PositionF from_local(const PositionF& q) const;
  bool covers(const PositionF& p) const;
  // How far the point lies from the box, in drawing units; 0 on it.
  double distance_to(const PositionF& p) const;
  // Grows the box to hold another drawn with the same turn.
  void take_in(const DrawnBox& other);
};

// The part `shown` (in image pixels) of a width x height image at the scale, drawn centred on
// (x, y) and turned by angle.
DrawnBox drawn_box(double width, double height, double scale, const PixelRect& shown, double x, double y, double angle);
// The part of the image that shows, drawn by blit_rotated(image, x, y, angle).
DrawnBox drawn_box(const Opengles1Image& image, double x, double y, double angle);
