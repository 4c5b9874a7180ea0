#include "game/hood.h"

#include <cstdio>

#include "game/game.h"
#include "game/nation.h"
#include "game/sight.h"
#include "game/unit.h"

bool Nation::sees_unit(Unit* unit, Game& game) const {
  if (unit->nation == this) return true;
  // Aboard a transport or inside a building: where it is shows through them.
  if (unit->walk_node == nullptr) return true;
  Lot* lot = unit->walk_node->lot;
  auto* human = dynamic_cast<Human*>(unit);
  bool hooded = human != nullptr && dynamic_cast<HoodResourceRule*>(human->wears(game)) != nullptr;
  if (hooded) std::printf("HOOD sees local: %s\n", sees_local(lot) ? "true" : "false");
  if (!sees(lot, Height::low())) return false;
  return hooded ? sees_local(lot) : true;
}
