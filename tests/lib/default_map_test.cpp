/*
 * Checks IntHashMap's counting rules, HashMapWithDefault's reads of missing keys, median's choice
 * of middle and History's sliding average. Both maps are walked in insertion order, so expected
 * contents list that order.
 */
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "lib/default_map.h"
#include "lib/history.h"
#include "lib/median.h"

namespace {

// Copies the pairs in iteration order, so a comparison checks order as well as values.
std::vector<std::pair<std::string, std::int64_t>> contents(const IntHashMap<std::string>& map) {
  return {map.begin(), map.end()};
}

TEST(IntHashMap, CountsUpAndDownAndForgetsAtZero) {
  IntHashMap<std::string> map;
  map.incr("a");
  map.incr("b");
  map.incr("a");
  EXPECT_EQ(map["a"], 2);
  EXPECT_EQ(map["missing"], 0);
  EXPECT_FALSE(map.contains("missing"));
  map.decr("a");
  map.decr("a");
  EXPECT_FALSE(map.contains("a"));
  // Decrementing a key never counted leaves no entry, while a counted key that reaches 0 is
  // removed.
  map.decr("missing");
  EXPECT_EQ(contents(map), (std::vector<std::pair<std::string, std::int64_t>>{{"b", 1}}));
}

TEST(IntHashMap, ZeroCountIsPresentButNotHeldAndAddAllOverwritesInOrder) {
  IntHashMap<std::string> map;
  // contains sees any stored key, has only one with a nonzero count; decr on the stored 0 then
  // gives -1.
  map.set("zero", 0);
  EXPECT_TRUE(map.contains("zero"));
  EXPECT_FALSE(map.has("zero"));
  map.decr("zero");
  EXPECT_EQ(map["zero"], -1);

  IntHashMap<std::string> other;
  other.set("c", 3);
  other.set("zero", 0);
  other.set("d", 0);
  map.incr("c");
  // add_all overwrites rather than adds: c ends at 3, not 4, and zero goes from -1 back to 0;
  // present keys keep their place and d is appended.
  map.add_all(other);
  EXPECT_EQ(contents(map), (std::vector<std::pair<std::string, std::int64_t>>{{"zero", 0}, {"c", 3}, {"d", 0}}));
  EXPECT_FALSE(map.has("d"));
  EXPECT_TRUE(map.has("c"));
}

TEST(HashMapWithDefault, MissingKeysReadTheDefaultWithoutBeingAdded) {
  HashMapWithDefault<int, std::int64_t> map(7);
  EXPECT_EQ(map[1], 7);
  EXPECT_EQ(map.provide_default_value(), 7);
  EXPECT_TRUE(map.empty());
  // An explicit 0 is stored although the default is 7; begin yields 2, the first key set.
  map.set(2, 0);
  map.set(1, 5);
  EXPECT_EQ(map[2], 0);
  EXPECT_EQ(map.size(), 2u);
  EXPECT_EQ(map.begin()->first, 2);
}

TEST(Median, UpperOfTheTwoMiddleElements) {
  EXPECT_EQ(median(std::vector<int>{4}), 4);
  // With two middle elements the upper one is taken: {1, 2} gives 2, {1, 2, 3, 4} gives 3.
  EXPECT_EQ(median(std::vector<int>{1, 2}), 2);
  EXPECT_EQ(median(std::vector<int>{1, 2, 3}), 2);
  EXPECT_EQ(median(std::vector<int>{1, 2, 3, 4}), 3);
}

TEST(MedianDeathTest, AnEmptyArrayHasNoMiddle) {
  EXPECT_EXIT(median(std::vector<int>{}), testing::ExitedWithCode(1), "Assert failed");
}

TEST(History, KeepsTheLatestValuesAndAveragesThem) {
  History history(3);
  // A window of 3: after 1 to 4 only 2, 3, 4 remain, averaging 3; adding 10 drops 2, giving 17/3.
  for (double value : {1, 2, 3, 4}) history.add(value);
  std::vector<double> kept;
  for (double value : history.values) kept.push_back(value);
  EXPECT_EQ(kept, (std::vector<double>{2, 3, 4}));
  EXPECT_DOUBLE_EQ(history.average(), 3);
  history.add(10);
  EXPECT_DOUBLE_EQ(history.average(), 17.0 / 3);
}

TEST(HistoryDeathTest, AnEmptyHistoryHasNoAverage) {
  History history(120);
  EXPECT_EXIT(history.average(), testing::ExitedWithCode(1), "Assert failed");
}

}  // namespace
