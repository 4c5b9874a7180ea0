// A binary min-heap over a 1-based array (the children of i are 2i and 2i+1), with fixed sift
// rules so that elements of equal keys come out in one reproducible order: a pushed element
// climbs only past strictly greater parents, and the element sifted down after a pop stops as
// soon as it is greater than neither child, else swaps with the left child unless only the
// right one is smaller than it, and with the right one when both children are equal.
#pragma once

#include <cstddef>
#include <vector>

#include "lib/fatal.h"

// Greater(a, b) answers whether a ranks strictly after b.
template <class T, class Greater>
class BinaryHeap {
 public:
  explicit BinaryHeap(Greater greater = Greater()) : greater_(greater) { items_.resize(1); }

  std::size_t size() const { return items_.size() - 1; }
  bool empty() const { return items_.size() == 1; }
  void clear() { items_.resize(1); }
  const T& top() const {
    VASSERT(!empty());
    return items_[1];
  }
  // The element at a 1-based position, for tests of the layout.
  const T& at(std::size_t position) const { return items_[position]; }

  void push(T item) {
    items_.push_back(item);
    std::size_t i = items_.size() - 1;
    while (i > 1 && greater_(items_[i / 2], item)) {
      items_[i] = items_[i / 2];
      i /= 2;
    }
    items_[i] = item;
  }

  T pop() {
    VASSERT(!empty());
    T root = items_[1];
    T x = items_.back();
    items_.pop_back();
    const std::size_t n = items_.size() - 1;
    if (n == 0) return root;
    std::size_t i = 1;
    for (;;) {
      const std::size_t l = 2 * i, r = l + 1;
      if (l > n) break;
      const bool has_r = r <= n;
      const bool above_l = greater_(x, items_[l]);
      const bool above_r = has_r && greater_(x, items_[r]);
      if (!above_l && !above_r) break;
      std::size_t child;
      if (!has_r || !above_r)
        child = l;
      else if (!above_l)
        child = r;
      else
        child = greater_(items_[r], items_[l]) ? l : r;  // the smaller; r on a tie
      items_[i] = items_[child];
      i = child;
    }
    items_[i] = x;
    return root;
  }

 private:
  Greater greater_;
  std::vector<T> items_;  // position 0 unused
};
