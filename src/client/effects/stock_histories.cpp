/*
 * Keeps rolling sample histories for a colony's stock and starving state, and reduces them to what
 * the panels show. Each call appends exactly one sample per tracked item and first drops the
 * oldest if the list is full, so the histories advance only as often as these functions are
 * called. A resource enters its history when it appears in the stock and leaves once all its kept
 * samples are zero.
 */
#include "client/effects/stock_histories.h"

#include "game/colony.h"
#include "game/resources.h"

void active(Wares& wares, ActiveWares& result) {
  // Trimming before the push keeps each history at no more than history_length samples.
  for (auto& [rule, history] : wares.history_resources)
    if (history.size() >= Wares::history_length) history.pop_front();
  for (const auto& [rule, count] : wares) {
    // insert leaves an existing history alone, so only a resource new to the stock starts an empty
    // list.
    auto [entry, added] = wares.history_resources.insert(rule, {});
    entry->second.push_back(count);
  }
  // A resource gone from the stock gets a zero, so its average decays until it is dropped.
  for (auto& [rule, history] : wares.history_resources)
    if (!wares.map.contains(rule)) history.push_back(0);
  result.clear();
  for (auto& [rule, history] : wares.history_resources) {
    std::int64_t sum = 0;
    for (std::int64_t sample : history) sum += sample;
    // Integer division truncates: samples 5, 0, 0 average to 1.
    if (sum != 0)
      result.emplace_back(rule, sum / static_cast<std::int64_t>(history.size()));
    else
      wares.history_resources.erase(rule);  // the walk goes on with the next entry
  }
}

ActiveWares active(Wares& wares) {
  ActiveWares result;
  active(wares, result);
  return result;
}

std::int64_t normalized_starving(Colony& colony) {
  auto& history = colony.history_starving;
  // The list settles one sample above its length: the oldest goes only once it is over it.
  if (history.size() > Colony::history_length) history.pop_front();
  history.push_back(colony.is_starving);
  std::int64_t starved = 0;
  for (bool sample : history) starved += sample ? 1 : 0;
  if (starved == 0) return 0;
  // If history_length were 10, 10 * 3 / 5 = 6, so seven or more starving samples give 2.
  if (starved > static_cast<std::int64_t>(Colony::history_length) * 3 / 5) return 2;
  return 1;
}
