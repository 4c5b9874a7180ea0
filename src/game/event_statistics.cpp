/*
 * Tallies events by class name across turns and renders a text summary of those per-class counts:
 * the number of classes, the minimum, maximum, total and average, a distribution in power-of-two
 * buckets, and the classes from most to least frequent. register_turn caches, per name pointer,
 * the address of that name's count in counter; info works on a sorted copy of counter.
 */
#include "game/event_statistics.h"

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

#include "game/event.h"
#include "game/turn.h"

namespace {

// (a * 100) / b as an integer, shown as a quotient with two decimals; "na" when b is 0.
std::string div(std::int64_t a, std::int64_t b) {
  if (b == 0) return "na";
  // Truncates rather than rounds: div(2, 3) gives 66 hundredths, shown as 0.66.
  std::int64_t hundredths = a * 100 / b;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.2f", static_cast<double>(hundredths) / 100.0);
  return buffer;
}

}  // namespace

void EventStatistics::register_turn(const ThinGameTurn& turn) {
  for (GameEvent* event : turn.events) {
    const char* name = event->class_name();
    std::int64_t* const* known = count_by_name_.find(name);
    std::int64_t* count = known != nullptr ? *known : &counter[name];
    if (known == nullptr) count_by_name_.set(name, count);
    *count += 1;
  }
}

std::string EventStatistics::info() const {
  std::vector<std::pair<std::string, std::int64_t>> entries(counter.begin(), counter.end());
  std::sort(entries.begin(), entries.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
  const std::int64_t n = static_cast<std::int64_t>(entries.size());
  std::int64_t sum = 0;
  for (const auto& entry : entries) sum += entry.second;

  std::string text = " population: " + std::to_string(n) + "\n";
  if (n > 0) {
    text += " minimum value: " + std::to_string(entries.front().second) + "\n";
    text += " maximum value: " + std::to_string(entries.back().second) + "\n";
    text += " total value: " + std::to_string(sum) + "\n";
    text += " average value: " + div(sum, n) + "\n";
    text += " distribution:\n";
    std::int64_t limit = entries.front().second;
    std::int64_t gathered = 0;
    std::int64_t gathered_sum = 0;
    auto print_class = [&] {
      text += "  <=" + std::to_string(limit) + ": sub-population=" + std::to_string(gathered) + " (" +
              div(gathered * 100, n) + "%); cumulated value=" + std::to_string(gathered_sum) + " (" +
              div(gathered_sum * 100, sum) + "%)\n";
    };
    for (const auto& entry : entries) {
      // Counts are sorted ascending, so each larger count closes the current bucket and the limit
      // doubles until it covers that count: counts 1, 1, 3, 10 print <=1 (2 classes), <=4 (1),
      // then <=16 (1).
      if (entry.second > limit) {
        print_class();
        // Doubling 0 would never grow, so a zero limit is raised to 1 first.
        if (limit == 0) limit = 1;
        while (limit < entry.second) limit *= 2;
        gathered = 0;
        gathered_sum = 0;
      }
      gathered += 1;
      gathered_sum += entry.second;
    }
    print_class();
  }
  text += " list:\n";
  auto print_entry = [&](const std::pair<std::string, std::int64_t>& entry) {
    text += "  " + entry.first + ": " + std::to_string(entry.second) + " (" + div(entry.second * 100, sum) + "%)\n";
  };
  // With more than 20 classes, only the ten most frequent and then the ten least frequent are
  // listed, each block from higher to lower count.
  if (n <= 20) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) print_entry(*it);
  } else {
    for (std::int64_t i = n - 1; i >= n - 10; --i) print_entry(entries[i]);
    text += "  ...\n";
    for (std::int64_t i = 9; i >= 0; --i) print_entry(entries[i]);
  }
  return text;
}

void EventStatistics::print_info() const { std::fputs(info().c_str(), stdout); }
