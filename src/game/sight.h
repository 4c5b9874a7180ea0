// Line of sight: the two eye heights and the four sight bands.
#pragma once

#include <cstdint>
#include <string>

class Game;
class ProgressListener;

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

// A debug switch for the whole process: while set, every nation sees everything. Sight data and
// eye counts are left as they are.
extern bool god_see_everything;

// One worker of the sight precomputation, with its share of the lots. The game uses a single
// worker on its own thread, so nothing here starts a thread.
struct InitSightThread {
  Game* game;
  ProgressListener* progression;
  std::int64_t rank;
  std::int64_t n_threads;

  void run();
};
