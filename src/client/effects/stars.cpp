/*
 * Gives each background star a random image, scale and place within the display's current size,
 * and decides tick by tick when it flashes. twinkle expects ticks that never go back, since each
 * flash moves the star's next flash forward from the tick given.
 */
#include "client/effects/stars.h"

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "lib/random.h"

Star::Star() : next_twinkle(random_int(1000)) {}

double Star::twinkle(std::int64_t tick) {
  if (tick < next_twinkle) return 1.0;
  // The next flash is drawn from the current tick, so a long jump in ticks gives one flash, not a
  // burst.
  next_twinkle = tick + random_int(1000);
  return 1.3;
}

void StarSet::add_random(std::int64_t count) {
  stars.reserve(stars.size() + static_cast<std::size_t>(count));
  for (std::int64_t i = 0; i < count; ++i) {
    PositionF position{random_real() * static_cast<double>(display->width()),
                       random_real() * static_cast<double>(display->height())};
    Star star;
    star.image = random_element(assets->star());
    star.scale = random_real();
    star.position = position;
    stars.push_back(star);
  }
}
