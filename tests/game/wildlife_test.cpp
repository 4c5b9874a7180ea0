/*
 * Checks wild animals: dens that spawn and refill a herd over time, and drops left on the ground
 * when an animal dies. The fixture seeds the random source with 7, so spawn gaps repeat run to
 * run, and builds a world with Nature and one nation on a single planet. build_den and place both
 * run a fresh turn first. place brings an animal in through NewWildAnimalEvent, as a den does.
 * spawn_ticks_until collects the ticks of those events through a given tick, and ground lists the
 * piles lot by lot.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/unit.h"
#include "game/wildlife.h"
#include "lib/random.h"

namespace {

struct WildlifeTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 160);
  std::vector<MoveNode*> walk;
  Nature* nature = new Nature();
  Nation* aster = new Nation("Aster");

  WildlifeTest() {
    seed_random(7);
    set_up_world(game, &story, {planet}, {nature, aster});
    walk = planet->walk_nodes.values();
    game.nature = nature;
  }

  Spawner* build_den(SpawnerRule* rule, Lot* lot) {
    game.last_turn = game.do_turn();
    // The den is built on the new turn with Nature as owner; cast<Spawner> gives the concrete
    // type.
    return cast<Spawner>(rule->build(*game.last_turn, lot, nature));
  }
  // An animal of that kind standing on the node, brought in as a spawner brings it.
  Animal* place(AnimalRule* kind, MoveNode* node) {
    auto* animal = new Animal();
    animal->rule = kind;
    animal->nation = nature;
    animal->walk_on(node);
    game.last_turn = game.do_turn();
    game.last_turn->add_event(new NewWildAnimalEvent(animal));
    return animal;
  }
  void kill(Unit* unit) {
    game.last_turn = game.do_turn();
    unit->die(*game.last_turn);
  }
  // What lies on the ground of the planet: the resource's name and count, lot by lot.
  std::vector<std::string> ground() const {
    std::vector<std::string> piles;
    for (Lot* lot : planet->lots)
      if (lot->resource_on_ground != nullptr) piles.push_back(lot->resource_on_ground->to_s());
    return piles;
  }
  // Runs turns up to and including that tick; returns the ticks at which animals came.
  std::vector<std::int64_t> spawn_ticks_until(std::int64_t tick) {
    std::vector<std::int64_t> ticks;
    while (game.tick <= tick) {
      GameTurn* turn = game.do_turn();
      for (GameEvent* event : turn->events)
        if (dynamic_cast<NewWildAnimalEvent*>(event) != nullptr) ticks.push_back(turn->tick);
    }
    return ticks;
  }
};

TEST_F(WildlifeTest, ADenSpawnsAtTheNextTickThenEveryPeriodUntilTheHerdIsFull) {
  Spawner* den = build_den(&story.wolf_den, planet->lots[5]);
  const std::int64_t built = game.last_turn->tick;
  for (GameEvent* event : game.last_turn->events)
    EXPECT_EQ(dynamic_cast<InstallBuildingEvent*>(event), nullptr) << "a spawner announces no installation";
  EXPECT_EQ(den->action, nullptr) << "no scaffolding";

  // Four spawns within 3000 ticks: the first at built+1, then each gap between 400 and 429 ticks,
  // and no more once four wolves live.
  std::vector<std::int64_t> ticks = spawn_ticks_until(built + 3000);
  ASSERT_EQ(ticks.size(), 4u);
  EXPECT_EQ(ticks[0], built + 1);
  for (std::size_t i = 1; i < ticks.size(); ++i) {
    EXPECT_GE(ticks[i] - ticks[i - 1], 400) << "gap " << i;
    EXPECT_LE(ticks[i] - ticks[i - 1], 429) << "gap " << i;
  }
  ASSERT_EQ(den->animals.size(), 4u);
  for (Animal* wolf : den->animals) {
    EXPECT_EQ(wolf->spawner, den);
    EXPECT_EQ(wolf->nation, nature);
    EXPECT_EQ(wolf->health(), 150);
    ASSERT_NE(wolf->walk_node, nullptr);
    EXPECT_EQ(wolf->walk_node->lot, planet->lots[5]);
    // A wolf brought in by the den stands on a node of the den's lot without occupying it.
    EXPECT_EQ(wolf->walk_node->occupied_by, nullptr) << "a newcomer claims no nodes";
    EXPECT_NE(std::find(game.animals.begin(), game.animals.end(), wolf), game.animals.end());
  }
  EXPECT_TRUE(nature->units.empty()) << "the nature player lists the animals when it reads their events";

  Animal* first = den->animals.front();
  // Death removes the wolf from the den and from game.animals, so within 430 ticks exactly one
  // replacement spawns.
  kill(first);
  EXPECT_EQ(den->animals.size(), 3u);
  EXPECT_EQ(std::find(game.animals.begin(), game.animals.end(), first), game.animals.end());
  const std::int64_t died = game.last_turn->tick;
  ticks = spawn_ticks_until(died + 430);
  EXPECT_EQ(ticks.size(), 1u) << "the next check replaces the dead wolf";
  EXPECT_EQ(den->animals.size(), 4u);
}

TEST_F(WildlifeTest, ADestroyedDenSpawnsNoMoreWhileItsAnimalsLiveOnAndLeaveTheirDrops) {
  Spawner* den = build_den(&story.wolf_den, planet->lots[5]);
  // After 450 ticks only two wolves exist: built+1 and one gap of at least 400.
  spawn_ticks_until(game.tick + 450);
  ASSERT_EQ(den->animals.size(), 2u);
  game.last_turn = game.do_turn();
  den->destroy(*game.last_turn);
  EXPECT_TRUE(spawn_ticks_until(game.tick + 3000).empty());
  Animal* wolf = den->animals.front();
  EXPECT_TRUE(wolf->alive);
  kill(wolf);
  EXPECT_EQ(den->animals.size(), 1u);
  // A wolf's death leaves 10 Meat even though its den is gone.
  EXPECT_EQ(ground(), std::vector<std::string>{"10 Meat"});
}

TEST_F(WildlifeTest, AnAnimalLeavesItsKindsDropsOnceOnSeparateLots) {
  struct Case {
    std::string name;
    AnimalRule* kind;
    bool on_map;
    std::vector<std::string> left;
  };
  const std::vector<Case> cases = {
      {"a wolf", &story.wolf, true, {"10 Meat"}},
      {"a beetle", &story.beetle, true, {}},
      {"a dino", &story.dino, true, {"100 Meat", "1 Jaw"}},
      {"a dino off the map", &story.dino, false, {}},
  };
  for (const Case& c : cases) {
    Animal* animal = place(c.kind, walk[100]);
    if (!c.on_map) {
      animal->walk_off();
      animal->walk_node = nullptr;
    }
    kill(animal);
    // A strike on the body must not leave a second share.
    animal->hit(*game.last_turn, 10000);
    std::vector<std::string> left = ground();
    // Both lists are sorted since the order of lots is not what is checked; a dino leaves 100 Meat
    // and 1 Jaw on separate lots.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = c.left;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected) << c.name;
    // Emptying every lot keeps one case's piles out of the next.
    for (Lot* lot : planet->lots) lot->resource_on_ground = nullptr;
  }
}

TEST_F(WildlifeTest, RepeatedDeathsLeaveTheExtraDropsCountEachTime) {
  // A pile on the ground grows when more of its resource is dropped onto it; the jaw lying there
  // must not be the rule's own count, or the next dino would leave more.
  for (int i = 0; i < 3; ++i) {
    kill(place(&story.dino, walk[100]));
    for (Lot* lot : planet->lots) {
      RRC* pile = lot->resource_on_ground;
      if (pile == nullptr || pile->rule != &story.jaw) continue;
      EXPECT_NE(pile, story.dino.extra_drop) << "death " << i;
      game.last_turn->add_event(new DropEvent(lot, new RRC(&story.jaw, 5)));
    }
  }
  EXPECT_EQ(story.dino.extra_drop->count, 1);
  // 3 is one jaw per death. The 5 × (1 + 2 + 3) counts one added 5 for each jaw pile found after
  // each death, with 1, 2 and 3 piles found in turn.
  EXPECT_EQ(count_on_ground(planet, &story.jaw), 3 + 5 * (1 + 2 + 3))
      << "each death leaves one jaw; the test adds 5 to every jaw pile after each";
}

}  // namespace
