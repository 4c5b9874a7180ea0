// Timing statistics: one process-wide table of durations by name, never cleared.
#pragma once

#include <cstdint>
#include <string>

#include "lib/clock.h"
#include "lib/ordered.h"

struct TimeStat {
  double min = 0;
  double max = 0;
  double avg = 0.0;
  std::int64_t count = 0;

  // A duration read from the monotonic clock.
  void register_duration(const ClockTime& duration) { register_n(duration.to_seconds()); }
  void register_n(double value);
  std::string to_s() const;
};

class TimeStatMap {
 public:
  // A missing key gets a new statistic, stored under it.
  TimeStat& operator[](const std::string& key) { return stats_[key]; }
  std::string to_s() const;
  const OrderedMap<std::string, TimeStat>& entries() const { return stats_; }

 private:
  OrderedMap<std::string, TimeStat> stats_;
};

TimeStatMap& time_stats();
