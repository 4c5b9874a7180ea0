/*
 * Checks humans working inside buildings: work force, entering through an order, leaving through
 * an order or when the building is destroyed, death inside, and dropping out of watch towers'
 * view. The ColonyWorld base supplies the world, turns, spawning and placing. The fixture places
 * Aster's workshop on lots 20 to 22. walk_in sends an enter order and runs until the human is
 * idle. put_inside skips the walk by adding an EnterBuildingEvent to the current turn.
 */
#include <gtest/gtest.h>

#include "fixtures/colony_world.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/fog_of_war.h"
#include "game/watch_towers.h"
#include "game/workers.h"

namespace {

struct WorkersTest : ::testing::Test, ColonyWorld {
  Building* workshop = nullptr;  // lots 20 to 22, aster's

  WorkersTest() { workshop = place(&story.workshop, lot(20), aster); }

  // The human walks in through an enter order.
  std::vector<GameEvent*> walk_in(Human* human, Building* building) {
    aster->orders.push_back(new EnterBuildingOrder(aster, human, building));
    return run_until_idle(human, 200);
  }
  void put_inside(Human* human, Building* building) { turn()->add_event(new EnterBuildingEvent(building, {human})); }
};

TEST_F(WorkersTest, EachWorkerAddsTenToTheWorkForceOfOne) {
  struct Case {
    std::size_t workers;
    std::int64_t force;
  } cases[] = {{0, 1}, {1, 11}, {3, 31}};
  for (const Case& c : cases) {
    // Huts on lots 5, 8 and 14 and workers from lot 40 on keep the cases' buildings and humans
    // apart.
    Building* hut = place(&story.hut, lot(5 + 3 * c.workers), aster);
    for (std::size_t i = 0; i < c.workers; ++i) put_inside(spawn(lot(40 + 2 * i), aster), hut);
    EXPECT_EQ(hut->work_force(), c.force) << c.workers << " workers";
  }
}

TEST_F(WorkersTest, AHumanWalksInLeavesTheMapAndIsListedOnEveryLotOfTheBuilding) {
  Human* human = spawn(lot(30), aster);
  aster->queued_orders.push_back(new MoveOrder(aster, human, lot(40)->walk_nodes.front()));
  std::vector<GameEvent*> events = walk_in(human, workshop);
  ASSERT_EQ(only<EnterBuildingEvent>(events).size(), 1u);
  EXPECT_EQ(human->inside, workshop);
  EXPECT_EQ(workshop->occupants, (std::vector<Human*>{human}));
  EXPECT_EQ(human->walk_node, nullptr);
  EXPECT_FALSE(human->registered_eye.has_value()) << "a worker sees nothing";
  for (MoveNode* node : planet->walk_nodes.values()) {
    EXPECT_NE(node->occupied_by, human);
    EXPECT_TRUE(std::find(node->transited_by.begin(), node->transited_by.end(), human) == node->transited_by.end());
  }
  for (Lot* covered : workshop->lots) EXPECT_EQ(covered->entities(), (std::vector<BaseEntity*>{human}));
  // Lot 23 lies outside the workshop, so it lists no one.
  EXPECT_EQ(lot(23)->entities(), (std::vector<BaseEntity*>{}));
  EXPECT_EQ(human->orders_queue.size(), 1u) << "inside, the human does not go on with its queued orders";
}

TEST_F(WorkersTest, ADestroyedBuildingLetsTheLastToEnterOutFirst) {
  Human* a = spawn(lot(30), aster);
  Human* b = spawn(lot(34), aster);
  put_inside(a, workshop);
  put_inside(b, workshop);
  GameTurn* falling = turn();
  workshop->destroy(*falling);
  auto exits = only<ExitBuildingEvent>(falling->events);
  ASSERT_EQ(exits.size(), 2u);
  // Exits run in reverse order of entry: b first, then a, and all before DestroyBuildingEvent.
  EXPECT_EQ(exits[0]->units, (std::vector<Human*>{b}));
  EXPECT_EQ(exits[1]->units, (std::vector<Human*>{a}));
  EXPECT_EQ(names(falling->events).back(), "DestroyBuildingEvent") << "the workers leave before the building falls";
  EXPECT_TRUE(workshop->occupants.empty());
  EXPECT_EQ(b->walk_node, lot(20)->walk_nodes.front()) << "out onto the first walk node of the first lot";
  EXPECT_EQ(lot(20)->walk_nodes.front()->occupied_by, b);
  // Only b got the first walk node; running turns lets a find its own node.
  run_until_idle(a);
  for (Human* human : {a, b}) {
    EXPECT_EQ(human->inside, nullptr);
    EXPECT_TRUE(human->registered_eye.has_value());
    EXPECT_EQ(human->walk_node->occupied_by, human) << "each settles";
  }
}

TEST_F(WorkersTest, AnExitOrderStopsAtTheFirstHumanNotInside) {
  Human* a = spawn(lot(30), aster);
  Human* b = spawn(lot(34), aster);
  Human* stranger = spawn(lot(38), aster);
  put_inside(a, workshop);
  put_inside(b, workshop);
  // The stranger never entered, so the order moves a out, prints the line and stops before b.
  aster->orders.push_back(new ExitBuildingOrder(aster, workshop, {a, stranger, b}));
  testing::internal::CaptureStdout();
  turn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "fire worker invalid\n");
  EXPECT_EQ(a->inside, nullptr);
  EXPECT_NE(a->walk_node, nullptr);
  EXPECT_EQ(workshop->occupants, (std::vector<Human*>{b}));
}

