// The shapes drawn for every planet and every building under construction in every frame: the
// cost of building their vertex arrays, on a display that draws nothing.
#include <benchmark/benchmark.h>

#include <vector>

#include "client/display/recording_display.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"

namespace {

class NullDisplay : public RecordingDisplay {
 public:
  NullDisplay() : RecordingDisplay(1920, 1080) {}
  void draw_arrays(const char*, const Opengles1Image*, double, double, double, DrawMode, const float* xyz, const float*,
                   const float*, std::int64_t vertices) override {
    benchmark::DoNotOptimize(xyz[3 * vertices - 1]);
  }
};

Opengles1Image* test_image(Display& display, std::int64_t size) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
  return display.image_from_pixels(size, size, pixels.data());
}

void BM_BlitPlanet(benchmark::State& state) {
  NullDisplay display;
  Opengles1Image* disc = test_image(display, 64);
  // The largest planets: 120 lots.
  auto* planet = new Planet(Position(0, 0), 306);
  auto* nation = new Nation("Watchers");
  for (std::size_t i = 0; i < planet->lots.size(); i += 3)
    nation->eyes_on(Height::low(), false).set(planet->lots[i], 1);
  for (auto _ : state) display.blit_planet(disc, 100, 100, planet, nation, 0.9);
  state.counters["lots"] = static_cast<double>(planet->lots.size());
}
BENCHMARK(BM_BlitPlanet);

void BM_BlitBrickByBrick(benchmark::State& state) {
  NullDisplay display;
  Opengles1Image* house = test_image(display, 96);
  std::int64_t progress = 0;
  for (auto _ : state) {
    display.blit_brick_by_brick(house, 100, 100, 0.3, progress);
    progress = (progress + 37) % 1001;
  }
}
BENCHMARK(BM_BlitBrickByBrick);

}  // namespace
