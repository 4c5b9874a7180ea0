// The path finder under every move: graphs of nodes and links, cost models, and the best-first
// search over a ring of last-in-first-out buckets. Unit paths and their tie-breaks follow from
// the exact order of this search, so it is kept as it is rather than as textbook A*.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <vector>

#include "lib/fatal.h"
#include "lib/memory.h"
#include "lib/ordered.h"

class AStarPath;
class Link;
class Node;
class PathContext;

// A graph's links in the order they were added (a link removed then added again comes last):
// a plain array with the removed ones blanked out and squeezed away from time to time, each
// link knowing its place. It holds every link of a universe, so it keeps no entry of its own
// per link, and the collector does not read it.
class GraphLinks {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Link*;
    using difference_type = std::ptrdiff_t;
    using pointer = Link* const*;
    using reference = Link*;
    iterator() = default;
    iterator(const std::uintptr_t* at, const std::uintptr_t* end) : at_(at), end_(end) { skip(); }
    Link* operator*() const { return reinterpret_cast<Link*>(*at_); }
    iterator& operator++() {
      ++at_;
      skip();
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++*this;
      return old;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    void skip() {
      while (at_ != end_ && *at_ == 0) ++at_;
    }
    const std::uintptr_t* at_ = nullptr;
    const std::uintptr_t* end_ = nullptr;
  };
  using const_iterator = iterator;
  using value_type = Link*;

  // False when the link is in already.
  bool add(Link* link);
  // False when the link is not in.
  bool erase(Link* link);
  bool contains(const Link* link) const;
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }
  iterator begin() const { return iterator(entries_.words(), entries_.words() + entries_.size()); }
  iterator end() const { return iterator(entries_.words() + entries_.size(), entries_.words() + entries_.size()); }

 private:
  // Every link in the graph is in its start node's links, which keep it alive.
  UnscannedPointers<Link> entries_;
  std::size_t count_ = 0;
};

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

  // The best-first search of Node::path_to, over the edges and with the costs, blocking and
  // estimates that the pricing gives by edge and node number. Pricing has:
  //   std::int32_t begin(std::int32_t node), end(std::int32_t node);  the node's edges, in order
  //   std::int32_t to(std::int32_t edge); bool blocked(std::int32_t edge);
  //   std::int64_t cost(std::int32_t edge); std::int64_t estimate(std::int32_t node);
  //   void prefetch(std::int32_t node);  a hint that the node may be expanded next
  //   bool link_blocked(Link*); std::int64_t link_cost(Link*);  the same, for the links of a
  //   node changed since the layout was made
  // A pricing may leave out edges it always blocks.
  template <class Pricing>
  AStarPath* search(Node* from, Node* destination, std::int64_t limit, Pricing& pricing, std::int64_t worst_cost,
                    std::int64_t worst_heuristic_cost);

  GraphLinks links;

  // --- Search layout: the nodes by number (in order of addition) and the links of each node,
  // in its order, as one run of edges; remade after the links change.
  void ensure_layout();
  std::vector<Node*> node_by_id;
  PlainVector<std::int32_t> first_edge;  // per node number, and one past the last edge
  PlainVector<std::int32_t> edge_to;
  UnscannedPointers<Link> edge_link;  // kept alive by the nodes' links and removed_since_layout
  // The links taken out while the layout still lists them: the collector does not read
  // edge_link, and a link its node no longer holds must outlive its entry there (the search
  // tables are made from every entry).
  std::vector<Link*> removed_since_layout;
  std::int64_t links_version = 0;    // raised by every change of the links
  std::int64_t layout_version = -1;  // the links_version the layout was made for

  // --- Search scratch
  // Raised by every search: node scratch stamped with an older value counts as untouched.
  std::int64_t pathfinding_current_evocation = 0;
  // Four words per node, four nodes to a cache line; a pricing that estimates by distance keeps
  // the node's point here, read with the rest. What the search reads only seldom lies apart.
  struct NodeScratch {
    std::uint32_t evocation = 0;       // the search's number, modulo 2^32 (all reset when it wraps)
    std::int32_t best_cost_up_to = 0;  // closed_cost once the node is expanded
    std::int32_t x = 0, y = 0;
  };
  static constexpr std::int32_t closed_cost = -1;
  // Links changed at up to this many nodes are read from the nodes themselves; beyond, the
  // layout is made again.
  static constexpr std::int64_t max_changed_nodes = 4096;
  std::int64_t changed_nodes = 0;
  // A link of the node was added or removed.
  void note_links_changed(Node* node);
  PlainVector<NodeScratch> pathfinding_scratch;       // by node number
  PlainVector<std::int32_t> pathfinding_best_source;  // by node number, valid where reached
  // By node number: links added or removed since the layout was made, so the search reads
  // node->links.
  PlainVector<std::uint8_t> links_changed;
  // The bucket ring, kept between searches so that a search allocates nothing once the ring
  // has grown, and one bit per bucket telling which hold nodes of the running search (a
  // bucket whose bit is clear is empty, whatever it still holds from an older search).
  std::vector<PlainVector<std::int32_t>> pathfinding_buckets;
  PlainVector<std::uint64_t> pathfinding_filled;
  // For measurements and tests: the nodes expanded by every search, and, when set, the list
  // that each expanded node is appended to.
  std::int64_t pathfinding_expanded = 0;
  std::vector<Node*>* pathfinding_trace = nullptr;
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
  std::int32_t id = -1;  // the node's number in its graph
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
  std::int64_t place_in_graph = -1;  // in the graph's links, while the link is in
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
  // The search itself. This one asks the operations above link by link; a context that can
  // price the graph ahead redefines it with its own tables (the same answers, so the same
  // paths and the same order of expansion).
  virtual AStarPath* find_path(Node* from, Node* destination, std::int64_t limit);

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

