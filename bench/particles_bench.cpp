// The particles' walk of each frame (motion, opacity, retirement) and the bursts that refill the
// store from its pools: the cost per live particle.
#include <benchmark/benchmark.h>

#include "client/effects/particles.h"
#include "game/turn.h"

namespace {

// A steady store of about n particles: each frame n / 20 are born with lives of 1 to 40 ticks,
// lines and circles alike, and one walk moves them and retires the dead.
void BM_ParticlesFrame(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  Particles particles;
  ThinGameTurn turn;
  std::int64_t born = 0;
  for (auto _ : state) {
    ++turn.tick;
    for (std::int64_t i = 0; i < n / 20; ++i, ++born) {
      std::int64_t ttl = 1 + born % 40;
      if (born % 2 == 0) {
        particles.add(ParticleOnLine::recycled(nullptr, PositionF{0, 0}, turn, ttl, PositionF{0.1, 0.2}, particles));
      } else {
        ParticleOnCircle* cloud =
            ParticleOnCircle::recycled(nullptr, PositionF{}, turn, ttl, PositionF{}, 200, 0, 0.002, 0.00001, particles);
        cloud->fade_in = true;
        particles.add(cloud);
      }
    }
    double sum = 0;
    for (ParticlesIterator it = particles.iterator(turn); it.is_ok(); it.next()) sum += it.item()->opacity(turn);
    benchmark::DoNotOptimize(sum);
  }
  state.counters["live"] = static_cast<double>(particles.live_particles.size());
}
BENCHMARK(BM_ParticlesFrame)->Arg(200)->Arg(2000);

}  // namespace
