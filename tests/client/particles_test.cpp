// Particles: opacity by age, motion on lines and circles, the walk that retires the dead, the
// pools that hand the last retired back first, and warm pools that allocate nothing.
#include <gtest/gtest.h>

#ifdef VELMORA_GC
#endif

#include <cmath>

#include "client/assets/drawing.h"
#include "client/build_assets.h"
#include "client/display/display.h"
#include "client/display/recording_display.h"
#include "client/effects/particles.h"
#include "client/effects/stars.h"
#include "game/turn.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

// Builds a turn with only its tick set; every particle call below takes its time from that turn.
ThinGameTurn at(std::int64_t tick) {
  ThinGameTurn turn;
  turn.tick = tick;
  return turn;
}

// A line particle at the origin, born at the tick with that lifetime, moving by the vector on each
// update. It is taken from the pool when the pool holds one (see the pool test) and is not live
// until the test adds it.
ParticleOnLine* line(Particles& particles, std::int64_t tick, std::int64_t ttl, PositionF vector = {1, 0}) {
  return ParticleOnLine::recycled(nullptr, PositionF{0, 0}, at(tick), ttl, vector, particles);
}

TEST(Particle, OpacityByAgeAndFades) {
  struct Case {
    bool fade_in, fade_out;
    std::int64_t max_age, age;
    double opacity;
  };
  // Worked rows, lifetime 100: fading in, age 0 gives 0, age 32 gives 0.96 and full opacity is
  // reached at 33. The fade-out-only row at age 299 of 300 expects -0.01, so opacity is not held
  // at zero.
  const Case cases[] = {
      {true, true, 100, 0, 0.0},   {true, true, 100, 32, 0.96},  {true, true, 100, 33, 1.0},
      {true, true, 100, 66, 1.0},  {true, true, 100, 67, 0.96},  {false, true, 100, 65, 1.0},
      {false, true, 100, 66, 1.0}, {false, true, 100, 67, 0.97}, {true, false, 100, 33, 0.99},
      {true, false, 100, 34, 1.0}, {false, false, 100, 99, 1.0}, {false, true, 300, 299, -0.01},
  };
  Particles particles;
  for (const Case& c : cases) {
    ParticleOnLine* particle = line(particles, 1000, c.max_age);
    particle->fade_in = c.fade_in;
    particle->fade_out = c.fade_out;
    // The streamed fields name the failing row, since one loop checks every case.
    EXPECT_NEAR(particle->opacity(at(1000 + c.age)), c.opacity, 1e-9)
        << "in " << c.fade_in << " out " << c.fade_out << " max " << c.max_age << " age " << c.age;
  }
}

TEST(Particle, VectorsLinesAndCircles) {
  // to_vector(angle, length) gives length times (cos, sin) of the angle, checked here at angles 0
  // and PI/2.
  EXPECT_NEAR(to_vector(0.0, 2.0).x, 2.0, 1e-12);
  EXPECT_NEAR(to_vector(0.0, 2.0).y, 0.0, 1e-12);
  EXPECT_NEAR(to_vector(PI / 2, 1.0).x, 0.0, 1e-8);
  EXPECT_NEAR(to_vector(PI / 2, 1.0).y, 1.0, 1e-12);

  Particles particles;
  ParticleOnLine* moving = line(particles, 0, 10, PositionF{1.5, -2});
  // Both updates use the same tick and each still adds the vector: 2 * (1.5, -2) = (3, -4). Motion
  // comes from the update calls, not from the ticks elapsed.
  moving->update(at(0));
  moving->update(at(0));
  EXPECT_DOUBLE_EQ(moving->position.x, 3.0);
  EXPECT_DOUBLE_EQ(moving->position.y, -4.0);

  // A circle particle starting at rest: the angle does not move at the first update, the speed
  // takes the acceleration, damped.
  ParticleOnCircle* circling =
      ParticleOnCircle::recycled(nullptr, PositionF{}, at(0), 10, PositionF{100, 50}, 20, 0.5, 0.0, 0.01, particles);
  // Arguments here: centre (100, 50), radius 20, start angle 0.5, speed 0 and 0.01 added per
  // update. The damping factor is 0.997.
  circling->update(at(0));
  EXPECT_DOUBLE_EQ(circling->angle_on_circle, 0.5);
  EXPECT_DOUBLE_EQ(circling->angle_per_tick, 0.997 * 0.01);
  EXPECT_DOUBLE_EQ(circling->position.x, 100 + std::cos(0.5) * 20);
  EXPECT_DOUBLE_EQ(circling->position.y, 50 + std::sin(0.5) * 20);
  // The drawn angle is the tangent, a quarter turn past the angle on the circle.
  EXPECT_DOUBLE_EQ(circling->angle, 0.5 + PI * 0.5);
  circling->update(at(0));
  // The second update moves by the speed the first one left, 0.00997. The new speed is then
  // (0.00997 + 0.01) * 0.997.
  EXPECT_DOUBLE_EQ(circling->angle_on_circle, 0.5 + 0.997 * 0.01);
  EXPECT_DOUBLE_EQ(circling->angle_per_tick, (0.997 * 0.01 + 0.01) * 0.997);
}

