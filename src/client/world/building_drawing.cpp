/*
 * Draws buildings into the world view from the shown tick. A building with no action is drawn
 * whole. A build, upgrade or demolition is drawn brick by brick in proportion to its progress,
 * with scaffolding that rises and falls. A bridge is drawn once per tick as one stretched image
 * between its two ends. Housing stacks flats coloured by tenant state on its basement, under a
 * roof. Each drawn area is passed to record_picture.
 */
#include "client/world/building_drawing.h"

#include <algorithm>
#include <cmath>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/drawn_box.h"
#include "client/world/camera.h"
#include "client/world/drawn_pictures.h"
#include "client/world/planet_placement.h"
#include "client/world/world_drawer.h"
#include "game/building.h"
#include "game/game.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/population.h"
#include "game/watch_towers.h"
#include "lib/numbers.h"

std::int64_t action_progress(const BuildingAction& action, std::int64_t tick) {
  const std::int64_t duration = action.complete_at - action.began_at;
  // An action with no duration counts as complete.
  if (duration <= 0) return 1000;
  // Progress is in thousandths, e.g. began 100, completes 300, tick 200 gives 500; ticks outside
  // that span clamp to 0 or 1000.
  return std::clamp<std::int64_t>((tick - action.began_at) * 1000 / duration, 0, 1000);
}

std::int64_t built_share(std::int64_t progress, bool demolition) {
  // Nothing shows up to 300, then it grows linearly until 950, e.g. 625 gives 325*1000/650 = 500.
  // Demolition runs this in reverse.
  std::int64_t built = progress <= 300 ? 0 : progress <= 950 ? (progress - 300) * 1000 / 650 : 1000;
  return demolition ? 1000 - built : built;
}

std::int64_t scaffolding_share(std::int64_t progress) {
  // Scaffolding rises over the first 250 (125 gives 500), stays full to 950, then falls over the
  // last 50 (975 gives 500, 1000 gives 0).
  if (progress <= 249) return progress * 1000 / 250;
  if (progress <= 950) return 1000;
  return (1000 - progress) * 1000 / 50;
}

// Flat i sits 9 units above flat i-1, e.g. flat 1 at 8 and flat 2 at 17.
double flat_height(std::int64_t i) { return -1.0 + 9.0 * static_cast<double>(i); }
// The roof sits 2 below where the next flat would go, e.g. 2 flats give 26-2 = 24.
double roof_height(std::int64_t n) { return flat_height(n + 1) - 2.0; }

BellAwayMarker bell_away_marker(const DrawingImages& assets, double direction) {
  // Directions pointing left use the left image, turned by PI so the bell stays upright, e.g.
  // 3PI/4 gives -PI/4.
  if (std::fabs(direction) > PI / 2) return {assets.bell_away_left(), direction - PI};
  return {assets.bell_away_right(), direction};
}

namespace {

// The mid-angle of the building's first and last lots.
double middle_angle(const Building& building) {
  // The building must have at least one lot.
  return half_angle(building.lots.front()->angle, building.lots.back()->angle);
}

// Draws the image at world scale; answers what shows of it.
DrawnBox blit_world_image(Display& display, Opengles1Image* image, const PositionF& at, double angle) {
  // The scale is set on the image itself before each blit, so the drawn box measures it at world
  // scale.
  image->set_scale(0.5 * master_scale);
  display.blit_rotated(image, at.x, at.y, angle);
  return drawn_box(*image, at.x, at.y, angle);
}

}  // namespace

DrawnBox WorldDrawer::draw_scaffolding(const Opengles1Image* image, double angle, const PositionF& position,
                                       std::int64_t progress) {
  display->blit_brick_by_brick(image, position.x, position.y, angle + PI / 2, scaffolding_share(progress));
  return drawn_box(*image, position.x, position.y, angle + PI / 2);
}

void WorldDrawer::draw_indicator(Building& building, std::optional<std::int64_t> health) {
  draw_indicator(*building.planet, middle_angle(building) + PI, building.nation, false, health);
}

void WorldDrawer::draw_bell(Building& building, const PositionF& pos, double angle) {
  // Only a watch tower that has spotted something gets a bell.
  if (dynamic_cast<WatchTowerBuildingRule*>(building.building_rule()) == nullptr || building.spotted.empty()) return;
  if (camera->within_screen(pos)) {
    blit_world_image(*display, assets->bell_tower_ring(), pos, angle);
    return;
  }
  // Off screen: a bell on the window's border, its pointer towards the tower and the bell kept
  // upright on either side.
  const double dir = camera->angle_from_center_to(pos);
  const BellAwayMarker marker = bell_away_marker(*assets, dir);
  marker.image->set_scale(0.5 * master_scale);
  const auto w = static_cast<double>(display->width()), h = static_cast<double>(display->height());
  // The viewport is widened to the whole window so the marker can sit on the window's border, then
  // restored to the camera's view afterwards.
  display->set_viewport(0, 0, w, h);
  PositionF at = camera->border_pos_at_angle(dir);
  display->blit_rotated(marker.image, at.x, at.y, marker.angle);
  display->set_viewport(0, 0, camera->view_width(), camera->view_height());
}

