// Line of sight: the two eye heights and the four sight bands.
#pragma once

#include <cstdint>
#include <string>

// An eye's height above its lot: low (16 units) or high (48). Two process-wide values.
class Height {
 public:
  static Height* low();
  static Height* high();

  bool is_low() const { return !is_high; }
  std::string to_s() const { return is_high ? "high" : "low"; }
  // World units above the lot.
  std::int64_t units() const { return is_high ? 48 : 16; }

  bool is_high;

 private:
  explicit Height(bool is_high) : is_high(is_high) {}
};

// A sight band; its squared reach is the catalogue's near distance plus `times` farther steps.
class Distance {
 public:
  static Distance* near();
  static Distance* far();
  static Distance* observatory_far();
  static Distance* extra_far();

  std::int64_t times;
  Distance* farther;  // the next band out, or none

 private:
  Distance(std::int64_t times, Distance* farther) : times(times), farther(farther) {}
};
