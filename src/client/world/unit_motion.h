// Where a unit shows in the current tick: on its node, or part of the way along the step it is
// taking, turned towards its planet (or tumbling as it falls). Worked out at most once per tick
// and kept in the unit's drawing caches, since the drawing and the effects ask many times.
#pragma once

#include <cstdint>
#include <optional>

#include "game/position.h"

class Camera;
class MoveLink;
class MoveNode;
class Unit;

// How far above its node a still unit is drawn: a human 14 units, a pigeon 16, others 0.
double drawing_height(const Unit& unit);

// The step a unit is taking now, when it moves: from its node to the path's next node.
struct UnitStep {
  MoveNode* node = nullptr;
  MoveNode* next = nullptr;
  // The link from node to next, the last when there are several; none when it has gone (a
  // passage or gate demolished while the unit crosses it).
  MoveLink* link = nullptr;
  std::int64_t since = 0;  // ticks since the step began
};
std::optional<UnitStep> current_step(const Unit& unit, std::int64_t tick);

// The interpolation of one step: dt ticks of dur done, as a whole percent within 0 to 100 (a
// step that lasts no time is done).
std::int64_t step_percent(std::int64_t dt, std::int64_t dur);

// The direction from a1 to a2 the short way, part f of it, normalised: across the 0 direction
// the smaller angle is raised by a whole turn first.
double ring_angle(double a1, double a2, double f);

// Fills the unit's caches for the tick.
void update_position_and_angle(Unit& unit, std::int64_t tick, const Camera& camera);
// The cached values for the tick, worked out first when the cache is of another tick; none
// when the unit is not on the map or passes a gate.
std::optional<PositionF> logic_position(Unit& unit, std::int64_t tick, const Camera& camera);
std::optional<PositionF> visible_position(Unit& unit, std::int64_t tick, const Camera& camera);
std::optional<double> visible_angle(Unit& unit, std::int64_t tick, const Camera& camera);
