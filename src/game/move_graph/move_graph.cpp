/*
 * Builds each planet's walk, fly and orbit rings of nodes, with the links along and between them.
 * It decides which ways of moving may take each link kind, and flattens the graph into per-edge
 * and per-node arrays for the table-based searches. register_planet must build the walk ring
 * first, because the drops from the air rings and the glide links look up walk nodes and the fly
 * nodes of their lots. ensure_search_tables numbers the planets and rebuilds its arrays only when
 * the layout version has moved past the tables'.
 */
#include "game/move_graph/move_graph.h"

#include <algorithm>
#include <cmath>

#include "game/planet.h"
#include "game/sight.h"
#include "lib/fatal.h"
#include "lib/numbers.h"

// Each way of moving is told apart and hashed by its distinct value.
const Movement Movement::walking{1};
const Movement Movement::flying{2};
const Movement Movement::gliding{3};
const Movement Movement::orbiting{4};

MoveNode::MoveNode(MoveGraph* graph, Position position, Planet* planet, Lot* lot)
    : Node(graph), position(position), gravity_center(planet), lot(lot) {
  const Position& centre = planet->position;
  // atan2 gives -π..π; after normalizing, a node straight below the centre (dx 0, dy negative)
  // gets 3π/2 rather than -π/2.
  angle_with_gravity_center = normalize_angle(
      std::atan2(static_cast<double>(position.y - centre.y), static_cast<double>(position.x - centre.x)));
  // On the planet's own radius, so that the three rings share their eye points.
  double eye_distance = static_cast<double>(planet->radius + 16);
  // The casts truncate toward zero, so the eye point may sit up to a unit closer to the centre on
  // each axis.
  eyes_height = Position(centre.x + static_cast<std::int64_t>(std::cos(angle_with_gravity_center) * eye_distance),
                         centre.y + static_cast<std::int64_t>(std::sin(angle_with_gravity_center) * eye_distance));
}

MoveIterator MoveNode::around_inclusive(std::int64_t n) { return MoveIterator(this, n, true); }

// Walk nodes are low, and every air node, fly or orbit, is high.
Height* WalkableNode::height() const { return Height::low(); }
Height* AirNode::height() const { return Height::high(); }

bool MoveLink::is_walkable() const {
  return kind == LinkKind::walkable || kind == LinkKind::fallable || kind == LinkKind::gate;
}

// The air check reads the destination planet on each call, so it follows changes to atmo_density;
// falls and rises need no air.
bool MoveLink::is_flyable() const {
  switch (kind) {
    case LinkKind::flyable:
      return to_node()->gravity_center->atmo_density > 499;
    case LinkKind::fallable:
    case LinkKind::risable:
      return true;
    default:
      return false;
  }
}

bool MoveLink::is_glidable() const {
  return kind == LinkKind::flyable || kind == LinkKind::takeoff || kind == LinkKind::landing;
}

bool MoveLink::is_orbitable() const {
  return kind == LinkKind::fallable || kind == LinkKind::orbitable || kind == LinkKind::launch;
}

// The arrays are rebuilt only when tables_version lags layout_version, which then leaves each
// context's own table stale.
void MoveGraph::ensure_search_tables() {
  ensure_layout();
  if (tables_version == layout_version) return;
  constexpr std::int64_t cap = 400;  // what MoveContext caps its costs and estimates at
  const std::size_t n = node_by_id.size(), e = edge_to.size();
  node_x.resize(n);
  node_y.resize(n);
  node_on_fly_ring.resize(n);
  // Planets are numbered in order of first appearance: nodes on planets A, A, B, A give A 0 and B
  // 1, since insert reports true only the first time.
  OrderedMap<Planet*, std::int32_t> planet_numbers;
  table_planets.clear();
  for (std::size_t i = 0; i < n; ++i) {
    auto* node = static_cast<MoveNode*>(node_by_id[i]);
    node_x[i] = node->position.x;
    node_y[i] = node->position.y;
    pathfinding_scratch[i].x = static_cast<std::int32_t>(node->position.x);
    pathfinding_scratch[i].y = static_cast<std::int32_t>(node->position.y);
    // Only fly-ring nodes are marked; orbit nodes are air nodes too, but not FlyableNode.
    node_on_fly_ring[i] = dynamic_cast<FlyableNode*>(node) != nullptr;
    if (planet_numbers.insert(node->gravity_center, static_cast<std::int32_t>(table_planets.size())).second)
      table_planets.push_back(node->gravity_center);
  }
  edge_kind.resize(e);
  edge_cost.resize(e);
  edge_to_planet.resize(e);
  for (std::size_t i = 0; i < e; ++i) {
    auto* link = static_cast<MoveLink*>(edge_link[i]);
    edge_kind[i] = static_cast<std::uint8_t>(link->kind);
    // The same cap as MoveContext: a link 25 long, squared 625, is stored as 400, which fits 16
    // bits.
    edge_cost[i] = static_cast<std::uint16_t>(std::min(link->squared_length, cap));
    // This is the planet of the node the link leads to, the one MoveLink::is_flyable checks.
    edge_to_planet[i] = planet_numbers.at(link->to_node()->gravity_center);
  }
  tables_version = layout_version;
}

