/*
 * Converts a direction and a height above a planet's surface into world and screen points, and
 * draws images standing on lots.
 */
#include "client/world/planet_placement.h"

#include <cmath>

#include "client/display/display.h"
#include "client/world/camera.h"
#include "game/planet.h"
#include "lib/numbers.h"

// The camera is not used. For example, radius 1000 with height -16 gives a point 984 units out
// from the centre.
PositionF logic_position_for(const Planet& planet, const Camera&, double angle, double surface_height) {
  double r = static_cast<double>(planet.radius) + surface_height;
  return PositionF{static_cast<double>(planet.position.x) + std::cos(angle) * r,
                   static_cast<double>(planet.position.y) + std::sin(angle) * r};
}

PositionF screen_position_for(const Planet& planet, const Camera& camera, double angle, double surface_height) {
  return camera.logic_to_screen_f(logic_position_for(planet, camera, angle, surface_height));
}

void draw_at(const Planet& planet, Display& display, const Opengles1Image* image, const Camera& camera,
             const Lot& lot) {
  PositionF p = screen_position_for(planet, camera, lot.angle, 0.0);
  display.blit_rotated(image, p.x, p.y, lot.angle + PI / 2);
}
