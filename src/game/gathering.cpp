/*
 * Harvests a lot's plant: the order installs an action that walks to the lot's median walk node,
 * then fills the unit's carry slot with ten of a random resource the biome produces and cuts the
 * plant down.
 */
#include "game/gathering.h"

#include "game/ecology.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/median.h"
#include "lib/random.h"

bool Lot::can_be_gathered() const {
  return biome_item != nullptr && biome != nullptr && !biome->biome_rule()->can_produce.empty() &&
         biome_item->is_mature();
}

void GatherOrder::apply(GameTurn& turn) {
  if (!can_order(turn) || !can_walk_to(lot)) return;
  install(turn, new GatherAction(unit, lot));
}

GatherAction::GatherAction(Unit* unit, Lot* lot) : MoveToNodeAction(unit, median(lot->walk_nodes)), lot(lot) {}

void GatherAction::complete_action(GameTurn& turn) {
  BiomeItem* item = lot->biome_item;
  // Maturity was asked when the order was offered, not now.
  if (item != nullptr && lot->biome != nullptr && !lot->biome->biome_rule()->can_produce.empty()) {
    auto* unit = static_cast<Unit*>(animal);
    ItemSlot* carry = turn.game->story->slot_carry;
    // Anything already carried goes to the ground first, on a free lot near this one when there is
    // one.
    if (RRC* carried = unit->resources[carry]) turn.drop(lot, carried);
    std::vector<ResourceRule*> produce = lot->biome->biome_rule()->can_produce.to_vector();
    unit->resources.set(carry, new RRC(random_element(produce), 10));
    item->cut_down(turn);
  }
  end_move(turn);
}