// Every particle the walk yields at the tick, in order.
std::vector<Particle*> walk(Particles& particles, std::int64_t tick) {
  ThinGameTurn turn = at(tick);
  std::vector<Particle*> seen;
  // The iterator is driven by is_ok, item and next; the walk runs while it is built and stepped.
  for (ParticlesIterator it = particles.iterator(turn); it.is_ok(); it.next()) seen.push_back(it.item());
  return seen;
}

TEST(Particles, WalkMovesTheLiveAndRetiresTheDeadOnceEach) {
  Particles particles;
  // Deaths fall at 101, 105 and 102: each particle dies at its birth tick plus its lifetime.
  ParticleOnLine* one_tick = line(particles, 100, 1);
  ParticleOnLine* long_lived = line(particles, 100, 5);
  ParticleOnLine* two_ticks = line(particles, 100, 2);
  for (Particle* p :
       {static_cast<Particle*>(one_tick), static_cast<Particle*>(long_lived), static_cast<Particle*>(two_ticks)})
    particles.add(p);
  particles.add(one_tick);  // already live: stays where it is
  EXPECT_EQ(walk(particles, 100), (std::vector<Particle*>{one_tick, long_lived, two_ticks}));
  // A single walk at tick 100 updated it once, from x 0 to 1.
  EXPECT_DOUBLE_EQ(long_lived->position.x, 1.0) << "moved once by the walk";
  // At 101 the one-tick particle has reached its death tick and is dropped. The two-tick one,
  // dying at 102, is still yielded.
  EXPECT_EQ(walk(particles, 101), (std::vector<Particle*>{long_lived, two_ticks}));
  EXPECT_EQ(particles.live_particles.size(), 2u);
  // A late walk retires every dead one in one pass.
  EXPECT_EQ(walk(particles, 200), std::vector<Particle*>{});
  EXPECT_TRUE(particles.live_particles.empty());
  // Each pool is keyed by the type's name and holds particles in the order they were retired:
  // one_tick at 101, then the other two in walk order.
  EXPECT_EQ(particles.recyclable_items.at("ParticleOnLine"), (std::vector<Particle*>{one_tick, long_lived, two_ticks}));
}

TEST(Particles, PoolsHandBackTheLastRetiredFirstWithEveryFieldReset) {
  Particles particles;
  EXPECT_EQ(particles.get_recyclable("ParticleOnLine"), nullptr);
  ParticleOnLine* first = line(particles, 100, 1);
  ParticleOnLine* second = line(particles, 100, 1);
  ParticleOnCircle* circle =
      ParticleOnCircle::recycled(nullptr, PositionF{}, at(100), 1, PositionF{}, 10, 0, 0, 0, particles);
  particles.add(first);
  particles.add(circle);
  particles.add(second);
  first->fade_in = true;
  first->fade_out = false;
  first->angle = 2.0;
  // All three live particles have lifetime 1, so this walk retires them: first and second go to
  // the line pool, circle to its own.
  walk(particles, 101);
  particles.remove(second);  // retired already: not pooled twice
  // Born at 300 with lifetime 7, so the checks below expect death 307.
  ParticleOnLine* again = line(particles, 300, 7, PositionF{0, 3});
  EXPECT_EQ(again, second) << "the last retired comes back first";
  ParticleOnLine* then = line(particles, 300, 7, PositionF{0, 3});
  EXPECT_EQ(then, first);
  EXPECT_FALSE(then->fade_in);
  EXPECT_TRUE(then->fade_out);
  EXPECT_EQ(then->angle, 0.0);
  EXPECT_EQ(then->birth_tick, 300);
  EXPECT_EQ(then->death_tick, 307);
  EXPECT_EQ(then->max_age, 7);
  EXPECT_DOUBLE_EQ(then->vector.y, 3.0);
  EXPECT_FALSE(particles.live_particles.contains(then)) << "not live until added";
  ParticleOnLine* fresh = line(particles, 300, 7);
  EXPECT_NE(fresh, first) << "that pool is empty now: a new one";
  EXPECT_NE(fresh, second);
  // The circle pool is separate from the line pool and still returns its own particle.
  EXPECT_EQ(ParticleOnCircle::recycled(nullptr, PositionF{}, at(300), 1, PositionF{}, 10, 0, 0, 0, particles), circle);
}

