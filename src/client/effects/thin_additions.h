// The client's own state about the game, which each shown turn feeds: where flying projectiles
// are, and the summed atmosphere effect of the processes running in each building. Only the
// turns handed to the play screen are seen; turns played under another screen are missed.
#pragma once

#include "game/event_visitor.h"

class Entity;
class Projectile;
class ThinGameTurn;

// The turn feed of the client state: one entry per event class that changes it.
class ThinAdditions : public EventVisitor {
 public:
  using EventVisitor::visit;
  // A launch: the flight's speed in radians per tick and its starting angle.
  void visit(ProjectileEvent& event) override;
  // A process starts or stops adding its effect to the building's sum.
  void visit(ProcessBeginEvent& event) override;
  void visit(ProcessEndEvent& event) override;
};

// Feeds every event of the turn to the client state, in the turn's order. The play screen calls
// it first of all for each turn it receives.
void add_thin_additions(ThinGameTurn& turn);

// Moves the projectile one step along its flight circle and sets its position. The projectile
// drawing calls it once per drawn frame, before it reads the position and the angle.
void do_thin_turn(Projectile& projectile);

// Which way the entity faces when drawn.
bool last_heading_left(const Entity& entity);
inline bool last_heading_right(const Entity& entity) { return !last_heading_left(entity); }
