// Planets as rings of equal lots: the lots, their neighbours and surface points, the walk
// outward from a lot, runs of consecutive lots and the base of events about one lot.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>
#include <utility>
#include <vector>

#include "game/event.h"
#include "game/position.h"
#include "game/turn.h"
#include "game/visible.h"
#include "lib/default_map.h"
#include "lib/fatal.h"
#include "lib/history.h"
#include "lib/memory.h"
#include "lib/ordered.h"
#include "lib/ring_walk.h"

class BaseEntity;
class Biome;
class BiomeItem;
class Building;
class Colony;
class Distance;
class Game;
class Height;
class Academy;
class Hospital;
class Lot;
class MoveNode;
class PlanetThermalRangeRule;
class RRC;
class UndergroundResource;

// A circular body of the plane.
class Astral {
 public:
  virtual ~Astral() = default;

  Position position;  // the centre
  std::int64_t radius = 0;

 protected:
  Astral(Position position, std::int64_t radius) : position(position), radius(radius) {}
};

// The nodes of one of a planet's rings with their placement angles, in increasing angle. A
// plain array: a universe has a hundred thousand ring nodes, and the collector reads each
// ring as one object.
class RingNodes {
 public:
  using Entry = std::pair<double, MoveNode*>;
  using iterator = std::vector<Entry>::const_iterator;
  using const_iterator = iterator;

  iterator begin() const { return entries_.begin(); }
  iterator end() const { return entries_.end(); }
  std::size_t size() const { return entries_.size(); }
  bool empty() const { return entries_.empty(); }
  // Rings are built in increasing angle: each node goes last.
  void insert(double angle, MoveNode* node) {
    VASSERT(entries_.empty() || entries_.back().first < angle);
    entries_.emplace_back(angle, node);
  }
  std::vector<MoveNode*> values() const {
    std::vector<MoveNode*> nodes;
    nodes.reserve(entries_.size());
    for (const Entry& entry : entries_) nodes.push_back(entry.second);
    return nodes;
  }

 private:
  std::vector<Entry> entries_;
};

class Planet : public Astral, public Bucketable, public Visible {
  VELMORA_VISIBLE(Planet)

 public:
  // Makes the planet with its ring of lots, linked. Only universe generation makes planets.
  Planet(Position position, std::int64_t radius);

  // The atmosphere step.
  void do_turn(GameTurn& turn) override;

  // --- Planets, lots and geometry
  // Links each lot to its neighbours, the last one back to the first.
  void consolidate_lots();
  // The lot whose span holds the direction.
  Lot* lot_at_angle(double angle) const;

  std::vector<Lot*> lots;  // in increasing angle; never changes once made

  // --- Movement graph: each ring's nodes by placement angle, in increasing angle
  std::int64_t fly_radius() const { return radius + 30; }
  std::int64_t orbit_radius() const { return radius + 69; }
  RingNodes walk_nodes;
  RingNodes fly_nodes;
  RingNodes orbit_nodes;

  // --- Entities: those of every lot, lot after lot
  std::vector<BaseEntity*> entities() const;

  // --- Ecology
  // The climate; stops the program before the biomes are laid.
  PlanetThermalRangeRule* thermal_range() const;
  // Lays the biomes and their first items, sets the air, places the deposits and starts the
  // atmosphere's drift. Once per planet, at generation.
  void generate_biomes(GameTurn& turn, PlanetThermalRangeRule* range);
  // The density the atmosphere drifts toward: what the free lots of the biomes regenerate.
  std::int64_t atmo_generation_balance() const;

  PlanetThermalRangeRule* thermal_range_cache = nullptr;
  std::vector<Biome*> biomes;     // one per biome rule used, in the order each was first drawn
  std::int64_t atmo_density = 0;  // 0 to 1000
  std::vector<UndergroundResource*> underground_resources;  // in the order they were placed

  // --- Buildings: those standing on the planet, in placement order
  OrderedSet<Building*> buildings;

  // --- Colonies: one per nation at most, in founding order
  std::vector<Colony*> colonies;

  // --- Passages
  // The ways leading from here to each other planet: one per installed passage toward it, and
  // one per natural passage placed toward it at generation. The computer players read it.
  IntHashMap<Planet*> accessible_neighbors;
  // The planets a natural passage was placed toward at generation; a bridge joins both ways.
  OrderedSet<Planet*> naturally_accessible_neighbors;

