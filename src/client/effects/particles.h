// Short-lived effect images (particles) of the play screen: each lives a number of ticks, moves
// once per drawn frame along a line or a circle and fades in or out. Retired particles wait in
// a pool of their class until they are reused, so that bursts of effects allocate nothing once
// the pools are warm.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "game/position.h"
#include "lib/ordered.h"

class Opengles1Image;
class Particles;
class ThinGameTurn;

// The vector of that length in the direction of the angle.
PositionF to_vector(double angle, double length);

class Particle {
 public:
  virtual ~Particle() = default;

  // The alpha to draw with at the turn's tick; not clamped (it may dip slightly below 0 at the
  // very end of a long life).
  virtual double opacity(const ThinGameTurn& turn) const;
  // Born at the turn's tick, dead ttl ticks later.
  virtual void set_ttl(const ThinGameTurn& turn, std::int64_t ttl);
  // One step of motion.
  virtual void update(const ThinGameTurn&) {}
  // The name of its pool.
  virtual const char* class_name() const = 0;

  Opengles1Image* image = nullptr;
  PositionF position;  // world units
  double angle = 0.0;  // rotation of the image
  std::int64_t birth_tick = 0;
  std::int64_t death_tick = 0;
  std::int64_t max_age = 0;
  bool fade_in = false;
  bool fade_out = true;

 protected:
  Particle() = default;

 private:
  friend class LiveParticles;
  // The live list's links, kept in the particle itself so that joining and leaving it
  // allocates nothing. A particle that left keeps its forward link, so a walk standing on it
  // goes on with the one that followed it.
  Particle* live_prev = nullptr;
  Particle* live_next = nullptr;
  bool live = false;
};

class ParticleOnLine : public Particle {
 public:
  // A particle ready to be added: the last one retired into the pool, or a new one, set as a
  // new one would be. It is not live yet.
  static ParticleOnLine* recycled(Opengles1Image* image, const PositionF& position, const ThinGameTurn& turn,
                                  std::int64_t ttl, const PositionF& vector, Particles& particles);

  void update(const ThinGameTurn& turn) override;
  const char* class_name() const override { return "ParticleOnLine"; }

  PositionF vector;  // added to the position at each update
};

class ParticleOnCircle : public Particle {
 public:
  static ParticleOnCircle* recycled(Opengles1Image* image, const PositionF& position, const ThinGameTurn& turn,
                                    std::int64_t ttl, const PositionF& center, double radius, double angle_on_circle,
                                    double angle_per_tick, double angle_acceleration, Particles& particles);

  // Turns along the circle, speeds up by the acceleration and slows down by a damping of the
  // speed; the image stays upright relative to the circle.
  void update(const ThinGameTurn& turn) override;
  const char* class_name() const override { return "ParticleOnCircle"; }

  PositionF center;
  double radius = 0.0;
  double angle_on_circle = 0.0;
  double angle_per_tick = 0.0;
  double angle_acceleration = 0.0;
};

// The live particles in the order they were added; a particle is in it at most once.
class LiveParticles {
 public:
  // Adds it last; a live particle stays where it is.
  void add(Particle* particle);
  // Takes it out; it keeps its forward link for a walk standing on it.
  void remove(Particle* particle);
  bool contains(const Particle* particle) const { return particle->live; }
  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  Particle* first() const { return head_; }
  // The particle after this one; after a removed one, the one that followed it when it left
  // (skipping those that left since).
  static Particle* following(const Particle* particle);

 private:
  Particle* head_ = nullptr;
  Particle* tail_ = nullptr;
  std::size_t size_ = 0;
};

class ParticlesIterator;

// The particles of one play screen: those alive and the pools of the retired ones.
class Particles {
 public:
  void add(Particle* particle);
  // Out of the live set and onto the pool of its class; a particle that is not live is left
  // as it is.
  void remove(Particle* particle);
  // The most recently pooled particle of that class, off its pool; null when there is none.
  Particle* get_recyclable(std::string_view class_name);
  // A walk over the live particles for that turn; it moves and retires them.
  ParticlesIterator iterator(const ThinGameTurn& turn);

  LiveParticles live_particles;
  // Each class's pool, used as a stack; made when its first particle retires.
  OrderedMap<std::string_view, std::vector<Particle*>> recyclable_items;
};

// One walk over the live particles: is_ok, then while it is true item and next. is_ok moves the
// particle it stops on and retires every dead one it passes, so each live particle moves once
// per complete walk.
class ParticlesIterator {
 public:
  ParticlesIterator(Particles* collection, const ThinGameTurn* turn) : collection(collection), turn(turn) {}

  bool is_ok();
  Particle* item() const { return internal; }
  void next();

  Particles* collection;
  Particle* internal = nullptr;  // the particle the walk stands on
  const ThinGameTurn* turn;

 private:
  bool started_ = false;
};
