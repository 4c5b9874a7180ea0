// Where a pointer event of the play screen goes, and what a press on the world takes.
//
// An event goes, in order, to the screen's child controls (the event boxes), then, for a release
// in the open popup, to its link, then to the world: to the gesture in progress, else a button
// press starts one. A press the world has taken keeps every event until its release, wherever
// the pointer goes (over a box, a link or a button): so a drag of the view ends at its release.
// Once the gesture of a held press ends (an entry of a menu acted), the rest of that press does
// nothing until the release. A press the controls or the popup took starts nothing in the world.
//
// What a press on the world takes, the first of these that answers:
//   1. the player's unit whose figure the last frame drew under the pointer (where figures
//      overlap, the one drawn last): the unit gesture;
//   2. the player's building whose picture the last frame drew under the pointer (the one drawn
//      last): the building's menu;
//   3. the disc of a planet the player sees: the planet's menu;
//   4. the player's unit standing within √500 world units of the pointer, and within
//      `unit_press_reach` window pixels of its figure when one was drawn: the unit gesture;
//   5. the player's first building within √576 world units of the pointer: its menu;
//   6. else a drag of the view.
// The pictures come first because they are what the player sees: a figure stands over the
// buildings, and a figure's feet and a building's foot reach into the disc. The distances catch
// what the pictures miss: a figure a few pixels tall, zoomed out.
//
// While units are selected, their gesture (unit_interaction.h) is still in progress and takes
// the next press, for the selected units' order: another unit's figure, then another unit near
// the press, take it as above, but the selected units themselves take a press only on their
// figures; beside them is the ground their order goes to, however near.
//
// A press on a building opens its menu, which keeps that building to the release
// (building_menu.h).
#pragma once

#include "client/interactions/interaction.h"

class Building;
class Container;
class InputEvent;
class Planet;
class PointerEvent;
class Popup;

// What a press takes, by the order above; `unit`, `building` or `planet` is set for its kind.
struct PressTarget {
  enum class Kind { unit, building, planet, view };
  Kind kind = Kind::view;
  Unit* unit = nullptr;
  Building* building = nullptr;
  Planet* planet = nullptr;
};
PressTarget press_target(Game& game, Nation* nation, const PressSpot& spot);

class PointerDispatch {
 public:
  // The play screen's whole pointer dispatch. Whether the event was taken.
  bool dispatch(InputEvent* event, Container& controls, Popup* popup, InteractionScreen& screen);
  // The world's part of it: the gesture in progress, or one started by a button press.
  bool to_world(PointerEvent* event, InteractionScreen& screen);

 private:
  // Who the button being held belongs to.
  enum class Held {
    none,   // no press, or one the controls or the popup took
    world,  // a press the world took, whose gesture goes on
    spent,  // a press whose gesture has ended: the rest of it does nothing
  };
  Held held_ = Held::none;
};
