#include "lib/time_stats.h"

#include "lib/numbers.h"

void TimeStat::register_n(double value) {
  // min starts at 0 like max; durations are never negative, so it only moves for a smaller sample.
  if (value < min) min = value;
  if (value > max) max = value;
  avg = (avg * static_cast<double>(count) + value) / static_cast<double>(count + 1);
  count += 1;
}

std::string TimeStat::to_s() const {
  return "min " + format_real(min) + ", max " + format_real(max) + ", avg " + format_real(avg) + ", count " +
         std::to_string(count);
}

std::string TimeStatMap::to_s() const {
  std::string text;
  for (const auto& [key, stat] : stats_) {
    if (!text.empty()) text += "\n";
    text += "* " + key + ": " + stat.to_s();
  }
  return text;
}

TimeStatMap& time_stats() {
  static TimeStatMap* table = new TimeStatMap();
  return *table;
}
