// Dragging the view: the world point grabbed by the press stays under the pointer until the
// release.
#pragma once

#include "client/interactions/interaction.h"

class MoveCameraInteraction : public Interaction {
 public:
  MoveCameraInteraction(const Position& last_pos, std::int64_t last_move_at)
      : last_pos(last_pos), last_move_at(last_move_at) {}

  bool accept_event(InputEvent* event, const Position& position, InteractionScreen& screen) override;

  // The grabbed world point. Every event's position is measured with the camera as the event
  // before left it, so shifting the view by the gap from the grabbed point puts that point back
  // under the pointer, however many events share a frame.
  Position last_pos;
  std::int64_t last_move_at;  // the tick of the last event handled
};
