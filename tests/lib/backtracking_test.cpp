#include "lib/search/backtracking.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <vector>

namespace {

// A step is a number; the state is the path of numbers applied so far.
struct Path {
  std::vector<int> taken;
};

// Every node offers `fan_out` steps 1..fan_out until the path is `max_depth` long; the goal is a
// path for which `goal` holds. Records what the solver asked.
class CountingProblem : public BacktrackingProblem<Path, int> {
 public:
  CountingProblem(int fan_out, int max_depth, std::function<bool(const Path&)> goal)
      : fan_out(fan_out), max_depth(max_depth), goal(std::move(goal)) {}

  Path* initial_state() override { return new Path(); }
  void actions(Path& state, const Node& node, std::vector<int*>& steps) override {
    expanded_at.push_back(node.steps);
    if (static_cast<int>(state.taken.size()) < max_depth)
      for (int i = 1; i <= fan_out; ++i) steps.push_back(new int(i));
  }
  void apply_action(Path& state, int* step) override {
    state.taken.push_back(*step);
    applied.push_back(*step);
  }
  void backtrack(Path& state, int* step) override {
    ASSERT_EQ(state.taken.back(), *step);
    state.taken.pop_back();
    ++backtracks;
  }
  bool is_goal(Path& state) override { return goal(state); }

  int fan_out;
  int max_depth;
  std::function<bool(const Path&)> goal;
  std::vector<std::int64_t> expanded_at;
  std::vector<int> applied;
  int backtracks = 0;
};

std::vector<int> values(const std::vector<int*>& steps) {
  std::vector<int> result;
  for (int* step : steps) result.push_back(*step);
  return result;
}

}  // namespace

TEST(Backtracking, ALimitedSearchMakesOnePassMoreThanItsLimit) {
  CountingProblem endless(1, 1 << 30, [](const Path&) { return false; });
  auto* solver = endless.solve();
  solver->steps_limit = 12000;
  EXPECT_EQ(solver->run(), nullptr);
  EXPECT_EQ(solver->steps, 12001);
  EXPECT_EQ(endless.applied.size(), 12001u);
  // Stopped by its limit, not exhausted: it keeps its place.
  EXPECT_TRUE(solver->is_running);
  ASSERT_NE(solver->current, nullptr);
  EXPECT_EQ(solver->current->depth, 12001);
}

TEST(Backtracking, AGoalFoundInTheLastPassIsAnswered) {
  for (int goal_depth : {12001, 12002}) {
    CountingProblem chain(1, 1 << 30,
                          [&](const Path& path) { return static_cast<int>(path.taken.size()) == goal_depth; });
    auto* solver = chain.solve();
    solver->steps_limit = 12000;
    auto* goal = solver->run();
    if (goal_depth == 12001) {
      ASSERT_NE(goal, nullptr);
      EXPECT_EQ(goal->depth, 12001);
      EXPECT_EQ(goal->steps, 12001);
      EXPECT_EQ(goal->plan().size(), 12001u);
    } else {
      EXPECT_EQ(goal, nullptr) << "the goal lies one pass beyond the limit";
    }
  }
}

TEST(Backtracking, StepsAreTriedFromTheEndAndEveryBacktrackIsAPass) {
  // Two children of the root, each a dead end: 1 apply, 2 back, 3 apply, 4 back, 5 exhausted.
  CountingProblem tree(2, 1, [](const Path&) { return false; });
  auto* solver = tree.solve();
  EXPECT_EQ(solver->run(), nullptr);
  EXPECT_EQ(tree.applied, (std::vector<int>{2, 1}));
  EXPECT_EQ(tree.backtracks, 2);
  EXPECT_EQ(solver->steps, 5);
  EXPECT_FALSE(solver->is_running);
  EXPECT_EQ(solver->current, nullptr);
  // Each node is asked once, with the step count of the pass that made it (the root: 0).
  EXPECT_EQ(tree.expanded_at, (std::vector<std::int64_t>{0, 1, 3}));
}

TEST(Backtracking, ThePlanIsThePathFromTheRoot) {
  // Depth-first, last step first: 3-3 fails (depth 2 has no steps), then 3-2 is the goal.
  CountingProblem tree(3, 2, [](const Path& path) { return path.taken == std::vector<int>{3, 2}; });
  auto* goal = tree.solve()->run();
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(values(goal->plan()), (std::vector<int>{3, 2}));
  EXPECT_EQ(tree.applied, (std::vector<int>{3, 3, 2}));

  CountingProblem already(3, 2, [](const Path&) { return true; });
  auto* root = already.solve()->run();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->depth, 0);
  EXPECT_TRUE(root->plan().empty());
  EXPECT_TRUE(already.applied.empty());
}
