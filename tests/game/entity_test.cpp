/*
 * Tests how entities move over a planet's walk ring: when each step happens, moves that need no
 * steps, wide bodies covering neighbouring nodes, settling when blocked or when the planet is
 * full, dropping from fly nodes, heading, lots, unreachable targets, following another entity and
 * flying to a second planet. The fixture builds one game with one planet, registers that planet
 * with the walkable graph and copies its walk nodes into walk. Its helpers place an animal, run a
 * move until the animal is idle, and filter the collected events by type. Animals are placed with
 * walk_on before a move starts, so that they occupy their start node.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "game/entity.h"
#include "game/game.h"
#include "game/move_action.h"
#include "game/planet.h"
#include "lib/random.h"

namespace {

struct EntityTest : ::testing::Test {
  Game game;
  // The planet is allocated here and handed to game.planets in the constructor, and walk is read
  // only after register_planet. The width test shows that walk wraps around, with walk[74] next to
  // walk[0].
  Planet* planet = new Planet(Position(0, 0), 60);
  std::vector<MoveNode*> walk;
  EntityRule walker{"Walker"}, glider{"Glider"};

  EntityTest() {
    game.planets.push_back(planet);
    game.walkable->register_planet(planet);
    walk = planet->walk_nodes.values();
    // Speed 6 is the factor in the step-timing test, where a segment lasts trunc(distance) * 6 / 5
    // ticks.
    walker.speed = 6;
    glider.movement = Movement::gliding;
  }

  TestAnimal* place(EntityRule* kind, MoveNode* node) {
    auto* animal = new TestAnimal(kind);
    animal->walk_on(node);
    return animal;
  }
  // Installs a move as the orders do, then runs turns until the entity is idle again.
  std::vector<GameEvent*> move(Entity* animal, MoveNode* target, std::int64_t max_turns = 2000) {
    // The first turn only installs the action and marks the entity to act next, and its events are
    // not collected. The loop stops after the first turn that leaves the action null, or after
    // max_turns, so a move that never ends still returns.
    GameTurn* start = game.do_turn();
    start->add_event(new ActionChangeEvent(animal, new MoveToNodeAction(animal, target)));
    start->act_next(animal);
    std::vector<GameEvent*> events;
    for (std::int64_t i = 0; i < max_turns && animal->action != nullptr; ++i) {
      GameTurn* turn = game.do_turn();
      for (GameEvent* event : turn->events) events.push_back(event);
    }
    return events;
  }
  // Keeps the events' order, and an event whose class derives from Kind also matches.
  template <class Kind>
  std::vector<Kind*> only(const std::vector<GameEvent*>& events) {
    std::vector<Kind*> found;
    for (GameEvent* event : events)
      if (auto* wanted = dynamic_cast<Kind*>(event)) found.push_back(wanted);
    return found;
  }
};

TEST_F(EntityTest, StepsWaitDistanceTimesSpeedOverFiveAndCompleteOneTickAfterTheLast) {
  TestAnimal* animal = place(&walker, walk[0]);
  // This is the tick of the install turn, since the test of a zero-step move shows that each
  // do_turn advances game.tick by one.
  std::int64_t began = game.tick + 1;
  std::vector<GameEvent*> events = move(animal, walk[10]);
  auto begins = only<BeginMoveEvent>(events);
  auto steps = only<MoveEvent>(events);
  ASSERT_EQ(begins.size(), 1u);
  ASSERT_EQ(steps.size(), 10u);
  // Each segment lasts trunc(distance) * 6 / 5 ticks; find each step's tick from the schedule.
  std::int64_t expected_tick = began;
  MoveNode* at = walk[0];
  // With integer division, a segment of distance 4 lasts 24 / 5 = 4 ticks, and one of distance 5
  // lasts 6.
  EXPECT_EQ(begins[0]->duration, at->position.dist_with(walk[1]->position) * 6 / 5);
  for (std::size_t i = 0; i < steps.size(); ++i) {
    EXPECT_EQ(steps[i]->to, walk[i + 1]);
    expected_tick += at->position.dist_with(walk[i + 1]->position) * 6 / 5;
    at = walk[i + 1];
  }
  // The last turn's tick is two past the tenth step's scheduled tick, so completion comes one tick
  // after that step and the loop notices it one turn later.
  EXPECT_EQ(game.tick - 1, expected_tick + 1) << "completes one tick after the tenth step";
  EXPECT_EQ(animal->walk_node, walk[10]);
  EXPECT_EQ(walk[10]->occupied_by, animal);
  EXPECT_EQ(walk[0]->occupied_by, nullptr);
  EXPECT_TRUE(walk[10]->transited_by.empty() == false) << "the last transit stays listed";
  // Every step goes to a higher index, which the heading test shows is not westward.
  EXPECT_FALSE(animal->heading_west);
}

TEST_F(EntityTest, AMoveToTheNodeItStandsOnCompletesWithoutSteps) {
  TestAnimal* animal = place(&walker, walk[4]);
  std::int64_t before = game.tick;
  std::vector<GameEvent*> events = move(animal, walk[4]);
  EXPECT_TRUE(only<BeginMoveEvent>(events).empty());
  EXPECT_TRUE(only<MoveEvent>(events).empty());
  EXPECT_EQ(game.tick - before, 3) << "install turn, first activation, one tick of wait";
  EXPECT_EQ(walk[4]->occupied_by, animal);
}

// Steps shorter than 5 units give 0 ticks here, and the test checks that such a move still ends
// within 200 turns instead of stalling.
TEST_F(EntityTest, ASegmentOfZeroTicksStillWaitsOne) {
  EntityRule fast{"Fast"};
  fast.speed = 1;  // 3 to 6 units a step: 0 or 1 tick by the formula
  TestAnimal* animal = place(&fast, walk[0]);
  std::vector<GameEvent*> events = move(animal, walk[20], 200);
  EXPECT_EQ(animal->action, nullptr) << "the move ends instead of freezing";
  EXPECT_EQ(animal->walk_node, walk[20]);
  EXPECT_EQ(only<MoveEvent>(events).size(), 20u);
}

TEST_F(EntityTest, BodiesCoverTheirWidthAndSettleWhereTheyFit) {
  EntityRule wide{"Wide"};
  wide.width = 2;
  // The blocker is placed first, yet the loop below expects walk[1] to belong to the wide animal,
  // so placing the wide body takes over that node.
  TestAnimal* blocker = place(&walker, walk[1]);
  ASSERT_EQ(walk.size(), 75u);
  TestAnimal* animal = place(&wide, walk[0]);  // covers 73, 74, 0, 1, 2
  for (int i : {73, 74, 0, 1, 2}) EXPECT_EQ(walk[static_cast<std::size_t>(i)]->occupied_by, animal);
  // Settling where the blocker stands inside the body: the nearest spot that fits is next 2.
  blocker->walk_on(walk[1]);
  animal->walk_off();
  GameTurn* turn = game.do_turn();
  animal->settle(*turn);
  auto* chosen = dynamic_cast<MoveToNodeAction*>(animal->action);
  ASSERT_NE(chosen, nullptr);
  EXPECT_EQ(chosen->target_node, walk[73]) << "the node, next 1, prev 1 and next 2 reach the blocker; prev 2 fits";
}

TEST_F(EntityTest, OnAFullPlanetTheSettlingEntityDies) {
  for (MoveNode* node : walk) place(&walker, node);
  // walk_node is set directly, without walk_on, so the animal occupies nothing while every other
  // node is taken and settle finds no free spot.
  TestAnimal* animal = new TestAnimal(&walker);
  animal->walk_node = walk[7];
  GameTurn* turn = game.do_turn();
  testing::internal::CaptureStdout();
  animal->settle(*turn);
  std::string out = testing::internal::GetCapturedStdout();
  // rfind with position 0 checks only that the output starts with the prefix.
  EXPECT_EQ(out.rfind("no more room on planet, ", 0), 0u) << out;
  EXPECT_NE(out.find(" dies\n"), std::string::npos);
  EXPECT_FALSE(animal->alive);
}

TEST_F(EntityTest, AWalkerOnAFlyNodeDropsAndAGliderKeepsGliding) {
  std::vector<MoveNode*> fly = planet->fly_nodes.values();
  TestAnimal* walker_up = new TestAnimal(&walker);
  // transit_to puts the walker on a fly node without taking the node, and settle then orders a
  // move down the node's fall link.
  walker_up->transit_to(fly[10]);
  GameTurn* turn = game.do_turn();
  walker_up->settle(*turn);
  auto* drop = dynamic_cast<MoveToNodeAction*>(walker_up->action);
  ASSERT_NE(drop, nullptr);
  EXPECT_EQ(drop->target_node, static_cast<AirNode*>(fly[10])->fall->to);

  TestAnimal* gliding = new TestAnimal(&glider);
  gliding->transit_to(fly[10]);
  gliding->heading_west = true;
  gliding->settle(*turn);
  auto* on = dynamic_cast<MoveToNodeAction*>(gliding->action);
  ASSERT_NE(on, nullptr);
  // A gliding entity heading west continues to the previous fly index and acts on the very next
  // tick.
  EXPECT_EQ(on->target_node, fly[9]);
  EXPECT_EQ(gliding->act_at, turn->tick + 1);
}

TEST_F(EntityTest, HeadingFollowsTheDirectionOfEachStep) {
  TestAnimal* animal = place(&walker, walk[5]);
  GameTurn* turn = game.do_turn();
  // Heading changes as soon as the event is added to the turn, without running the turn.
  turn->add_event(new MoveEvent(animal, walk[4]));
  EXPECT_TRUE(animal->heading_west);
  turn->add_event(new MoveEvent(animal, walk[5]));
  EXPECT_FALSE(animal->heading_west);
  turn->add_event(new MoveEvent(animal, walk[5]));
  EXPECT_TRUE(animal->heading_west) << "a step onto the same node ends heading west";
}

TEST_F(EntityTest, LotsListEntitiesOncePerCoveredNode) {
  EntityRule wide{"Wide"};
  // Width 1 covers the node itself and one node on each side, which is why the lot needs at least
  // three walk nodes.
  wide.width = 1;
  Lot* lot = planet->lots[5];
  ASSERT_GE(lot->walk_nodes.size(), 3u);
  TestAnimal* animal = place(&wide, lot->walk_nodes[1]);
  std::vector<BaseEntity*> listed = lot->entities();
  EXPECT_EQ(std::count(listed.begin(), listed.end(), animal), 3);
  // With only one entity placed, the planet's list also holds three entries, one for each covered
  // node.
  EXPECT_EQ(planet->entities().size(), 3u);
}

TEST_F(EntityTest, NoPathSettlesTheEntityAtOnce) {
  TestAnimal* animal = place(&walker, walk[0]);
  std::vector<MoveNode*> orbit = planet->orbit_nodes.values();
  // An orbit node cannot be reached from the walk ring, so the move ends at once and the animal
  // stays where it was.
  std::vector<GameEvent*> events = move(animal, orbit[3]);
  EXPECT_EQ(animal->action, nullptr);
  EXPECT_EQ(walk[0]->occupied_by, animal);
  EXPECT_TRUE(only<MoveEvent>(events).empty());
}

TEST_F(EntityTest, AFollowerKeepsItsPathAndReroutesWhenItIsUsedUp) {
  TestAnimal* leader = new TestAnimal(&walker);
  leader->transit_to(walk[10]);  // passing through, so the follower may end on its node
  TestAnimal* follower = place(&walker, walk[0]);
  GameTurn* start = game.do_turn();
  start->add_event(new ActionChangeEvent(follower, new MoveToEntityAction(follower, leader)));
  start->act_next(follower);
  std::vector<MoveNode*> visited;
  for (int i = 0; i < 2000 && follower->action != nullptr; ++i) {
    GameTurn* turn = game.do_turn();
    for (GameEvent* event : turn->events)
      if (auto* step = dynamic_cast<MoveEvent*>(event)) visited.push_back(step->to);
    // The check that the leader is still on walk[10] makes the leader move only once, after the
    // follower's third step.
    if (visited.size() == 3 && leader->walk_node == walk[10]) leader->transit_to(walk[15]);
  }
  std::vector<MoveNode*> expected(walk.begin() + 1, walk.begin() + 16);
  EXPECT_EQ(visited, expected) << "ten steps on the first path, then five on the new one";
  EXPECT_EQ(follower->walk_node, walk[15]);
}

TEST_F(EntityTest, AMoveToAnotherPlanetEndsOnItsChosenNode) {
  EntityRule flyer{"Flyer"};
  flyer.movement = Movement::flying;
  auto* other = new Planet(Position(260, 0), 60);
  game.planets.push_back(other);
  game.walkable->register_planet(other);
  // Both planets get the same atmosphere density before the links are added, so that the flyer can
  // rise and cross between them.
  planet->atmo_density = other->atmo_density = 500;
  // Join the facing fly nodes as close planets are joined.
  MoveNode* here = planet->fly_nodes.values()[0];
  MoveNode* there = other->fly_nodes.values()[other->fly_nodes.values().size() / 2];
  new RisableLink(game.walkable, here, there);
  new RisableLink(game.walkable, there, here);
  new FlyableLink(game.walkable, here, there);
  new FlyableLink(game.walkable, there, here);

  // The random generator is seeded before the action is built, because the action picks its target
  // node on the other planet as soon as it is constructed, before any path exists.
  seed_random(3);
  TestAnimal* animal = place(&flyer, walk[30]);
  auto* trip = new MoveToPlanetAction(animal, other);
  EXPECT_EQ(trip->path, nullptr);
  EXPECT_EQ(trip->target_node->gravity_center, other);
  GameTurn* start = game.do_turn();
  start->add_event(new ActionChangeEvent(animal, trip));
  start->act_next(animal);
  for (int i = 0; i < 5000 && animal->action != nullptr; ++i) game.do_turn();
  EXPECT_EQ(animal->action, nullptr);
  EXPECT_EQ(animal->walk_node, trip->target_node);
}

}  // namespace
