/*
 * Hands out the fixed eye heights and sight bands as single objects, each made on first use and
 * never freed. The bands are chained near, far, observatory_far, extra_far, with times 0 to 3. It
 * also turns a band into the story's sight distance.
 */
#include "game/sight.h"

#include "game/story.h"

Height* Height::low() {
  static Height* value = new Height(false);
  return value;
}

Height* Height::high() {
  static Height* value = new Height(true);
  return value;
}

Distance* Distance::extra_far() {
  static Distance* value = new Distance(3, nullptr);
  return value;
}

Distance* Distance::observatory_far() {
  static Distance* value = new Distance(2, extra_far());
  return value;
}

Distance* Distance::far() {
  static Distance* value = new Distance(1, observatory_far());
  return value;
}

Distance* Distance::near() {
  static Distance* value = new Distance(0, far());
  return value;
}

// With a near distance of 100 and steps of 50, observatory_far (times 2) gives 200.
std::int64_t Story::sight_dist(const Distance* band) const {
  return sight_dist_near + sight_dist_farther * band->times;
}
