#include "lib/search/best_first_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "lib/search/binary_heap.h"

namespace {

struct Item {
  int score;
  char name;
};
struct ItemGreater {
  bool operator()(const Item& a, const Item& b) const { return a.score > b.score; }
};

// Pushes "name score" pairs, then pops everything: the names in the order they come out.
std::string pop_order(const std::vector<Item>& pushes) {
  BinaryHeap<Item, ItemGreater> heap;
  for (const Item& item : pushes) heap.push(item);
  std::string order;
  while (!heap.empty()) order += heap.pop().name;
  return order;
}

}  // namespace

// Worked by hand from the sift rules; each row exercises one way of breaking a tie.
TEST(BinaryHeap, TiesComeOutInTheOrderTheSiftRulesLeaveThem) {
  struct Case {
    std::vector<Item> pushes;
    std::string order;
  };
  const std::vector<Case> cases = {
      // A pushed element does not climb past an equal parent; after a pop the last element
      // swaps with the left child when it is not above the right one.
      {{{1, 'A'}, {1, 'B'}, {0, 'C'}, {1, 'D'}, {0, 'E'}, {1, 'F'}}, "CEBDAF"},
      // Above both children: the smaller one rises.
      {{{0, 'P'}, {3, 'Q'}, {1, 'R'}, {3, 'S'}, {2, 'T'}}, "PRTQS"},
      // Above the right child only: the right one rises.
      {{{0, 'A'}, {2, 'B'}, {0, 'C'}, {2, 'D'}, {2, 'E'}}, "ACDEB"},
      // Above two equal children: the right one rises.
      {{{0, 'X'}, {1, 'Y'}, {1, 'Z'}, {2, 'W'}}, "XZYW"},
  };
  for (const Case& c : cases) EXPECT_EQ(pop_order(c.pushes), c.order);
}

TEST(BinaryHeap, LayoutAfterPushesAndAPop) {
  BinaryHeap<Item, ItemGreater> heap;
  for (Item item : std::vector<Item>{{1, 'A'}, {1, 'B'}, {0, 'C'}, {1, 'D'}, {0, 'E'}, {1, 'F'}}) heap.push(item);
  std::string layout;
  for (std::size_t i = 1; i <= heap.size(); ++i) layout += heap.at(i).name;
  EXPECT_EQ(layout, "CEADBF");
  heap.pop();
  layout.clear();
  for (std::size_t i = 1; i <= heap.size(); ++i) layout += heap.at(i).name;
  EXPECT_EQ(layout, "EFADB");
}

namespace {

// Words over "ab" grown one letter at a time; the goal is any word of the wanted length. With
// an estimate, words holding more b's rank later.
struct Words : UniformCostProblem<std::string, char> {
  std::size_t length = 2;
  std::vector<std::string> applied;
  std::string initial_state() { return ""; }
  void actions(const std::string&, std::vector<char>& out) { out.insert(out.end(), {'a', 'b'}); }
  std::string apply_action(const std::string& state, char letter) {
    applied.push_back(state + letter);
    return state + letter;
  }
  bool is_goal(const std::string& state) { return state.size() == length; }
};

struct WeightedWords : Words {
  static constexpr bool zero_heuristic = false;
  std::int64_t heuristic(const std::string& state) {
    return static_cast<std::int64_t>(std::count(state.begin(), state.end(), 'b')) * 2;
  }
};

}  // namespace

TEST(BestFirstSearch, UniformCostTakesLevelByLevelAndMakesStatesOnlyWhenTaken) {
  Words words;
  BestFirstSearch<Words> search(words);
  std::int32_t goal = search.run();
  ASSERT_NE(goal, search.none);
  // Root 0; a 1, b 2; aa 3, ab 4 (from a); ba 5, bb 6 (from b). Taking b moves the last
  // element, ab, to the root above the equal aa, so ab is the first goal taken.
  EXPECT_EQ(search.node(goal).depth, 2);
  EXPECT_EQ(goal, 4);
  EXPECT_EQ(search.plan(goal), (std::vector<char>{'a', 'b'}));
  EXPECT_EQ(search.nodes_made(), 7);
  EXPECT_EQ(search.steps, 4);
  // Only the states of taken nodes were made.
  EXPECT_EQ(words.applied, (std::vector<std::string>{"a", "b", "ab"}));
}

TEST(BestFirstSearch, AnEstimateOrdersTheQueueAndStatesAreMadeWithTheirNodes) {
  WeightedWords words;
  words.length = 3;
  BestFirstSearch<WeightedWords> search(words);
  std::int32_t goal = search.run();
  ASSERT_NE(goal, search.none);
  EXPECT_EQ(search.plan(goal), (std::vector<char>{'a', 'a', 'a'}));
  EXPECT_EQ(search.node(goal).score, 3);
  EXPECT_EQ(words.applied.size(), static_cast<std::size_t>(search.nodes_made() - 1));
}

TEST(BestFirstSearch, ABoundOnNodesStopsTheSearch) {
  Words words;
  words.length = 10;
  BestFirstSearch<Words> bounded(words, 100);
  EXPECT_EQ(bounded.run(), bounded.none);
  EXPECT_TRUE(bounded.bounded);
  EXPECT_EQ(bounded.nodes_made(), 100);

  Words unreachable;
  unreachable.length = 0;
  BestFirstSearch<Words> at_root(unreachable);
  EXPECT_EQ(at_root.run(), 0);
  EXPECT_TRUE(at_root.plan(0).empty());
}
