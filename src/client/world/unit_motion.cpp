/*
 * Works out where a unit shows at a tick and which way it faces, and caches the result on the
 * unit. A unit standing still sits on its node, raised by its drawing height. A moving unit is
 * placed along its current step in one of two ways. Straight steps (falling, rising, or crossing
 * to another planet) and takeoff, landing and launch interpolate in a straight line. Ring steps
 * interpolate the angle and keep the ring's height. The three getters call refresh, so each tick's
 * values are computed at most once.
 */
#include "client/world/unit_motion.h"

#include <algorithm>
#include <cmath>

#include "client/world/camera.h"
#include "client/world/planet_placement.h"
#include "game/move_action.h"
#include "game/move_graph/move_graph.h"
#include "game/planet.h"
#include "game/trading.h"
#include "game/unit.h"
#include "lib/numbers.h"

// Human is tested before Pigeon; any other unit is drawn on its node.
double drawing_height(const Unit& unit) {
  if (dynamic_cast<const Human*>(&unit) != nullptr) return 14.0;
  if (dynamic_cast<const Pigeon*>(&unit) != nullptr) return 16.0;
  return 0.0;
}

std::optional<UnitStep> current_step(const Unit& unit, std::int64_t tick) {
  auto* move = dynamic_cast<MoveAction*>(unit.action);
  // No step exists without a move action and an unfinished path, or when the unit is on no node.
  if (move == nullptr || move->path == nullptr || move->path->at_end_of_path() || unit.walk_node == nullptr)
    return std::nullopt;
  UnitStep step;
  step.node = unit.walk_node;
  step.next = static_cast<MoveNode*>(move->path->peek_step());
  // The loop keeps the last matching link; with no match, link stays null.
  for (Link* link : step.node->links)
    if (link->to == step.next) step.link = static_cast<MoveLink*>(link);
  // Without a recorded last action, since is 0.
  step.since = tick - move->last_action_at.value_or(tick);
  return step;
}

// For example, dt 3 of dur 8 gives 37 by integer division. A dt past dur clamps to 100, and a
// negative dt clamps to 0.
std::int64_t step_percent(std::int64_t dt, std::int64_t dur) {
  if (dur <= 0) return 100;
  return std::clamp<std::int64_t>(100 * dt / dur, 0, 100);
}

double ring_angle(double a1, double a2, double f) {
  // For example, a1 0.2 and a2 6.1 are more than PI apart, so a1 becomes 0.2 + TWO_PI and the
  // interpolation runs from about 6.48 down to 6.1 rather than across the whole circle.
  if (std::max(a1, a2) - std::min(a1, a2) > PI) {
    if (a1 < PI) a1 += TWO_PI;
    if (a2 < PI) a2 += TWO_PI;
  }
  return partial_angle(a1, a2, f);
}

namespace {

void set_caches(Unit& unit, const Camera& camera, PositionF p, double angle) {
  unit.logic_position_cache = p;
  unit.visible_position_cache = camera.logic_to_screen_f(p);
  unit.visible_angle_cache = angle;
}

// The height of the ring the node belongs to above the planet's surface.
double ring_height(const MoveNode* next, const Planet& planet) {
  // Walkable nodes lie on the surface, flyable ones at the fly radius, and all others at the orbit
  // radius.
  if (dynamic_cast<const WalkableNode*>(next) != nullptr) return 0;
  if (dynamic_cast<const FlyableNode*>(next) != nullptr)
    return static_cast<double>(planet.fly_radius() - planet.radius);
  return static_cast<double>(planet.orbit_radius() - planet.radius);
}

}  // namespace

void update_position_and_angle(Unit& unit, std::int64_t tick, const Camera& camera) {
  // The tick is recorded first, so refresh does not recompute even when the unit has no lot.
  unit.last_update_tick = tick;
  if (unit.lot() == nullptr) {
    unit.visible_position_cache.reset();
    unit.visible_angle_cache.reset();
    return;
  }
  const double d = drawing_height(unit);
  MoveNode* node = unit.walk_node;
  std::optional<UnitStep> step = current_step(unit, tick);
  // A step whose link has gone is drawn as standing still where the unit is.
  if (step && step->link != nullptr) {
    auto* move = static_cast<MoveAction*>(unit.action);
    const std::int64_t dt = step->since;
    const std::int64_t dur = move->next_move_duration();
    MoveNode* next = step->next;
    const LinkKind kind = step->link->kind;
    const Position& centre = node->gravity_center->position;
    if (kind == LinkKind::gate) {
      unit.logic_position_cache.reset();
      unit.visible_position_cache.reset();
      unit.visible_angle_cache.reset();
      return;
    }
    // Falling, rising and moving between two planets are drawn in a straight line.
    const bool straight =
        kind == LinkKind::fallable || kind == LinkKind::risable || next->gravity_center != node->gravity_center;
    if (straight || kind == LinkKind::takeoff || kind == LinkKind::landing || kind == LinkKind::launch) {
      PositionF p = node->position.partial_way_to(next->position, step_percent(dt, dur)).to_f();
      const EntityRule* rule = unit.entity_rule();
      double angle = p.angle_with(centre);
      // Non-flying, non-orbiting units tumble, turning 0.7 radians per tick.
      if (straight && !rule->flies() && !rule->orbits()) angle = normalize_angle(0.7 * static_cast<double>(dt));
      set_caches(unit, camera, p, angle);
      return;
    }
    const double a1 = node->position.angle_with(centre);
    const double a2 = next->position.angle_with(next->gravity_center->position);
    // Unlike step_percent, this fraction is not rounded to whole percents.
    const double f = dur <= 0 ? 1.0 : std::clamp(static_cast<double>(dt) / static_cast<double>(dur), 0.0, 1.0);
    const double angle = ring_angle(a1, a2, f);
    const Planet& planet = *unit.lot()->planet;
    const double height = std::trunc(d) + ring_height(next, planet);
    // The point is placed at the reverse of the cached angle. At 675, moving by -d along the angle
    // raises a still unit above its node.
    set_caches(unit, camera, logic_position_for(planet, camera, angle - PI, height), angle);
    return;
  }
  const double angle = node->position.angle_with(node->gravity_center->position);
  PositionF p = node->position.to_f();
  set_caches(unit, camera, PositionF{p.x - std::cos(angle) * d, p.y - std::sin(angle) * d}, angle);
}

namespace {

void refresh(Unit& unit, std::int64_t tick, const Camera& camera) {
  if (unit.last_update_tick != tick) update_position_and_angle(unit, tick, camera);
}

}  // namespace

std::optional<PositionF> logic_position(Unit& unit, std::int64_t tick, const Camera& camera) {
  refresh(unit, tick, camera);
  return unit.logic_position_cache;
}

std::optional<PositionF> visible_position(Unit& unit, std::int64_t tick, const Camera& camera) {
  refresh(unit, tick, camera);
  return unit.visible_position_cache;
}

std::optional<double> visible_angle(Unit& unit, std::int64_t tick, const Camera& camera) {
  refresh(unit, tick, camera);
  return unit.visible_angle_cache;
}
