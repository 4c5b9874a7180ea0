/*
 * Gives particles their fades and motion, and keeps the store they live in: a list of live
 * particles linked through the particles themselves, plus a pool of retired ones for each class.
 * The recycled factories take a pooled particle of their class or allocate one, reset what the
 * pool kept, then set the rest; the caller still has to add it. The walk moves each particle it
 * stops on and retires the dead ones it passes, relying on a removed particle keeping its forward
 * link.
 */
#include "client/effects/particles.h"

#include <cmath>

#include "game/turn.h"
#include "lib/fatal.h"
#include "lib/numbers.h"

PositionF to_vector(double angle, double length) {
  return PositionF{length * std::cos(angle), length * std::sin(angle)};
}

// --- Particle

double Particle::opacity(const ThinGameTurn& turn) const {
  // The share of its life already spent: born at tick 100 with max_age 40, it is 0.5 at tick 120.
  double p = static_cast<double>(turn.tick - birth_tick) / static_cast<double>(max_age);
  // The thresholds and the slopes make the fades meet 1.0 a hair off their ends, as players
  // have always seen them.
  if (fade_in && fade_out) {
    if (p < 0.33) return 3 * p;
    // At p = 0.66 this gives 0.99, and at p = 1 it gives 3 × (0.33 − 0.34) = −0.03.
    if (p > 0.66) return 3 * (0.33 - (p - 0.66));
    return 1.0;
  }
  if (fade_in) return p <= 0.33 ? 3 * p : 1.0;
  // At p = 1 this gives 1 − 3 × 0.34 = −0.02.
  if (fade_out) return p < 0.66 ? 1.0 : 1 - 3 * (p - 0.66);
  return 1.0;
}

void Particle::set_ttl(const ThinGameTurn& turn, std::int64_t ttl) {
  birth_tick = turn.tick;
  // The death tick is the first tick the particle is not drawn. With ttl 10 from tick 100 it moves
  // at ticks 100 to 109, and the walk retires it at tick 110.
  death_tick = turn.tick + ttl;
  max_age = ttl;
}

// --- Lines and circles

ParticleOnLine* ParticleOnLine::recycled(Opengles1Image* image, const PositionF& position, const ThinGameTurn& turn,
                                         std::int64_t ttl, const PositionF& vector, Particles& particles) {
  ParticleOnLine* particle;
  if (Particle* pooled = particles.get_recyclable("ParticleOnLine")) {
    particle = dynamic_cast<ParticleOnLine*>(pooled);
    VASSERT(particle != nullptr);
    // A pooled particle still holds its last user's flags and angle, so they go back to a new
    // particle's defaults. Every other field is overwritten below.
    particle->fade_out = true;
    particle->fade_in = false;
    particle->angle = 0.0;
  } else {
    particle = new ParticleOnLine();
  }
  particle->image = image;
  particle->position = position;
  particle->set_ttl(turn, ttl);
  particle->vector = vector;
  return particle;
}

void ParticleOnLine::update(const ThinGameTurn&) { position = position + vector; }

ParticleOnCircle* ParticleOnCircle::recycled(Opengles1Image* image, const PositionF& position, const ThinGameTurn& turn,
                                             std::int64_t ttl, const PositionF& center, double radius,
                                             double angle_on_circle, double angle_per_tick, double angle_acceleration,
                                             Particles& particles) {
  ParticleOnCircle* particle;
  if (Particle* pooled = particles.get_recyclable("ParticleOnCircle")) {
    particle = dynamic_cast<ParticleOnCircle*>(pooled);
    VASSERT(particle != nullptr);
    particle->fade_out = true;
    particle->fade_in = false;
    particle->angle = 0.0;
  } else {
    particle = new ParticleOnCircle();
  }
  particle->image = image;
  particle->position = position;
  particle->set_ttl(turn, ttl);
  particle->center = center;
  particle->radius = radius;
  particle->angle_on_circle = angle_on_circle;
  particle->angle_per_tick = angle_per_tick;
  particle->angle_acceleration = angle_acceleration;
  return particle;
}

void ParticleOnCircle::update(const ThinGameTurn&) {
  angle_on_circle += angle_per_tick;
  // The speed changes only after this step's turn, so the acceleration first shows in the next
  // tick's angle.
  angle_per_tick += angle_acceleration;
  // The damping slows the turning, not the angle reached.
  angle_per_tick *= 0.997;
  position = PositionF{center.x + std::cos(angle_on_circle) * radius, center.y + std::sin(angle_on_circle) * radius};
  // A quarter turn past the angle on the circle, so the image lies along the tangent.
  angle = angle_on_circle + PI * 0.5;
}

// --- The live list

void LiveParticles::add(Particle* particle) {
  // The flag keeps a particle from being linked twice, which would corrupt the list.
  if (particle->live) return;
  particle->live = true;
  particle->live_prev = tail_;
  particle->live_next = nullptr;
  if (tail_ != nullptr)
    tail_->live_next = particle;
  else
    head_ = particle;
  tail_ = particle;
  ++size_;
}

void LiveParticles::remove(Particle* particle) {
  if (!particle->live) return;
  particle->live = false;
  if (particle->live_prev != nullptr)
    particle->live_prev->live_next = particle->live_next;
  else
    head_ = particle->live_next;
  if (particle->live_next != nullptr)
    particle->live_next->live_prev = particle->live_prev;
  else
    tail_ = particle->live_prev;
  particle->live_prev = nullptr;
  // live_next stays: a walk standing on the particle goes on from there.
  --size_;
}

Particle* LiveParticles::following(const Particle* particle) {
  // If B was removed while pointing at C, and C was removed later, C's kept link leads on to the
  // next live particle.
  Particle* next = particle->live_next;
  while (next != nullptr && !next->live) next = next->live_next;
  return next;
}

// --- The store

void Particles::add(Particle* particle) { live_particles.add(particle); }

void Particles::remove(Particle* particle) {
  // Only a live particle retires: pooling one twice would hand it out to two callers.
  if (!live_particles.contains(particle)) return;
  live_particles.remove(particle);
  // Pools are keyed by the class's name, so a recycled factory finds only particles of its own
  // class.
  recyclable_items[particle->class_name()].push_back(particle);
}

Particle* Particles::get_recyclable(std::string_view class_name) {
  std::vector<Particle*>* pool = recyclable_items.find(class_name);
  if (pool == nullptr || pool->empty()) return nullptr;
  Particle* particle = pool->back();
  pool->pop_back();
  return particle;
}

ParticlesIterator Particles::iterator(const ThinGameTurn& turn) { return ParticlesIterator(this, &turn); }

// --- The walk

bool ParticlesIterator::is_ok() {
  std::int64_t tick = turn->tick;
  if (!started_) {
    started_ = true;
    internal = collection->live_particles.first();
  }
  while (internal != nullptr) {
    Particle* particle = internal;
    if (tick < particle->death_tick) {
      // Motion happens here, not in next: two calls to is_ok without next move this particle
      // twice.
      particle->update(*turn);
      return true;
    }
    // The successor is found before the particle leaves the list and joins its pool.
    internal = LiveParticles::following(particle);
    collection->remove(particle);
  }
  return false;
}

void ParticlesIterator::next() {
  if (internal != nullptr) internal = LiveParticles::following(internal);
}
