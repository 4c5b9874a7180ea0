// Memory comes from the Boehm collector (see memory.cpp). The collector scans the stacks,
// static data and its own heap, but not what a library keeps in per-thread slots: objects
// that only such a slot points to must be allocated, while a scope of this kind is open, as
// uncollectable memory, which the collector never frees and scans as a root.
#pragma once

#include <cstdint>

class UncollectableScope {
 public:
  UncollectableScope();
  ~UncollectableScope();
  UncollectableScope(const UncollectableScope&) = delete;
  UncollectableScope& operator=(const UncollectableScope&) = delete;
};

// --- Collections: how many the collector has run so far, and a full collection now (at a
// moment when a pause costs nothing, such as right after a game is generated).
std::uint64_t collections_so_far();
void collect_now();
