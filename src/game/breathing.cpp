#include "game/breathing.h"

#include <algorithm>

#include "game/game.h"
#include "game/move_action.h"
#include "game/planet.h"
#include "game/resources.h"
#include "game/story.h"
#include "game/unit.h"

std::int64_t Unit::atmo_effect(GameTurn& turn) const {
  Lot* here = lot();
  // Off the map (inside a building or a transport) the air does not reach the unit.
  if (here == nullptr) return 0;
  const Story& story = *turn.game->story;
  RRC* worn = resources[story.slot_wear];
  if (worn != nullptr && worn->rule == story.helmet()) return 0;
  return here->planet->atmo_density < story.chocking_under ? 1000 : 0;
}

std::int64_t Unit::check_atmo(GameTurn& turn) {
  std::int64_t effect = atmo_effect(turn);
  if (effect <= 0) {
    breathing->cancel_act();
    return effect;
  }
  // A check already pending for a later tick keeps its tick.
  if (!breathing->next_breath || turn.tick >= *breathing->next_breath) {
    // A period of 0 would schedule the check at the tick being run, which never comes again.
    std::int64_t period = std::max<std::int64_t>(turn.game->story->breathing_check_period, 1);
    breathing->next_breath = turn.tick + period;
    turn.act_in(breathing, period);
  }
  return effect;
}

void UnitBreathing::do_turn(GameTurn& turn) {
  if (!unit->alive) {
    cancel_act();
    return;
  }
  // A stale activation: the check was cancelled or moved.
  if (!next_breath || *next_breath != turn.tick) return;
  std::int64_t effect = unit->check_atmo(turn);
  if (effect <= 0) return;
  unit->hit(turn, effect * turn.game->story->max_chocking_effect / 1000);
  // A unit that dies of it breathes no more.
  if (!unit->alive) cancel_act();
}

// Units check the air they now breathe.
void MoveAction::step_breathing(GameTurn& turn, MoveNode*) {
  auto* unit = dynamic_cast<Unit*>(animal);
  if (unit != nullptr && unit->alive) unit->check_atmo(turn);
}
