// The movement graph: every planet's walk, fly and orbit rings of nodes, the links between
// them by way of moving, and the walk outward along one ring.
#pragma once

#include <cstdint>
#include <vector>

#include "game/position.h"
#include "lib/memory.h"
#include "lib/ring_walk.h"
#include "lib/search/path_finder.h"

class BaseEntity;
class FallableLink;
class Height;
class Lot;
class MoveIterator;
class Planet;

// One way of moving; an entity rule carries exactly one.
class Movement {
 public:
  static const Movement walking;
  static const Movement flying;
  static const Movement gliding;
  static const Movement orbiting;

  bool operator==(const Movement&) const = default;
  std::int64_t hash() const { return value; }

  std::int64_t value;
};

class MoveGraph : public Graph {
 public:
  // Builds the three rings of a planet and the glide links, in this order: walk ring, fly
  // ring with its drops and rises, glide links, orbit ring with its drops and launches.
  void register_planet(Planet* planet);

  // How many fly nodes a take-off or landing link reaches beyond the lot.
  std::int64_t takeoff_node_diff = 4;

  // --- Search tables: what the movement contexts price links and estimate nodes by, by edge
  // and node number of the graph's layout; remade with it.
  void ensure_search_tables();
  PlainVector<std::uint8_t> edge_kind;       // the LinkKind
  PlainVector<std::uint16_t> edge_cost;      // the squared length, capped
  PlainVector<std::int32_t> edge_to_planet;  // the number of the planet the link leads to
  PlainVector<std::int64_t> node_x, node_y;  // positions
  PlainVector<std::uint8_t> node_on_fly_ring;
  std::vector<Planet*> table_planets;  // by number, in order of first appearance
  std::int64_t tables_version = -1;
};

class MoveNode : public Node {
 public:
  MoveNode(MoveGraph* graph, Position position, Planet* planet, Lot* lot);

  // The node itself and up to n ring neighbours on each side: next 1, prev 1, next 2, ...
  MoveIterator around_inclusive(std::int64_t n);
  // The eye height of an entity standing here.
  virtual Height* height() const = 0;

  // --- Movement graph
  Position position;
  Planet* gravity_center;
  double angle_with_gravity_center;  // seen from the planet's centre, 0..2π
  Position eyes_height;              // 16 units above the surface at the node's angle, on every ring
  Lot* lot;
  MoveNode* prev = nullptr;  // the ring neighbour on the side of smaller angles
  MoveNode* next = nullptr;

  // --- Entities
  BaseEntity* occupied_by = nullptr;      // whose body covers the node while it stands still
  std::vector<BaseEntity*> transited_by;  // whose body covers it while travelling, once per node
};

class WalkableNode : public MoveNode {
 public:
  using MoveNode::MoveNode;
  Height* height() const override;
};

// A node above the surface: it can fall to the walk ring.
class AirNode : public MoveNode {
 public:
  using MoveNode::MoveNode;
  Height* height() const override;
  FallableLink* fall = nullptr;
};

class FlyableNode : public AirNode {
 public:
  using AirNode::AirNode;
};

class OrbitableNode : public AirNode {
 public:
  using AirNode::AirNode;
};

// Link kinds, told apart by the ways of moving that may take them.
enum class LinkKind { walkable, flyable, fallable, risable, takeoff, landing, orbitable, launch, gate };

class MoveLink : public Link {
 public:
  MoveLink(MoveGraph* graph, MoveNode* from, MoveNode* to, LinkKind kind)
      : Link(graph, from, to), kind(kind), squared_length(from->position.squared_dist_with(to->position)) {}

  MoveNode* from_node() const { return static_cast<MoveNode*>(from); }
  MoveNode* to_node() const { return static_cast<MoveNode*>(to); }

  bool is_walkable() const;
  // Flying along a fly link needs air under it: the planet it leads to must have an
  // atmosphere dense enough.
  bool is_flyable() const;
  bool is_glidable() const;
  bool is_orbitable() const;

  LinkKind kind;
  // Nodes never move: the length that every search prices is kept with the link.
  std::int64_t squared_length;

  // A universe has a few hundred thousand links, and the collector need not read them: what
  // a link points to is kept alive elsewhere for as long as the link can be used (its graph
  // by the game, its nodes by their graph, which never lets a node go).
  static void* operator new(std::size_t size) { return allocate_pointer_free(size); }
  static void operator delete(void* memory) noexcept { release_pointer_free(memory); }
};

#define VELMORA_MOVE_LINK(Name, Kind)                                                                   \
  class Name : public MoveLink {                                                                        \
   public:                                                                                              \
    Name(MoveGraph* graph, MoveNode* from, MoveNode* to) : MoveLink(graph, from, to, LinkKind::Kind) {} \
  };
VELMORA_MOVE_LINK(WalkableLink, walkable)
VELMORA_MOVE_LINK(FlyableLink, flyable)
VELMORA_MOVE_LINK(FallableLink, fallable)
VELMORA_MOVE_LINK(RisableLink, risable)
VELMORA_MOVE_LINK(TakeoffLink, takeoff)
VELMORA_MOVE_LINK(LandingLink, landing)
VELMORA_MOVE_LINK(OrbitableLink, orbitable)
VELMORA_MOVE_LINK(LaunchLink, launch)
VELMORA_MOVE_LINK(GateLink, gate)
#undef VELMORA_MOVE_LINK

struct MoveNodeNeighbours {
  static MoveNode* prev(MoveNode* node) { return node->prev; }
  static MoveNode* next(MoveNode* node) { return node->next; }
};

// A walk along one ring outward from a node: the node itself (when inclusive), then next 1,
// prev 1, next 2, prev 2 ... up to max_steps on each side, each node once.
class MoveIterator : public RingWalk<MoveNode, MoveNodeNeighbours> {
 public:
  using RingWalk::RingWalk;
};
