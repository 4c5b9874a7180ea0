#include "game/ais/nature.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/move_action.h"
#include "game/planet.h"
#include "game/unit_orders.h"
#include "game/wildlife.h"
#include "lib/fatal.h"
#include "lib/random.h"

namespace {

// A planet of five lots (or a larger one) with the nature nation played by a MotherNature,
// and a second nation played by nobody.
struct NatureWorld {
  TestStory story;
  Game game;
  Planet* planet;
  Nature* nature = new Nature();
  Nation* aster = new Nation("Aster");
  MotherNature* mother = new MotherNature();

  explicit NatureWorld(std::int64_t radius = 13) : planet(new Planet(Position(0, 0), radius)) {
    seed_random(3);
    set_up_world(game, &story, {planet}, {nature, aster});
    game.nature = nature;
    mother->nations.push_back(nature);
    game.players.push_back(mother);
    game.last_turn = game.do_turn();
  }

  // A wolf brought in during the turn just run, as its spawner would.
  Animal* spawn(std::size_t lot = 0) {
    auto* animal = new Animal();
    animal->rule = &story.wolf;
    animal->nation = nature;
    animal->walk_on(planet->lots[lot]->walk_nodes.front());
    game.last_turn->add_event(new NewWildAnimalEvent(animal));
    return animal;
  }
  GameTurn* turn() { return game.last_turn = game.do_turn(); }
  // The wandering orders the next turn applies, read before it runs.
  std::vector<MoveOrder*> pending() {
    std::vector<MoveOrder*> found;
    for (Order* order : nature->orders)
      if (auto* move = dynamic_cast<MoveOrder*>(order)) found.push_back(move);
    return found;
  }
};

}  // namespace

TEST(MotherNature, ANewAnimalJoinsNatureAndStartsWanderingInTheNextTurn) {
  NatureWorld world;
  Animal* wolf = world.spawn();
  EXPECT_TRUE(world.nature->units.empty());
  GameTurn* next = world.turn();
  EXPECT_EQ(world.nature->units, std::vector<Unit*>{wolf});
  // Its order was applied in that same turn: the move is under way.
  EXPECT_NE(dynamic_cast<MoveAction*>(wolf->action), nullptr);
  bool started = false;
  for (GameEvent* event : next->events)
    if (auto* change = dynamic_cast<ActionChangeEvent*>(event)) started |= change->animal == wolf;
  EXPECT_TRUE(started);
  // The turn after, reading that start takes it out of the idles.
  EXPECT_TRUE(world.mother->idles.contains(wolf));
  world.turn();
  EXPECT_FALSE(world.mother->idles.contains(wolf));
}

TEST(MotherNature, WalksAlwaysLeaveTheLotAndAnimalsWanderOnAndOn) {
  NatureWorld world;
  ASSERT_EQ(world.planet->lots.size(), 5u);
  Animal* wolf = world.spawn(2);
  GameTurn turn(world.game);
  for (int i = 0; i < 40; ++i) {
    world.mother->idles.erase(wolf);
    world.mother->add_to_idles(turn, wolf);
    ASSERT_NE(world.pending().back()->target->lot, world.planet->lots[2]);
  }
  world.nature->orders.clear();
  world.mother->idles.erase(wolf);
  world.mother->add_to_idles(turn, wolf);
  // Let it walk: several walks in a row, each to another lot than the one it stood on.
  std::vector<Lot*> stops;
  for (int i = 0; i < 3000 && stops.size() < 4; ++i) {
    bool was_idle = wolf->action == nullptr;
    world.turn();
    if (!was_idle && wolf->action == nullptr) stops.push_back(wolf->lot());
  }
  ASSERT_EQ(stops.size(), 4u);
  for (std::size_t i = 1; i < stops.size(); ++i) EXPECT_NE(stops[i], stops[i - 1]);
}

