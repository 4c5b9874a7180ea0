// The random-order driver on the test catalogue: a hand-made world and a generated universe.
//
// CI runs a few seeds briefly. A longer run:
//   VELMORA_RANDOM_SEEDS=20 VELMORA_RANDOM_TURNS=5000 build/tests/model_tests --gtest_filter='RandomOrders*'
// (VELMORA_RANDOM_FIRST_SEED picks where the seeds start.)
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/random_orders.h"
#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/transport.h"
#include "lib/random.h"

namespace {

// Every kind of building, item and process of the test catalogue that an order may name.
RandomOrderRules rules_of(TestStory& story) {
  return {{&story.hut,       &story.workshop, &story.hall,         &story.wall,     &story.field,
           &story.ore_mine,  &story.tower,    &story.observatory,  &story.catapult, &story.field_catapult,
           &story.flag_post, &story.obelisk,  &story.housing_rule, &story.school,   &story.infirmary,
           &story.market,    &story.loft,     &story.bell_tower,   &story.wolf_den, &story.woodcutter},
          {&story.timber, &story.stone, &story.grain, &story.bread, &story.cloth, &story.material, &story.food_meta,
           &story.club, &story.bow, &story.gun, &story.flag, &story.nuke, &story.catapult_kit, &story.gate_stone,
           &story.helmet_rule, &story.lumber},
          {&story.rest, &story.saw, &story.forge, &story.recruit, &story.build_cart, &story.reap, &story.dig}};
}

// A stock, a market, a cart and humans carrying weapons, flags and tools.
Seating seating_of(TestStory& story) {
  return {{&story.timber, &story.stone, &story.bread, &story.cloth, &story.club, &story.bow},
          {&story.flag, &story.club, &story.bow, &story.gun, &story.nuke, &story.catapult_kit, nullptr},
          &story.person,
          &story.cart,
          &story.market};
}

// Two planets joined by gates; three nations with a colony each, a wolf den and items lying about.
struct FixtureWorld {
  TestStory story;
  Game game;
  Planet* home = new Planet(Position(0, 0), 150);
  Planet* far = new Planet(Position(2500, 0), 120);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  Nation* cyrene = new Nation("Cyrene");
  RandomOrderRules rules() { return rules_of(story); }

  FixtureWorld() {
    game.nature = new Nature();
    set_up_world(game, &story, {home, far}, {game.nature, aster, borea, cyrene});
    GameTurn* turn = game.do_turn();
    game.last_turn = turn;
    for (Planet* planet : {home, far}) story.gate.build(*turn, planet->lots[2], nullptr);
    story.wolf_den.build(*turn, far->lots[30], game.nature);
    seat_nation(game, *turn, aster, home->lots[10], seating_of(story));
    seat_nation(game, *turn, borea, home->lots[35], seating_of(story));
    seat_nation(game, *turn, cyrene, far->lots[10], seating_of(story));
    for (std::size_t i = 50; i < 56; ++i)
      home->lots[i]->resource_on_ground = new RRC(i % 2 == 0 ? &story.stone : &story.club, 5);
  }
};

// A universe generated on the test catalogue, each nation seated where its first human stands.
Game* generated_world(TestStory* story, std::uint64_t seed) {
  TestGameOptions options;
  options.n_nations = 3;
  options.n_planets = 6;
  options.seed = seed;
  Silence quiet;
  Game* game = make_test_game(story, options);
  seat_nations(*game, *game->last_turn, seating_of(*story));
  return game;
}

std::int64_t first_seed() { return env_or("VELMORA_RANDOM_FIRST_SEED", 1); }

TEST(RandomOrders, AHandMadeWorldKeepsItsBookkeeping) {
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 3);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 700);
  for (std::int64_t seed = first_seed(); seed < first_seed() + seeds; ++seed) {
    FixtureWorld world;
    seed_random(static_cast<std::uint64_t>(seed));
    std::string broken = drive_random_orders(world.game, world.rules(), turns);
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
}

TEST(RandomOrders, AGeneratedUniverseKeepsItsBookkeeping) {
  const std::int64_t seeds = env_or("VELMORA_RANDOM_SEEDS", 2);
  const std::int64_t turns = env_or("VELMORA_RANDOM_TURNS", 500);
  for (std::int64_t seed = first_seed(); seed < first_seed() + seeds; ++seed) {
    auto* story = new TestStory();
    Game* game = generated_world(story, static_cast<std::uint64_t>(seed));
    std::string broken = drive_random_orders(*game, rules_of(*story), turns);
    EXPECT_EQ(broken, "") << "seed " << seed;
  }
}

}  // namespace
