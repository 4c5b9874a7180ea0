// Points of the plane in integer world units, and angles in radians as every world formula
// takes them: 0 along +x, growing toward +y, normalised to 0..2π with 2π itself kept.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

class Position {
 public:
  Position() = default;
  Position(std::int64_t x, std::int64_t y) : x(x), y(y) {}

  // --- Universe generation
  // A random point of the disc of that radius around (0,0): a uniform angle, then a uniform
  // distance, so points gather toward the centre.
  static Position within(std::int64_t radius);

  std::int64_t squared_dist_with(const Position& other) const {
    std::int64_t dx = other.x - x;
    std::int64_t dy = other.y - y;
    return dx * dx + dy * dy;
  }
  // Truncated toward zero.
  std::int64_t dist_with(const Position& other) const;
  // The normalised direction from here to other.
  double angle_with(const Position& other) const;
  Position half_way_to(const Position& other) const { return Position((x + other.x) / 2, (y + other.y) / 2); }
  // The product comes first, then the division truncates toward zero.
  Position partial_way_to(const Position& other, std::int64_t percent) const {
    return Position(x + (other.x - x) * percent / 100, y + (other.y - y) * percent / 100);
  }

  // "(x,y)", for diagnostics.
  std::string to_s() const;

  // The same point with real coordinates, for the drawing side.
  struct PositionF to_f() const;

  bool operator==(const Position&) const = default;

  std::int64_t x = 0;
  std::int64_t y = 0;
};

std::ostream& operator<<(std::ostream& out, const Position& position);

// The real-valued counterpart of Position, on the screen side.
struct PositionF {
  PositionF operator+(const PositionF& o) const { return PositionF{x + o.x, y + o.y}; }
  // The point the fraction p of the way to `to`: 0 gives this point, 1 gives `to`.
  PositionF partial_way_to(const PositionF& to, double p) const {
    return PositionF{x + (to.x - x) * p, y + (to.y - y) * p};
  }
  double squared_dist_to(const PositionF& p) const { return (p.x - x) * (p.x - x) + (p.y - y) * (p.y - y); }
  double dist_to(const PositionF& p) const;
  // The normalised direction to p.
  double angle_to(const PositionF& p) const;
  double angle_with(const Position& p) const { return angle_to(p.to_f()); }

  double x = 0;
  double y = 0;
};

inline PositionF Position::to_f() const { return PositionF{static_cast<double>(x), static_cast<double>(y)}; }

// While below 0 add 2π, then while above 2π take 2π away: the result is in 0..2π, both ends
// included.
double normalize_angle(double a);

// The middle of two angles the short way, also across the 0 direction; not normalised, so it
// may fall slightly below 0.
double half_angle(double a, double b);

// normalize_angle(a + (b - a) * f): f = 0 gives a, f = 1 gives b.
double partial_angle(double a, double b, double f);

// The size of the turn a taken the short way, in 0..π. The magnitude of a must not exceed 2π.
double normalize_half_angle(double a);

// How far apart two directions are, whatever their order, in 0..π.
inline double diff_angle(double a, double b) { return normalize_half_angle(a - b); }

// Whether a lies less than half a turn ahead of b; entities face by it.
bool is_east_of(double a, double b);
