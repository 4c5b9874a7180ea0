/*
 * Simple forms of the operations the world drawing calls: a starving level, the non-zero wares and
 * a step along a projectile's circle.
 */
#include "client/world/effects_stand_in.h"

#include <cmath>

#include "game/colony.h"
#include "game/resources.h"
#include "game/weapons.h"

std::int64_t normalized_starving(Colony& colony) { return colony.is_starving ? 1 : 0; }

const std::vector<std::pair<ResourceRule*, std::int64_t>>& active(Wares& wares) {
  // One static vector is cleared on each call, so the returned reference holds only until the next
  // call.
  static std::vector<std::pair<ResourceRule*, std::int64_t>> result;
  result.clear();
  for (const auto& [rule, count] : wares.map)
    if (count != 0) result.emplace_back(rule, count);
  return result;
}

void do_thin_turn(Projectile& projectile) {
  projectile.angle_on_circle += projectile.orientation * projectile.d_angle_per_turn;
  const auto r = static_cast<double>(projectile.circle_radius);
  projectile.position = Position(projectile.circle_center.x + static_cast<std::int64_t>(std::cos(projectile.angle_on_circle) * r),
                                 projectile.circle_center.y + static_cast<std::int64_t>(std::sin(projectile.angle_on_circle) * r));
}
