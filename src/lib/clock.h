// The monotonic clock, with second and nanosecond parts, and a sleep.
#pragma once

#include <cstdint>

struct ClockTime {
  std::int64_t seconds = 0;
  std::int64_t nanoseconds = 0;

  double to_seconds() const { return static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1e9; }
  std::int64_t in_nanoseconds() const { return seconds * 1000000000 + nanoseconds; }
};

ClockTime monotonic_now();

// The time from start to now.
ClockTime elapsed_since(const ClockTime& start);

void sleep_seconds(double seconds);
