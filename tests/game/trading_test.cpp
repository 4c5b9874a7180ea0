/*
 * Tests trade between colonies through TradeBuilding markets. TradeWorld sets up three planets,
 * optional gates, a colony per planet and four markets, then runs 120 turns so the markets finish
 * building. TradeInOrder registers a market as wanting a resource in the trade manager's
 * trading_in list, and TradeAwayOrder lets a source market offer its colony's stock. next_trade
 * and activate_next_trades pick a resource by the colony's trade_away_priorities and a destination
 * from the wanting list, then move wares into a merchant unit. That merchant carries the wares and
 * dies on arrival or when no path is found. The tests check rotation of priorities and
 * destinations, retry timing, the "trade: no path" message, and losing the source, destination or
 * route.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/trade_manager.h"

namespace {

// Three planets joined by gates, a colony on each, and an installed market in each colony:
// Aster's at home, Borea's on the two far planets. A second market stands at home.
struct TradeWorld {
  TestStory story;
  Game game;
  Planet* home = new Planet(Position(0, 0), 150);
  Planet* east = new Planet(Position(3000, 0), 150);
  Planet* south = new Planet(Position(0, -3000), 150);
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  Colony* home_colony;
  Colony* east_colony;
  Colony* south_colony;
  TradeBuilding* market;       // at home
  TradeBuilding* home_market;  // also at home: the same planet as the source
  TradeBuilding* east_market;
  TradeBuilding* south_market;
  // Stays empty when the world is built without gates.
  std::vector<GateBuilding*> gates;

  // Gates belong to no nation and stand on lot 3 of each planet; colonies stand on lot 20 and
  // markets on lots 10 and 30. The 120 turns let construction end, which the final check confirms
  // for two of the markets.
  explicit TradeWorld(bool with_gates = true) {
    set_up_world(game, &story, {home, east, south}, {aster, borea});
    GameTurn* turn = game.do_turn();
    if (with_gates)
      for (Planet* planet : {home, east, south})
        gates.push_back(cast_not_null<GateBuilding>(story.gate.build(*turn, planet->lots[3], nullptr)));
    home_colony = found_test_colony(game, aster, home->lots[20]);
    east_colony = found_test_colony(game, borea, east->lots[20]);
    south_colony = found_test_colony(game, borea, south->lots[20]);
    market = place(home, 10, aster);
    home_market = place(home, 30, aster);
    east_market = place(east, 10, borea);
    south_market = place(south, 10, borea);
    for (int i = 0; i < 120; ++i) game.do_turn();
    VASSERT(market->action == nullptr && south_market->action == nullptr);
  }
  // A stack turn stamped with the game's current tick starts the build without advancing the game.
  TradeBuilding* place(Planet* planet, std::size_t lot, Nation* nation) {
    GameTurn turn(game);
    turn.tick = game.tick;
    return cast_not_null<TradeBuilding>(story.market.build(turn, planet->lots[lot], nation));
  }
  // Records the turn just run as the game's last turn before handing it back.
  GameTurn* turn() {
    game.last_turn = game.do_turn();
    return game.last_turn;
  }
  // A reference into the manager's map: tests overwrite the list directly, and its order matters
  // because destinations rotate.
  std::vector<TradeBuilding*>& wanting(ResourceRule* resource) { return game.trade_manager->trading_in[resource]; }
  // Runs turns until the trade's merchant has died, and answers every event of those turns.
  std::vector<GameEvent*> run_until_done(Trade* trade, int max_turns = 5000) {
    std::vector<GameEvent*> events;
    for (int i = 0; i < max_turns && trade->unit->alive; ++i) {
      GameTurn* each = game.do_turn();
      events.insert(events.end(), each->events.begin(), each->events.end());
    }
    return events;
  }
  template <class E>
  static int count(const std::vector<GameEvent*>& events) {
    int found = 0;
    for (GameEvent* event : events) found += dynamic_cast<E*>(event) != nullptr;
    return found;
  }
  // Home offers count timber at its market and the east market wants it: the trade that starts.
  Trade* start_timber_trade(std::int64_t count) {
    ResourceRule* timber = &story.timber;
    home_colony->wares.set(timber, count);
    TradeInOrder(borea, east_market, timber, true).apply(*turn());
    TradeAwayOrder(aster, market, timber, true).apply(*turn());
    return market->current_trades.front();
  }
};

std::vector<std::string> names(const std::vector<ResourceRule*>& resources) {
  std::vector<std::string> found;
  for (ResourceRule* resource : resources) found.push_back(resource->name);
  return found;
}

// Each resource tried and skipped moves to the back: when only Ore (third) is tradable, Timber and
// Stone move back, leaving Ore, Timber, Stone. With none tradable all three move, and the order
// ends as it began.
TEST(Trading, EachTryRotatesThePrioritiesAndTheTradeTakesTheFirstTradableResource) {
  struct Case {
    std::string name;
    int tradable;  // index in [Timber, Stone, Ore], -1 for none
    std::vector<std::string> priorities_after;
  };
  for (const Case& c : std::vector<Case>{{"only the first", 0, {"Timber", "Stone", "Ore"}},
                                         {"only the second", 1, {"Stone", "Ore", "Timber"}},
                                         {"only the last", 2, {"Ore", "Timber", "Stone"}},
                                         {"none", -1, {"Timber", "Stone", "Ore"}}}) {
    TradeWorld world;
    std::vector<ResourceRule*> offered = {&world.story.timber, &world.story.stone, &world.story.ore};
    world.home_colony->trade_away_priorities = offered;
    for (ResourceRule* resource : offered) world.wanting(resource) = {world.east_market};
    // Only the tradable resource has stock, so the others are tried and skipped.
    if (c.tradable >= 0) world.home_colony->wares.set(offered[c.tradable], 5);
    Trade* trade = world.market->next_trade(*world.turn());
    if (c.tradable < 0) {
      EXPECT_EQ(trade, nullptr) << c.name;
    } else {
      ASSERT_NE(trade, nullptr) << c.name;
      EXPECT_EQ(trade->resource, offered[c.tradable]) << c.name;
      EXPECT_EQ(trade->destination, world.east_market) << c.name;
    }
    EXPECT_EQ(names(world.home_colony->trade_away_priorities), c.priorities_after) << c.name;
  }
}

// The want alone starts nothing; the offer starts a merchant at once. It takes all 7, since the
// cases here move at most 20 per trade.
TEST(Trading, AnOfferAndAWantMakeAMerchantCarryTheWholeSmallStockAcross) {
  TradeWorld world;
  ResourceRule* timber = &world.story.timber;
  world.home_colony->wares.set(timber, 7);
  TradeInOrder(world.borea, world.east_market, timber, true).apply(*world.turn());
  EXPECT_TRUE(world.east_colony->trading_in.contains(timber));
  EXPECT_TRUE(world.market->current_trades.empty());

  GameTurn* turn = world.turn();
  TradeAwayOrder(world.aster, world.market, timber, true).apply(*turn);
  ASSERT_EQ(world.market->current_trades.size(), 1u);
  Trade* trade = world.market->current_trades.front();
  EXPECT_EQ(trade->count, 7);
  EXPECT_EQ(world.home_colony->wares[timber], 0);
  EXPECT_EQ(trade->unit->trade, trade);
  EXPECT_NE(dynamic_cast<HumanMerchant*>(trade->unit), nullptr);
  EXPECT_EQ(trade->unit->nation, world.aster);
  ASSERT_NE(trade->unit->resources[world.story.slot_carry], nullptr);
  EXPECT_EQ(trade->unit->resources[world.story.slot_carry]->count, 7);
  EXPECT_EQ(TradeWorld::count<BeginTradeEvent>(turn->events), 1);

  // Stopping the offer does not recall the merchant under way.
  TradeAwayOrder(world.aster, world.market, timber, false).apply(*world.turn());
  EXPECT_TRUE(world.home_colony->trade_away_priorities.empty());
  EXPECT_FALSE(world.home_colony->trading_away.contains(timber));

  std::vector<GameEvent*> events = world.run_until_done(trade);
  EXPECT_FALSE(trade->unit->alive);
  EXPECT_EQ(TradeWorld::count<CompleteTradeEvent>(events), 1);
  EXPECT_EQ(world.east_colony->wares[timber], 7);
  EXPECT_EQ(trade->unit->resources[world.story.slot_carry], nullptr);
  EXPECT_TRUE(world.market->current_trades.empty());
}

// home_market stands on the source's planet and is skipped. East is chosen and moved to the back,
// so south comes next; two trades of 20 leave 100 - 40 = 60.
TEST(Trading, DestinationsTakeTurnsAndTheSourcesOwnPlanetIsNeverOne) {
  TradeWorld world;
  ResourceRule* stone = &world.story.stone;
  world.home_colony->trade_away_priorities = {stone};
  world.home_colony->wares.set(stone, 100);
  world.wanting(stone) = {world.home_market, world.east_market, world.south_market};
  Trade* first = world.market->next_trade(*world.turn());
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->destination, world.east_market);
  EXPECT_EQ(first->count, 20);
  EXPECT_EQ(world.wanting(stone),
            std::vector<TradeBuilding*>({world.home_market, world.south_market, world.east_market}));
  Trade* second = world.market->next_trade(*world.turn());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->destination, world.south_market);
  EXPECT_EQ(world.home_colony->wares[stone], 60);

  // Only a wanting building on the same planet: no trade, and a retry in 50 ticks.
  world.wanting(stone) = {world.home_market};
  GameTurn* turn = world.turn();
  world.market->activate_next_trades(*turn);
  EXPECT_TRUE(world.market->current_trades.empty());
  // Its retry comes within 50 ticks.
  EXPECT_GT(world.market->act_at, turn->tick);
  EXPECT_LE(world.market->act_at, turn->tick + 50);
}

// Without gates neither far market can be reached, and each candidate prints one line per try. The
// second try, within the 50 turns, prints the same pair, and the stock is untouched.
TEST(Trading, AnUnreachableDestinationIsReportedForEachCandidateAtEachTry) {
  TradeWorld world(false);
  ResourceRule* stone = &world.story.stone;
  world.home_colony->trade_away_priorities = {stone};
  world.home_colony->wares.set(stone, 10);
  world.wanting(stone) = {world.east_market, world.south_market};
  world.home_market->destroy(*world.turn());
  testing::internal::CaptureStdout();
  GameTurn* turn = world.turn();
  world.market->activate_next_trades(*turn);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "trade: no path\ntrade: no path\n");
  // Its retry comes within 50 ticks.
  EXPECT_GT(world.market->act_at, turn->tick);
  EXPECT_LE(world.market->act_at, turn->tick + 50);
  testing::internal::CaptureStdout();
  for (int i = 0; i < 50; ++i) world.turn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "trade: no path\ntrade: no path\n");
  EXPECT_EQ(world.home_colony->wares[stone], 10);
}

// Each failed try sets act_at 50 ticks after itself, including a try woken by an order 21 turns
// later. Once a process runs, the building's 10-tick step takes over.
TEST(Trading, AnIdleBuildingTriesAgain50TicksAfterEachFailedTryButKeepsItsProcessStep) {
  TradeWorld world(false);
  ResourceRule* stone = &world.story.stone;
  world.home_colony->trade_away_priorities = {stone};
  world.home_colony->wares.set(stone, 10);
  world.wanting(stone) = {world.east_market};
  testing::internal::CaptureStdout();
  GameTurn* turn = world.turn();
  world.market->activate_next_trades(*turn);
  EXPECT_EQ(world.market->act_at, turn->tick + 50);
  for (int i = 0; i < 20; ++i) world.turn();
  turn = world.turn();
  world.market->activate_next_trades(*turn);  // another failed try, woken by an order
  EXPECT_EQ(world.market->act_at, turn->tick + 50) << "50 ticks after the last failed try";
  // With a process running, the building's own 10-tick step is kept: its turn retries too.
  ProcessOrder(world.aster, world.market, &world.story.rest, true).apply(*world.turn());
  world.turn();
  turn = world.turn();
  world.market->activate_next_trades(*turn);
  EXPECT_GT(world.market->act_at, turn->tick);
  EXPECT_LE(world.market->act_at, turn->tick + 10);
  // Ends the capture; the output is not checked.
  testing::internal::GetCapturedStdout();
}

// The merchant rejects the order and prints a message, so its load reaches the east colony exactly
// once: 20 arrive and none return.
TEST(Trading, AMerchantTakesNoOrdersSoItsLoadIsDeliveredOnce) {
  TradeWorld world;
  Trade* trade = world.start_timber_trade(20);
  Unit* merchant = trade->unit;
  world.aster->orders.push_back(new IntegrateOrder(world.aster, merchant, world.market));
  testing::internal::CaptureStdout();
  world.turn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "a merchant takes no orders\n");
  world.run_until_done(trade);
  EXPECT_EQ(world.home_colony->wares[&world.story.timber], 0);
  EXPECT_EQ(world.east_colony->wares[&world.story.timber], 20);
}

// Home holds 50 and the first trade takes 20. After the market is destroyed, neither a new want,
// its own turn, nor the trade's completion starts another, leaving 30 at home.
TEST(Trading, ADestroyedSourceStartsNoFurtherTrade) {
  TradeWorld world;
  ResourceRule* timber = &world.story.timber;
  world.home_colony->wares.set(timber, 50);
  world.home_market->destroy(*world.turn());
  TradeInOrder(world.borea, world.east_market, timber, true).apply(*world.turn());
  TradeAwayOrder(world.aster, world.market, timber, true).apply(*world.turn());
  ASSERT_EQ(world.market->current_trades.size(), 1u);
  Trade* trade = world.market->current_trades.front();
  world.market->destroy(*world.turn());
  // Woken by an order, at its own turn, and when its trade completes: nothing new starts.
  TradeInOrder(world.borea, world.south_market, timber, true).apply(*world.turn());
  world.market->do_turn(*world.turn());
  world.run_until_done(trade);
  EXPECT_EQ(world.east_colony->wares[timber], 20);
  EXPECT_TRUE(world.market->current_trades.empty());
  EXPECT_EQ(world.home_colony->wares[timber], 30);
}

// With the receiving colony dead, the 7 timber end on the east planet's ground, and the dead
// colony is no longer chosen as a destination.
TEST(Trading, AFallenDestinationColonyGetsNothingAndTheLoadStaysOnItsGround) {
  TradeWorld world;
  ResourceRule* timber = &world.story.timber;
  Trade* trade = world.start_timber_trade(7);
  world.east_colony->die(*world.turn());
  world.run_until_done(trade);
  EXPECT_EQ(world.east_colony->wares[timber], 0);
  EXPECT_EQ(count_on_ground(world.east, timber), 7);
  // A fallen colony is no destination any more.
  world.home_colony->wares.set(timber, 5);
  EXPECT_EQ(world.market->next_trade(*world.turn()), nullptr);
}

// Losing the market does not stop delivery: the colony still receives all 7.
TEST(Trading, ADestroyedDestinationStillReceivesForItsColony) {
  TradeWorld world;
  ResourceRule* timber = &world.story.timber;
  Trade* trade = world.start_timber_trade(7);
  world.east_market->destroy(*world.turn());
  world.run_until_done(trade);
  EXPECT_EQ(world.east_colony->wares[timber], 7);
}

// With every gate gone, settle makes the merchant look for a path again. It finds none, dies,
// leaves its 7 timber on home ground, and the market's trade list empties.
TEST(Trading, AMerchantCutOffOnTheWayLeavesItsLoadAndFreesItsSource) {
  TradeWorld world;
  ResourceRule* timber = &world.story.timber;
  Trade* trade = world.start_timber_trade(7);
  Unit* merchant = trade->unit;
  // The gates fall: no way leads off the home planet.
  for (GateBuilding* gate : world.gates) gate->destroy(*world.turn());
  // The merchant must search again: as though its trip had been interrupted.
  merchant->settle(*world.turn());
  testing::internal::CaptureStdout();
  for (int i = 0; i < 200 && merchant->alive; ++i) world.turn();
  std::string out = testing::internal::GetCapturedStdout();
  EXPECT_FALSE(merchant->alive);
  EXPECT_NE(out.find("trade: no path"), std::string::npos);
  EXPECT_EQ(world.east_colony->wares[timber], 0);
  EXPECT_EQ(count_on_ground(world.home, timber), 7);
  EXPECT_TRUE(world.market->current_trades.empty());
}

// Each want order adds an entry, duplicates too, while a stop removes one entry only if the colony
// still holds the resource. A stop on the offer side still creates the resource's empty list. An
// order from Borea for Aster's market is refused.
TEST(Trading, OrdersRegisterPerCallAndUnregisterOnlyWhatTheColonyOffers) {
  TradeWorld world;
  ResourceRule* ore = &world.story.ore;
  TradeManager& manager = *world.game.trade_manager;
  TradeInOrder(world.borea, world.east_market, ore, true).apply(*world.turn());
  TradeInOrder(world.borea, world.east_market, ore, true).apply(*world.turn());
  EXPECT_EQ(manager.trading_in.at(ore), std::vector<TradeBuilding*>({world.east_market, world.east_market}));
  TradeInOrder(world.borea, world.east_market, ore, false).apply(*world.turn());
  EXPECT_EQ(manager.trading_in.at(ore), std::vector<TradeBuilding*>({world.east_market}));
  EXPECT_FALSE(world.east_colony->trading_in.contains(ore));
  // The colony's set no longer holds it: a second stop changes nothing.
  TradeInOrder(world.borea, world.east_market, ore, false).apply(*world.turn());
  EXPECT_EQ(manager.trading_in.at(ore).size(), 1u);
  // A stop names the resource first: it gets its (empty) list.
  TradeAwayOrder(world.aster, world.market, ore, false).apply(*world.turn());
  EXPECT_TRUE(manager.trading_away.contains(ore));
  EXPECT_TRUE(manager.trading_away.at(ore).empty());
  // Another nation's building is not ours to order.
  testing::internal::CaptureStdout();
  TradeAwayOrder(world.borea, world.market, ore, true).apply(*world.turn());
  testing::internal::GetCapturedStdout();
  EXPECT_TRUE(world.home_colony->trade_away_priorities.empty());
}

// The loft moves merchants through the fly context and the market through the walk context; each
// merchant kind's new_merchant builds its own unit type. While the loft is under construction its
// offer prints nothing. Once installed, the installation's try and its first turn's try each print
// "no path".
TEST(Trading, EachMerchantKindMakesItsUnitAndAMarketUnderScaffoldingWaits) {
  TradeWorld world;
  ResourceRule* grain = &world.story.grain;
  // The loft alone trades for the colony.
  world.market->destroy(*world.turn());
  world.home_market->destroy(*world.turn());
  GameTurn* turn = world.turn();
  auto* loft = cast_not_null<TradeBuilding>(world.story.loft.build(*turn, world.home->lots[40], world.aster));
  EXPECT_EQ(world.story.loft.move_context(world.game), world.game.fly_context);
  EXPECT_EQ(world.story.market.move_context(world.game), world.game.walk_context);
  MoveNode* node = world.home->lots[40]->walk_nodes.back();
  Unit* pigeon = world.story.pigeon.new_merchant(*turn, node, world.aster);
  EXPECT_NE(dynamic_cast<Pigeon*>(pigeon), nullptr);
  EXPECT_EQ(pigeon->walk_node, node);
  EXPECT_EQ(pigeon->nation, world.aster);
  EXPECT_NE(dynamic_cast<HumanMerchant*>(world.story.merchant.new_merchant(*turn, node, world.aster)), nullptr);

  // The far planets have no air to fly through: once installed, the loft finds no way there.
  world.home_colony->wares.set(grain, 3);
  TradeInOrder(world.borea, world.south_market, grain, true).apply(*world.turn());
  testing::internal::CaptureStdout();
  TradeAwayOrder(world.aster, loft, grain, true).apply(*world.turn());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
  testing::internal::CaptureStdout();
  // Runs until the loft's construction ends, at most 120 turns.
  for (int i = 0; i < 120 && loft->action != nullptr; ++i) world.turn();
  world.turn();
  // Its installation tries, and so does the building's turn that installed it.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "trade: no path\ntrade: no path\n");
  EXPECT_TRUE(loft->current_trades.empty());
  EXPECT_EQ(world.home_colony->wares[grain], 3);
}

}  // namespace
