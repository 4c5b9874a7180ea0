/*
 * Checks that OrderedSet and OrderedMap iterate in insertion order, also while a walk erases or
 * adds elements and after the set grows.
 */
#include "lib/ordered.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<int> contents(const OrderedSet<int>& set) { return {set.begin(), set.end()}; }

TEST(OrderedSet, KeepsFirstInsertionOrderAndMovesReaddedLast) {
  OrderedSet<int> set;
  // Re-adding 3 and 5 leaves them where first put; only erase then add moves 5 to the end.
  for (int value : {5, 3, 9, 3, 5}) set.add(value);
  EXPECT_EQ(contents(set), (std::vector<int>{5, 3, 9}));
  set.erase(5);
  set.add(5);
  EXPECT_EQ(contents(set), (std::vector<int>{3, 9, 5}));
  EXPECT_EQ(set.size(), 3u);
}

TEST(OrderedSet, WalkSurvivesRemovalOfCurrentAndOtherElements) {
  OrderedSet<int> set;
  for (int value = 0; value < 10; ++value) set.add(value);
  std::vector<int> seen;
  for (int value : set) {
    seen.push_back(value);
    set.erase(value);              // the current one
    // An element erased before the walk reaches it is never seen: 3, 7 and 8 are skipped.
    if (value == 2) set.erase(3);  // the next one
    if (value == 6) set.erase(7), set.erase(8);
  }
  EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 4, 5, 6, 9}));
  EXPECT_TRUE(set.empty());
}

TEST(OrderedSet, WalkSeesElementsAddedDuringIt) {
  OrderedSet<int> set{1, 2};
  std::vector<int> seen;
  for (int value : set) {
    seen.push_back(value);
    // Additions join the walk: 1 adds 3, 2 adds 4, 3 adds 5, and 4 and 5 add nothing.
    if (value < 4) set.add(value + 2);
  }
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 4, 5}));
}

TEST(OrderedSet, ManyElementsSurviveGrowthInOrder) {
  OrderedSet<int> set;
  for (int value = 1000; value > 0; --value) set.add(value);
  // The even values remain in their descending insertion order, 1000, 998 and on.
  for (int value = 1; value <= 1000; value += 2) set.erase(value);
  int expected = 1000;
  for (int value : set) {
    EXPECT_EQ(value, expected);
    expected -= 2;
  }
  EXPECT_TRUE(set.contains(500));
  EXPECT_FALSE(set.contains(501));
}

TEST(OrderedMap, MissingKeyIsCreatedLastAndSetKeepsPlace) {
  OrderedMap<std::string, int> map;
  map["b"] = 1;
  map["a"] = 2;
  map.set("b", 3);
  // operator[] creates c last at 0, so += 4 gives 4; set on b changed its value in place.
  map["c"] += 4;
  std::vector<std::pair<std::string, int>> entries(map.begin(), map.end());
  EXPECT_EQ(entries, (std::vector<std::pair<std::string, int>>{{"b", 3}, {"a", 2}, {"c", 4}}));
  EXPECT_EQ(map.find("z"), nullptr);
}

}  // namespace
