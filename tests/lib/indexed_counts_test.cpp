/*
 * Checks IndexedCounts, which counts keys by their index in a shared key vector, against
 * IntHashMap over the same keys, iteration order included, and checks its index-giving iterator
 * and swap.
 */
#include "lib/indexed_counts.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "lib/default_map.h"
#include "lib/random.h"

namespace {

template <class Map>
std::vector<std::pair<int, std::int64_t>> entries(const Map& map) {
  std::vector<std::pair<int, std::int64_t>> found;
  for (const auto& [key, count] : map) found.emplace_back(key, count);
  return found;
}

}  // namespace

// The counts keep IntHashMap's order: a new key goes last, a key counted down to 0 leaves, and
// one that comes back comes back last.
TEST(IndexedCounts, FollowsIntHashMapThroughRandomChanges) {
  const std::vector<int> keys = {10, 11, 12, 13, 14, 15, 16, 17};
  IndexedCounts<int> counts(&keys);
  IntHashMap<int> reference;
  // A fixed seed makes the 5000 steps repeatable; choice 0 to 4 increments, 5 to 8 decrements, 9
  // clears, and a failure prints its step.
  seed_random(5);
  for (int step = 0; step < 5000; ++step) {
    const auto index = static_cast<std::size_t>(random_int(8));
    const std::int64_t choice = random_int(10);
    if (choice < 5) {
      counts.incr(index);
      reference.incr(keys[index]);
    } else if (choice < 9) {
      counts.decr(index);
      reference.decr(keys[index]);
    } else {
      counts.clear();
      reference.clear();
    }
    ASSERT_EQ(entries(counts), entries(reference)) << step;
    ASSERT_EQ(counts.size(), reference.size());
    ASSERT_EQ(counts.has(index), reference.has(keys[index]));
    ASSERT_EQ(counts[index], reference[keys[index]]);
  }
}

TEST(IndexedCounts, IteratesWithTheKeysNumbersAndSwapsWhole) {
  const std::vector<int> keys = {7, 8, 9};
  IndexedCounts<int> counts(&keys);
  counts.incr(2);
  counts.incr(0);
  counts.incr(2);
  std::vector<std::size_t> numbers;
  // Indexes 2 and 0 were first counted in that order, so the walk yields 2 then 0 and keys() maps
  // them to 9 and 7.
  for (auto it = counts.begin(); it != counts.end(); ++it) numbers.push_back(it.index());
  EXPECT_EQ(numbers, (std::vector<std::size_t>{2, 0}));
  EXPECT_EQ(counts.keys(), (std::vector<int>{9, 7}));

  IndexedCounts<int> other(&keys);
  other.incr(1);
  // Both share one key vector; swap exchanges whole contents, counts included, so other now reads
  // 2 at index 2.
  counts.swap(other);
  EXPECT_EQ(counts.keys(), std::vector<int>{8});
  EXPECT_EQ(other.keys(), (std::vector<int>{9, 7}));
  EXPECT_EQ(other[2], 2);
}
