// The sight precomputation at generation, on universes of a generated game's size.
#include <benchmark/benchmark.h>

#include <optional>
#include <string>

#include "fixtures/silent_progress.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/story.h"
#include "game/verse_generation/layout_generator.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

class BenchStory : public Story {};

// How a drawn size becomes a radius.
enum class Sizes {
  generated,  // as universe generation does: radius trunc(4 size / pi), about size / 2 lots
  as_lots,    // twice as big: the size is the number of lots
};

// Forms planets as universe generation does, with sizes taken as numbers of lots.
class LotSizedLayout : public LayoutGenerator {
 public:
  using LayoutGenerator::LayoutGenerator;
  // The smallest radius whose ring has `size` lots.
  std::int64_t radius_for_size(std::int64_t size) const override {
    std::int64_t radius = static_cast<std::int64_t>(static_cast<double>(size) * 8 / PI) - 2;
    while (static_cast<std::int64_t>(2 * radius * PI * 0.125) / 2 < size) ++radius;
    return radius;
  }
};

// The planets of a new game in a disc of the given radius; with twice-as-big planets the
// default disc fills after about 14 and generation gives up.
Game* make_universe(std::int64_t n_planets, Sizes sizes, std::int64_t verse_radius, std::uint64_t seed) {
  seed_random(seed);
  Game* game = new Game();
  game->story = new BenchStory();
  GameConfig config;
  config.n_planets = n_planets;
  config.verse_radius = verse_radius;
  GameTurn turn(*game);
  SilentProgress progress;
  LayoutGenerator* layout = sizes == Sizes::generated ? new LayoutGenerator(game) : new LotSizedLayout(game);
  // A full disc says so on standard output once.
  layout->form_planets(config, turn, progress);
  return game;
}

void BM_InitSights(benchmark::State& state) {
  Game* game = make_universe(state.range(0), static_cast<Sizes>(state.range(1)), state.range(2), 42);
  for (auto _ : state) {
    SilentProgress progress;
    game->init_sights(progress);
  }
  std::int64_t lots = 0;
  std::int64_t entries = 0;
  std::int64_t local = 0;
  for (Planet* planet : game->planets)
    for (Lot* lot : planet->lots) {
      lots += 1;
      entries += static_cast<std::int64_t>(lot->seen_numbers.size());
      local += static_cast<std::int64_t>(lot->seen_local.size());
    }
  state.counters["planets"] = static_cast<double>(game->planets.size());
  state.counters["lots"] = static_cast<double>(lots);
  state.counters["list_entries"] = static_cast<double>(entries);
  state.counters["local_entries"] = static_cast<double>(local);
  // Lot numbers in the lists, and ring places in the seen_local lists (with their bits).
  state.counters["approx_MB"] = static_cast<double>(entries * 4 + local * 2 + lots * 16) / 1e6;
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