// Buckets are keyed by the running value c plus a link's cost plus an estimate. Both are capped
// by the context's worst values, so a key never lies a whole ring beyond c and the ring needs
// no ordering of its own; within a bucket the node pushed last comes out first.
template <class Pricing>
AStarPath* Graph::search(Node* from, Node* destination, std::int64_t limit, Pricing& pricing,
                         const std::int64_t worst_cost, const std::int64_t worst_heuristic_cost) {
  ensure_layout();
  const std::int64_t ring_size = worst_cost + worst_heuristic_cost + 1;
  VASSERT(worst_cost >= 0 && worst_heuristic_cost >= 0);

  std::vector<PlainVector<std::int32_t>>& buckets = pathfinding_buckets;
  PlainVector<std::uint64_t>& filled = pathfinding_filled;
  const std::size_t words = static_cast<std::size_t>((ring_size + 63) / 64);
  if (static_cast<std::int64_t>(buckets.size()) != ring_size) buckets.assign(static_cast<std::size_t>(ring_size), {});
  filled.assign(words, 0);
  if (static_cast<std::uint32_t>(++pathfinding_current_evocation) == 0) {
    for (NodeScratch& each : pathfinding_scratch) each.evocation = 0;
    ++pathfinding_current_evocation;
  }
  const auto evocation = static_cast<std::uint32_t>(pathfinding_current_evocation);
  NodeScratch* scratch = pathfinding_scratch.data();
  std::int32_t* best_source = pathfinding_best_source.data();
  const std::uint8_t* changed = links_changed.data();

  std::int64_t c = 0;
  std::int64_t slot = 0;  // c modulo the ring size
  auto push = [&](std::int32_t node, std::int64_t key) __attribute__((always_inline)) {
    std::int64_t at = slot + (key - c);
    if (at >= ring_size) at -= ring_size;
    std::size_t index = static_cast<std::size_t>(at);
    std::uint64_t bit = std::uint64_t{1} << (index % 64);
    if ((filled[index / 64] & bit) == 0) {
      buckets[index].clear();  // left over from an older search
      filled[index / 64] |= bit;
    }
    buckets[index].push_back(node);
  };
  // How many buckets lie from slot to the next filled one, going round the ring; -1 when none.
  auto distance_to_filled = [&]() -> std::int64_t {
    for (std::int64_t scanned = 0; scanned <= ring_size + 64;) {
      std::int64_t at = slot + scanned;
      while (at >= ring_size) at -= ring_size;
      std::size_t word = static_cast<std::size_t>(at / 64);
      std::uint64_t bits = filled[word] >> (at % 64);
      std::int64_t in_word = std::min<std::int64_t>(64 - at % 64, ring_size - at);
      if (in_word < 64) bits &= (std::uint64_t{1} << in_word) - 1;
      if (bits != 0) return scanned + __builtin_ctzll(bits);
      scanned += in_word;
    }
    return -1;
  };

  const std::int32_t start = from->id;
  const std::int32_t goal = destination->id;
  scratch[start].evocation = evocation;
  scratch[start].best_cost_up_to = 0;
  best_source[start] = -1;
  push(start, 0);

  for (;;) {
    std::int32_t node = -1;
    for (;;) {
      std::int64_t skip = distance_to_filled();
      // No bucket holds anything: nothing open is left.
      if (skip < 0) return nullptr;
      // The running value passes each empty bucket in turn, and may pass the limit doing so.
      if (c + skip > limit) return nullptr;
      c += skip;
      slot += skip;
      while (slot >= ring_size) slot -= ring_size;
      std::size_t index = static_cast<std::size_t>(slot);
      PlainVector<std::int32_t>& bucket = buckets[index];
      while (!bucket.empty()) {
        std::int32_t candidate = bucket.back();
        bucket.pop_back();
        // A node reached again more cheaply also stays in its older bucket, closed by then.
        if (scratch[candidate].best_cost_up_to != closed_cost) {
          node = candidate;
          break;
        }
      }
      if (bucket.empty()) filled[index / 64] &= ~(std::uint64_t{1} << (index % 64));
      if (node != -1) break;
    }

    if (node == goal) {
      AStarPath* path = new AStarPath();
      path->total_cost = c;
      std::size_t length = 0;
      for (std::int32_t on = goal; on != start; on = best_source[on]) ++length;
      path->nodes.resize(length);
      for (std::int32_t on = goal; on != start; on = best_source[on])
        path->nodes[--length] = node_by_id[static_cast<std::size_t>(on)];
      return path;
    }

    ++pathfinding_expanded;
    if (pathfinding_trace != nullptr) pathfinding_trace->push_back(node_by_id[static_cast<std::size_t>(node)]);
    scratch[node].best_cost_up_to = closed_cost;
    // The next node of this bucket is likely the next expanded: fetch its edges meanwhile.
    if (!buckets[static_cast<std::size_t>(slot)].empty()) {
      const std::int32_t next = buckets[static_cast<std::size_t>(slot)].back();
      __builtin_prefetch(&scratch[next]);
      pricing.prefetch(next);
    }
    auto reach = [&](std::int32_t to, std::int64_t link_cost) __attribute__((always_inline)) {
      VASSERT(link_cost >= 0 && link_cost <= worst_cost);
      const std::int64_t k = c + link_cost;
      VASSERT(k <= INT32_MAX);
      NodeScratch& reached = scratch[to];
      // A closed node's closed_cost is below every k.
      if (reached.evocation != evocation || reached.best_cost_up_to > k) {
        reached.evocation = evocation;
        reached.best_cost_up_to = static_cast<std::int32_t>(k);
        best_source[to] = node;
        const std::int64_t estimate = pricing.estimate(to);
        VASSERT(estimate >= 0 && estimate <= worst_heuristic_cost);
        push(to, k + estimate);
      }
    };
    if (changed[node] != 0) {
      for (Link* link : node_by_id[static_cast<std::size_t>(node)]->links)
        if (!pricing.link_blocked(link)) reach(link->to->id, pricing.link_cost(link));
      continue;
    }
    for (std::int32_t edge = pricing.begin(node), end = pricing.end(node); edge < end; ++edge)
      if (!pricing.blocked(edge)) reach(pricing.to(edge), pricing.cost(edge));
  }
}
