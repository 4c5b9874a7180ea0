#include "lib/search/path_finder.h"

#include <algorithm>

#include "lib/fatal.h"

void Graph::add_node(Node* node) { nodes.add(node); }

void Graph::add_link(Link* link) {
  if (links.add(link)) link->from->links.push_back(link);
}

void Graph::remove_link(Link* link) {
  if (!links.erase(link)) return;
  std::vector<Link*>& from_links = link->from->links;
  from_links.erase(std::find(from_links.begin(), from_links.end(), link));
}

Node::Node(Graph* graph) : graph(graph) { graph->add_node(this); }

Link::Link(Graph* graph, Node* from, Node* to) : graph(graph), from(from), to(to) { graph->add_link(this); }

Node* AStarPath::step() {
  VASSERT(!at_end_of_path());
  return nodes[static_cast<std::size_t>(at++)];
}

Node* AStarPath::peek_step() const {
  VASSERT(!at_end_of_path());
  return nodes[static_cast<std::size_t>(at)];
}

// Buckets are keyed by the running value c plus a link's cost plus an estimate. Both are capped
// by the context's worst values, so a key never lies a whole ring beyond c and the ring needs
// no ordering of its own; within a bucket the node pushed last comes out first.
AStarPath* Node::path_to(Node* destination, std::int64_t limit, PathContext* context) {
  const std::int64_t worst_cost = context->worst_cost();
  const std::int64_t worst_heuristic_cost = context->worst_heuristic_cost();
  const std::int64_t ring_size = worst_cost + worst_heuristic_cost + 1;
  VASSERT(worst_cost >= 0 && worst_heuristic_cost >= 0);

  std::vector<std::vector<Node*>>& buckets = graph->pathfinding_buckets;
  std::vector<std::uint64_t>& filled = graph->pathfinding_filled;
  const std::size_t words = static_cast<std::size_t>((ring_size + 63) / 64);
  if (static_cast<std::int64_t>(buckets.size()) != ring_size) buckets.assign(static_cast<std::size_t>(ring_size), {});
  filled.assign(words, 0);
  const std::int64_t evocation = ++graph->pathfinding_current_evocation;

  std::int64_t c = 0;
  std::int64_t slot = 0;  // c modulo the ring size
  auto push = [&](Node* node, std::int64_t key) {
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
      std::int64_t at = (slot + scanned) % ring_size;
      std::size_t word = static_cast<std::size_t>(at / 64);
      std::uint64_t bits = filled[word] >> (at % 64);
      std::int64_t in_word = std::min<std::int64_t>(64 - at % 64, ring_size - at);
      if (in_word < 64) bits &= (std::uint64_t{1} << in_word) - 1;
      if (bits != 0) return scanned + __builtin_ctzll(bits);
      scanned += in_word;
    }
    return -1;
  };

  open = true;
  last_pathfinding_evocation = evocation;
  best_cost_up_to = 0;
  best_source = nullptr;
  push(this, 0);

  for (;;) {
    Node* node = nullptr;
    for (;;) {
      std::int64_t skip = distance_to_filled();
      // No bucket holds anything: nothing open is left.
      if (skip < 0) return nullptr;
      // The running value passes each empty bucket in turn, and may pass the limit doing so.
      if (c + skip > limit) return nullptr;
      c += skip;
      slot = (slot + skip) % ring_size;
      std::size_t index = static_cast<std::size_t>(slot);
      std::vector<Node*>& bucket = buckets[index];
      while (!bucket.empty()) {
        Node* candidate = bucket.back();
        bucket.pop_back();
        // A node reached again more cheaply also stays in its older bucket, closed by then.
        if (candidate->open) {
          node = candidate;
          break;
        }
      }
      if (bucket.empty()) filled[index / 64] &= ~(std::uint64_t{1} << (index % 64));
      if (node != nullptr) break;
    }

    if (node == destination) {
      AStarPath* path = new AStarPath();
      path->total_cost = c;
      std::size_t length = 0;
      for (Node* on = destination; on != this; on = on->best_source) ++length;
      path->nodes.resize(length);
      for (Node* on = destination; on != this; on = on->best_source) path->nodes[--length] = on;
      return path;
    }

    node->open = false;
    for (Link* link : node->links) {
      if (context->is_blocked(link)) continue;
      Node* to = link->to;
      std::int64_t link_cost = context->cost(link);
      VASSERT(link_cost >= 0 && link_cost <= worst_cost);
      std::int64_t k = c + link_cost;
      if (to->last_pathfinding_evocation != evocation || (to->open && to->best_cost_up_to > k)) {
        to->open = true;
        to->last_pathfinding_evocation = evocation;
        to->best_cost_up_to = k;
        to->best_source = node;
        std::int64_t estimate = context->heuristic_cost(to, destination);
        VASSERT(estimate >= 0 && estimate <= worst_heuristic_cost);
        push(to, k + estimate);
      }
    }
  }
}
