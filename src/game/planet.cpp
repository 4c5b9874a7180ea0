#include "game/planet.h"

#include <cmath>

#include "lib/numbers.h"

Planet::Planet(Position position, std::int64_t radius) : Astral(position, radius) {
  // About 16 units of circumference per lot.
  std::int64_t n = static_cast<std::int64_t>(2 * radius * PI * 0.125) / 2;
  // A planet without a lot has no surface to stand on; universe generation never makes one.
  VASSERT(n > 0);
  double step = TWO_PI / static_cast<double>(n);
  lots.reserve(static_cast<std::size_t>(n));
  for (std::int64_t i = 0; i < n; ++i) {
    double angle = static_cast<double>(i) * step + step * 0.5;
    if (angle >= TWO_PI) angle -= TWO_PI;
    lots.push_back(new Lot(this, angle));
  }
  consolidate_lots();
}

void Planet::consolidate_lots() {
  if (lots.empty()) return;
  Lot* previous = lots.back();
  for (Lot* lot : lots) {
    previous->next_cache = lot;
    lot->prev_cache = previous;
    previous = lot;
  }
}

Lot* Planet::lot_at_angle(double angle) const {
  VASSERT(!lots.empty());
  angle = normalize_angle(angle);
  std::int64_t n = static_cast<std::int64_t>(lots.size());
  std::int64_t index = static_cast<std::int64_t>(static_cast<double>(n) * angle / TWO_PI);
  // 2π points where 0 does: lot 0. An angle just below 2π that rounds up to n is the last lot.
  if (index >= n) index = angle < TWO_PI ? n - 1 : 0;
  return lots[static_cast<std::size_t>(index)];
}

namespace {

// Each coordinate's product is truncated on its own.
Position point_at(const Planet* planet, double angle, double distance) {
  return Position(planet->position.x + static_cast<std::int64_t>(std::cos(angle) * distance),
                  planet->position.y + static_cast<std::int64_t>(std::sin(angle) * distance));
}

}  // namespace

Position Lot::position() {
  if (!position_cache) position_cache = point_at(planet, angle, static_cast<double>(planet->radius));
  return *position_cache;
}

Position Lot::position_above(std::int64_t height) {
  if (const Position* cached = position_above_cache.find(height)) return *cached;
  Position point = point_at(planet, angle, static_cast<double>(height + planet->radius));
  position_above_cache.set(height, point);
  return point;
}

Lot* LotNeighbours::prev(Lot* lot) { return lot->prev(); }
Lot* LotNeighbours::next(Lot* lot) { return lot->next(); }

Lot* IteratorLotRange::item() {
  VASSERT(!ended);
  if (item_cache == nullptr) item_cache = range->first;
  return item_cache;
}

void IteratorLotRange::next() {
  Lot* current = item();
  if (current == range->last)
    ended = true;
  else
    item_cache = current->next();
}

bool LotRange::has(const Lot* lot) const {
  for (Lot* each : *this)
    if (each == lot) return true;
  return false;
}

std::int64_t LotRange::length() const {
  std::int64_t result = 0;
  for ([[maybe_unused]] Lot* each : *this) ++result;
  return result;
}
