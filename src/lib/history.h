// A bounded list of reals with their mean, used to smooth values from frame to frame.
#pragma once

#include <cstdint>

#include "lib/bounded_queue.h"
#include "lib/fatal.h"

class History {
 public:
  // Kept in place, so that a history sampled every frame never allocates.
  static constexpr std::int64_t most = 120;
  explicit History(std::int64_t max_length) : max_length(max_length) { VASSERT(max_length > 0 && max_length <= most); }

  // Drops the oldest value when full, then appends.
  void add(double value) {
    if (static_cast<std::int64_t>(values.size()) >= max_length) values.pop_front();
    values.push_back(value);
  }

  // The mean of the values held; there must be one (a drawing adds before it averages).
  double average() const {
    VASSERT(!values.empty());
    double sum = 0;
    for (double value : values) sum += value;
    return sum / static_cast<double>(values.size());
  }

  std::int64_t length() const { return static_cast<std::int64_t>(values.size()); }
  bool is_empty() const { return values.empty(); }

  std::int64_t max_length;
  BoundedQueue<double, most> values;
};
