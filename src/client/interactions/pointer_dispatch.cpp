/*
 * Routes play-screen pointer events and picks what a press on the world starts. dispatch chooses
 * between the world, the controls and the popup, using held_ to keep a world press to itself.
 * to_world hands the event to the gesture in progress, or starts one from press_target when
 * nothing took a button press. held_ then records whether the press still belongs to a gesture.
 */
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
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"

// Sight of a planet is judged for the game's local nation, while ownership of units and buildings
// is judged for `nation`.
PressTarget press_target(Game& game, Nation* nation, const PressSpot& spot) {
  // Only the player's own units take orders: a press on another's goes on to what lies under it.
  const UnitFilter own{nation};
  if (Unit* unit = unit_figure_under(game, spot.point, own)) return {PressTarget::Kind::unit, unit};
  if (Building* building = building_picture_under(game, nation, spot.point))
    return {PressTarget::Kind::building, nullptr, building};
  // The disc test is strict: with radius 100, a press 99 units off is inside (10000 > 9801), and
  // one exactly 100 off is not.
  for (Planet* planet : game.planets)
    if (game.local_nation->sees_planet(planet) &&
        planet->radius * planet->radius > planet->position.squared_dist_with(spot.position))
      return {PressTarget::Kind::planet, nullptr, nullptr, planet};
  if (Unit* unit = unit_near(game, spot, own)) return {PressTarget::Kind::unit, unit};
  if (Building* building = building_near(nation, spot.position))
    return {PressTarget::Kind::building, nullptr, building};
  return {};
}

namespace {

// Starts the gesture of a press on what it takes.
void start_gesture(PointerEvent& event, const PressSpot& spot, InteractionScreen& screen) {
  Game& game = screen.game();
  const PressTarget target = press_target(game, screen.local_nation(), spot);
  switch (target.kind) {
    case PressTarget::Kind::unit:
      // The gesture is installed before the unit is selected on the camera.
      screen.set_current_interaction(new DefaultUnitInteraction(target.unit));
      select_unit(screen.camera(), target.unit);
      return;
    case PressTarget::Kind::building: {
      screen.set_current_interaction(new MoreInteraction(target.building, event.x, event.y, screen));
      return;
    }
    case PressTarget::Kind::planet: {
      auto* menu = new PlanetMenuInteraction(target.planet);
      menu->init(game);
      // Records whether the opening press already lies within the top ring.
      menu->pressed_at(event.x, event.y, screen.camera());
      screen.set_current_interaction(menu);
      return;
    }
    case PressTarget::Kind::view:
      // The press's whole world position becomes the grabbed point.
      screen.set_current_interaction(new MoveCameraInteraction(spot.position, game.tick));
      return;
  }
}

}  // namespace

bool PointerDispatch::to_world(PointerEvent* event, InteractionScreen& screen) {
  const bool button = !event->is_minor();
  // A spent press swallows every event; its release frees the pointer.
  if (held_ == Held::spent) {
    if (event->depressed()) held_ = Held::none;
    return true;
  }
  const PressSpot spot = press_spot(screen.camera(), event->x, event->y);
  bool taken = false;
  // The gesture in progress sees every event first, minor ones included.
  if (Interaction* current = screen.current_interaction()) taken = current->accept_event(event, spot.position, screen);
  // Only a button press starts a gesture: a motion with the button held belongs to the press that
  // began it, which something else took.
  if (!taken && button && event->pressed()) {
    start_gesture(*event, spot, screen);
    taken = true;
  }
  // A release always frees the pointer. A taken button event, or a taken event of a press the
  // world holds, leaves the world holding while a gesture remains, else spent. A menu entry that
  // acts mid-press and ends the gesture gives spent.
  if (event->depressed())
    held_ = Held::none;
  else if (taken && (button || held_ == Held::world))
    held_ = screen.current_interaction() != nullptr ? Held::world : Held::spent;
  return taken;
}

bool PointerDispatch::dispatch(InputEvent* event, Container& controls, Popup* popup, InteractionScreen& screen) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  // A press the world took keeps its events while its gesture goes on, or once it has ended.
  const bool world_holds = held_ == Held::spent || (held_ == Held::world && screen.current_interaction() != nullptr);
  if (pointer != nullptr && world_holds) return to_world(pointer, screen);
  if (controls.input(event)) return true;
  if (pointer == nullptr) return false;
  // Minor pointer events never reach the popup.
  if (popup != nullptr && !pointer->is_minor()) {
    if (const NamedRule* rule = popup->hit_link(event)) {
      // Each link press makes a new content for the rule.
      screen.show_popup(new PopupContent{rule, "", ""});
      return true;
    }
    // The popup takes a press only while no gesture is in progress.
    if (screen.current_interaction() == nullptr && pointer->pressed() && popup->input(event)) return true;
  }
  return to_world(pointer, screen);
}
