// A bounded depth-first backtracking search over one mutable state. The problem changes the
// state in place when a step is applied and changes it back when the step is undone, so a
// search node holds only the step that led to it, its parent and the steps it has yet to try.
// Plans follow from the exact order of the search: a node's steps are asked once, the first
// time it is current, and tried from the end of the list; every pass, forward or back, counts.
#pragma once

#include <cstdint>
#include <vector>

template <class Step>
class BacktrackingNode {
 public:
  BacktrackingNode(BacktrackingNode* parent, Step* step, std::int64_t depth, std::int64_t steps)
      : parent(parent), step(step), depth(depth), steps(steps) {}

  // The steps from the root to this node, first step first.
  std::vector<Step*> plan() const {
    std::vector<Step*> steps_taken(static_cast<std::size_t>(depth));
    for (const BacktrackingNode* node = this; node->parent != nullptr; node = node->parent)
      steps_taken[static_cast<std::size_t>(node->depth - 1)] = node->step;
    return steps_taken;
  }

  BacktrackingNode* parent;
  Step* step;  // none at the root
  std::int64_t depth;
  std::int64_t steps;  // the solver's step count when the node was made
  // Those still to try, taken from the end; asked the first time the node is current.
  std::vector<Step*> untried;
  bool expanded = false;
};

template <class State, class Step>
class BacktrackingSolver;

template <class State, class Step>
class BacktrackingProblem {
 public:
  using Node = BacktrackingNode<Step>;
  virtual ~BacktrackingProblem() = default;

  virtual State* initial_state() = 0;
  // Fills steps, given empty, with the steps to try from the state, the one to try first last.
  virtual void actions(State& state, const Node& node, std::vector<Step*>& steps) = 0;
  virtual void apply_action(State& state, Step* step) = 0;
  // Undoes step, the last one applied.
  virtual void backtrack(State& state, Step* step) = 0;
  virtual bool is_goal(State& state) = 0;

  // A new solver on the problem's initial state, with no step limit.
  BacktrackingSolver<State, Step>* solve() { return new BacktrackingSolver<State, Step>(this); }
};

template <class State, class Step>
class BacktrackingSolver {
 public:
  using Node = BacktrackingNode<Step>;
  using Problem = BacktrackingProblem<State, Step>;

  explicit BacktrackingSolver(Problem* problem) : problem(problem), state(problem->initial_state()) {}

  // The goal node, or none when the search is exhausted or passes the step limit. A search
  // with a limit makes at most one pass more than the limit; a goal reached in that pass is
  // still answered.
  Node* run() {
    current = new Node(nullptr, nullptr, 0, 0);
    if (problem->is_goal(*state)) return current;
    while (true) {
      if (steps_limit > 0 && steps > steps_limit) return nullptr;
      ++steps;
      if (!current->expanded) {
        problem->actions(*state, *current, current->untried);
        current->expanded = true;
      }
      if (current->untried.empty()) {
        if (current->parent == nullptr) {
          is_running = false;
          current = nullptr;
          return nullptr;
        }
        problem->backtrack(*state, current->step);
        Node* left = current;
        current = current->parent;
        // Nothing refers to a node left behind: it serves again, with its list's room.
        spare.push_back(left);
        continue;
      }
      Step* step = current->untried.back();
      current->untried.pop_back();
      problem->apply_action(*state, step);
      Node* child = make_node(current, step);
      if (problem->is_goal(*state)) return child;
      current = child;
    }
  }

  Problem* problem;
  State* state;
  Node* current = nullptr;
  std::int64_t steps = 0;
  std::int64_t steps_limit = 0;  // 0: no limit
  bool is_running = true;

 private:
  Node* make_node(Node* parent, Step* step) {
    if (spare.empty()) return new Node(parent, step, parent->depth + 1, steps);
    Node* node = spare.back();
    spare.pop_back();
    node->parent = parent;
    node->step = step;
    node->depth = parent->depth + 1;
    node->steps = steps;
    node->untried.clear();
    node->expanded = false;
    return node;
  }
  std::vector<Node*> spare;
};
