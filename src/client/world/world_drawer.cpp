#include "client/world/world_drawer.h"

#include <algorithm>
#include <cmath>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/world/camera.h"
#include "client/world/drawn_pictures.h"
#include "client/world/planet_drawing.h"
#include "client/world/planet_placement.h"
#include "client/world/unit_motion.h"
#include "game/building.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/unit.h"
#include "game/watch_towers.h"
#include "game/weapons.h"
#include "lib/numbers.h"

namespace {

// How far from a planet's centre anything of it is drawn: the halo (its image spans a little
// more than radius + 60), the tallest buildings, units on the orbit ring with their markers.
double planet_reach(const Planet& planet, const DrawingImages& assets) {
  const auto r = static_cast<double>(planet.radius);
  const double halo = static_cast<double>(assets.atmo_vacuum()->width) * (r + 60) / 1024;
  return std::max(halo, r + 160) + 8;
}

// Around a unit's drawing point: its image, the item it carries, its passenger, and its marker
// and health bar at the surface under it when it flies or orbits.
constexpr double unit_reach = 160;

}  // namespace

std::int64_t WorldDrawer::shown_tick() const { return game->last_turn != nullptr ? game->last_turn->tick : game->tick; }

bool WorldDrawer::in_view(const PositionF& c, double radius) const {
  const double w = camera->view_width(), h = camera->view_height();
  return c.x + radius >= 0 && c.x - radius <= w && c.y + radius >= 0 && c.y - radius <= h;
}

void WorldDrawer::draw_world() {
  draw_atmospheres();
  draw_planets();
  draw_units();
  draw_projectiles();
}

void WorldDrawer::draw_atmospheres() {
  for (Planet* planet : game->planets)
    if (in_view(camera->logic_to_screen_f(planet->position.to_f()), planet_reach(*planet, *assets))) draw_atmo(*planet);
}

void WorldDrawer::draw_planets() {
  // Planets come first of what a press can reach: the pictures of earlier frames go stale here.
  begin_pictures();
  for (Planet* planet : game->planets) {
    if (in_view(camera->logic_to_screen_f(planet->position.to_f()), planet_reach(*planet, *assets)))
      planet->accept(*this);
    else
      draw_out_of_view(*planet);
  }
}

bool WorldDrawer::building_in_view(Building& building) const {
  if (dynamic_cast<BridgeBuilding*>(&building) != nullptr) return true;  // it spans two planets
  auto reach = [](const Opengles1Image* image) {
    return image == nullptr ? 0.0
                            : std::hypot(static_cast<double>(image->width), static_cast<double>(image->height)) * 0.25;
  };
  double r = reach(building.building_rule()->image);
  if (auto* upgrade = dynamic_cast<UpgradeBuildingAction*>(building.action))
    r = std::max(r, reach(upgrade->next_rule->image));
  for (const Opengles1Image* scaffold : assets->scaffolding()) r = std::max(r, reach(scaffold));
  // Flats and the roof of a housing stack up to some forty units over the ground; a watch
  // tower's ring is no larger than the tower.
  r += 48;
  const double a = half_angle(building.lots.front()->angle, building.lots.back()->angle);
  return in_view(screen_position_for(*building.planet, *camera, a, 0.0), r);
}

void WorldDrawer::draw_out_of_view(Building& building) {
  const bool alarm = building.action == nullptr && !building.spotted.empty() &&
                     dynamic_cast<WatchTowerBuildingRule*>(building.building_rule()) != nullptr;
  if (!alarm) return;
  const double a = half_angle(building.lots.front()->angle, building.lots.back()->angle);
  draw_bell(building, screen_position_for(*building.planet, *camera, a, 0.0), a + PI / 2);
}

void WorldDrawer::draw_out_of_view(Planet& planet) {
  Nation& local = *game->local_nation;
  if (planet_fog_state(local, &planet) == FogState::hidden) return;
  for (Building* building : planet.buildings) {
    auto* bridge = dynamic_cast<BridgeBuilding*>(building);
    const bool alarm = building->action == nullptr && !building->spotted.empty() &&
                       dynamic_cast<WatchTowerBuildingRule*>(building->building_rule()) != nullptr;
    if (bridge == nullptr && !alarm) continue;
    bool seen = false;
    for (Lot* lot : building->lots) seen = seen || local.sees(lot, Height::low());
    if (!seen) continue;
    switch_seen(building->lots.front());
    if (bridge != nullptr)
      visit(*bridge);
    else
      draw_out_of_view(*building);
    reset_seen();
  }
  advance_panel(planet, false);
}

void WorldDrawer::draw_units() {
  const std::int64_t tick = shown_tick();
  for (Entity* entity : game->animals) {
    if (auto* unit = dynamic_cast<Unit*>(entity)) {
      std::optional<PositionF> at = visible_position(*unit, tick, *camera);
      if (at && !in_view(*at, unit_reach)) continue;
    }
    entity->accept(*this);
  }
}

void WorldDrawer::draw_projectiles() {
  for (Nation* nation : game->nations)
    for (Projectile* projectile : nation->projectiles) projectile->accept(*this);
}
