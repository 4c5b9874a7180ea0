/*
 * Reads, checks, adds and removes counted resources in a Wares stock. A generic (meta) resource is
 * never stored: checks and removals spread it over its alternatives, and adding one fails an
 * assertion.
 */
#include "game/resources.h"

#include <algorithm>
#include <cstdio>

#include "lib/fatal.h"

namespace {

void say_missing() { std::puts("Wares does not have any of the needed resource"); }

}  // namespace

bool Wares::has(const RRC& rrc) const {
  if (auto* meta = dynamic_cast<MetaResourceRule*>(rrc.rule)) {
    std::int64_t held = 0;
    // The held counts of all alternatives are summed, so holding 2 of one and 3 of another meets a
    // need of 4.
    for (ResourceRule* alternative : meta->alternatives) held += (*this)[alternative];
    return held >= rrc.count;
  }
  return (*this)[rrc.rule] >= rrc.count;
}

std::int64_t Wares::operator[](ResourceRule* rule) const {
  const std::int64_t* count = map.find(rule);
  return count == nullptr ? 0 : *count;
}

void Wares::add(const RRC& rrc) {
  VASSERT(dynamic_cast<MetaResourceRule*>(rrc.rule) == nullptr);
  map[rrc.rule] += rrc.count;
}

void Wares::remove(const RRC& rrc) {
  std::int64_t needed = rrc.count;
  if (auto* meta = dynamic_cast<MetaResourceRule*>(rrc.rule)) {
    // Alternatives give up their stock in list order. Holding 3 of the first and 5 of the second,
    // removing 4 empties and erases the first and leaves 4 of the second.
    for (ResourceRule* alternative : meta->alternatives) {
      if (needed <= 0) return;
      std::int64_t* held = map.find(alternative);
      if (held == nullptr) continue;
      std::int64_t take = std::min(*held, needed);
      *held -= take;
      needed -= take;
      if (*held == 0) map.erase(alternative);
    }
    if (needed > 0) say_missing();
    return;
  }
  std::int64_t* held = map.find(rrc.rule);
  if (held == nullptr) {
    if (needed > 0) say_missing();
    return;
  }
  if (*held < needed) {
    // Counts never go below 0: the stock gives what it has.
    std::puts("Wares does not have enough resource");
    *held = 0;
  } else {
    *held -= needed;
  }
  if (*held == 0) map.erase(rrc.rule);
}
