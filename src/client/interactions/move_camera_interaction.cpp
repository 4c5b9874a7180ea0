/*
 * Drags the view on each pointer event and ends at the release, having applied that release's own
 * shift first.
 */
#include "client/interactions/move_camera_interaction.h"

#include "client/display/input_event.h"
#include "client/world/camera.h"
#include "game/game.h"

bool MoveCameraInteraction::accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) {
  auto* pointer = dynamic_cast<PointerEvent*>(event);
  // Other input is left for other handlers.
  if (pointer == nullptr) return false;
  screen.camera().move(last_pos, position);
  last_move_at = screen.game().tick;
  if (pointer->depressed()) screen.clear_interaction();
  return true;
}
