/*
 * Tests the bucket scheduler behind Game::do_turn. Objects placed with game.buckets.add_at or
 * GameTurn::act_in are expected to act at exactly their tick, a later schedule replaces an earlier
 * one, and cancel_act drops one. Objects due at the same tick run in first-added order. A Probe
 * records every tick it acts at and can run a reaction during its own turn, which lets a test
 * reschedule from inside the running bucket. The last two tests check that GameTurn::add_event
 * applies an event before storing it, and how do_turn moves the game's tick forward.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "fixtures/test_game.h"
#include "game/event.h"
#include "game/game.h"
#include "game/turn.h"

namespace {

// A scheduled object that records the ticks it acts at and may run a reaction then.
class Probe : public Bucketable {
 public:
  // The tick is recorded before the reaction runs, so the entry exists even when the reaction
  // reschedules the probe.
  void do_turn(GameTurn& turn) override {
    acted.push_back(turn.tick);
    if (reaction) reaction(turn);
  }
  // Ticks of each call, in order; tests compare the whole vector, so an extra or repeated act
  // shows up as a mismatch.
  std::vector<std::int64_t> acted;
  // Empty by default: a plain probe only records.
  std::function<void(GameTurn&)> reaction;
};

// A bare game: no generation needed to run the scheduler.
struct SchedulerTest : ::testing::Test {
  Game game;
  // The loop runs while game.tick <= tick, so the turn of the target tick itself runs: from tick 7
  // with target 400, the turns of ticks 7 through 400 run.
  void run_until(std::int64_t tick) {
    while (game.tick <= tick) game.do_turn();
  }
  void schedule(Bucketable* object, std::int64_t at) { game.buckets.add_at(object, at); }
};

// The target lies 300 ticks ahead, so earlier turns reach the probe's bucket without its tick; the
// test expects 307 to be the only entry.
TEST_F(SchedulerTest, ActsOnlyAtTheExactTickAcrossLapsOfItsBucket) {
  Probe probe;
  game.tick = 7;
  schedule(&probe, 307);
  run_until(400);
  EXPECT_EQ(probe.acted, (std::vector<std::int64_t>{307}));
}

// In both cases the second add_at decides: early moves forward to 150 and late moves back to 205,
// and each acts once.
TEST_F(SchedulerTest, RescheduleWinsOverTheFirstSchedule) {
  Probe early, late, cancelled;
  schedule(&early, 205);
  schedule(&early, 150);
  schedule(&late, 150);
  schedule(&late, 205);
  schedule(&cancelled, 50);
  cancelled.cancel_act();
  run_until(450);
  EXPECT_EQ(early.acted, (std::vector<std::int64_t>{150}));
  EXPECT_EQ(late.acted, (std::vector<std::int64_t>{205}));
  EXPECT_TRUE(cancelled.acted.empty());
}

// Each case schedules at 10, and the first act reschedules once by the case's delay: delay 1 gives
// 10 then 11, delay 200 gives 10 then 210.
TEST_F(SchedulerTest, SchedulingFromInsideTheRunningBucket) {
  struct Case {
    std::int64_t delay;
    std::vector<std::int64_t> acted;
  };
  // act_in(0) from the running bucket lands in the replacement set and is dropped a lap later.
  for (Case c : {Case{0, {10}}, Case{1, {10, 11}}, Case{100, {10, 110}}, Case{200, {10, 210}}}) {
    // A separate Game per case keeps one case's buckets from reaching the next.
    Game fresh;
    Probe probe;
    bool again = true;
    // again is captured by reference and cleared after the first call, so only the act at 10
    // reschedules.
    probe.reaction = [&](GameTurn& turn) {
      if (again) turn.act_in(&probe, c.delay);
      again = false;
    };
    fresh.buckets.add_at(&probe, 10);
    while (fresh.tick <= 400) fresh.do_turn();
    EXPECT_EQ(probe.acted, c.acted) << "delay " << c.delay;
  }
}

TEST_F(SchedulerTest, ObjectsOfOneTickActInFirstAddedOrder) {
  std::vector<int> order;
  std::vector<Probe> probes(5);
  for (int i = 0; i < 5; ++i)
    probes[static_cast<std::size_t>(i)].reaction = [&order, i](GameTurn&) { order.push_back(i); };
  for (int i : {3, 1, 4, 0, 2}) schedule(&probes[static_cast<std::size_t>(i)], 20);
  schedule(&probes[3], 20);  // a repeated add keeps the first place
  run_until(20);
  EXPECT_EQ(order, (std::vector<int>{3, 1, 4, 0, 2}));
}

// Scheduling for the tick about to run, before do_turn, is expected to act within that same turn.
TEST_F(SchedulerTest, SchedulingForTheCurrentTickBeforeTheRunActsThisTurn) {
  Probe probe;
  game.tick = 42;
  schedule(&probe, 42);  // as an order applied in the pre-turn would
  game.do_turn();
  EXPECT_EQ(probe.acted, (std::vector<std::int64_t>{42}));
}

// Counting's apply raises the counter, so a value of 1 straight after add_event shows the event
// was applied at once, and the size shows it was also stored.
TEST(GameTurn, AddEventAppliesAtOnceThenRecords) {
  struct Counting : GameEvent {
    int* applied;
    explicit Counting(int* applied) : applied(applied) {}
    void apply(Game&) override { *applied += 1; }
  };
  Game game;
  GameTurn turn(game);
  int applied = 0;
  turn.add_event(new Counting(&applied));
  EXPECT_EQ(applied, 1);
  EXPECT_EQ(turn.events.size(), 1u);
}

// After generation both game->tick and last_turn's tick are 0; each do_turn returns a turn stamped
// with the tick it ran at, then moves game->tick on by one.
TEST(GameTurn, TurnsAdvanceTheTickAndBecomeLastTurn) {
  TestStory story;
  Game* game = make_test_game(&story);
  ASSERT_NE(game->last_turn, nullptr);
  EXPECT_EQ(game->last_turn->tick, 0);
  EXPECT_EQ(game->tick, 0) << "generation does not advance the tick";
  GameTurn* first = game->do_turn();
  EXPECT_EQ(first->tick, 0);
  EXPECT_EQ(game->do_turn()->tick, 1);
  EXPECT_EQ(game->tick, 2);
  EXPECT_EQ(game->last_turn->tick, 1);
}

}  // namespace
