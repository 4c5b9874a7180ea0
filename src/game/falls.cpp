#include "game/falls.h"

#include <algorithm>

#include "game/game.h"
#include "game/move_action.h"
#include "game/move_graph/move_context.h"
#include "game/planet.h"
#include "game/story.h"

std::int64_t ParachuteRule::fall_damage(std::int64_t atmo_density) const {
  return std::max<std::int64_t>(0, 5 - 5 * atmo_density / 500);
}

namespace {

// The link a step from `before` onto `after` went by: when several lead there, the last one.
MoveLink* link_taken(MoveNode* before, MoveNode* after) {
  if (before == nullptr) return nullptr;
  for (auto link = before->links.rbegin(); link != before->links.rend(); ++link)
    if ((*link)->to == after) return static_cast<MoveLink*>(*link);
  return nullptr;
}

}  // namespace

// A walking human that dropped down a falling link gets hurt, less so under a parachute in
// thick air. A step that went by no link (its link was taken away under the walker, say a
// passage torn down mid-way) is not a fall; a human already dead by then falls no more.
void MoveAction::step_falling(GameTurn& turn, MoveNode* before, MoveNode* node) {
  auto* human = dynamic_cast<Human*>(animal);
  if (human == nullptr || !human->alive) return;
  MoveLink* link = link_taken(before, node);
  if (link == nullptr || link->kind != LinkKind::fallable || human->entity_rule()->flies()) return;
  Game& game = *turn.game;
  std::int64_t damage = game.story->fall_damage;
  if (auto* parachute = dynamic_cast<ParachuteRule*>(human->wears(game)))
    damage = parachute->fall_damage(node->gravity_center->atmo_density);
  if (damage < 1) return;
  human->hit(turn, damage);
  turn.add_event(new FallEvent(human));
}

// A jetpack decides how its wearer plans, whatever way its kind moves.
MoveContext* Human::move_context(Game& game) {
  if (dynamic_cast<JetpackRule*>(wears(game)) != nullptr) return game.jetpack_context;
  return Unit::move_context(game);
}