namespace {

// A closed ring of nodes of one kind around the planet, each node linked both ways to its
// neighbours (the new node to its predecessor first). `on_node` runs right after each node is
// linked and recorded.
template <class NodeKind, class LinkKind, class OnNode>
void build_ring(MoveGraph* graph, Planet* planet, std::int64_t radius, std::vector<MoveNode*> Lot::*lot_nodes,
                RingNodes& planet_nodes, OnNode on_node) {
  // One node per 5 units of circumference, truncated: radius 100 gives 628.3 / 5, so 125 nodes; a
  // radius of 0 gives none and fails the assertion.
  const std::int64_t n = static_cast<std::int64_t>(2 * PI * static_cast<double>(radius) / 5.0);
  VASSERT(n >= 1);
  const double cx = static_cast<double>(planet->position.x);
  const double cy = static_cast<double>(planet->position.y);
  const double r = static_cast<double>(radius);
  MoveNode* first = nullptr;
  MoveNode* previous = nullptr;
  for (std::int64_t s = 0; s < n; ++s) {
    // Angles grow from 0 in even steps, so nodes are inserted in increasing angle and prev lies on
    // the smaller-angle side, except across the closing link.
    double a = TWO_PI * (static_cast<double>(s) / static_cast<double>(n));
    Position position(static_cast<std::int64_t>(cx + std::cos(a) * r), static_cast<std::int64_t>(cy + std::sin(a) * r));
    Lot* lot = planet->lot_at_angle(a);
    auto* node = new NodeKind(graph, position, planet, lot);
    (lot->*lot_nodes).push_back(node);
    if (previous != nullptr) {
      new LinkKind(graph, node, previous);
      new LinkKind(graph, previous, node);
      node->prev = previous;
      previous->next = node;
    } else {
      first = node;
    }
    planet_nodes.insert(a, node);
    // on_node sees the node already linked to its predecessor and recorded in its lot and ring,
    // but not yet linked to its successor.
    on_node(node, a);
    previous = node;
  }
  // Closes the ring between the last and first nodes; a single node is linked to itself and is its
  // own prev and next.
  new LinkKind(graph, first, previous);
  new LinkKind(graph, previous, first);
  first->prev = previous;
  previous->next = first;
}

// Finds, for air nodes in increasing angle, the walk node they drop to: the one with the
// smallest angle at least the air node's, or the first when every walk node lies before it.
class DropTargets {
 public:
  // The cursor only moves forward, so for_angle must be asked in increasing angle, as build_ring
  // does; one pass over the walk ring serves the whole air ring.
  explicit DropTargets(const RingNodes& walk_nodes) : walk_nodes_(walk_nodes), cursor_(walk_nodes.begin()) {}

  MoveNode* for_angle(double angle) {
    while (cursor_ != walk_nodes_.end() && cursor_->first < angle) ++cursor_;
    // Past the last walk node the drop wraps to the first: with walk nodes from 0 to 6.2, an air
    // node at 6.25 drops to the one at 0.
    return cursor_ == walk_nodes_.end() ? walk_nodes_.begin()->second : cursor_->second;
  }

 private:
  const RingNodes& walk_nodes_;
  RingNodes::iterator cursor_;
};

}  // namespace

void MoveGraph::register_planet(Planet* planet) {
  build_ring<WalkableNode, WalkableLink>(this, planet, planet->radius, &Lot::walk_nodes, planet->walk_nodes,
                                         [](MoveNode*, double) {});

  DropTargets fly_drops(planet->walk_nodes);
  build_ring<FlyableNode, FlyableLink>(this, planet, planet->fly_radius(), &Lot::fly_nodes, planet->fly_nodes,
                                       [&](MoveNode* node, double angle) {
                                         MoveNode* below = fly_drops.for_angle(angle);
                                         auto* air = static_cast<AirNode*>(node);
                                         // Each fly node falls to the walk node found, and that
                                         // walk node rises back to it, so a walk node may get
                                         // several rises.
                                         air->fall = new FallableLink(this, air, below);
                                         new RisableLink(this, below, air);
                                       });

  // Needs each walk node's lot to hold at least one fly node: take-offs and landings reach
  // takeoff_node_diff steps past the lot's last fly node and as many before its first.
  for (auto& [angle, walk] : planet->walk_nodes) {
    MoveNode* beyond_last = walk->lot->fly_nodes.back();
    for (std::int64_t i = 0; i < takeoff_node_diff; ++i) beyond_last = beyond_last->next;
    new TakeoffLink(this, walk, beyond_last);
    new LandingLink(this, beyond_last, walk);
    MoveNode* before_first = walk->lot->fly_nodes.front();
    for (std::int64_t i = 0; i < takeoff_node_diff; ++i) before_first = before_first->prev;
    new TakeoffLink(this, walk, before_first);
    new LandingLink(this, before_first, walk);
  }

  DropTargets orbit_drops(planet->walk_nodes);
  build_ring<OrbitableNode, OrbitableLink>(this, planet, planet->orbit_radius(), &Lot::orbit_nodes, planet->orbit_nodes,
                                           [&](MoveNode* node, double angle) {
                                             MoveNode* below = orbit_drops.for_angle(angle);
                                             auto* air = static_cast<AirNode*>(node);
                                             air->fall = new FallableLink(this, air, below);
                                             // Orbit nodes fall to walk nodes as fly nodes do, but
                                             // the way up is a launch link, which only orbiting
                                             // takes.
                                             new LaunchLink(this, below, air);
                                           });
}
