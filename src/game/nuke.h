// Nuclear items: a nuke used on a lot arms there and, after its delay, blasts the planet unless
// its item was picked up from the lot's ground in the meantime.
#pragma once

#include <cstdint>

#include "game/entity.h"
#include "game/items.h"
#include "game/planet.h"

class LiveNukeRule;

// The nuke item: carried, and armed where it is used.
class NukeRule : public ResourceRule, public ApplicableItemRule {
 public:
  using ResourceRule::ResourceRule;
  // Only where nothing stands on the lot's first walk node.
  bool applicable_at(Game& game, Unit* unit, Lot* lot) override;
  // Arms a nuke on the lot and lays the item on the ground, where it must stay until the blast.
  void apply(GameTurn& turn, Unit* unit, Lot* lot) override;

  LiveNukeRule* live_rule = nullptr;
  std::int64_t detonation_delay = 300;  // ticks
};

// The rule of an armed nuke.
class LiveNukeRule : public BaseEntityRule {
 public:
  using BaseEntityRule::BaseEntityRule;
};

// An armed nuke: it acts once, when its delay is over, and stays inert where it stands after.
class LiveNuke : public BaseEntity, public Bucketable {
 public:
  void init(LiveNukeRule* live_rule) { rule = live_rule; }
  void do_turn(GameTurn& turn) override;
};

class NukeDetonation : public LotEvent {
  VELMORA_EVENT(NukeDetonation)
 public:
  explicit NukeDetonation(Lot* lot) : LotEvent(lot) {}
  // Irradiates the planet: its climate, the lands that do not suit it, and a quarter of its air.
  void apply(Game& game) override;
};
