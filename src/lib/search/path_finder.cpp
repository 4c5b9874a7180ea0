/*
 * Holds a directed graph as per-node link lists plus a compact edge layout, which ensure_layout
 * rebuilds whenever links_version differs from layout_version. Building a Node or Link registers
 * it with its graph. Adding or removing a link either marks the source node as changed or, past
 * max_changed_nodes, bumps the version. find_path prices each edge by asking the context.
 */
#include "lib/search/path_finder.h"

#include <algorithm>

#include "lib/fatal.h"

// A link belongs here only when its stored place is in range and that slot still holds it, so a
// stale place or -1 answers false.
bool GraphLinks::contains(const Link* link) const {
  return link->place_in_graph >= 0 && static_cast<std::size_t>(link->place_in_graph) < entries_.size() &&
         entries_[static_cast<std::size_t>(link->place_in_graph)] == link;
}

bool GraphLinks::add(Link* link) {
  if (contains(link)) return false;
  // Blanks are squeezed out only here, never while links are taken out (as a walk over the
  // links may do); places change, order does not.
  if (entries_.size() - count_ > count_ / 2 + 64) {
    // Compacts when blanks exceed half the live count plus 64: with 100 live links, 215 slots
    // compact and 214 do not.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (Link* each = entries_[i]; each != nullptr) {
        each->place_in_graph = static_cast<std::int64_t>(kept);
        entries_.set(kept++, each);
      }
    entries_.resize(kept);
  }
  link->place_in_graph = static_cast<std::int64_t>(entries_.size());
  entries_.push_back(link);
  ++count_;
  return true;
}

bool GraphLinks::erase(Link* link) {
  if (!contains(link)) return false;
  entries_.set(static_cast<std::size_t>(link->place_in_graph), nullptr);
  link->place_in_graph = -1;
  --count_;
  return true;
}

void Graph::add_node(Node* node) {
  const bool known = node->id >= 0 && static_cast<std::size_t>(node->id) < node_by_id.size() &&
                     node_by_id[static_cast<std::size_t>(node->id)] == node;
  // A node already registered at its id is left alone; otherwise it takes the next id, and the
  // version bump forces a new layout sized for it.
  if (known) return;
  node->id = static_cast<std::int32_t>(node_by_id.size());
  node_by_id.push_back(node);
  ++links_version;
}

void Graph::add_link(Link* link) {
  if (!links.add(link)) return;
  link->from->links.push_back(link);
  note_links_changed(link->from);
}

void Graph::remove_link(Link* link) {
  if (!links.erase(link)) return;
  std::vector<Link*>& from_links = link->from->links;
  from_links.erase(std::find(from_links.begin(), from_links.end(), link));
  if (layout_version >= 0) removed_since_layout.push_back(link);
  note_links_changed(link->from);
}

// A passage built or taken down changes a few nodes' links: those nodes are read as they are
// rather than remaking the whole layout.
void Graph::note_links_changed(Node* node) {
  if (layout_version != links_version) return;  // remade before the next search anyway
  // Indexing by id holds because equal versions mean no node was added since links_changed was
  // sized.
  std::uint8_t& changed = links_changed[static_cast<std::size_t>(node->id)];
  if (changed == 0) {
    changed = 1;
    // Each node counts once; going one past max_changed_nodes bumps the version, so the next
    // ensure_layout call remakes the layout.
    if (++changed_nodes > max_changed_nodes) ++links_version;
  }
}

void Graph::ensure_layout() {
  if (layout_version == links_version) return;
  const std::size_t n = node_by_id.size();
  first_edge.assign(n + 1, 0);
  edge_to.clear();
  edge_link.clear();
  removed_since_layout.clear();
  edge_to.reserve(static_cast<std::size_t>(links.size()));
  edge_link.reserve(static_cast<std::size_t>(links.size()));
  // Node i's edges are the edge_to and edge_link entries from first_edge[i] up to first_edge[i+1],
  // in its links order; nodes with 2, 0 and 1 links give first_edge 0, 2, 2, 3.
  for (std::size_t i = 0; i < n; ++i) {
    first_edge[i] = static_cast<std::int32_t>(edge_to.size());
    for (Link* link : node_by_id[i]->links) {
      edge_to.push_back(link->to->id);
      edge_link.push_back(link);
    }
  }
  first_edge[n] = static_cast<std::int32_t>(edge_to.size());
  pathfinding_scratch.resize(n);
  pathfinding_best_source.resize(n);
  links_changed.assign(n, 0);
  changed_nodes = 0;
  layout_version = links_version;
}

Node::Node(Graph* graph) : graph(graph) { graph->add_node(this); }

Link::Link(Graph* graph, Node* from, Node* to) : graph(graph), from(from), to(to) { graph->add_link(this); }

// Hands out the node at the cursor and moves past it; peek_step reads the same node without
// moving.
Node* AStarPath::step() {
  VASSERT(!at_end_of_path());
  return nodes[static_cast<std::size_t>(at++)];
}

Node* AStarPath::peek_step() const {
  VASSERT(!at_end_of_path());
  return nodes[static_cast<std::size_t>(at)];
}

AStarPath* Node::path_to(Node* destination, std::int64_t limit, PathContext* context) {
  return context->find_path(this, destination, limit);
}

namespace {

// Asks the context link by link, in the order the search meets them.
class AskingPricing {
 public:
  AskingPricing(Graph& graph, PathContext& context, Node* goal) : graph_(graph), context_(context), goal_(goal) {}
  std::int32_t begin(std::int32_t node) const { return graph_.first_edge[static_cast<std::size_t>(node)]; }
  std::int32_t end(std::int32_t node) const { return graph_.first_edge[static_cast<std::size_t>(node) + 1]; }
  std::int32_t to(std::int32_t edge) const { return graph_.edge_to[static_cast<std::size_t>(edge)]; }
  void prefetch(std::int32_t) const {}
  bool link_blocked(Link* link) { return context_.is_blocked(link); }
  std::int64_t link_cost(Link* link) { return context_.cost(link); }
  // Edge numbers come from the layout; edge_link maps each back to the link the context prices.
  bool blocked(std::int32_t edge) { return context_.is_blocked(graph_.edge_link[static_cast<std::size_t>(edge)]); }
  std::int64_t cost(std::int32_t edge) { return context_.cost(graph_.edge_link[static_cast<std::size_t>(edge)]); }
  std::int64_t estimate(std::int32_t node) {
    return context_.heuristic_cost(graph_.node_by_id[static_cast<std::size_t>(node)], goal_);
  }

 private:
  Graph& graph_;
  PathContext& context_;
  Node* goal_;
};

}  // namespace

AStarPath* PathContext::find_path(Node* from, Node* destination, std::int64_t limit) {
  AskingPricing pricing(*from->graph, *this, destination);
  // The context's worst cost and worst estimate go to the graph's search together with the limit.
  return from->graph->search(from, destination, limit, pricing, worst_cost(), worst_heuristic_cost());
}
