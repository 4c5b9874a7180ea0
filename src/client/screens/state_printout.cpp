// What the play screen puts in the state printout (client/process/state_printout.h): where the
// player's units, buildings (and a point of each one's picture), boxes and open ring entries are
// in window pixels.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "client/interactions/build_interaction.h"
#include "client/interactions/building_menu.h"
#include "client/interactions/planet_menu.h"
#include "client/interactions/radial_menu.h"
#include "client/notices/event_boxes.h"
#include "client/process/state_printout.h"
#include "client/screens/play_screen.h"
#include "client/toolkit/skinned_button.h"
#include "client/world/camera.h"
#include "client/world/drawn_pictures.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/rich_text.h"
#include "game/unit.h"

namespace {

// A window point, rounded to its pixel.
StatePrintout::Pixel rounded(const PositionF& window) {
  return {static_cast<int>(std::lround(window.x)), static_cast<int>(std::lround(window.y))};
}

// The window pixel of a world point.
StatePrintout::Pixel pixel(const Camera& camera, const Position& world) {
  return rounded(camera.window_of_world(world.to_f()));
}

// What an entry of a ring shows the player when pointed at: its rule's name or its title.
std::string entry_label_of(Building* building) { return printout_word(building->building_rule()->name); }

std::string entry_label(MenuItem* item) {
  const PopupContent* content = item->popup();
  std::string label;
  if (content != nullptr) label = content->rule != nullptr ? content->rule->name : content->title;
  if (label.empty()) {
    // An entry with no popup is known by its kind.
    label = typeid(*item).name();
    label.erase(0, label.find_first_not_of("0123456789"));
  }
  return printout_word(label);
}

// The open ring's entries, each at the middle of its sector halfway across the ring, where the
// rings show in the window; first the rings' centre.
void add_ring(StatePrintout& state, const RingLayout& layout, const Menu* ring) {
  if (ring == nullptr) return;
  state.ring_centre = rounded(layout.centre_pixel());
  double radius = static_cast<double>(ring->min_radius + ring->max_radius) / 2.0;
  // Where the pointer crosses out of the ring over this entry.
  double out = static_cast<double>(ring->max_radius) + 15.0;
  for (std::size_t i = 0; i < ring->items.size(); ++i) {
    double angle = sector_middle(i, ring->anchor_angle);
    const auto [x, y] = rounded(layout.pixel_at(angle, radius));
    const auto [bx, by] = rounded(layout.pixel_at(angle, out));
    state.entries.push_back(StatePrintout::Entry{i, entry_label(ring->items[i]), x, y, bx, by});
  }
}

}  // namespace

void PlayScreen::print_state() const { std::fputs(state_printout().text().c_str(), stdout); }

