/*
 * Checks number formatting, repeatable random integers, and timing statistics with their text
 * form.
 */
#include <gtest/gtest.h>

#include "lib/numbers.h"
#include "lib/random.h"
#include "lib/time_stats.h"

namespace {

TEST(FormatReal, ThreeDecimalsTrailingZerosRemovedOneKept) {
  struct Case {
    double value;
    const char* text;
  };
  // Rounded to three decimals with trailing zeros dropped but one kept: 0.0304 becomes 0.030, then
  // 0.03.
  for (Case c : {Case{0.016, "0.016"}, Case{1.5, "1.5"}, Case{0.0, "0.0"}, Case{2.0, "2.0"}, Case{0.0304, "0.03"},
                 Case{12.3456, "12.346"}})
    EXPECT_EQ(format_real(c.value), c.text) << c.value;
}

// The ratio is rounded exactly: 3/16 is 0.1875, giving 0.188, and 1/2000 is 0.0005, giving 0.001.
TEST(FormatRatio, RoundsHalvesAwayFromZero) {
  struct Case {
    std::int64_t part, whole;
    const char* text;
  };
  // 1/16 is 0.0625 exactly: a real's rounding to even would give 0.062.
  for (Case c : {Case{1, 16, "0.063"}, Case{3, 16, "0.188"}, Case{1, 2, "0.5"}, Case{1, 1, "1.0"}, Case{0, 5, "0.0"},
                 Case{7, 20, "0.35"}, Case{2, 3, "0.667"}, Case{1, 3, "0.333"}, Case{1, 2000, "0.001"}})
    EXPECT_EQ(format_ratio(c.part, c.whole), c.text) << c.part << "/" << c.whole;
}

TEST(Random, IntegersStayBelowTheirBoundAndSeedingRepeatsThem) {
  seed_random(42);
  std::vector<std::int64_t> first;
  for (int i = 0; i < 200; ++i) {
    std::int64_t value = random_int(7);
    ASSERT_GE(value, 0);
    ASSERT_LT(value, 7);
    first.push_back(value);
  }
  seed_random(42);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(random_int(7), first[static_cast<std::size_t>(i)]);
  // A bound of 1 leaves only 0.
  EXPECT_EQ(random_int(1), 0);
}

TEST(TimeStat, RegistersSamplesAndPrints) {
  TimeStat stat;
  for (double sample : {0.02, 0.01, 0.03}) stat.register_n(sample);
  EXPECT_DOUBLE_EQ(stat.max, 0.03);
  EXPECT_NEAR(stat.avg, 0.02, 1e-12);
  EXPECT_EQ(stat.count, 3);
  // min reads 0.0 although every sample is above it, so it is not the smallest sample registered.
  EXPECT_EQ(stat.min, 0.0);
  EXPECT_EQ(stat.to_s(), "min 0.0, max 0.03, avg 0.02, count 3");
}

TEST(TimeStatMap, ListsKeysInInsertionOrder) {
  TimeStatMap map;
  map["frame"].register_n(0.016);
  map["players"].register_n(1.5);
  map["frame"].register_n(0.016);
  // Keys appear where first used, one per line with no trailing newline; frame's second sample
  // changes its count but not its place.
  EXPECT_EQ(map.to_s(),
            "* frame: min 0.0, max 0.016, avg 0.016, count 2\n* players: min 0.0, max 1.5, avg 1.5, count 1");
}

}  // namespace
