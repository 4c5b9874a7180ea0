// The middle element of an array: for an even length, the upper of the two middle ones.
#pragma once

#include <vector>

#include "lib/fatal.h"

template <class T>
const T& median(const std::vector<T>& values) {
  // Only non-empty arrays have a middle (a building's lots, a lot's walk nodes).
  VASSERT(!values.empty());
  return values[values.size() / 2];
}
