/*
 * Checks that add_computer_players, given three nations, yields five players: a local human first,
 * an Aida for each of the three nations, and a MotherNature last whose only nation is
 * game->nature.
 */
#include "game/ais/computer_players.h"

#include <gtest/gtest.h>

#include "fixtures/test_game.h"
#include "game/ais/aida.h"
#include "game/ais/nature.h"
#include "game/nation.h"

TEST(ComputerPlayers, TheProgramsFactoriesGiveEveryComputerNationAnAidaAndNatureItsPlayer) {
  TestStory story;
  Game* game = make_test_game(&story, {.n_nations = 3, .add_players = add_computer_players});
  ASSERT_EQ(game->players.size(), 5u);
  EXPECT_NE(dynamic_cast<LocalHumanPlayer*>(game->players.front()), nullptr);
  for (std::size_t i = 1; i <= 3; ++i) EXPECT_NE(dynamic_cast<Aida*>(game->players[i]), nullptr);
  EXPECT_NE(dynamic_cast<MotherNature*>(game->players.back()), nullptr);
  EXPECT_EQ(game->players.back()->nations, std::vector<Nation*>{game->nature});
}