TEST(Particles, AWalkSurvivesTheRemovalOfItsCurrentParticle) {
  Particles particles;
  std::vector<Particle*> made;
  for (int i = 0; i < 4; ++i) {
    made.push_back(line(particles, 0, 10));
    particles.add(made.back());
  }
  ThinGameTurn turn = at(1);
  std::vector<Particle*> seen;
  for (ParticlesIterator it = particles.iterator(turn); it.is_ok(); it.next()) {
    seen.push_back(it.item());
    if (it.item() == made[1]) particles.remove(made[1]);
    // The second check still matches: after its removal the iterator's current item stays
    // readable. made[2], removed ahead of the walk, is never yielded.
    if (it.item() == made[1]) particles.remove(made[2]);
  }
  EXPECT_EQ(seen, (std::vector<Particle*>{made[0], made[1], made[3]}));
}

#ifdef VELMORA_GC
TEST(Particles, WarmPoolsMakeAndRetireWithoutAllocating) {
  Particles particles;
  auto burst = [&](std::int64_t tick) {
    for (int i = 0; i < 150; ++i) {
      // Lifetimes 1 to 3, and the circles live 2. The four walked ticks below therefore retire
      // every particle of a burst.
      ParticleOnLine* particle = line(particles, tick, 1 + i % 3);
      particle->fade_in = true;
      particles.add(particle);
      particles.add(
          ParticleOnCircle::recycled(nullptr, PositionF{}, at(tick), 2, PositionF{}, 10, 0, 0.01, 0, particles));
    }
    for (std::int64_t t = tick; t < tick + 4; ++t) {
      ThinGameTurn turn = at(t);
      for (ParticlesIterator it = particles.iterator(turn); it.is_ok(); it.next()) it.item()->opacity(turn);
    }
  };
  // Two bursts warm up the pools and containers. The twenty measured bursts after them must
  // allocate no bytes on this thread.
  burst(0);
  burst(10);
  const std::uint64_t before = bytes_allocated_by_this_thread();
  for (int round = 0; round < 20; ++round) burst(100 + round * 10);
  EXPECT_EQ(bytes_allocated_by_this_thread() - before, 0u);
  EXPECT_TRUE(particles.live_particles.empty());
}
#endif

TEST(Star, TwinklesOnItsTickAndDrawsTheNext) {
  seed_random(7);
  Star star;
  EXPECT_GE(star.next_twinkle, 0);
  EXPECT_LT(star.next_twinkle, 1000);
  star.next_twinkle = 50;
  const std::pair<std::int64_t, double> before[] = {{0, 1.0}, {49, 1.0}, {50, 1.3}};
  // The star gives 1.0 before its tick and 1.3 on it, then draws its next tick within [tick, tick
  // + 1000).
  for (auto [tick, factor] : before) EXPECT_EQ(star.twinkle(tick), factor) << tick;
  EXPECT_GE(star.next_twinkle, 50);
  EXPECT_LT(star.next_twinkle, 1050);
  // A drawn delay of 0 flashes again at the same tick.
  star.next_twinkle = 60;
  EXPECT_EQ(star.twinkle(60), 1.3);
  star.next_twinkle = 60;
  // A tick before the set one gives 1.0 and no flash.
  EXPECT_EQ(star.twinkle(59), 1.0);
}

TEST(StarSet, AddsRandomStarsInsideTheDisplay) {
  seed_random(3);
  RecordingDisplay display(640, 480);
  StarSet set(&build_images(), &display);
  // 640 * 480 / 2400 = 128 stars, each checked to lie inside the display, with a scale in [0, 1)
  // and one of the star images.
  set.add_random(640 * 480 / 2400);
  ASSERT_EQ(set.stars.size(), 128u);
  const auto& images = build_images().star();
  for (const Star& star : set.stars) {
    EXPECT_GE(star.position.x, 0);
    EXPECT_LT(star.position.x, 640);
    EXPECT_GE(star.position.y, 0);
    EXPECT_LT(star.position.y, 480);
    EXPECT_GE(star.scale, 0);
    EXPECT_LT(star.scale, 1);
    EXPECT_NE(std::find(images.begin(), images.end(), star.image), images.end());
  }
}

}  // namespace
