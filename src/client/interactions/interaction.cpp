/*
 * Finds what lies under a press on the play screen. The "under" functions look at the pictures the
 * last frame drew and keep the covering one with the highest draw order. The "near" functions fall
 * back on squared world distances. press_spot turns a window pixel into both a whole world
 * position and an exact world point once, so every lookup of one press measures the same spot.
 */
#include "client/interactions/interaction.h"

#include <algorithm>

#include "client/assets/drawing.h"
#include "client/popups/popup.h"
#include "client/popups/rule_popups.h"
#include "client/world/drawn_pictures.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"

// The whole position truncates the pixel toward zero (12.7 becomes 12), while the exact point
// keeps the fraction.
PressSpot press_spot(const Camera& camera, double x, double y) {
  // The zoom only sizes the reach round a figure; the points go through the camera's projection.
  return PressSpot{camera.screen_to_logic(Position(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y))),
                   camera.world_of_window(x, y), camera.zoom};
}

namespace {

bool passes(const Unit* unit, const UnitFilter& filter) {
  return filter.nation == nullptr || unit->nation == filter.nation;
}

bool figure_only(Unit* unit, const UnitFilter& filter) {
  return filter.figure_only != nullptr &&
         std::find(filter.figure_only->begin(), filter.figure_only->end(), unit) != filter.figure_only->end();
}

}  // namespace

// top_order starts at -1 so a figure of order 0 can win. The strict greater-than keeps the earlier
// unit when two figures share an order.
Unit* unit_figure_under(Game& game, const PositionF& point, const UnitFilter& filter) {
  Unit* top = nullptr;
  std::int64_t top_order = -1;
  for (Entity* entity : game.animals) {
    auto* unit = dynamic_cast<Unit*>(entity);
    // Only units standing on a walk node that pass the nation filter are candidates.
    if (unit == nullptr || unit->walk_node == nullptr || !passes(unit, filter)) continue;
    const DrawnPicture* figure = shown_picture(*unit);
    if (figure != nullptr && figure->order > top_order && figure->box.covers(point)) {
      top = unit;
      top_order = figure->order;
    }
  }
  return top;
}

Unit* unit_near(Game& game, const PressSpot& spot, const UnitFilter& filter) {
  Unit* best = nullptr;
  // The scan keeps candidates under 1000 squared units, but the result must also beat the tighter
  // bound checked after the loop.
  std::int64_t best_d2 = unit_candidate_squared;
  for (Entity* entity : game.animals) {
    auto* unit = dynamic_cast<Unit*>(entity);
    if (unit == nullptr || unit->walk_node == nullptr || !passes(unit, filter)) continue;
    // A unit the last frame did not draw is measured by distance alone.
    const DrawnPicture* figure = shown_picture(*unit);
    // A drawn figure rules its unit out when a press must hit that figure (unit_figure_under
    // already had its chance), or when the press lies beyond reach. World distance times zoom
    // gives window pixels, so 5 units at zoom 4 is 20 pixels, beyond 16.
    if (figure != nullptr &&
        (figure_only(unit, filter) || figure->box.distance_to(spot.point) * spot.zoom > unit_press_reach))
      continue;
    std::int64_t d2 = spot.position.squared_dist_with(unit->walk_node->position);
    // The strict less-than keeps the earlier unit on equal distances.
    if (d2 < best_d2) {
      best_d2 = d2;
      best = unit;
    }
  }
  // A unit is returned only when its squared distance also falls under 500 scaled by master_scale.
  if (best != nullptr && best_d2 < unit_under_pointer_squared * static_cast<std::int64_t>(master_scale)) return best;
  return nullptr;
}

// Figures come first, so a drawn unit under the pointer beats a nearer one that has no figure
// there.
Unit* unit_under_pointer(Game& game, const PressSpot& spot, const UnitFilter& filter) {
  if (Unit* unit = unit_figure_under(game, spot.point, filter)) return unit;
  return unit_near(game, spot, filter);
}

// The scan walks every planet's buildings and skips those without a colony or of another nation.
// Ties in draw order keep the earlier building.
Building* building_picture_under(Game& game, Nation* nation, const PositionF& point) {
  Building* top = nullptr;
  std::int64_t top_order = -1;
  for (Planet* planet : game.planets)
    for (Building* building : planet->buildings) {
      if (building->colony == nullptr || building->colony->nation != nation) continue;
      const DrawnPicture* picture = shown_picture(*building);
      if (picture != nullptr && picture->order > top_order && picture->box.covers(point)) {
        top = building;
        top_order = picture->order;
      }
    }
  return top;
}

// The first building within range wins, not the nearest, walking only the nation's own colonies.
Building* building_near(Nation* nation, const Position& position) {
  for (Colony* colony : nation->colonies)
    for (Building* building : colony->buildings)
      if (building->position().squared_dist_with(position) < building_under_pointer_squared) return building;
  return nullptr;
}

Building* building_under_press(Game& game, Nation* nation, const PressSpot& spot) {
  if (Building* building = building_picture_under(game, nation, spot.point)) return building;
  return building_near(nation, spot.position);
}

// A rule takes precedence, and the title and text are then unused.
Popup* popup_for(const PopupContent& content, const Story& story, TileSetFont* font) {
  if (content.rule != nullptr) return to_popup(content.rule, story, font);
  return new Popup(to_o(content.title), to_o(content.text), font);
}
