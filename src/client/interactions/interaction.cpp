#include "client/interactions/interaction.h"

#include "client/assets/drawing.h"
#include "client/popups/popup.h"
#include "client/popups/rule_popups.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/unit.h"

Unit* unit_under_pointer(Game& game, const Position& position) {
  Unit* best = nullptr;
  std::int64_t best_d2 = unit_candidate_squared;
  for (Entity* entity : game.animals) {
    auto* unit = dynamic_cast<Unit*>(entity);
    if (unit == nullptr || unit->walk_node == nullptr) continue;
    std::int64_t d2 = position.squared_dist_with(unit->walk_node->position);
    if (d2 < best_d2) {
      best_d2 = d2;
      best = unit;
    }
  }
  if (best != nullptr && best_d2 < unit_under_pointer_squared * static_cast<std::int64_t>(master_scale)) return best;
  return nullptr;
}

Popup* popup_for(const PopupContent& content, const Story& story, TileSetFont* font) {
  if (content.rule != nullptr) return to_popup(content.rule, story, font);
  return new Popup(to_o(content.title), to_o(content.text), font);
}
