/*
 * Tests that sight follows building upgrades. The fixture places home and, 650 away, a smaller
 * neighbour for the single nation Aster, and sees_neighbour asks whether Aster sees any neighbour
 * lot at high height. The first test builds a tower through orders, finds the neighbour unseen,
 * and upgrades it into an observatory. The upgrade is expected to reveal the neighbour and to
 * leave no count on the home planet. The second test applies build and upgrade events to a
 * building of no nation and expects Aster to gain no eye.
 */
#include <gtest/gtest.h>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/spyglass.h"

namespace {

// Two planets 650 apart: beyond the near and far bands of each other, within the observatory's.
struct SpyglassTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* home = new Planet(Position(0, 0), 150);
  Planet* neighbour = new Planet(Position(650, 0), 60);
  Nation* aster = new Nation("Aster");

  SpyglassTest() { set_up_world(game, &story, {home, neighbour}, {aster}, false); }
  bool sees_neighbour() const {
    for (Lot* lot : neighbour->lots)
      if (aster->sees(lot, Height::high())) return true;
    return false;
  }
};

TEST_F(SpyglassTest, AnUpgradeIntoAnObservatoryMovesTheEyeToTheFartherBand) {
  // Angle 0 points along +x, the side facing the neighbour at (650, 0).
  Lot* facing = home->lot_at_angle(0.0);
  found_test_colony(game, aster, home->lots[29]);
  aster->orders.push_back(new BuildOrder(&story.tower, home, facing, aster));
  while (game.tick <= 200) game.do_turn();
  Building* tower = facing->occupied_by;
  ASSERT_NE(tower, nullptr);
  // The tower alone does not reach the neighbour.
  EXPECT_FALSE(sees_neighbour());
  aster->orders.push_back(new UpgradeBuildingOrder(aster, tower, &story.observatory));
  while (game.tick <= 500) game.do_turn();
  ASSERT_EQ(tower->rule, &story.observatory);
  EXPECT_TRUE(sees_neighbour());
  // The near eye was taken away: what the observatory band leaves out of the own planet is dark.
  for (const auto& [lot, count] : aster->eyes_on(Height::high(), false))
    EXPECT_EQ(count, lot->planet == neighbour ? 1 : 0) << "the observatory band counts only other planets";
}

TEST_F(SpyglassTest, UpgradingABuildingOfNoNationChangesNoEye) {
  // The building has no nation, and its events are applied through a turn of its own rather than
  // do_turn.
  Building* wild = new Building(&story.tower, home, nullptr);
  GameTurn turn(game);
  turn.add_event(new BuildEvent(wild, home->lots[5], nullptr));
  turn.add_event(new UpgradeBuildingEvent(wild, &story.observatory));
  EXPECT_EQ(wild->rule, &story.observatory);
  EXPECT_TRUE(aster->eyes_on(Height::high(), false).empty());
}

}  // namespace
