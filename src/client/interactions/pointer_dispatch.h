// Where a pointer event goes on the world once the screen's controls and its popup have passed
// it by: to the gesture in progress, else a press starts one: the menu of a planet the player
// sees, the gesture of one of the player's units, the menu of one of the player's buildings,
// or a drag of the view.
#pragma once

#include "client/interactions/interaction.h"

class PointerEvent;

// The world point under the event's pixel.
Position world_position(const Camera& camera, const PointerEvent& event);

// Whether the event was taken.
bool dispatch_to_world(PointerEvent* event, InteractionScreen& screen);
