// The game-wide registry of trade buildings, by the resources they want or offer.
#pragma once

#include <vector>

#include "lib/ordered.h"

class ResourceRule;
class TradeBuilding;

class TradeManager {
 public:
  // In the order the buildings were registered; a resource gets its list when an order first
  // names it. A building registered twice stands in a list twice.
  OrderedMap<ResourceRule*, std::vector<TradeBuilding*>> trading_away;
  OrderedMap<ResourceRule*, std::vector<TradeBuilding*>> trading_in;
};
