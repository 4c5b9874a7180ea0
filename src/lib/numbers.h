// Numbers as the world formulas and the diagnostics use them.
#pragma once

#include <cstdint>
#include <string>

// Every world formula uses this value of pi.
inline constexpr double PI = 3.14159265;
inline constexpr double TWO_PI = 2 * PI;

// A real as diagnostics print it: three decimals, trailing zeros removed, one digit kept after
// the point (0.016, 1.5, 0.0).
std::string format_real(double value);

// part / whole (whole above 0, part not below 0) rounded to three decimals, halves away from
// zero, printed as format_real prints: 1/16 is 0.063, 1/2 is 0.5, 1 is 1.0.
std::string format_ratio(std::int64_t part, std::int64_t whole);