void WorldDrawer::visit(Building& building) {
  const double a = middle_angle(building);
  const PositionF pos = screen_position_for(*building.planet, *camera, a, 0.0);
  Opengles1Image* image = building.building_rule()->image;
  BuildingAction* action = building.action;
  if (image == nullptr) return;  // a rule the content table gives no image (made by tests only)
  if (action == nullptr) {
    record_picture(building, blit_world_image(*display, image, pos, a + PI / 2), *camera);
    draw_bell(building, pos, a + PI / 2);
    return;
  }
  auto* upgrade = dynamic_cast<UpgradeBuildingAction*>(action);
  const bool demolition = dynamic_cast<DestroyBuildingAction*>(action) != nullptr;
  // Other action kinds draw nothing and record nothing for this frame.
  if (upgrade == nullptr && !demolition && dynamic_cast<InitialBuildAction*>(action) == nullptr) return;
  const std::int64_t progress = action_progress(*action, shown_tick());
  std::optional<DrawnBox> before_upgrade;
  if (upgrade != nullptr) {
    // During an upgrade, the old image stays whole until progress 949 while the new one builds
    // over it; the shown box covers both.
    if (progress <= 949) before_upgrade = blit_world_image(*display, image, pos, a + PI / 2);
    image = upgrade->next_rule->image;
    if (image == nullptr) return;
  }
  image->set_scale(0.5 * master_scale);
  display->blit_brick_by_brick(image, pos.x, pos.y, a + PI / 2, built_share(progress, demolition));
  DrawnBox shown = drawn_box(*image, pos.x, pos.y, a + PI / 2);
  if (before_upgrade) shown.take_in(*before_upgrade);
  const auto& scaffolds = assets->scaffolding();
  const auto width = static_cast<std::size_t>(building.building_rule()->width);
  // The scaffolding is chosen by the current rule's width and capped at the last one available, so
  // the scaffolding list must not be empty.
  shown.take_in(draw_scaffolding(scaffolds[std::min(width, scaffolds.size() - 1)], a, pos, progress));
  record_picture(building, shown, *camera);
}

void WorldDrawer::visit(BridgeBuilding& bridge) {
  // A non-base end hands drawing to its base end, so each pair is drawn from one side.
  if (!bridge.is_base) {
    if (bridge.other_end != nullptr && bridge.other_end->is_base) visit(*bridge.other_end);
    return;
  }
  const std::int64_t tick = shown_tick();
  // Marking both ends with the tick keeps the bridge from being drawn twice in one frame.
  if (bridge.last_drawn_at == tick || bridge.other_end == nullptr) return;
  bridge.last_drawn_at = tick;
  bridge.other_end->last_drawn_at = tick;

  Opengles1Image* image = bridge.building_rule()->image;
  if (image == nullptr) return;
  image->set_scale(0.5 * master_scale);
  // Half the image's drawn width, since it is scaled by 0.5*master_scale.
  const double h = master_scale * image->width * 0.25;
  struct End {
    PositionF minus, plus;
  };
  // Each end's corners lie h either way along the direction PI/2 from the angle of its middle lot,
  // 4 below the surface.
  auto end_of = [&](BridgeBuilding& e) {
    const double m = e.lots[e.lots.size() / 2]->angle;
    const double t = m + PI / 2;
    const PositionF p = screen_position_for(*e.planet, *camera, m, -4.0);
    const double cx = std::cos(t) * h, cy = std::sin(t) * h;
    return End{PositionF{p.x - cx, p.y - cy}, PositionF{p.x + cx, p.y + cy}};
  };
  const End self = end_of(bridge);
  const End other = end_of(*bridge.other_end);
  display->blit_stretched(image, other.minus.x, other.minus.y, self.plus.x, self.plus.y, self.minus.x, self.minus.y,
                          other.plus.x, other.plus.y);
}

void WorldDrawer::visit(Housing& housing) {
  const double a = middle_angle(housing);
  const PositionF base = screen_position_for(*housing.planet, *camera, a, 0.0);
  // What shows of the housing: its basement, flats, roof and scaffolding, all turned alike.
  std::optional<DrawnBox> shown;
  // The first box drawn starts the union; later boxes widen it.
  auto take_in = [&shown](const DrawnBox& box) {
    if (shown)
      shown->take_in(box);
    else
      shown = box;
  };
  if (housing.building_rule()->image != nullptr)
    take_in(blit_world_image(*display, housing.building_rule()->image, base, a + PI / 2));
  const auto n = static_cast<std::int64_t>(housing.units.size());
  for (std::int64_t i = 1; i <= n; ++i) {
    HousingUnit* unit = housing.units[static_cast<std::size_t>(i - 1)];
    // The flat's image follows its tenant: none, in, away, or none of these.
    Opengles1Image* flat = unit->tenant == nullptr  ? assets->flat_empty()
                           : unit->tenant_is_in()   ? assets->flat_occupied()
                           : unit->tenant_is_away() ? assets->flat_working()
                                                    : assets->flat_away();
    take_in(
        blit_world_image(*display, flat, screen_position_for(*housing.planet, *camera, a, flat_height(i)), a + PI / 2));
  }
  const PositionF roof = screen_position_for(*housing.planet, *camera, a, roof_height(n));
  // A housing with no flats gets no roof.
  if (n >= 1) take_in(blit_world_image(*display, assets->flat_roof(), roof, a + PI / 2));
  if (housing.action != nullptr) {
    const std::int64_t progress = action_progress(*housing.action, shown_tick());
    if (dynamic_cast<DestroyBuildingAction*>(housing.action) != nullptr) {
      const auto& scaffolds = assets->scaffolding();
      const auto width = static_cast<std::size_t>(housing.building_rule()->width);
      take_in(draw_scaffolding(scaffolds[std::min(width, scaffolds.size() - 1)], a, base, progress));
    } else if (dynamic_cast<BuildHousingUnitAction*>(housing.action) != nullptr) {
      // While a unit is being built, the scaffolding goes on the roof, or on the basement when
      // there are no flats yet.
      take_in(draw_scaffolding(assets->housing_scaffolding(), a, n >= 1 ? roof : base, progress));
    }
  }
  // A housing that drew nothing records no picture.
  if (shown) record_picture(housing, *shown, *camera);
}
