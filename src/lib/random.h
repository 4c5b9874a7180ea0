// The one process-wide random generator, seeded from the current time at start.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/fatal.h"

// Seeds the generator; tests call it so that a game is reproducible.
void seed_random(std::uint64_t seed);

// A pseudo-random r with 0 <= r < 2^31.
std::uint32_t random_raw();

// A random integer in 0..n-1: trunc(r * n / 2^31).
inline std::int64_t random_int(std::int64_t n) {
  return static_cast<std::int64_t>((static_cast<__int128>(random_raw()) * n) >> 31);
}

// A random integer in from..to, both included.
inline std::int64_t random_between(std::int64_t from, std::int64_t to) { return from + random_int(to - from + 1); }

// A random real in [0, 1).
inline double random_real() { return random_raw() / 2147483648.0; }

// True with even odds.
inline bool random_bool() { return random_int(2) == 1; }

template <class Sequence>
auto& random_element(Sequence& sequence) {
  VASSERT(!sequence.empty());
  return sequence[static_cast<std::size_t>(random_int(static_cast<std::int64_t>(sequence.size())))];
}
