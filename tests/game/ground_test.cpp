/*
 * Checks where GameTurn::drop puts a resource pile: on the lot itself if it is empty, then on the
 * next and previous neighbours, and, when every lot of the walk is taken, on the starting lot,
 * merging with a pile of the same resource and replacing any other. A DropEvent carrying no
 * resource clears its lot.
 */
#include <gtest/gtest.h>

#include "game/game.h"
#include "game/ground.h"
#include "game/planet.h"

namespace {

struct GroundTest : ::testing::Test {
  ResourceRule wood{"Wood"}, rock{"Rock"};
  Game game;
  GameTurn turn{game};
  // The walk covers 65 lots: all of a 58-lot ring, part of a 117-lot one.
  Planet* small = new Planet(Position(0, 0), 150);
  Planet* large = new Planet(Position(0, 0), 300);

  void fill(Planet* planet, ResourceRule* rule) {
    // Every lot gets a one-unit pile, so no lot of the planet is free.
    for (Lot* lot : planet->lots) lot->resource_on_ground = new RRC(rule, 1);
  }
};

TEST_F(GroundTest, LandsOnTheLotOrItsNextNeighbourFirst) {
  Lot* lot = small->lots[10];
  EXPECT_EQ(turn.drop(lot, new RRC(&wood, 2))->lot, lot);
  // The lot is full now; both neighbours are empty: next comes before prev.
  EXPECT_EQ(turn.drop(lot, new RRC(&wood, 1))->lot, lot->next());
  EXPECT_EQ(turn.drop(lot, new RRC(&wood, 1))->lot, lot->prev());
  // Each drop records one event on the turn.
  EXPECT_EQ(turn.events.size(), 3u);
}

TEST_F(GroundTest, WhenTheWalkIsFullItLandsOnTheStartingLot) {
  fill(large, &rock);
  Lot* start = large->lots[0];
  Lot* beyond = start;
  for (int i = 0; i < 33; ++i) beyond = beyond->next();
  beyond->resource_on_ground = nullptr;  // 33 steps away: outside the walk
  DropEvent* merged = turn.drop(start, new RRC(&rock, 4));
  EXPECT_EQ(merged->lot, start);
  EXPECT_EQ(start->resource_on_ground->count, 5) << "merges with a pile of the same resource";
  DropEvent* replaced = turn.drop(start, new RRC(&wood, 3));
  EXPECT_EQ(replaced->lot, start);
  EXPECT_EQ(start->resource_on_ground->rule, &wood);
  // The wood replaces the five rocks outright, so the count is 3, not 8.
  EXPECT_EQ(start->resource_on_ground->count, 3);

  fill(small, &rock);
  // All 58 lots of the small ring are taken, so the walk wraps round the whole ring without
  // finding room.
  EXPECT_EQ(turn.drop(small->lots[7], new RRC(&wood, 1))->lot, small->lots[7]) << "a whole ring full";
}

TEST_F(GroundTest, DropWithoutResourceEmptiesTheLot) {
  Lot* lot = small->lots[3];
  lot->resource_on_ground = new RRC(&wood, 2);
  turn.add_event(new DropEvent(lot, nullptr));
  EXPECT_EQ(lot->resource_on_ground, nullptr);
}

}  // namespace
