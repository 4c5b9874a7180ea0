// The path finder under every move: graphs of nodes and links, cost models, and the best-first
// search over a ring of last-in-first-out buckets. Unit paths and their tie-breaks follow from
// the exact order of this search, so it is kept as it is rather than as textbook A*.
#pragma once

#include <cstdint>
#include <vector>

#include "lib/ordered.h"

class AStarPath;
class Link;
class Node;
class PathContext;

class Graph {
 public:
  virtual ~Graph() = default;

  // Adding an element twice has no effect.
  void add_node(Node* node);
  // Puts the link in the graph and last in its start node's links.
  void add_link(Link* link);
  // Takes the link out of the graph and out of its start node's links; no effect when it is
  // already out.
  void remove_link(Link* link);

  OrderedSet<Node*> nodes;
  OrderedSet<Link*> links;
  // Raised by every search: node scratch stamped with an older value counts as untouched.
  std::int64_t pathfinding_current_evocation = 0;

  // --- Search scratch
  // The bucket ring, kept between searches so that a search allocates nothing once the ring
  // has grown, and one bit per bucket telling which hold nodes of the running search (a
  // bucket whose bit is clear is empty, whatever it still holds from an older search).
  std::vector<std::vector<Node*>> pathfinding_buckets;
  std::vector<std::uint64_t> pathfinding_filled;
};

class Node {
 public:
  // The node joins its graph.
  explicit Node(Graph* graph);
  virtual ~Node() = default;

  // The cheapest path as the search ranks it, or null when the destination cannot be reached
  // in the context or only beyond the cost limit. Searches on one graph must not overlap.
  AStarPath* path_to(Node* destination, std::int64_t limit, PathContext* context);

  Graph* graph;
  // The links that start here, in the order they were added. Change them only through the
  // graph, and never while walking them.
  std::vector<Link*> links;

  // --- Search scratch, valid only while last_pathfinding_evocation is the graph's counter
  std::int64_t last_pathfinding_evocation = 0;
  std::int64_t best_cost_up_to = 0;
  Node* best_source = nullptr;
  bool open = false;
};

class Link {
 public:
  // The link joins its graph and its start node's links.
  Link(Graph* graph, Node* from, Node* to);
  virtual ~Link() = default;

  // Takes the link out of the graph; no effect the second time.
  void remove() { graph->remove_link(this); }

  Graph* graph;
  Node* from;
  Node* to;
};

// The cost model a search runs with. Every cost lies in 0..worst_cost and every estimate in
// 0..worst_heuristic_cost, which sizes the bucket ring.
class PathContext {
 public:
  explicit PathContext(Graph* graph) : graph(graph) {}
  virtual ~PathContext() = default;

  virtual std::int64_t worst_cost() = 0;
  virtual std::int64_t cost(Link* link) = 0;
  virtual bool is_blocked(Link* link) = 0;
  virtual std::int64_t heuristic_cost(Node* node, Node* goal) = 0;
  virtual std::int64_t worst_heuristic_cost() = 0;

  Graph* graph;
};

// A found path with its cursor.
class AStarPath {
 public:
  // The next node, moving the cursor past it; there must be one.
  Node* step();
  // The next node, without moving; there must be one.
  Node* peek_step() const;
  bool at_end_of_path() const { return at >= static_cast<std::int64_t>(nodes.size()); }

  std::int64_t total_cost = 0;
  // From the first step to the destination; the start is not in it.
  std::vector<Node*> nodes;
  std::int64_t at = 0;
};
