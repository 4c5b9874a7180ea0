// The random-order driver with the nature player at work and every nation owning a den from the
// start: wild animals of the nations' dens join nature's lists and must leave them all when they
// die. Longer runs:
//   VELMORA_RANDOM_SEEDS=10 VELMORA_RANDOM_TURNS=20000 build/tests/ais_tests --gtest_filter='WildRandomOrders*'
#include <gtest/gtest.h>

#include <string>

#include "fixtures/random_orders.h"
#include "fixtures/silent_progress.h"
#include "fixtures/story_orders.h"
#include "fixtures/test_game.h"
#include "game/ais/nature.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"
#include "game/wildlife.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

class MotherNatureFactory : public AiFactory {
 public:
  Player* create() override { return new MotherNature(); }
};

// Builds a den of the nation near its first unit, on the first lot it can take one.
bool build_den(Game& game, Nation* nation, SpawnerRule* den) {
  if (nation->units.empty() || nation->units.front()->lot() == nullptr) return false;
  Planet* planet = nation->units.front()->lot()->planet;
  for (Lot* lot : planet->lots)
    if (den->can_build_at(game, planet, lot, nation)) {
      den->build(*game.last_turn, lot, nation);
      return true;
    }
  return false;
}

TEST(WildRandomOrders, NoDeadAnimalStaysInAnyList) {
  const std::int64_t first = env_or("VELMORA_RANDOM_FIRST_SEED", 1);
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 2);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 1500);
  std::int64_t dens = 0, dead_of_dens = 0;
  for (std::int64_t seed = first; seed < first + seeds; ++seed) {
    auto* story = new_velmora_story();
    Game* game = nullptr;
    {
      Silence quiet;
      game = make_test_game(story, {.n_nations = 3,
                                    .n_planets = 8,
                                    .seed = static_cast<std::uint64_t>(seed),
                                    .add_players = [](GameConfig& config) {
                                      add_idle_players(config);
                                      config.nature_factory = new MotherNatureFactory();
                                    }});
    }
    seat_nations(*game, *game->last_turn, seating_of(*story));
    for (Nation* nation : game->nations)
      if (nation != game->nature) dens += build_den(*game, nation, story->wolf_den()) ? 1 : 0;
    MotherNature* mother = nullptr;
    for (Player* player : game->players)
      if (auto* found = dynamic_cast<MotherNature*>(player)) mother = found;
    ASSERT_NE(mother, nullptr);
    std::vector<Unit*> seen;
    // In slices, so that the nature player's own list is looked at along the way.
    for (std::int64_t done = 0; done < turns; done += 100) {
      std::string broken = drive_random_orders(*game, rules_of(*story), std::min<std::int64_t>(100, turns - done));
      ASSERT_EQ(broken, "") << "seed " << seed << " after turn " << done;
      for (Unit* unit : mother->idles.to_vector()) {
        ASSERT_TRUE(unit->alive) << "seed " << seed << ": a dead animal among nature's idles after turn " << done;
      }
      for (Unit* unit : game->nature->units)
        if (unit->nation != game->nature && std::find(seen.begin(), seen.end(), unit) == seen.end())
          seen.push_back(unit);
    }
    for (Unit* unit : seen) dead_of_dens += unit->alive ? 0 : 1;
  }
  // The runs did what they are for: dens stood, and some of their animals died.
  EXPECT_GT(dens, 0);
  EXPECT_GT(dead_of_dens, 0);
}

}  // namespace
