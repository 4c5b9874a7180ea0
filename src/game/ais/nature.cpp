/*
 * Drives the wild animals as the nature player. Each turn it replays the previous turn's events
 * through a visitor. A newly spawned live animal joins the nature nation's unit list and gets a
 * random walk. A controlled unit whose action ended gets the next walk, and one that started an
 * action leaves the idle set. Dead units are dropped from the idle set.
 */
#include "game/ais/nature.h"

#include <algorithm>

#include "game/all_events.h"
#include "game/event_visitor.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"
#include "game/unit_orders.h"
#include "game/wildlife.h"
#include "lib/fatal.h"
#include "lib/random.h"

namespace {

class NatureReaction : public EventVisitor {
 public:
  NatureReaction(GameTurn& turn, MotherNature& mother) : turn(turn), mother(mother) {}

  void visit(NewWildAnimalEvent& event) override {
    Unit* animal = event.animal;
    // An animal already dead (killed in the turn it came) joins no list.
    if (!animal->alive) return;
    std::vector<Unit*>& units = turn.game->nature_nation()->units;
    // The animal is listed only once, even when its event is seen more than once.
    if (std::find(units.begin(), units.end(), animal) == units.end()) units.push_back(animal);
    mother.add_to_idles(turn, animal);
  }

  void visit(ActionChangeEvent& event) override {
    Unit* unit = cast_not_null<Unit>(event.animal);
    // Only units of a nation this player controls are steered.
    if (!controls(unit)) return;
    // A null new action means the unit stopped, so it is sent on its next walk.
    if (event.new_action == nullptr)
      mother.add_to_idles(turn, unit);
    else
      mother.idles.erase(unit);
  }

  // Whatever its nation: an animal of a spawner another nation built is listed too.
  void visit(UnitDeathEvent& event) override { mother.forget(event.unit); }

 private:
  bool controls(Unit* unit) const {
    return unit->nation != nullptr &&
           std::find(mother.nations.begin(), mother.nations.end(), unit->nation) != mother.nations.end();
  }

  GameTurn& turn;
  MotherNature& mother;
};

}  // namespace

void MotherNature::do_turn(GameTurn& turn) {
  GameTurn* last = turn.game->last_turn;
  // The first turn has no previous turn, and so no events to react to.
  if (last == nullptr) return;
  NatureReaction reaction(turn, *this);
  for (GameEvent* event : last->events) event->accept(reaction);
}

void MotherNature::add_to_idles(GameTurn& turn, Unit* unit) {
  if (!unit->alive) {
    forget(unit);
    return;
  }
  // An already listed unit keeps its current walk, so it gets no second order.
  if (idles.contains(unit)) return;
  VASSERT(unit->walk_node != nullptr);
  idles.add(unit);
  MoveNode* node = nullptr;
  // The draw repeats until the random lot's first walk node lies on a lot other than the unit's
  // estimated lot.
  do {
    Planet* planet = unit->walk_node->gravity_center;
    node = random_element(planet->lots)->walk_nodes.front();
  } while (node->lot == unit->lot_estimation());
  // The order is queued under the game's nature player.
  turn.game->nature->orders.push_back(new MoveOrder(turn.game->nature, unit, node));
}
