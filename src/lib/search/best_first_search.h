// Best-first search over the states of a problem: nodes are taken from a binary min-heap by
// score (cost so far plus the problem's estimate), ties as the heap's sift rules leave them, and
// every action of a taken node makes a new child node (states are never merged). The first goal
// taken is the answer.
//
// A problem supplies:
//   using State = ...;  using Action = ...;   (copyable values; a State may be a pointer)
//   State initial_state();
//   void actions(const State& state, std::vector<Action>& out);   appends, in order
//   State apply_action(const State& state, const Action& action);  leaves state unchanged
//   bool is_goal(const State& state);
//   std::int64_t cost(const State& state, const Action& action);
//   std::int64_t heuristic(const State& state);
//   static constexpr bool zero_heuristic;  when true, heuristic is never asked and a child's
//                                          state is made only when the child is taken
// UniformCostProblem gives the usual cost of 1 and estimate of 0.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/search/binary_heap.h"

template <class S, class A>
struct UniformCostProblem {
  using State = S;
  using Action = A;
  static constexpr bool zero_heuristic = true;
  std::int64_t cost(const State&, const Action&) { return 1; }
  std::int64_t heuristic(const State&) { return 0; }
};

template <class Problem>
class BestFirstSearch {
 public:
  using State = typename Problem::State;
  using Action = typename Problem::Action;
  static constexpr std::int32_t none = -1;

  struct SearchNode {
    std::int32_t parent;  // none for the root
    std::int32_t depth;
    std::int64_t cost;
    std::int64_t heuristic;
    std::int64_t score;
    Action action;  // meaningless for the root
  };

  // max_nodes bounds the nodes made, the root included; 0 or below leaves them unbounded.
  explicit BestFirstSearch(Problem& problem, std::int64_t max_nodes = 0) : problem_(problem), max_nodes_(max_nodes) {}

  // The number (in order of creation, the root 0) of the first goal node taken, or none when
  // the queue runs dry or the bound on nodes is reached (then bounded is set).
  std::int32_t run() {
    if (nodes_.empty()) {
      State root = problem_.initial_state();
      std::int64_t h = heuristic_of(root);
      nodes_.push_back(SearchNode{none, 0, 0, h, h, Action()});
      states_.push_back(root);
      made_.push_back(true);
      heap_.push(Entry{h, 0});
    }
    std::vector<Action> actions;
    while (!heap_.empty()) {
      const std::int32_t taken = heap_.pop().node;
      ++steps;
      const State& state = state_of(taken);
      if (problem_.is_goal(state)) return taken;
      actions.clear();
      problem_.actions(state, actions);
      for (const Action& action : actions) {
        if (max_nodes_ > 0 && static_cast<std::int64_t>(nodes_.size()) >= max_nodes_) {
          bounded = true;
          heap_.clear();
          return none;
        }
        const SearchNode& parent = nodes_[static_cast<std::size_t>(taken)];
        const std::int64_t cost = parent.cost + problem_.cost(states_[static_cast<std::size_t>(taken)], action);
        const auto number = static_cast<std::int32_t>(nodes_.size());
        std::int64_t h = 0;
        if constexpr (Problem::zero_heuristic) {
          states_.push_back(State());
          made_.push_back(false);
        } else {
          State child = problem_.apply_action(states_[static_cast<std::size_t>(taken)], action);
          h = problem_.heuristic(child);
          states_.push_back(child);
          made_.push_back(true);
        }
        nodes_.push_back(SearchNode{taken, parent.depth + 1, cost, h, cost + h, action});
        heap_.push(Entry{cost + h, number});
      }
    }
    return none;
  }

  const SearchNode& node(std::int32_t number) const { return nodes_[static_cast<std::size_t>(number)]; }
  std::int64_t nodes_made() const { return static_cast<std::int64_t>(nodes_.size()); }

  // The actions on the way from the root to the node, first first.
  std::vector<Action> plan(std::int32_t number) const {
    std::vector<Action> actions(static_cast<std::size_t>(node(number).depth));
    for (std::int32_t at = number; node(at).parent != none; at = node(at).parent)
      actions[static_cast<std::size_t>(node(at).depth - 1)] = node(at).action;
    return actions;
  }

  std::int64_t steps = 0;  // nodes taken from the queue
  bool bounded = false;

 private:
  struct Entry {
    std::int64_t score;
    std::int32_t node;
  };
  struct Greater {
    bool operator()(const Entry& a, const Entry& b) const { return a.score > b.score; }
  };

  std::int64_t heuristic_of(const State& state) {
    if constexpr (Problem::zero_heuristic)
      return 0;
    else
      return problem_.heuristic(state);
  }

  // A lazily made state is made from its parent's, which was made when the parent was taken.
  const State& state_of(std::int32_t number) {
    const auto at = static_cast<std::size_t>(number);
    if (!made_[at]) {
      const SearchNode& n = nodes_[at];
      states_[at] = problem_.apply_action(states_[static_cast<std::size_t>(n.parent)], n.action);
      made_[at] = true;
    }
    return states_[at];
  }

  Problem& problem_;
  std::int64_t max_nodes_;
  std::vector<SearchNode> nodes_;
  std::vector<State> states_;
  std::vector<bool> made_;
  BinaryHeap<Entry, Greater> heap_;
};
