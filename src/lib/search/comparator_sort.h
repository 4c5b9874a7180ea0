// The sort of the colony planner's candidates. It is not stable: equal elements come out as
// this procedure leaves them, and plans depend on it, so it is kept as it is rather than
// replaced by std::sort. Ranges of up to 8 elements are sorted by selection (the first of equal
// smallest ones wins), longer ones by a quick sort whose pivot is the range's first element.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

// compare(a, b) answers below 0, 0 or above 0 as a is smaller than, equal to or greater than b.
template <class T, class Compare>
void comparator_sort(std::vector<T>& items, Compare compare, std::int64_t lo, std::int64_t hi) {
  auto at = [&](std::int64_t index) -> T& { return items[static_cast<std::size_t>(index)]; };
  if (lo >= hi) return;
  if (hi - lo <= 7) {
    for (std::int64_t p = lo; p < hi; ++p) {
      std::int64_t smallest = p;
      for (std::int64_t k = p + 1; k <= hi; ++k)
        if (compare(at(k), at(smallest)) < 0) smallest = k;
      if (smallest != p) std::swap(at(smallest), at(p));
    }
    return;
  }
  T pivot = at(lo);
  std::int64_t i = lo;
  std::int64_t j = hi;
  while (true) {
    while (i <= hi && !(compare(at(i), pivot) > 0)) ++i;
    if (j <= i) break;
    bool swapped = false;
    while (j > i) {
      if (compare(at(j), pivot) < 0) {
        std::swap(at(i), at(j));
        swapped = true;
        break;
      }
      --j;
    }
    if (!swapped) break;
  }
  at(lo) = at(i - 1);
  at(i - 1) = pivot;
  comparator_sort(items, compare, lo, i - 2);
  comparator_sort(items, compare, i, hi);
}

template <class T, class Compare>
void comparator_sort(std::vector<T>& items, Compare compare) {
  comparator_sort(items, compare, 0, static_cast<std::int64_t>(items.size()) - 1);
}