// --- Mended paths

TEST_F(WorkersTest, AHumanArrivingAtAFallenBuildingStaysOnTheMap) {
  // The order is given, one turn runs, and the workshop falls on the next, before the human can
  // get there.
  Human* human = spawn(lot(40), aster);
  aster->orders.push_back(new EnterBuildingOrder(aster, human, workshop));
  turn();
  workshop->destroy(*turn());
  run_until_idle(human);
  EXPECT_EQ(human->inside, nullptr);
  EXPECT_TRUE(workshop->occupants.empty());
  ASSERT_NE(human->walk_node, nullptr);
  EXPECT_EQ(human->walk_node->occupied_by, human);
}

TEST_F(WorkersTest, AWorkerThatDiesInsideStopsWorkingAndStaysOffTheMap) {
  Human* dying = spawn(lot(30), aster);
  Human* living = spawn(lot(34), aster);
  put_inside(dying, workshop);
  put_inside(living, workshop);
  // The dead worker leaves occupants; work force 11 is one remaining worker, and destruction lets
  // only one out.
  dying->die(*turn());
  EXPECT_EQ(workshop->occupants, (std::vector<Human*>{living}));
  EXPECT_EQ(workshop->work_force(), 11);
  GameTurn* falling = turn();
  workshop->destroy(*falling);
  EXPECT_EQ(only<ExitBuildingEvent>(falling->events).size(), 1u);
  for (MoveNode* node : planet->walk_nodes.values()) EXPECT_NE(node->occupied_by, dying);
}

TEST_F(WorkersTest, AWorkerLeavesTheViewOfTheTowersWatchingIt) {
  // Borea's bell tower on lot 26 is placed to watch the human on its way to the workshop.
  Building* tower = place(&story.bell_tower, lot(26), borea);
  Human* human = spawn(lot(30), aster);
  std::vector<GameEvent*> events = walk_in(human, workshop);
  std::vector<std::string> seen = names(events);
  auto entered = std::find(seen.begin(), seen.end(), "EnterBuildingEvent");
  ASSERT_NE(entered, seen.end());
  ASSERT_NE(entered, seen.begin());
  // The tower's closing alert must come in the event list just before the entry.
  EXPECT_EQ(*(entered - 1), "WatchTowerAlertEvent") << "the closing alert comes before the entry";
  EXPECT_TRUE(human->watched_by.empty());
  EXPECT_FALSE(tower->spotted.contains(human));
}

}  // namespace
