// Where a pointer event goes on the world once the screen's controls and its popup have passed
// it by: to the gesture in progress, else a press starts one: the menu of a planet the player
// sees, the gesture of one of the player's units, the menu of one of the player's buildings,
// or a drag of the view.
#pragma once

#include "client/interactions/interaction.h"

class Container;
class InputEvent;
class PointerEvent;
class Popup;

// The world point under the event's pixel.
Position world_position(const Camera& camera, const PointerEvent& event);

// Whether the event was taken.
bool dispatch_to_world(PointerEvent* event, InteractionScreen& screen);

// The play screen's whole pointer dispatch, in order: its child controls; then, for a pointer
// event, a link released in the open popup, which shows the linked rule's popup instead; then
// the world. A press inside the popup starts no gesture in the world behind it, but a gesture
// in progress keeps every event, over the popup or not.
bool dispatch_pointer(InputEvent* event, Container& controls, Popup* popup, InteractionScreen& screen);
