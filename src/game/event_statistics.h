// Counts of events by class name over all turns played, and their printed summary.
#pragma once

#include <cstdint>
#include <string>

#include "lib/ordered.h"

class ThinGameTurn;

class EventStatistics {
 public:
  EventStatistics() = default;
  // A copy counts into its own counter.
  EventStatistics(const EventStatistics& other) : counter(other.counter) {}
  EventStatistics& operator=(const EventStatistics& other) {
    counter = other.counter;
    count_by_name_ = {};
    return *this;
  }

  void register_turn(const ThinGameTurn& turn);
  // The summary and listing, as printed by print_info.
  std::string info() const;
  void print_info() const;

  OrderedMap<std::string, std::int64_t> counter;

 private:
  // Each class's count in counter, by the address of its name: a turn's counting then makes
  // no string.
  OrderedMap<const char*, std::int64_t*> count_by_name_;
};
