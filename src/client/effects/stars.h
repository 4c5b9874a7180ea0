// The background stars of the play screen: fixed points of the window that now and then flash
// larger for one frame.
#pragma once

#include <cstdint>
#include <vector>

#include "game/position.h"

class Display;
class DrawingImages;
class Opengles1Image;

class Star {
 public:
  // Its first flash comes within the first 1000 ticks.
  Star();

  // The size factor at the tick: 1.3 on the tick of its flash, which also draws the next one
  // within 1000 ticks; 1.0 otherwise.
  double twinkle(std::int64_t tick);

  Opengles1Image* image = nullptr;  // one of the atlas's star images
  double scale = 0.0;               // in [0, 1)
  PositionF position;               // window pixels
  std::int64_t next_twinkle;
};

class StarSet {
 public:
  StarSet(DrawingImages* assets, Display* display) : assets(assets), display(display) {}

  // Adds count stars anywhere in the display, each with a random image and scale.
  void add_random(std::int64_t count);

  std::vector<Star> stars;  // in the order they were added
  DrawingImages* assets;
  Display* display;
};
