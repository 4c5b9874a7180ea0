#include "lib/search/comparator_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Item {
  int value;
  char label;
};

std::string sorted_labels(const std::string& labels, const std::vector<int>& values) {
  std::vector<Item> items;
  for (std::size_t i = 0; i < labels.size(); ++i) items.push_back({values[i], labels[i]});
  comparator_sort(items, [](const Item& a, const Item& b) {
    return a.value < b.value ? -1 : a.value > b.value ? 1 : 0;
  });
  std::string result;
  for (std::size_t i = 0; i < items.size(); ++i) {
    result += items[i].label;
    if (i > 0) {
      EXPECT_LE(items[i - 1].value, items[i].value);
    }
  }
  return result;
}

}  // namespace

// Worked out by hand: equal elements come out where the selection swaps and the quick sort's
// partition leave them, which decides the one a search tries first (the last).
TEST(ComparatorSort, TiesComeOutAsTheProcedureLeavesThem) {
  struct Case {
    std::string labels;
    std::vector<int> values;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"", {}, ""},
      {"a", {4}, "a"},
      {"ab", {5, 5}, "ab"},
      {"abc", {5, 5, 1}, "cba"},
      // 8 elements: selection only.
      {"abcdefgh", {1, 0, 1, 0, 1, 0, 1, 0}, "bdfhecga"},
      // 9 elements: the pivot rises past every equal element and ends last.
      {"abcdefghi", {1, 0, 1, 0, 1, 0, 1, 0, 1}, "bdfhecgia"},
      // 9 elements with swaps in the partition.
      {"abcdefghi", {2, 3, 1, 2, 3, 1, 2, 3, 1}, "ficdagehb"},
  };
  for (const Case& each : cases) EXPECT_EQ(sorted_labels(each.labels, each.values), each.expected) << each.labels;
}

TEST(ComparatorSort, SortsLongLists) {
  std::vector<int> values;
  for (int i = 0; i < 200; ++i) values.push_back((i * 37) % 23);
  comparator_sort(values, [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; });
  EXPECT_TRUE(std::is_sorted(values.begin(), values.end()));
}
