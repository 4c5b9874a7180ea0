// Falls: a walking human that drops down a falling link (from a ring above the ground, or down
// a one-way passage) is hurt unless it wears something that softens the fall; a jetpack also
// changes how its wearer plans its paths.
#pragma once

#include <cstdint>

#include "game/resources.h"
#include "game/unit.h"

// A worn item that softens a fall, the more so the denser the air of the planet fallen onto.
class ParachuteRule : public ResourceRule {
 public:
  using ResourceRule::ResourceRule;

  // The client draws an open chute over the wearer.
  virtual bool has_visible_chute() const { return true; }
  // The damage of a fall onto a planet of that atmosphere density: 5 in thin air, one less for
  // every 100 above the first 100, none from 500 up.
  virtual std::int64_t fall_damage(std::int64_t atmo_density) const;
};

// A parachute that never lets its wearer get hurt, and lets it plan with the jetpack context.
class JetpackRule : public ParachuteRule {
 public:
  using ParachuteRule::ParachuteRule;

  bool has_visible_chute() const override { return false; }
  std::int64_t fall_damage(std::int64_t) const override { return 0; }
};

// A human got hurt by a fall; nothing changes with it, the client shows it.
class FallEvent : public UnitEvent {
  VELMORA_EVENT(FallEvent)
 public:
  using UnitEvent::UnitEvent;
  void apply(Game&) override {}
};
