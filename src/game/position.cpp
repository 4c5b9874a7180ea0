#include "game/position.h"

#include <cmath>

#include "lib/fatal.h"
#include "lib/numbers.h"

std::int64_t Position::dist_with(const Position& other) const {
  return static_cast<std::int64_t>(std::sqrt(static_cast<double>(squared_dist_with(other))));
}

double Position::angle_with(const Position& other) const {
  return normalize_angle(std::atan2(static_cast<double>(other.y - y), static_cast<double>(other.x - x)));
}

std::string Position::to_s() const { return "(" + std::to_string(x) + "," + std::to_string(y) + ")"; }

std::ostream& operator<<(std::ostream& out, const Position& position) { return out << position.to_s(); }

double PositionF::dist_to(const PositionF& p) const { return std::sqrt(squared_dist_to(p)); }

double PositionF::angle_to(const PositionF& p) const { return normalize_angle(std::atan2(p.y - y, p.x - x)); }

double normalize_angle(double a) {
  // An infinite angle would never come into range; NaN is a broken computation either way.
  VASSERT(std::isfinite(a));
  while (a < 0) a += TWO_PI;
  while (a > TWO_PI) a -= TWO_PI;
  return a;
}

double half_angle(double a, double b) {
  if (std::fabs(a - b) <= PI) return (a + b) * 0.5;
  if (a > PI) a -= TWO_PI;
  if (b > PI) b -= TWO_PI;
  return (a + b) * 0.5;
}

double partial_angle(double a, double b, double f) { return normalize_angle(a + (b - a) * f); }

double normalize_half_angle(double a) {
  double d = std::fabs(a);
  // A whole turn is allowed: 0 and 2π are both normalised and point the same way.
  VASSERT(d <= TWO_PI);
  return d <= PI ? d : TWO_PI - d;
}

bool is_east_of(double a, double b) { return normalize_angle(a - b) < PI; }
