// Numbers as the world formulas and the diagnostics use them.
#pragma once

#include <string>

// Every world formula uses this value of pi.
inline constexpr double PI = 3.14159265;
inline constexpr double TWO_PI = 2 * PI;

// A real as diagnostics print it: three decimals, trailing zeros removed, one digit kept after
// the point (0.016, 1.5, 0.0).
std::string format_real(double value);
