// The walk outward from one element of a closed ring, on both sides at once: the element
// itself (when inclusive), then for each step the one that far along next, then the one that
// far along prev, until max_steps steps or until the two sides meet, so that no element comes
// twice. Read with is_ok / item / next, or with a range-for. Lots and movement nodes walk alike;
// `Neighbours` says how to step (prev(element), next(element)).
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

#include "lib/fatal.h"

template <class T, class Neighbours>
class RingWalk {
 public:
  RingWalk(T* start, std::int64_t max_steps, bool inclusive) : left(start), right(start), max_steps(max_steps) {
    if (inclusive) frontier[frontier_length++] = start;
    next();
  }

  bool is_ok() const { return frontier_length > 0; }
  // Hands out the next element and consumes it.
  T* item() {
    VASSERT(is_ok());
    return frontier[--frontier_length];
  }
  void next() {
    if (frontier_length > 0 || went_around) return;
    ++step;
    if (step > max_steps) return;
    left = Neighbours::prev(left);
    if (left == right) {
      went_around = true;
      return;
    }
    frontier[frontier_length++] = left;
    right = Neighbours::next(right);
    if (right == left) {
      went_around = true;
      return;
    }
    frontier[frontier_length++] = right;
  }

  class Cursor {
   public:
    using value_type = T*;
    using difference_type = std::ptrdiff_t;
    Cursor() = default;
    explicit Cursor(RingWalk* walk) : walk_(walk), element_(walk->is_ok() ? walk->item() : nullptr) {}
    T* operator*() const { return element_; }
    Cursor& operator++() {
      walk_->next();
      element_ = walk_->is_ok() ? walk_->item() : nullptr;
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return element_ == nullptr; }

   private:
    RingWalk* walk_ = nullptr;
    T* element_ = nullptr;
  };
  Cursor begin() { return Cursor(this); }
  std::default_sentinel_t end() const { return {}; }

  T* left;   // the last element reached on the prev side
  T* right;  // the last element reached on the next side
  std::int64_t max_steps;
  std::int64_t step = 0;
  // Reached but not yet handed out, taken last first; never more than two.
  std::array<T*, 2> frontier{};
  int frontier_length = 0;
  bool went_around = false;
};