  // --- Client: drawing state made with the planet, kept by the client only
  History scale_history{120};
  History y_offset_history{120};
  std::optional<std::int64_t> y_is_smaller_since;
};

struct LotNeighbours {
  static Lot* prev(Lot* lot);
  static Lot* next(Lot* lot);
};

// The walk outward from a lot: the lot itself (when inclusive), then next 1, prev 1, next 2 ...
class LotIterator : public RingWalk<Lot, LotNeighbours> {
 public:
  using RingWalk::RingWalk;
};

// A list of seen lots, kept as lot numbers (see Game::number_lots) and read as lots.
class SeenLots {
 public:
  class iterator {
   public:
    using iterator_category = std::input_iterator_tag;
    using value_type = Lot*;
    using difference_type = std::ptrdiff_t;
    using pointer = Lot* const*;
    using reference = Lot*;
    iterator() = default;
    iterator(const std::uint32_t* at, Lot* const* lots) : at_(at), lots_(lots) {}
    Lot* operator*() const { return lots_[*at_]; }
    iterator& operator++() {
      ++at_;
      return *this;
    }
    iterator operator++(int) {
      iterator old = *this;
      ++at_;
      return old;
    }
    bool operator==(const iterator& other) const { return at_ == other.at_; }

   private:
    const std::uint32_t* at_ = nullptr;
    Lot* const* lots_ = nullptr;
  };
  using const_iterator = iterator;
  using value_type = Lot*;

  SeenLots(const std::uint32_t* first, const std::uint32_t* last, Lot* const* lots)
      : first_(first), last_(last), lots_(lots) {}

  iterator begin() const { return iterator(first_, lots_); }
  iterator end() const { return iterator(last_, lots_); }
  std::size_t size() const { return static_cast<std::size_t>(last_ - first_); }
  bool empty() const { return first_ == last_; }
  Lot* operator[](std::size_t i) const { return lots_[first_[i]]; }
  Lot* front() const { return lots_[*first_]; }
  Lot* back() const { return lots_[last_[-1]]; }
  std::vector<Lot*> to_vector() const { return std::vector<Lot*>(begin(), end()); }
  operator std::vector<Lot*>() const { return to_vector(); }

  friend bool operator==(const SeenLots& a, const std::vector<Lot*>& b) {
    return a.size() == b.size() && std::equal(b.begin(), b.end(), a.begin());
  }
  friend bool operator==(const SeenLots& a, const SeenLots& b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
  }

 private:
  const std::uint32_t* first_;
  const std::uint32_t* last_;
  Lot* const* lots_;
};

// The lots of a lot's own planet that an eye on it sees, as their places on the ring, in the
// order they were found; pointer-free, so the collector does not scan them.
class LocalSight {
 public:
  void clear();
  void add(const Lot* lot);
  bool contains(const Lot* lot) const;
  std::size_t size() const { return order.size(); }
  std::vector<Lot*> to_vector() const;

  Planet* planet = nullptr;
  PlainVector<std::uint16_t> order;  // places on the ring
  PlainVector<std::uint64_t> bits;   // one per place
};

// One segment of a planet's ring.
class Lot {
 public:
  Lot(Planet* planet, double angle) : planet(planet), angle(angle) {}

  // --- Planets, lots and geometry
  // The neighbour on the smaller-angle side, wrapping around the ring.
  Lot* prev() const {
    VASSERT(prev_cache != nullptr);
    return prev_cache;
  }
  // The neighbour on the larger-angle side, wrapping around the ring.
  Lot* next() const {
    VASSERT(next_cache != nullptr);
    return next_cache;
  }
  // The surface point at the lot's angle; planets do not move, so it is computed once.
  Position position();
  // The point height units above the surface, computed once per height.
  Position position_above(std::int64_t height);
  LotIterator around_inclusive(std::int64_t max_steps) { return LotIterator(this, max_steps, true); }

  Planet* planet;
  double angle;  // the middle of the lot's span
  Lot* prev_cache = nullptr;
  Lot* next_cache = nullptr;
  std::optional<Position> position_cache;
  OrderedMap<std::int64_t, Position> position_above_cache;

  // --- Resources on the ground: the one pile lying on the lot
  RRC* resource_on_ground = nullptr;

