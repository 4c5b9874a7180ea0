/*
 * Unit tests for units, each built on a fixture world of one planet of radius 60 with its walk
 * nodes and the nations Aster and Borea, where spawned humans have width 1 and speed 6. Tests hand
 * orders to a nation's `orders` (direct) or `queued_orders` lists and advance the game with
 * `do_turn` or `run_until_idle`. They then check where the unit ends up, which events the turns
 * produced and what was printed. They cover order queueing, damage through armour, death and the
 * items it leaves, item picking, refused orders and how a nation's eye counts follow a unit.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/game.h"
#include "game/ground.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/spyglass.h"
#include "game/unit.h"
#include "game/unit_orders.h"

namespace {

// Shared fixture; `set_up_world` must run before `walk` is read, which is why both happen in the
// constructor body and not in member initialisers.
struct UnitTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 60);
  std::vector<MoveNode*> walk;
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  // Human rule, with width and speed set in the constructor.
  EntityRule human{"Human"};
  ResourceRule stone{"Stone", story.slot_carry}, sword{"Sword", story.slot_carry};
  // Wearable armour rule with the value 40; the strike test relies on it.
  ArmorResourceRule plate{"Plate", story.slot_wear, 40};

  UnitTest() {
    set_up_world(game, &story, {planet}, {aster, borea});
    walk = planet->walk_nodes.values();
    human.width = 1;
    human.speed = 6;
  }

  // Spawning takes one whole turn and stores it in `last_turn` so the `NewUnitEvent` lands in that
  // turn's event list; callers that count turns must allow for it.
  Human* spawn(MoveNode* node, Nation* nation = nullptr) {
    auto* unit = new Human();
    unit->rule = &human;
    unit->nation = nation == nullptr ? aster : nation;
    unit->walk_on(node);
    game.last_turn = game.do_turn();
    game.last_turn->add_event(new NewUnitEvent(unit));
    return unit;
  }
  std::vector<GameEvent*> run_until_idle(Unit* unit, int max_turns = 3000) {
    return ::run_until_idle(game, unit, max_turns);
  }
  // Runs exactly one turn and returns what it printed, for the tests that check refusal lines.
  std::string printed_by_turn() {
    testing::internal::CaptureStdout();
    game.do_turn();
    return testing::internal::GetCapturedStdout();
  }
};

// Expects a queued order to start at once on an idle unit. Further queued orders given to a busy
// unit are held in its `orders_queue`, three here. A direct order empties that queue and wins, so
// the unit ends on walk[30].
TEST_F(UnitTest, DirectOrdersDiscardTheQueueAndQueuedOrdersWaitForTheMove) {
  Human* unit = spawn(walk[0]);
  aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[5]));
  game.do_turn();
  EXPECT_NE(unit->action, nullptr) << "a queued order given to an idle unit starts at once";
  for (int target : {10, 15, 20})
    aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[static_cast<std::size_t>(target)]));
  game.do_turn();
  EXPECT_EQ(unit->orders_queue.size(), 3u);
  aster->orders.push_back(new MoveOrder(aster, unit, walk[30]));
  game.do_turn();
  EXPECT_TRUE(unit->orders_queue.empty());
  run_until_idle(unit);
  EXPECT_EQ(unit->walk_node, walk[30]);
}

TEST_F(UnitTest, QueuedMovesFollowEachOtherWithoutSettling) {
  Human* unit = spawn(walk[0]);
  aster->orders.push_back(new MoveOrder(aster, unit, walk[3]));
  aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[6]));
  std::vector<GameEvent*> events = run_until_idle(unit);
  // Counts the turns on which the unit went idle; moving from walk[3] straight on to walk[6]
  // should give exactly one.
  int idle_changes = 0;
  for (GameEvent* event : events)
    if (auto* change = dynamic_cast<ActionChangeEvent*>(event); change && change->new_action == nullptr) ++idle_changes;
  EXPECT_EQ(idle_changes, 1) << "only the last move settles";
  EXPECT_EQ(unit->walk_node, walk[6]);
}

TEST_F(UnitTest, AQueuedOrderThatCannotBeCarriedOutPassesToTheNextOrSettles) {
  Human* unit = spawn(walk[0]);
  aster->orders.push_back(new MoveOrder(aster, unit, walk[5]));
  // On arrival at walk[5] this second order has nothing to do, prints "at end of path" and passes
  // to the walk[8] order.
  aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[5]));  // already there on arrival
  aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[8]));
  testing::internal::CaptureStdout();
  run_until_idle(unit);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "at end of path\n");
  EXPECT_EQ(unit->walk_node, walk[8]) << "the next queued order runs";

  // Same situation without a further queued order: the unit is expected to settle on walk[12] and
  // occupy it again.
  aster->orders.push_back(new MoveOrder(aster, unit, walk[12]));
  aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[12]));
  testing::internal::CaptureStdout();
  run_until_idle(unit);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(unit->action, nullptr) << "with none left the unit settles";
  EXPECT_EQ(walk[12]->occupied_by, unit);
}

// The plate is worn for the first two strikes. The test expects a 10-point strike to deal 4 and a
// 1-point strike 0, leaving 96 health. The plate is then removed and health set to 3 so that a
// 3-point strike is lethal.
TEST_F(UnitTest, StrikesDamageThroughArmourAndKillAtTheLastPoint) {
  Human* unit = spawn(walk[0]);
  unit->resources.set(story.slot_wear, new RRC(&plate, 1));
  GameTurn* turn = game.do_turn();
  unit->hit(*turn, 10);
  unit->hit(*turn, 1);
  ASSERT_EQ(turn->events.size(), 2u);
  EXPECT_EQ(static_cast<DamageEvent*>(turn->events[0])->damage, 4);
  EXPECT_EQ(static_cast<DamageEvent*>(turn->events[1])->damage, 0);
  EXPECT_EQ(unit->health(), 96);
  unit->set_health(3);
  unit->resources.set(story.slot_wear, nullptr);
  unit->hit(*turn, 3);
  // The lethal strike adds a `UnitDeathEvent` as the third event in place of a `DamageEvent`.
  EXPECT_FALSE(unit->alive);
  EXPECT_EQ(dynamic_cast<DamageEvent*>(turn->events.back()), nullptr);
  EXPECT_NE(dynamic_cast<UnitDeathEvent*>(turn->events[2]), nullptr);
}

TEST_F(UnitTest, ADyingUnitLeavesOneItemOnAnEmptyGroundAndItsNationFallsWithoutUnits) {
  Human* unit = spawn(walk[0]);
  // With its other unit gone, the human is Aster's only unit, so its death must make the nation
  // fall.
  aster->units.erase(aster->units.begin());  // only the human keeps the nation standing
  // Off its node and in transit, the unit's death must also clear walk[0] and the lot's list of
  // passers-by.
  unit->walk_off();
  unit->transit_to(walk[0]);  // on its way somewhere
  // Two items, stone and plate, are carried into death; only one of them is expected on the
  // ground.
  unit->resources.set(story.slot_carry, new RRC(&stone, 2));
  unit->resources.set(story.slot_wear, new RRC(&plate, 1));
  // The second unit dies on a lot whose ground already holds stone, so its sword must not replace
  // it.
  Human* other = spawn(walk[40]);
  other->resources.set(story.slot_carry, new RRC(&sword, 1));
  other->lot()->resource_on_ground = new RRC(&stone, 1);
  GameTurn* turn = game.do_turn();
  unit->die(*turn);
  other->die(*turn);
  RRC* left = unit->lot()->resource_on_ground;
  ASSERT_NE(left, nullptr);
  EXPECT_TRUE(left->rule == &stone || left->rule == &plate);
  EXPECT_EQ(other->lot()->resource_on_ground->rule, &stone) << "an occupied ground takes nothing";
  EXPECT_TRUE(aster->units.empty());
  EXPECT_TRUE(game.animals.empty());
  EXPECT_EQ(walk[0]->occupied_by, nullptr);
  EXPECT_TRUE(unit->lot()->entities().empty()) << "nor listed as passing through";
  // The fall of the nation is expected to show only once the next turn runs, not at the moment of
  // death.
  game.do_turn();
  EXPECT_EQ(game.nations, std::vector<Nation*>{borea}) << "a nation with no unit left falls";
}

// Two turns are needed: the first takes the order, the second starts the move.
TEST_F(UnitTest, AWalkerIsListedOnItsNodeWhileItsFirstSegmentLasts) {
  // Off its nodes once the move starts, it passes its own node until the first step.
  Human* unit = spawn(walk[0]);
  aster->orders.push_back(new MoveOrder(aster, unit, walk[10]));
  game.do_turn();  // the order
  game.do_turn();  // the first activation
  ASSERT_EQ(unit->walk_node, walk[0]);
  EXPECT_EQ(walk[0]->occupied_by, nullptr);
  EXPECT_TRUE(unit->passes(walk[0]));
  std::vector<BaseEntity*> listed = walk[0]->lot->entities();
  EXPECT_NE(std::find(listed.begin(), listed.end(), unit), listed.end());
}

// The sword lies in the carry slot's kind, so only the carried stone is swapped onto the ground;
// the worn plate stays.
TEST_F(UnitTest, PickingSwapsOnlyTheSlotOfTheItem) {
  Human* unit = spawn(walk[0]);
  unit->resources.set(story.slot_carry, new RRC(&stone, 1));
  unit->resources.set(story.slot_wear, new RRC(&plate, 1));
  Lot* target = walk[12]->lot;
  target->resource_on_ground = new RRC(&sword, 1);
  aster->orders.push_back(new PickOrder(aster, unit, target));
  testing::internal::CaptureStdout();
  run_until_idle(unit);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Complete pick\n");
  EXPECT_EQ(unit->resources[story.slot_carry]->rule, &sword);
  EXPECT_EQ(unit->resources[story.slot_wear]->rule, &plate);
  EXPECT_EQ(target->resource_on_ground->rule, &stone);
}

// A pick of 5 stones while holding 3 must swap the piles, leaving 5 in hand and 3 on the ground,
// as two distinct objects.
TEST_F(UnitTest, PickingUpAPileOfTheKindHeldSwapsTheTwoQuantities) {
  Human* unit = spawn(walk[0]);
  unit->resources.set(story.slot_carry, new RRC(&stone, 3));
  Lot* target = walk[12]->lot;
  target->resource_on_ground = new RRC(&stone, 5);
  aster->orders.push_back(new PickOrder(aster, unit, target));
  run_until_idle(unit);
  RRC* held = unit->resources[story.slot_carry];
  RRC* ground = target->resource_on_ground;
  ASSERT_NE(held, nullptr);
  ASSERT_NE(ground, nullptr);
  EXPECT_EQ(held->count, 5);
  EXPECT_EQ(ground->count, 3);
  EXPECT_NE(held, ground) << "hand and ground never share one quantity";
}

// The pick is given while the sword lies on walk[12]. After one turn the ground is changed to
// stone, and the pick is expected to abort on arrival rather than take the new item.
TEST_F(UnitTest, AnAbortedPickLeavesTheUnitFreeForItsNextOrder) {
  Human* unit = spawn(walk[0]);
  Lot* target = walk[12]->lot;
  target->resource_on_ground = new RRC(&sword, 1);
  aster->orders.push_back(new PickOrder(aster, unit, target));
  game.do_turn();
  target->resource_on_ground = new RRC(&stone, 1);  // replaced before the unit arrives
  testing::internal::CaptureStdout();
  run_until_idle(unit);
  // Expected output: one line when the pick completes its approach, then the abort line.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Complete pick\naborting pick\n");
  EXPECT_EQ(unit->action, nullptr);
  aster->queued_orders.push_back(new MoveOrder(aster, unit, walk[2]));
  game.do_turn();
  EXPECT_NE(unit->action, nullptr) << "the unit takes orders again";
}

// Each refused order prints one line and leaves the unit idle: a move to its own node, an order to
// a Borea unit and a move to an orbit node with no path from the ground.
TEST_F(UnitTest, OrdersThatCannotBeCarriedOutAreDroppedWithALine) {
  Human* unit = spawn(walk[0]);
  Human* foreign = spawn(walk[20], borea);
  aster->orders.push_back(new MoveOrder(aster, unit, walk[0]));
  EXPECT_EQ(printed_by_turn(), "at end of path\n");
  EXPECT_EQ(unit->action, nullptr);
  aster->orders.push_back(new MoveOrder(aster, foreign, walk[25]));
  EXPECT_EQ(printed_by_turn(), "cannot order a unit of another nation\n");
  EXPECT_EQ(foreign->action, nullptr);
  std::vector<MoveNode*> orbit = planet->orbit_nodes.values();
  aster->orders.push_back(new MoveOrder(aster, unit, orbit[0]));
  EXPECT_EQ(printed_by_turn(), "no path\n");
}

// The sum of a nation's counts at one height, and the number of lots one eye on lot sees there.
std::int64_t total_eyes(Nation* nation, Height* height) {
  // Sums the counts over every lot the nation has eyes on at this height; the false argument is
  // passed through unchanged to `eyes_on`.
  std::int64_t sum = 0;
  for (const auto& [lot, count] : nation->eyes_on(height, false)) sum += count;
  return sum;
}

TEST_F(UnitTest, EyeCountsFollowTheUnitExactly) {
  Height* low = Height::low();
  EXPECT_EQ(total_eyes(aster, low), 0);
  Human* unit = spawn(walk[0]);
  // With one unit, the sum must equal the number of lots its lot sees at near distance.
  const std::int64_t one_eye = static_cast<std::int64_t>(unit->lot()->seen(low, Distance::near()).size());
  EXPECT_EQ(total_eyes(aster, low), one_eye);
  EXPECT_TRUE(aster->sees(unit->lot(), low));

  // Picking up a spyglass on the way widens the eye; what was registered is what goes.
  SpyglassRule spyglass{"Spyglass"};
  spyglass.slot = story.slot_carry;
  walk[20]->lot->resource_on_ground = new RRC(&spyglass, 1);
  aster->orders.push_back(new PickOrder(aster, unit, walk[20]->lot));
  testing::internal::CaptureStdout();
  run_until_idle(unit);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(unit->distance(), Distance::far());
  // After the pick, the far-distance count must replace the near one, not add to it.
  EXPECT_EQ(total_eyes(aster, low), static_cast<std::int64_t>(unit->lot()->seen(low, Distance::far()).size()));

  // Moving to walk[50] must move the eyes as well: the total stays one far eye, and walk[0] is no
  // longer seen.
  aster->orders.push_back(new MoveOrder(aster, unit, walk[50]));
  run_until_idle(unit);
  EXPECT_EQ(total_eyes(aster, low), static_cast<std::int64_t>(unit->lot()->seen(low, Distance::far()).size()));
  EXPECT_FALSE(aster->sees(walk[0]->lot, low)) << "the first lot is out of sight behind the planet now";

  GameTurn* turn = game.do_turn();
  // Death must remove every eye, both the per-lot counts and each per-planet count in
  // `eyes_on_planet`.
  unit->die(*turn);
  EXPECT_EQ(total_eyes(aster, low), 0);
  for (const auto& [planet_seen, count] : aster->eyes_on_planet) EXPECT_EQ(count, 0);
}

}  // namespace
