// Resources lying on the ground: one pile of a single resource per lot.
#pragma once

#include "game/planet.h"
#include "game/resources.h"

// Puts rrc on the lot, merging with a pile of the same resource; none empties the lot.
class DropEvent : public LotEvent {
  VELMORA_EVENT(DropEvent)
 public:
  DropEvent(Lot* lot, RRC* rrc) : LotEvent(lot), rrc(rrc) {}
  void apply(Game& game) override;

  RRC* rrc;
};