  // --- Movement graph: the nodes of each ring over the lot, in increasing angle
  std::vector<MoveNode*> walk_nodes;
  std::vector<MoveNode*> fly_nodes;
  std::vector<MoveNode*> orbit_nodes;

  // --- Entities: for each walk node, its occupant then those passing through it
  std::vector<BaseEntity*> entities() const;

  // --- Buildings
  Building* occupied_by = nullptr;  // the building standing on the lot
  Building* used_by = nullptr;      // a building working the lot from beside it (a farm)

  // --- Ecology
  Biome* biome = nullptr;           // every lot has one once its planet's biomes are laid
  BiomeItem* biome_item = nullptr;  // what grows or lies on the lot
  UndergroundResource* underground = nullptr;

  // --- Gathering: a mature plant whose land produces something
  bool can_be_gathered() const;
  // --- Line of sight: what an eye on this lot sees, worked out once at generation
  // The lots an eye at that height on this lot sees within the band, in the order they were
  // found: its own planet's first, then the other planets' in the game's order.
  SeenLots seen(const Height* height, const Distance* band) const;
  // Fills the eight lists and seen_local; planets and lots never move, so once is enough.
  void init_sights(Game& game);
  // Whether planet stands in the way of an eye at height above this lot looking at target.
  bool hidden_by(Lot* target, Planet* planet, const Height* height);

  // The game's number of the lot and its place on its planet's ring, given before the sights
  // are worked out.
  std::uint32_t number = 0;
  std::uint32_t place_on_planet = 0;
  // The eight lists one after the other, by [is_high][band times], as lot numbers: a million
  // entries in a default universe, which the collector need not scan. List i runs from
  // seen_starts[i] to seen_starts[i + 1]; all exist once has_sights is set.
  PlainVector<std::uint32_t> seen_numbers;
  std::array<std::uint32_t, 9> seen_starts{};
  const std::vector<Lot*>* numbered_lots = nullptr;  // the game's, by number
  // The lots of this lot's own planet seen from it at either height.
  LocalSight seen_local;
  bool has_sights = false;

  // --- Watch towers: those watching the lot
  OrderedSet<Building*> watched_by;

  // --- Skills, training and healing: the covering buildings whose coverage holds the lot
  OrderedSet<Academy*> academy_coverage;
  OrderedSet<Hospital*> hospital_coverage;
};

class LotRange;

// Hands out first, each following lot by next, and last.
class IteratorLotRange {
 public:
  explicit IteratorLotRange(const LotRange* range) : range(range) {}

  bool is_ok() const { return !ended; }
  Lot* item();
  void next();

  const LotRange* range;
  Lot* item_cache = nullptr;  // the current lot; none until first read
  bool ended = false;
};

// A run of consecutive lots of one planet, going by next from first to last, both included.
class LotRange {
 public:
  LotRange(Lot* first, Lot* last) : first(first), last(last) {
    // Lots of another planet would never be reached.
    VASSERT(first->planet == last->planet);
  }

  IteratorLotRange iterator() const { return IteratorLotRange(this); }
  bool has(const Lot* lot) const;
  std::int64_t count(const Lot* lot) const { return has(lot) ? 1 : 0; }
  std::int64_t length() const;
  bool has_only(const Lot* lot) const { return first == lot && last == lot; }
  bool is_empty() const { return false; }

  class Cursor {
   public:
    using value_type = Lot*;
    using difference_type = std::ptrdiff_t;
    Cursor() = default;
    Cursor(Lot* lot, Lot* last) : lot_(lot), last_(last) {}
    Lot* operator*() const { return lot_; }
    Cursor& operator++() {
      lot_ = lot_ == last_ ? nullptr : lot_->next();
      return *this;
    }
    void operator++(int) { ++*this; }
    bool operator==(std::default_sentinel_t) const { return lot_ == nullptr; }

   private:
    Lot* lot_ = nullptr;
    Lot* last_ = nullptr;
  };
  Cursor begin() const { return Cursor(first, last); }
  std::default_sentinel_t end() const { return {}; }

  Lot* first;
  Lot* last;
};

// An event about one lot.
class LotEvent : public GameEvent {
  VELMORA_EVENT(LotEvent)
 public:
  Lot* lot;

 protected:
  explicit LotEvent(Lot* lot) : lot(lot) {}
};
