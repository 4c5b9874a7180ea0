#include "client/effects/thin_additions.h"

#include <cmath>

#include "game/building.h"
#include "game/entity.h"
#include "game/resources.h"
#include "game/turn.h"
#include "game/weapons.h"
#include "lib/numbers.h"

void ThinAdditions::visit(ProjectileEvent& event) {
  Projectile& projectile = *event.projectile;
  projectile.angle_on_circle = projectile.starting_angle_on_circle;
  // A flight on a circle of no size does not move, rather than turning by an angle that is
  // not a number.
  if (projectile.circle_radius <= 0 || projectile.weapon_rule == nullptr) return;
  double circumference = 2 * PI * static_cast<double>(projectile.circle_radius);
  projectile.d_angle_per_turn = PI * (2 * projectile.weapon_rule->projectile_speed / circumference);
}

void ThinAdditions::visit(ProcessBeginEvent& event) { event.building->atmo_effect_sum += event.process->atmo_effect; }

void ThinAdditions::visit(ProcessEndEvent& event) { event.building->atmo_effect_sum -= event.process->atmo_effect; }

void add_thin_additions(ThinGameTurn& turn) {
  ThinAdditions additions;
  for (GameEvent* event : turn.events) event->accept(additions);
}

void do_thin_turn(Projectile& projectile) {
  projectile.angle_on_circle += projectile.orientation * projectile.d_angle_per_turn;
  double radius = static_cast<double>(projectile.circle_radius);
  // Truncated toward zero, as the flight has always been drawn.
  projectile.position =
      Position(projectile.circle_center.x + static_cast<std::int64_t>(std::cos(projectile.angle_on_circle) * radius),
               projectile.circle_center.y + static_cast<std::int64_t>(std::sin(projectile.angle_on_circle) * radius));
}

bool last_heading_left(const Entity& entity) { return entity.heading_west; }