StatePrintout PlayScreen::state_printout() const {
  const Camera& view = *camera;
  StatePrintout state;
  state.zoom = view.zoom;
  state.unit_count = local_nation->units.size();
  state.colonies = local_nation->colonies.size();
  state.boxes = event_list->children.size();
  state.selected = view.selected.size();
  // The tick lets a driver wait on game time rather than on the clock of a machine that may be loaded.
  state.tick = static_cast<long long>(game->tick);
  // A disc's radius in window pixels is a size, for which the zoom is near enough.
  auto radius = [&](const Planet* planet) {
    return static_cast<int>(std::llround(static_cast<double>(planet->radius) * view.zoom));
  };
  for (std::size_t i = 0; i < local_nation->units.size(); ++i) {
    Unit* unit = local_nation->units[i];
    if (unit->walk_node == nullptr) continue;
    const auto [x, y] = pixel(view, unit->walk_node->position);
    Planet* planet = unit->walk_node->lot->planet;
    const auto [px, py] = pixel(view, planet->position);
    state.units.push_back(StatePrintout::Unit{i, x, y, px, py, radius(planet)});
  }
  // The lots of the units' planets with an item lying on them (a long press near one picks it up)
  // or a building on them.
  for (Planet* planet : game->planets) {
    bool has_unit = false;
    for (Unit* unit : local_nation->units)
      has_unit = has_unit || (unit->walk_node != nullptr && unit->walk_node->lot->planet == planet);
    if (!has_unit) continue;
    for (Lot* lot : planet->lots) {
      // A lot a building of any nation (or of none: a natural passage) stands on takes no flag.
      if (lot->occupied_by != nullptr) state.taken.push_back(pixel(view, lot->position()));
      if (lot->resource_on_ground != nullptr) state.ground.push_back(pixel(view, lot->position()));
    }
  }
  // Each colony's planet, known even while no unit of the player stands on it.
  for (Colony* colony : local_nation->colonies) {
    const auto [px, py] = pixel(view, colony->planet->position);
    state.colony_planets.push_back(StatePrintout::Disc{px, py, radius(colony->planet)});
  }
  for (std::size_t i = 0; i < local_nation->colonies.size(); ++i)
    for (const auto& [resource, count] : local_nation->colonies[i]->wares)
      state.wares.push_back(StatePrintout::Ware{i, printout_word(resource->name), count});
  for (Colony* colony : local_nation->colonies)
    for (Building* building : colony->buildings) {
      StatePrintout::Building shown{entry_label_of(building)};
      std::tie(shown.x, shown.y) = pixel(view, building->position());
      Position out = building->position();
      double angle = building->planet->position.angle_with(out);
      std::tie(shown.out_x, shown.out_y) =
          pixel(view, Position(out.x + std::llround(12 * std::cos(angle)), out.y + std::llround(12 * std::sin(angle))));
      // A busy building also tells the tick its work completes at; and a point of its picture near
      // the top, in the middle: a flag's cloth.
      shown.busy = building->action != nullptr;
      shown.processes = building->active_processes.size();
      shown.until = static_cast<long long>(building->action != nullptr ? building->action->complete_at : -1);
      if (const DrawnPicture* drawn = shown_picture(*building)) {
        const DrawnBox* picture = &drawn->box;
        const double below = std::min(3.0, (picture->bottom - picture->top) / 4);
        const PositionF at = picture->from_local(PositionF{(picture->left + picture->right) / 2, picture->top + below});
        std::tie(shown.top_x, shown.top_y) = rounded(view.window_of_world(at));
      }
      state.buildings.push_back(shown);
    }
  for (Control* box : event_list->children)
    if (auto* shown = dynamic_cast<EventBox*>(box)) {
      SkinnedButton* x = shown->dismiss_button();
      state.box_buttons.push_back(StatePrintout::BoxButton{static_cast<int>(x->left + x->width / 2),
                                                           static_cast<int>(x->top + x->height / 2),
                                                           shown->opulent_short_text().plain()});
    }
  if (auto* menu = dynamic_cast<PlanetMenuInteraction*>(current_interaction)) {
    state.interaction = "planet menu";
    add_ring(state, menu->layout(view), menu->selected_menu);
  } else if (auto* more = dynamic_cast<MoreInteraction*>(current_interaction)) {
    state.interaction = "building menu " + (more->target() != nullptr ? entry_label_of(more->target()) : "");
    add_ring(state, more->layout(view), more->selected_menu);
  } else if (auto* build = dynamic_cast<BuildInteraction*>(current_interaction)) {
    state.interaction = "build " + build->building->name;
    for (Lot* lot : build->planet->lots)
      if (build->building->can_build_at(*game, build->planet, lot, local_nation)) {
        Position at = lot->position();
        double angle = build->planet->position.angle_with(at);
        state.fits.push_back(pixel(
            view, Position(at.x + std::llround(10 * std::cos(angle)), at.y + std::llround(10 * std::sin(angle)))));
      }
  } else {
    state.interaction = current_interaction == nullptr ? "none" : "other";
  }
  return state;
}
