/*
 * Tests how nations are created and named, how players are paired with nations, and how a turn
 * consumes a nation's orders. RecordingOrder appends its name to a shared log when applied and may
 * run a reaction that adds more orders during the turn. QueueableOrder logs when it is enqueued
 * instead. DoomedNation reports a loss once its flag is set. Games come from make_test_game or are
 * put together by hand, and each hand-built nation is passed to keep_standing before a turn runs.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "game/nation.h"
#include "game/order.h"
#include "game/player.h"

namespace {

// An order that records that it ran and may run a reaction then.
class RecordingOrder : public Order {
 public:
  // log is not owned; it must outlive the order, which the tests ensure by keeping it on the stack
  // for the whole test.
  RecordingOrder(std::vector<std::string>* log, std::string name, std::function<void()> reaction = {})
      : log(log), name(std::move(name)), reaction(std::move(reaction)) {}
  void apply(GameTurn&) override {
    log->push_back(name);
    if (reaction) reaction();
  }
  std::vector<std::string>* log;
  std::string name;
  std::function<void()> reaction;
};

class QueueableOrder : public RecordingOrder {
 public:
  using RecordingOrder::RecordingOrder;
  // Only this subclass overrides enqueue. A plain RecordingOrder placed in the queued list never
  // logs, which is how the test sees that it was dropped.
  void enqueue(GameTurn&) override { log->push_back("queued " + name); }
};

// A nation that has lost as soon as it is told so.
class DoomedNation : public Nation {
 public:
  using Nation::Nation;
  bool has_lost() const override { return doomed; }
  bool doomed = false;
};

TEST(Nations, CreatedWithCatalogueNamesThenNumberedFallbacks) {
  TestStory story;
  story.names = {"Aster", "Borea"};
  // Three drawn nations plus one player nation, with nature first, make five nations.
  Game* game = make_test_game(&story, {.n_nations = 3, .n_player_nations = 1});
  ASSERT_EQ(game->nations.size(), 5u);
  EXPECT_EQ(game->nations[0], game->nature);
  EXPECT_EQ(game->nature->name, "Nature");
  std::vector<std::string> drawn = {game->nations[1]->name, game->nations[2]->name};
  // Catalogue names are handed out in no fixed order, so they are compared sorted.
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, (std::vector<std::string>{"Aster", "Borea"}));
  // With the catalogue's two names used up, the last two nations get numbered names.
  EXPECT_EQ(game->nations[3]->name, "Nation 2");
  EXPECT_EQ(game->nations[4]->name, "Nation 3");
}

TEST(Players, LocalHumanFirstComputersInNationOrderNatureLast) {
  TestStory story;
  // Nine nations for players plus nature give ten players: the local human, eight idle computers
  // and the nature player last.
  Game* game = make_test_game(&story, {.n_nations = 8, .n_player_nations = 1});
  ASSERT_EQ(game->players.size(), 10u);
  EXPECT_NE(dynamic_cast<LocalHumanPlayer*>(game->players.front()), nullptr);
  // The local human takes nations[1], so computer i has nations[i + 1], and each link is checked
  // from both sides.
  for (std::size_t i = 1; i <= 8; ++i) {
    EXPECT_NE(dynamic_cast<IdlePlayer*>(game->players[i]), nullptr);
    EXPECT_EQ(dynamic_cast<IdleNaturePlayer*>(game->players[i]), nullptr);
    EXPECT_EQ(game->players[i]->nations, std::vector<Nation*>{game->nations[i + 1]});
    EXPECT_EQ(game->nations[i + 1]->players, std::vector<Player*>{game->players[i]});
  }
  EXPECT_NE(dynamic_cast<IdleNaturePlayer*>(game->players.back()), nullptr);
  EXPECT_EQ(game->players.back()->nations, std::vector<Nation*>{game->nature_nation()});
  EXPECT_EQ(game->players.front()->nations, std::vector<Nation*>{game->nations[1]});
}

TEST(Nations, OrdersAddedWhileApplyingRunThisTurnAndUnqueueableOrdersAreDropped) {
  Game game;
  Nation nation("Aster");
  keep_standing(&nation);
  game.nations.push_back(&nation);
  std::vector<std::string> log;
  // The reaction adds one order to the current list and one to the queue while orders are being
  // applied.
  nation.orders.push_back(new RecordingOrder(&log, "recruit", [&] {
    nation.orders.push_back(new RecordingOrder(&log, "process"));
    nation.queued_orders.push_back(new QueueableOrder(&log, "march"));
  }));
  nation.orders.push_back(new RecordingOrder(&log, "build"));
  nation.queued_orders.push_back(new RecordingOrder(&log, "build later"));
  game.do_turn();
  // The order added during the pass runs in the same turn, after the orders already waiting. The
  // queued march is enqueued rather than applied, and "build later", which cannot be enqueued,
  // leaves no entry.
  EXPECT_EQ(log, (std::vector<std::string>{"recruit", "build", "process", "queued march"}));
  EXPECT_TRUE(nation.orders.empty());
  EXPECT_TRUE(nation.queued_orders.empty());
  game.do_turn();
  // Both lists were emptied, so a second turn has nothing to offer again.
  EXPECT_EQ(log.size(), 4u) << "every order is offered exactly once";
}

TEST(Nations, NationsThatLostFallBeforeAnyOrderIsApplied) {
  Game game;
  Nature nature;
  DoomedNation first("Aster"), second("Borea"), third("Cyrene");
  game.nature = &nature;
  game.nations = {&nature, &first, &second, &third};
  std::vector<std::string> log;
  first.orders.push_back(new RecordingOrder(&log, "first's order"));
  second.orders.push_back(new RecordingOrder(&log, "second's order"));
  third.orders.push_back(new RecordingOrder(&log, "third's order"));
  // All three nations are kept standing first, and then two are marked as lost.
  for (Nation* nation : std::vector<Nation*>{&first, &second, &third}) keep_standing(nation);
  first.doomed = true;
  second.doomed = true;
  GameTurn* turn = game.do_turn();
  // The lost nations are removed before any orders run, so only the third nation's order is
  // logged.
  EXPECT_EQ(game.nations, (std::vector<Nation*>{&nature, &third}));
  EXPECT_EQ(log, (std::vector<std::string>{"third's order"}));
  // The turn holds two events; the first one is Aster's fall, checked by its text.
  ASSERT_EQ(turn->events.size(), 2u);
  auto* fallen = dynamic_cast<NationDestroyEvent*>(turn->events[0]);
  ASSERT_NE(fallen, nullptr);
  EXPECT_EQ(fallen->to_s(), "Nation Aster has fallen.");
}

TEST(Nations, GenerationWithoutAStoryStopsTheProgram) {
  Game game;
  GameConfig config;
  // A null story makes generation exit with code 1. The message is matched against stderr, as
  // EXPECT_EXIT does.
  EXPECT_EXIT(game.generate_entry(config, nullptr), ::testing::ExitedWithCode(1), "Runtime error: Missing value");
}

}  // namespace
