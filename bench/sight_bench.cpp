// The sight precomputation at generation, on universes of a generated game's size.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "game/game.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/story.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

class QuietProgress : public ProgressListener {
 public:
  QuietProgress() : ProgressListener(0) {}
  void tick(std::optional<std::string>) override { ticks += 1; }
};

class BenchStory : public Story {};

// How a drawn size becomes a radius.
enum class Sizes {
  generated,  // as universe generation does: radius trunc(4 size / pi), about size / 2 lots
  as_lots,    // twice as big: the size is the number of lots
};

std::int64_t radius_of(std::int64_t size, Sizes sizes) {
  if (sizes == Sizes::generated) return static_cast<std::int64_t>(static_cast<double>(size) * 8 * 0.5 / PI);
  // The smallest radius whose ring has `size` lots.
  std::int64_t radius = static_cast<std::int64_t>(static_cast<double>(size) * 8 / PI) - 2;
  while (static_cast<std::int64_t>(2 * radius * PI * 0.125) / 2 < size) ++radius;
  return radius;
}

// Planets placed the way universe generation places them: sizes 12 to 118 kept at random from
// the generator's list, the largest first, centres drawn at a uniform distance below the disc's
// radius (1200 in a generated game), each
// at least 100 from the surfaces of the earlier ones, 100000 attempts in all.
Game* make_universe(std::int64_t n_planets, Sizes sizes, std::int64_t verse_radius, std::uint64_t seed) {
  seed_random(seed);
  Game* game = new Game();
  game->story = new BenchStory();
  const std::int64_t lots_min = 12, lots_max = 120, t = (lots_max - lots_min) / 3;
  std::vector<std::int64_t> drawn;
  for (std::int64_t i = 0; i <= t; ++i)
    for (std::int64_t j = 0; j < t; ++j) drawn.push_back(lots_min + i + 2 * j);
  while (static_cast<std::int64_t>(drawn.size()) > n_planets)
    drawn.erase(drawn.begin() + random_int(static_cast<std::int64_t>(drawn.size())));
  std::sort(drawn.begin(), drawn.end());
  std::int64_t attempts = 0;
  while (!drawn.empty()) {
    std::int64_t radius = radius_of(drawn.back(), sizes);
    drawn.pop_back();
    for (;;) {
      attempts += 1;
      double a = random_real() * TWO_PI;
      double d = random_real() * static_cast<double>(verse_radius);
      Position centre(static_cast<std::int64_t>(std::cos(a) * d), static_cast<std::int64_t>(std::sin(a) * d));
      bool fits = true;
      for (Planet* other : game->planets) {
        std::int64_t least = radius + other->radius + 100;
        if (centre.squared_dist_with(other->position) < least * least) fits = false;
      }
      if (fits) {
        game->planets.push_back(new Planet(centre, radius));
        break;
      }
      if (attempts > 100000) return game;  // the disc is full: the planets formed stay
    }
  }
  return game;
}

void BM_InitSights(benchmark::State& state) {
  Game* game = make_universe(state.range(0), static_cast<Sizes>(state.range(1)), state.range(2), 42);
  for (auto _ : state) {
    QuietProgress progress;
    game->init_sights(progress);
  }
  std::int64_t lots = 0;
  std::int64_t entries = 0;
  std::int64_t local = 0;
  for (Planet* planet : game->planets)
    for (Lot* lot : planet->lots) {
      lots += 1;
      for (const auto& by_height : lot->seen_lists)
        for (const auto& list : by_height) entries += static_cast<std::int64_t>(list.size());
      local += static_cast<std::int64_t>(lot->seen_local.size());
    }
  state.counters["planets"] = static_cast<double>(game->planets.size());
  state.counters["lots"] = static_cast<double>(lots);
  state.counters["list_entries"] = static_cast<double>(entries);
  state.counters["local_entries"] = static_cast<double>(local);
  // Pointers in the lists, and about 64 bytes per node of the seen_local sets.
  state.counters["approx_MB"] = static_cast<double>(entries * 8 + local * 64) / 1e6;
}
// The generated universe; then planets twice as big (12 to 118 lots), which fill the default disc
// after about 14 planets, so also in a disc wide enough for all 55.
BENCHMARK(BM_InitSights)
    ->Args({55, static_cast<std::int64_t>(Sizes::generated), 1200})
    ->Args({55, static_cast<std::int64_t>(Sizes::as_lots), 1200})
    ->Args({55, static_cast<std::int64_t>(Sizes::as_lots), 2400})
    ->Args({55, static_cast<std::int64_t>(Sizes::as_lots), 3000})
    ->Unit(benchmark::kMillisecond);

}  // namespace
