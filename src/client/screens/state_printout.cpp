// The play screen's state printout: with VELMORA_STATE_KEY set, F12 prints where the player's
// units, buildings (and a point of each one's picture), boxes and open ring entries are in window
// pixels, for programs that drive the window (the end-to-end tests).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <typeinfo>
#include <utility>

#include "client/interactions/build_interaction.h"
#include "client/interactions/building_menu.h"
#include "client/interactions/planet_menu.h"
#include "client/interactions/radial_menu.h"
#include "client/notices/event_boxes.h"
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

// The window pixel of a world point, rounded.
std::pair<long long, long long> pixel(const Camera& camera, const Position& world) {
  const PositionF window = camera.window_of_world(world.to_f());
  return {std::llround(window.x), std::llround(window.y)};
}

// What an entry of a ring shows the player when pointed at: its rule's name or its title.
std::string entry_label_of(Building* building) {
  std::string label = building->building_rule()->name;
  for (char& c : label)
    if (c == ' ') c = '_';
  return label;
}

std::string entry_label(MenuItem* item) {
  const PopupContent* content = item->popup();
  std::string label;
  if (content != nullptr) label = content->rule != nullptr ? content->rule->name : content->title;
  if (label.empty()) {
    // An entry with no popup is known by its kind.
    label = typeid(*item).name();
    label.erase(0, label.find_first_not_of("0123456789"));
  }
  for (char& c : label)
    if (c == ' ' || c == '\n') c = '_';
  return label;
}

// The open ring's entries, each at the middle of its sector halfway across the ring, where the
// rings show in the window; first the rings' centre.
void print_ring(const RingLayout& layout, const Menu* ring) {
  if (ring == nullptr) return;
  PositionF centre = layout.centre_pixel();
  std::printf("ring centre %lld %lld\n", std::llround(centre.x), std::llround(centre.y));
  double radius = static_cast<double>(ring->min_radius + ring->max_radius) / 2.0;
  // Where the pointer crosses out of the ring over this entry.
  double out = static_cast<double>(ring->max_radius) + 15.0;
  for (std::size_t i = 0; i < ring->items.size(); ++i) {
    double angle = sector_middle(i, ring->anchor_angle);
    PositionF at = layout.pixel_at(angle, radius);
    PositionF beyond = layout.pixel_at(angle, out);
    std::printf("entry %zu %s %lld %lld %lld %lld\n", i, entry_label(ring->items[i]).c_str(), std::llround(at.x),
                std::llround(at.y), std::llround(beyond.x), std::llround(beyond.y));
  }
}

}  // namespace

void PlayScreen::print_state() {
  const Camera& view = *camera;
  // The tick lets a driver wait on game time rather than on the clock of a machine that may be loaded.
  std::printf("state zoom %.3f units %zu colonies %zu boxes %zu selected %zu tick %lld\n", view.zoom,
              local_nation->units.size(), local_nation->colonies.size(), event_list->children.size(),
              view.selected.size(), static_cast<long long>(game->tick));
  for (std::size_t i = 0; i < local_nation->units.size(); ++i) {
    Unit* unit = local_nation->units[i];
    if (unit->walk_node == nullptr) continue;
    auto [x, y] = pixel(view, unit->walk_node->position);
    Planet* planet = unit->walk_node->lot->planet;
    auto [px, py] = pixel(view, planet->position);
    // The radius in window pixels is a size, for which the zoom is near enough.
    std::printf("unit %zu %lld %lld planet %lld %lld %lld\n", i, x, y, px, py,
                std::llround(static_cast<double>(planet->radius) * view.zoom));
  }
  // The lots of the units' planets with an item lying on them (a long press near one picks it up)
  // or a building on them.
  for (Planet* planet : game->planets) {
    bool has_unit = false;
    for (Unit* unit : local_nation->units)
      has_unit = has_unit || (unit->walk_node != nullptr && unit->walk_node->lot->planet == planet);
    if (!has_unit) continue;
    for (Lot* lot : planet->lots) {
      auto [x, y] = pixel(view, lot->position());
      // A lot a building of any nation (or of none: a natural passage) stands on takes no flag.
      if (lot->occupied_by != nullptr) std::printf("taken %lld %lld\n", x, y);
      if (lot->resource_on_ground != nullptr) std::printf("ground %lld %lld\n", x, y);
    }
  }
  // Each colony's planet, known even while no unit of the player stands on it.
  for (Colony* colony : local_nation->colonies) {
    auto [px, py] = pixel(view, colony->planet->position);
    std::printf("colony planet %lld %lld %lld\n", px, py,
                std::llround(static_cast<double>(colony->planet->radius) * view.zoom));
  }
  for (Colony* colony : local_nation->colonies)
    for (Building* building : colony->buildings) {
      auto [x, y] = pixel(view, building->position());
      Position out = building->position();
      double angle = building->planet->position.angle_with(out);
      auto [ox, oy] =
          pixel(view, Position(out.x + std::llround(12 * std::cos(angle)), out.y + std::llround(12 * std::sin(angle))));
      // A busy building also tells the tick its work completes at; and a point of its picture near
      // the top, in the middle: a flag's cloth.
      std::pair<long long, long long> top{-1, -1};
      if (const DrawnPicture* shown = shown_picture(*building)) {
        const DrawnBox* picture = &shown->box;
        const double below = std::min(3.0, (picture->bottom - picture->top) / 4);
        const PositionF at = picture->from_local(PositionF{(picture->left + picture->right) / 2, picture->top + below});
        const PositionF window = view.window_of_world(at);
        top = {std::llround(window.x), std::llround(window.y)};
      }
      std::printf("building %s %lld %lld %lld %lld %s processes %zu until %lld top %lld %lld\n",
                  entry_label_of(building).c_str(), x, y, ox, oy, building->action != nullptr ? "busy" : "idle",
                  building->active_processes.size(),
                  static_cast<long long>(building->action != nullptr ? building->action->complete_at : -1), top.first,
                  top.second);
    }
  for (Control* box : event_list->children)
    if (auto* shown = dynamic_cast<EventBox*>(box)) {
      SkinnedButton* x = shown->dismiss_button();
      std::printf("box %lld %lld %s\n", static_cast<long long>(x->left + x->width / 2),
                  static_cast<long long>(x->top + x->height / 2), shown->opulent_short_text().plain().c_str());
    }
  if (auto* menu = dynamic_cast<PlanetMenuInteraction*>(current_interaction)) {
    std::printf("interaction planet menu\n");
    print_ring(menu->layout(view), menu->selected_menu);
  } else if (auto* more = dynamic_cast<MoreInteraction*>(current_interaction)) {
    std::printf("interaction building menu %s\n", more->target != nullptr ? entry_label_of(more->target).c_str() : "");
    print_ring(more->layout(view), more->selected_menu);
  } else if (auto* build = dynamic_cast<BuildInteraction*>(current_interaction)) {
    std::printf("interaction build %s\n", build->building->name.c_str());
    for (Lot* lot : build->planet->lots)
      if (build->building->can_build_at(*game, build->planet, lot, local_nation)) {
        Position at = lot->position();
        double angle = build->planet->position.angle_with(at);
        auto [x, y] =
            pixel(view, Position(at.x + std::llround(10 * std::cos(angle)), at.y + std::llround(10 * std::sin(angle))));
        std::printf("fit %lld %lld\n", x, y);
      }
  } else {
    std::printf("interaction %s\n", current_interaction == nullptr ? "none" : "other");
  }
  std::printf("state end\n");
}
