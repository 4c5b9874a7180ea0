#include "client/interactions/pointer_dispatch.h"

#include "client/display/input_event.h"
#include "client/interactions/building_menu.h"
#include "client/interactions/move_camera_interaction.h"
#include "client/interactions/planet_menu.h"
#include "client/interactions/unit_interaction.h"
#include "client/popups/popup.h"
#include "client/toolkit/control.h"
#include "client/world/camera.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"

Position world_position(const Camera& camera, const PointerEvent& event) {
  return press_spot(camera, event.x, event.y).position;
}

namespace {

void start_unit_gesture(InteractionScreen& screen, Unit* unit) {
  screen.set_current_interaction(new DefaultUnitInteraction(unit));
  select_unit(screen.camera(), unit);
}

void open_building_menu(InteractionScreen& screen, PointerEvent* event, Building* building) {
  auto* menu = new MoreInteraction(building->planet);
  menu->target = building;
  menu->pressed_at(event->x, event->y, screen);
  screen.set_current_interaction(menu);
}

}  // namespace

bool dispatch_to_world(PointerEvent* event, InteractionScreen& screen) {
  const PressSpot spot = press_spot(screen.camera(), event->x, event->y);
  const Position& position = spot.position;
  if (Interaction* current = screen.current_interaction())
    if (current->accept_event(event, position, screen)) return true;
  if (!event->pressed()) return false;

  Game& game = screen.game();
  Nation* nation = screen.local_nation();
  // Only the player's own units take orders: a press on another's goes on to what lies under it.
  const UnitFilter own{nation};
  // What the player sees under the pointer comes first: a unit's figure, drawn over the
  // buildings, then a building's picture; both stand over the planet's disc.
  if (Unit* unit = unit_figure_under(game, spot.point, own)) {
    start_unit_gesture(screen, unit);
    return true;
  }
  if (Building* building = building_picture_under(game, nation, spot.point)) {
    open_building_menu(screen, event, building);
    return true;
  }
  for (Planet* planet : game.planets) {
    if (!game.local_nation->sees_planet(planet)) continue;
    if (planet->radius * planet->radius > planet->position.squared_dist_with(position)) {
      auto* menu = new PlanetMenuInteraction(planet);
      menu->init(game);
      menu->pressed_at(event->x, event->y, screen.camera());
      screen.set_current_interaction(menu);
      return true;
    }
  }
  if (Unit* unit = unit_near(game, spot, own)) {
    start_unit_gesture(screen, unit);
    return true;
  }
  if (Building* building = building_near(nation, position)) {
    open_building_menu(screen, event, building);
    return true;
  }
  screen.set_current_interaction(new MoveCameraInteraction(position, game.tick));
  return true;
}

bool dispatch_pointer(InputEvent* event, Container& controls, Popup* popup, InteractionScreen& screen) {
  if (controls.input(event)) return true;
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  if (pointer == nullptr) return false;
  if (popup != nullptr && !pointer->is_minor()) {
    if (const NamedRule* rule = popup->hit_link(event)) {
      screen.show_popup(new PopupContent{rule, "", ""});
      return true;
    }
    if (screen.current_interaction() == nullptr && pointer->pressed() && popup->input(event)) return true;
  }
  return dispatch_to_world(pointer, screen);
}
