// The turn scheduler: scheduled objects in 100 buckets keyed by tick modulo 100, and one turn
// with the events recorded during it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class Building;
class Colony;
class DropEvent;
class Nation;
class Planet;
class Game;
class GameEvent;
class Lot;
class RRC;
class GameTurn;

// Something that acts once per turn when called.
class Turnable {
 public:
  virtual ~Turnable() = default;
  virtual void do_turn(GameTurn& turn) = 0;
};

// A scheduled game object: it acts only at exactly the tick of its act_at, and must schedule
// itself again to act again.
class Bucketable : public Turnable {
 public:
  static constexpr std::int64_t NONE = -1;

  std::int64_t act_at = NONE;

  bool is_scheduled() const { return act_at != NONE; }
  // The object acts at no tick until scheduled again.
  void cancel_act() { act_at = NONE; }

  // Which of the scheduler's buckets hold the object (one bit per bucket key; stale entries
  // included): adding it to a bucket that already holds it keeps its first place. A copy is in
  // no bucket.
  struct BucketMarks {
    BucketMarks() = default;
    BucketMarks(const BucketMarks&) {}
    BucketMarks& operator=(const BucketMarks&) { return *this; }
    std::uint64_t bits[2] = {0, 0};
  };
  BucketMarks in_buckets;
};

// Each bucket lists its objects in the order they were first added; an entry goes stale when
// its object is cancelled or rescheduled elsewhere, and is dropped when its bucket runs. The
// lists are kept and reused, so a warm scheduler allocates nothing.
class Buckets : public Turnable {
 public:
  static constexpr std::int64_t COUNT = 100;
  using List = std::vector<Bucketable*>;

  static std::int64_t key_for_tick(std::int64_t tick) { return tick % COUNT; }
  void add_at(Bucketable* object, std::int64_t tick);
  // Runs the bucket due at the turn's tick.
  void do_turn(GameTurn& turn) override;

  std::array<List, COUNT> buckets;
  // The entries of the bucket being run; while it runs, its slot fills anew.
  List running;
  std::int64_t current_bucket_key = -1;

 private:
  static bool holds(const Bucketable* object, std::int64_t key) {
    return (object->in_buckets.bits[key / 64] >> (key % 64)) & 1;
  }
  static void mark(Bucketable* object, std::int64_t key, bool in) {
    const std::uint64_t bit = std::uint64_t{1} << (key % 64);
    if (in)
      object->in_buckets.bits[key / 64] |= bit;
    else
      object->in_buckets.bits[key / 64] &= ~bit;
  }
  void put(Bucketable* object, std::int64_t key);
};

// The part of a turn the client keeps: its tick and its events.
class ThinGameTurn {
 public:
  virtual ~ThinGameTurn() = default;

  std::int64_t tick = 0;
  std::vector<GameEvent*> events;
};

class GameTurn : public ThinGameTurn {
 public:
  explicit GameTurn(Game& game);

  void act_next(Bucketable* object);
  void act_in(Bucketable* object, std::int64_t delay);
  // Applies the event to the game at once, then records it.
  void add_event(GameEvent* event);
  // Prints "t <tick>: <message>".
  void log(const std::string& message) const;

  // --- Resources on the ground
  // Puts rrc on the first empty lot within 32 steps of lot (lot itself when all are full).
  DropEvent* drop(Lot* lot, RRC* rrc);

  // --- Colonies
  // The nation's colony on the planet, or else a new one around center.
  Colony* join_or_create_colony(Planet* planet, Nation* nation, Building* center);
  Colony* create_colony(Planet* planet, Nation* nation, Building* center);

  Game* game;
};
