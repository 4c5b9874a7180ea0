/*
 * Keeps one 64-bit Mersenne Twister, built on first use and seeded from the clock; random_raw
 * returns its top 31 bits.
 */
#include "lib/random.h"

#include <chrono>
#include <random>

namespace {

std::mt19937_64& generator() {
  static std::mt19937_64 engine(
      static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
  return engine;
}

}  // namespace

void seed_random(std::uint64_t seed) { generator().seed(seed); }

std::uint32_t random_raw() { return static_cast<std::uint32_t>(generator()() >> 33); }
