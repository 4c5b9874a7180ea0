#include "game/ground.h"

void DropEvent::apply(Game&) {
  RRC* pile = lot->resource_on_ground;
  // The pile on the ground is shared: merging changes the object that lies there.
  if (rrc != nullptr && pile != nullptr && pile->rule == rrc->rule)
    pile->count += rrc->count;
  else
    lot->resource_on_ground = rrc;
}

DropEvent* GameTurn::drop(Lot* lot, RRC* rrc) {
  Lot* target = lot;
  for (Lot* candidate : lot->around_inclusive(32)) {
    if (candidate->resource_on_ground == nullptr) {
      target = candidate;
      break;
    }
  }
  auto* event = new DropEvent(target, rrc);
  add_event(event);
  return event;
}
