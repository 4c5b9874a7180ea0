// Counts of events by class name over all turns played, and their printed summary.
#pragma once

#include <cstdint>
#include <string>

#include "lib/ordered.h"

class ThinGameTurn;

class EventStatistics {
 public:
  void register_turn(const ThinGameTurn& turn);
  // The summary and listing, as printed by print_info.
  std::string info() const;
  void print_info() const;

  OrderedMap<std::string, std::int64_t> counter;
};
