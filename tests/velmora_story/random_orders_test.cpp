// The random-order driver on a universe generated with the game's own catalogue.
//
// CI runs a few seeds briefly. A longer run:
//   VELMORA_RANDOM_SEEDS=20 VELMORA_RANDOM_TURNS=5000 build/tests/story_tests --gtest_filter='RandomOrders*'
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/random_orders.h"
#include "fixtures/silent_progress.h"
#include "fixtures/story_orders.h"
#include "fixtures/test_game.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/transport.h"
#include "lib/random.h"
#include "velmora_story/velmora_story.h"

namespace {

// Generates small universes from the real catalogue, seeds nations, then issues random orders and
// checks the game's bookkeeping after them.
TEST(RandomOrders, AUniverseOfTheCatalogueKeepsItsBookkeeping) {
  // env_or takes the variable's value when it is set, otherwise the default. By default seeds 1
  // and 2 run for 400 turns each.
  const std::int64_t first = env_or("VELMORA_RANDOM_FIRST_SEED", 1);
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 2);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 400);
  // Runs seeds first through first + seeds - 1. With VELMORA_RANDOM_SEEDS at 0 or below, nothing
  // runs and the test passes.
  for (std::int64_t seed = first; seed < first + seeds; ++seed) {
    auto* story = new_velmora_story();
    Game* game = nullptr;
    {
      // Silence lives only in this block, so it covers game creation and nothing after it.
      Silence quiet;
      // Eight planets and three nations keep each seed quick. The signed seed is converted to the
      // unsigned field.
      game = make_test_game(story, {.n_nations = 3, .n_planets = 8, .seed = static_cast<std::uint64_t>(seed)});
    }
    // Nations are seated before any orders are driven.
    seat_nations(*game, *game->last_turn, seating_of(*story));
    // An empty string means no broken bookkeeping was found. Otherwise it describes what broke.
    std::string broken = drive_random_orders(*game, rules_of(*story), turns);
    // The seed is printed so a failing run can be repeated with VELMORA_RANDOM_FIRST_SEED set to
    // it.
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
}

}  // namespace
