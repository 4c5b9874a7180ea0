/*
 * Previews and commits the placement of a building on a planet. Each pointer event re-aims: aim_at
 * turns the pointer's angle around the planet into a run of lots and a fit test. draw shows the
 * building over the middle of that run, tinted and widened when refused, with an arrow toward
 * where a passage would link. The first pointer event with no button held issues a BuildOrder if
 * the building fits, then ends the interaction either way.
 */
#include "client/interactions/build_interaction.h"

#include <cmath>
#include <numbers>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/world/camera.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/passages.h"
#include "game/planet.h"

void BuildInteraction::aim_at(Game& game, Nation* nation, const Position& position) {
  // Only the pointer's angle around the planet counts, not its distance from it.
  Lot* first = planet->lot_at_angle(planet->position.angle_with(position));
  target_lots.clear();
  target_lots.push_back(first);
  // For width 3 the lots are the first and the two next after it; a width of 1 or less keeps only
  // the first.
  for (std::int64_t i = 1; i < building->width; ++i) target_lots.push_back(target_lots.back()->next());
  // The fit is judged from the first lot alone, with the building's own rule.
  target_blocked = !building->can_build_at(game, planet, first, nation);
}

bool BuildInteraction::accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  // Other input events are swallowed without changing the aim.
  if (pointer == nullptr) return true;
  Nation* nation = screen.local_nation();
  aim_at(screen.game(), nation, position);
  if (pointer->pressed()) return true;
  // A motion with no button held counts as the release: the button went up unseen.
  if (!target_blocked) nation->orders.push_back(new BuildOrder(building, planet, target_lots.front(), nation));
  screen.clear_interaction();
  return true;
}

void BuildInteraction::draw(Display& display, const DrawingImages& assets, const Camera& camera, Game& game) {
  if (target_lots.empty()) return;
  // The preview sits on the surface at the mean angle of the first and last lots.
  double m = half_angle(target_lots.front()->angle, target_lots.back()->angle);
  double radius = static_cast<double>(planet->radius);
  Position surface(planet->position.x + static_cast<std::int64_t>(std::cos(m) * radius),
                   planet->position.y + static_cast<std::int64_t>(std::sin(m) * radius));
  Position s = camera.logic_to_screen(surface);
  if (target_blocked)
    display.color2(refused_tint);
  else
    display.color(1, 1, 1, 0.8);
  if (Opengles1Image* image = building->image) {
    // Zoomed out a building shrinks to a few pixels; a refusal must still show, so it is drawn
    // no narrower than refused_min_pixels. The image is shared: its scale is put back.
    const double saved_scale = image->scale;
    const double shown = image->scaled_width() * camera.zoom;
    // For a 20-pixel-wide image at zoom 0.5 the building shows 10 pixels wide, under 40, so the
    // scale becomes 40 / (20 * 0.5) = 4.
    if (target_blocked && image->width > 0 && camera.zoom > 0 && shown < refused_min_pixels)
      image->set_scale(refused_min_pixels / (image->width * camera.zoom));
    display.blit_rotated(image, static_cast<double>(s.x), static_cast<double>(s.y), m + std::numbers::pi / 2);
    image->set_scale(saved_scale);
  }
  display.reset_color();

  // Where a passage would lead.
  auto* passage = dynamic_cast<PassageBuildingRule*>(building);
  // Only a passage that fits gets an arrow.
  if (passage == nullptr || target_blocked) return;
  Lot* first = target_lots.front();
  Position from = first->position();
  Position to;
  // A bridge points to the closest lot on another planet; other passages point to the closest node
  // on the planet they can link to, and nothing shows when there is none.
  if (auto* bridge = dynamic_cast<BridgeBuildingRule*>(passage)) {
    Lot* other = bridge->closest_lot_on_other_planet(game, first);
    if (other == nullptr) return;
    to = other->position();
  } else {
    Planet* other_planet = passage->can_link_to(game, planet, first);
    if (other_planet == nullptr) return;
    MoveNode* node = passage->closest_node_on_other_planet(first, other_planet);
    if (node == nullptr) return;
    to = node->position;
  }
  // The arrow sits half way along the link and points from the first lot toward its end.
  Position arrow = camera.logic_to_screen(from.half_way_to(to));
  display.blit_rotated(assets.ui_arrow(), static_cast<double>(arrow.x), static_cast<double>(arrow.y),
                       from.angle_with(to) + std::numbers::pi / 2);
}