TEST(MotherNature, ListedUnitsGetNoSecondOrderAndOthersUnitsAreIgnored) {
  NatureWorld world;
  Animal* wolf = world.spawn();
  auto* stray = new Animal();  // of no nation
  stray->rule = &world.story.wolf;
  stray->walk_on(world.planet->lots[3]->walk_nodes.front());
  auto* settler = new Human();
  settler->rule = &world.story.person;
  settler->nation = world.aster;
  settler->walk_on(world.planet->lots[4]->walk_nodes.front());
  world.game.last_turn->add_event(new ActionChangeEvent(wolf, nullptr));
  world.game.last_turn->add_event(new ActionChangeEvent(wolf, nullptr));
  world.game.last_turn->add_event(new ActionChangeEvent(stray, nullptr));
  world.game.last_turn->add_event(new ActionChangeEvent(settler, nullptr));
  world.game.last_turn->events.push_back(new GameEvent());  // any other kind
  GameTurn turn(world.game);
  world.mother->do_turn(turn);
  ASSERT_EQ(world.pending().size(), 1u);
  EXPECT_EQ(world.pending().front()->unit, wolf);
  EXPECT_EQ(world.mother->idles.to_vector(), std::vector<Unit*>{wolf});
}

TEST(MotherNature, TheLastChangeOfATurnDecides) {
  NatureWorld world(60);
  Animal* wolf = world.spawn();
  world.turn();  // joins and walks
  world.nature->orders.clear();
  Action* walking = wolf->action;
  ASSERT_NE(walking, nullptr);

  // A start then an end: idle again, with a new order.
  world.mother->idles.clear();
  world.game.last_turn->events = {new ActionChangeEvent(wolf, walking), new ActionChangeEvent(wolf, nullptr)};
  GameTurn first(world.game);
  world.mother->do_turn(first);
  EXPECT_TRUE(world.mother->idles.contains(wolf));
  EXPECT_EQ(world.pending().size(), 1u);

  // An end then a start: out of the idles, with the order the end produced.
  world.nature->orders.clear();
  world.mother->idles.clear();
  world.game.last_turn->events = {new ActionChangeEvent(wolf, nullptr), new ActionChangeEvent(wolf, walking)};
  GameTurn second(world.game);
  world.mother->do_turn(second);
  EXPECT_FALSE(world.mother->idles.contains(wolf));
  EXPECT_EQ(world.pending().size(), 1u);
}

TEST(MotherNature, ADeadAnimalGetsNoOrderAndLeavesTheIdles) {
  NatureWorld world(60);
  Animal* wolf = world.spawn();
  world.turn();
  world.turn();  // walking, out of the idles
  world.nature->orders.clear();
  world.mother->idles.add(wolf);
  wolf->die(*world.game.last_turn);  // its death, then its change to no action
  GameTurn reading(world.game);
  world.mother->do_turn(reading);
  EXPECT_TRUE(world.pending().empty());
  EXPECT_FALSE(world.mother->idles.contains(wolf));
  EXPECT_TRUE(world.nature->units.empty());

  // One killed in the very turn it came joins no list either.
  Animal* short_lived = world.spawn();
  short_lived->die(*world.game.last_turn);
  GameTurn next(world.game);
  world.mother->do_turn(next);
  EXPECT_TRUE(world.nature->units.empty());
  EXPECT_TRUE(world.mother->idles.empty());
}

// A den that another nation built: its animals join nature's lists like any wild animal, and
// leave them all when they die.
TEST(MotherNature, AnAnimalOfANationsSpawnerLeavesEveryListWhenItDies) {
  NatureWorld world(60);
  world.story.wolf_den.build(*world.game.last_turn, world.planet->lots[2], world.aster);
  for (int i = 0; i < 1000 && world.nature->units.empty(); ++i) world.turn();
  ASSERT_EQ(world.nature->units.size(), 1u);
  auto* wolf = cast_not_null<Animal>(world.nature->units.front());
  EXPECT_EQ(wolf->nation, world.aster);
  EXPECT_TRUE(world.mother->idles.contains(wolf));
  wolf->die(*world.game.last_turn);
  world.turn();
  world.turn();
  EXPECT_FALSE(wolf->alive);
  EXPECT_TRUE(world.nature->units.empty());
  EXPECT_FALSE(world.mother->idles.contains(wolf));
  for (Unit* unit : world.aster->units) EXPECT_NE(unit, wolf);
}

TEST(MotherNature, WithoutAnimalsNothingIsOrdered) {
  NatureWorld world;
  for (int i = 0; i < 5; ++i) world.turn();
  GameTurn turn(world.game);
  world.mother->do_turn(turn);
  EXPECT_TRUE(world.mother->idles.empty());
  EXPECT_TRUE(world.pending().empty());
}
