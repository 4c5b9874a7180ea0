#include "game/ais/aida.h"

#include <gtest/gtest.h>

#include <vector>

#include "fixtures/planning_world.h"
#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "game/ais/master_plan.h"
#include "game/ais/plan_colony.h"
#include "game/all_events.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/fights.h"
#include "game/items.h"
#include "game/sight.h"
#include "game/unit_orders.h"
#include "lib/random.h"

namespace {

// The planning world with movement rings and sights, a foreign nation, and Aster played by an
// Aida that acts in every turn.
struct AidaWorld : PlanningWorld {
  Nation* borea = new Nation("Borea");
  Aida* aida = new Aida();

  AidaWorld() {
    seed_random(2);
    for (Planet* each : game.planets) game.walkable->register_planet(each);
    game.nations = {nation, borea};
    keep_standing(nation);
    keep_standing(borea);
    init_test_sights(game);
    aida->nations.push_back(nation);
    game.players.push_back(aida);
    game.last_turn = game.do_turn();
  }

  Human* human_at(std::size_t lot_index, Nation* owner, bool with_flag = false) {
    auto* human = new Human();
    human->rule = &story.person;
    human->nation = owner;
    human->walk_on(lot(lot_index)->walk_nodes.front());
    if (with_flag) human->resources.set(story.slot_carry, new RRC(story.flag_item(), 1));
    game.last_turn->add_event(new NewUnitEvent(human));
    return human;
  }
  GameTurn* turn() { return game.last_turn = game.do_turn(); }
  // The coming turn, as its players see it before the nations apply their orders.
  GameTurn* pre() { return new GameTurn(game); }
  template <class O>
  std::vector<O*> orders_of(Nation* owner) {
    std::vector<O*> found;
    for (Order* order : owner->orders)
      if (auto* wanted = dynamic_cast<O*>(order)) found.push_back(wanted);
    return found;
  }
};

}  // namespace

TEST(Aida, AFlagCarrierAloneColonisesItsPlanetAndThePlanIsBuiltStepByStep) {
  AidaWorld world;
  Human* carrier = world.human_at(10, world.nation, true);
  world.aida->add_to_idles(*world.pre(), carrier);
  // One action, carried out at once: the plan is stored and the flag-planting order written.
  EXPECT_TRUE(world.nation->master_plan.empty());
  EXPECT_TRUE(world.aida->idles.empty());
  ASSERT_EQ(world.orders_of<ApplyItemOrder>(world.nation).size(), 1u);
  ASSERT_TRUE(world.nation->colony_plans.contains(world.planet));
  std::deque<PlanOrder*> plan = world.nation->colony_plans.at(world.planet);
  ASSERT_FALSE(plan.empty());
  EXPECT_EQ(carrier->assigned_task, nullptr);

  // Planted through whole turns: the planet is owned, and every step is issued once its
  // predecessor stands, none lost.
  for (int i = 0; i < 4000 && !world.nation->colony_plans.at(world.planet).empty(); ++i) {
    // Plenty of stock, so that only the order of the steps holds them back.
    for (Colony* colony : world.nation->colonies)
      for (ResourceRule* rule : {&world.story.timber, &world.story.stone, &world.story.lumber, &world.story.fruit})
        colony->wares.set(rule, 500);
    world.turn();
  }
  EXPECT_TRUE(world.aida->owned_planets.contains(world.planet));
  EXPECT_TRUE(world.nation->colony_plans.at(world.planet).empty());
  for (PlanOrder* step : plan)
    if (auto* build = dynamic_cast<PlanBuild*>(step)) {
      ASSERT_NE(build->lot->occupied_by, nullptr) << build->rule->name;
      EXPECT_EQ(build->lot->occupied_by->rule, build->rule);
    }
}

TEST(Aida, ForeignUnitsOnOwnedPlanetsTakeIdleDefendersFromTheEnd) {
  AidaWorld world;
  world.aida->owned_planets.add(world.planet);
  Human* a = world.human_at(4, world.nation);
  Human* b = world.human_at(5, world.nation);
  Human* c = world.human_at(6, world.nation);
  Human* intruder = world.human_at(12, world.borea);
  god_see_everything = true;
  GameTurn* last = world.turn();
  last->events = {new MoveEvent(intruder, world.lot(13)->walk_nodes.front())};
  // No idle unit: nothing.
  GameTurn quiet(world.game);
  world.aida->do_turn(quiet);
  EXPECT_TRUE(world.orders_of<AttackOrder>(world.nation).empty());

  world.aida->idles = {a, b, c};
  last->events = {new MoveEvent(intruder, world.lot(13)->walk_nodes.front()),
                  new MoveEvent(intruder, world.lot(14)->walk_nodes.front())};
  GameTurn alarmed(world.game);
  world.aida->do_turn(alarmed);
  god_see_everything = false;
  std::vector<AttackOrder*> attacks = world.orders_of<AttackOrder>(world.nation);
  ASSERT_EQ(attacks.size(), 2u);
  EXPECT_EQ(attacks[0]->unit, c);
  EXPECT_EQ(attacks[1]->unit, b);
  EXPECT_EQ(world.aida->idles, std::vector<Unit*>{a});
}

TEST(Aida, AFlagBesideAForeignBuildingDoesNotMakeThePlanetOwned) {
  AidaWorld world;
  GameTurn* built = world.turn();
  world.story.hut.build(*built, world.lot(15), world.borea);
  world.story.camp.build(*built, world.lot(10), world.nation);
  world.turn();
  EXPECT_FALSE(world.aida->owned_planets.contains(world.planet));

  AidaWorld clear;
  clear.story.camp.build(*clear.turn(), clear.lot(10), clear.nation);
  clear.turn();
  EXPECT_TRUE(clear.aida->owned_planets.contains(clear.planet));
}

TEST(Aida, ADeadUnitLeavesTheIdlesForGood) {
  AidaWorld world;
  Human* unit = world.human_at(4, world.nation);
  world.aida->idles = {unit};
  GameTurn* last = world.turn();
  unit->die(*last);  // its death, then its change to no action
  GameTurn next(world.game);
  world.aida->do_turn(next);
  EXPECT_TRUE(world.aida->idles.empty());
  EXPECT_TRUE(world.nation->orders.empty());
  EXPECT_TRUE(world.nation->master_plan.empty());
}

TEST(Aida, AFetchedFlagIsPickedWhereTheDropPutItAndAFailedDropFreesTheUnit) {
  AidaWorld world;
  Colony* colony = found_test_colony(world.game, world.nation, world.lot(0));
  GameTurn* setup = world.turn();
  Building* tailor = world.story.tailor.build(*setup, world.lot(8), world.nation);
  // The tailor's middle lot already holds something: the flag lands on the next free lot.
  world.lot(8)->resource_on_ground = new RRC(&world.story.stone, 1);
  colony->wares.set(world.story.flag_item(), 1);
  Human* fetcher = world.human_at(12, world.nation);
  world.turn();

  world.nation->master_plan = {new PlanColonize(world.planet, fetcher, tailor)};
  world.aida->work_on_master_plan(*world.pre(), world.nation);
  EXPECT_TRUE(world.aida->fetching.contains(fetcher));
  world.turn();  // the drop lands
  Lot* landed = nullptr;
  for (Lot* each : world.planet->lots)
    if (each->resource_on_ground != nullptr && each->resource_on_ground->rule == world.story.flag_item()) landed = each;
  ASSERT_NE(landed, nullptr);
  EXPECT_NE(landed, tailor->lots.front());
  world.turn();  // its pre-turn reads the drop and sends the pick there
  run_until_idle(world.game, fetcher);
  RRC* carried = fetcher->resources[world.story.slot_carry];
  ASSERT_NE(carried, nullptr);
  EXPECT_EQ(carried->rule, world.story.flag_item());

  // No flag left to drop: the unit is idle again the turn after.
  Human* late = world.human_at(14, world.nation);
  world.turn();
  world.aida->idles.clear();
  world.nation->master_plan = {new PlanColonize(world.planet, late, tailor)};
  world.aida->work_on_master_plan(*world.pre(), world.nation);
  world.turn();  // nothing to drop
  world.turn();
  EXPECT_FALSE(world.aida->fetching.contains(late));
  EXPECT_TRUE(world.aida->is_idle(late));
}

TEST(Aida, AStepThatFailsWaitsAndAHopelessOneIsSkipped) {
  AidaWorld world;
  found_test_colony(world.game, world.nation, world.lot(0));
  // Two steps on lots 3 and 12: the first costs what the stock does not hold yet.
  auto* first = new PlanBuild(world.lot(3), &world.story.hut);
  auto* second = new PlanBuild(world.lot(12), &world.story.hut);
  world.story.hut.costs = {new RRC(&world.story.timber, 5)};
  world.nation->colony_plans.set(world.planet, {first, second});
  Colony* colony = world.nation->colonies.front();
  world.aida->work_on_colony_plan(*world.pre(), world.planet, world.nation);
  EXPECT_TRUE(world.nation->orders.empty());
  colony->wares.set(&world.story.timber, 10);
  GameTurn* pre = world.pre();
  world.aida->work_on_colony_plan(*pre, world.planet, world.nation);
  world.aida->work_on_colony_plan(*pre, world.planet, world.nation);
  // One order at a time: the second waits until the first stands.
  ASSERT_EQ(world.orders_of<BuildOrder>(world.nation).size(), 1u);
  EXPECT_EQ(world.nation->colony_plans.at(world.planet).size(), 2u);
  world.turn();  // the hut is placed
  ASSERT_NE(world.lot(3)->occupied_by, nullptr);
  EXPECT_EQ(world.lot(3)->occupied_by->rule, &world.story.hut);

  // The second's lot is taken by a foreign building meanwhile: skipped, and the plan goes on.
  auto* third = new PlanBuild(world.lot(16), &world.story.hut);
  world.nation->colony_plans.at(world.planet).push_back(third);
  world.story.wall.build(*world.game.last_turn, world.lot(12), world.borea);
  world.turn();  // reads the hut's build event: the first step leaves, the second is skipped
  ASSERT_NE(world.lot(16)->occupied_by, nullptr);
  EXPECT_EQ(world.lot(16)->occupied_by->rule, &world.story.hut);
  world.turn();
  EXPECT_TRUE(world.nation->colony_plans.at(world.planet).empty());
}

// A farm with no farmland in its range can never be placed. The colony has no stock to change
// and builds nothing, so no event of its own comes: the step is still given up once it has
// failed for long, and the next one is built.
TEST(Aida, AColonyWhoseFirstStepCanNeverBePlacedMovesOnWithoutAnEventOfItsOwn) {
  AidaWorld world;
  found_test_colony(world.game, world.nation, world.lot(0));
  world.story.hut.costs = {};
  auto* hopeless = new PlanBuild(world.lot(12), &world.story.orchard_farm);
  auto* next = new PlanBuild(world.lot(16), &world.story.hut);
  world.nation->colony_plans.set(world.planet, {hopeless, next});
  // As the flag's build event would: the farm is tried, and fails.
  world.aida->work_on_colony_plan(*world.pre(), world.planet, world.nation);
  EXPECT_TRUE(world.nation->orders.empty());
  world.turn();
  const std::int64_t failing_since = world.game.tick;
  std::int64_t built_at = -1;
  for (int i = 0; i < Aida::hopeless_site_ticks + 10 && built_at < 0; ++i) {
    world.turn();
    if (world.lot(16)->occupied_by != nullptr) built_at = world.game.tick;
  }
  ASSERT_GE(built_at, 0) << "the colony is still waiting for its farm";
  EXPECT_EQ(world.lot(16)->occupied_by->rule, &world.story.hut);
  EXPECT_EQ(world.lot(12)->occupied_by, nullptr);
  EXPECT_GE(built_at - failing_since, Aida::hopeless_site_ticks - 2);
  EXPECT_LE(built_at - failing_since, Aida::hopeless_site_ticks + 3);
}

// A failed search holds the planet back for a while, doubling with each failure, and for the
// longest time when the planet can host no plan at all; when the hold ends, an idle flag carrier
// gets its colonising task again.
TEST(Aida, AHeldBackPlanetIsOfferedAgainWhenTheHoldEnds) {
  AidaWorld world;
  GameTurn* pre = world.pre();
  world.aida->hold_back(*pre, world.nation, world.neighbour, true);
  EXPECT_EQ(world.aida->failed_searches_of(world.nation, world.neighbour).held_until,
            pre->tick + Aida::search_hold_ticks);
  world.aida->hold_back(*pre, world.nation, world.neighbour, true);
  EXPECT_EQ(world.aida->failed_searches_of(world.nation, world.neighbour).held_until,
            pre->tick + 2 * Aida::search_hold_ticks);
  world.aida->hold_back(*pre, world.nation, world.neighbour, false);
  EXPECT_EQ(world.aida->failed_searches_of(world.nation, world.neighbour).held_until,
            pre->tick + Aida::search_hold_most_ticks);

  Human* carrier = world.human_at(10, world.nation, true);
  GameTurn* held = world.pre();
  world.aida->hold_back(*held, world.nation, world.planet, true);
  const std::int64_t until = world.aida->failed_searches_of(world.nation, world.planet).held_until;
  world.aida->add_to_idles(*held, carrier);
  world.turn();
  // Nothing else to do: idle, with no plan.
  EXPECT_TRUE(world.aida->is_idle(carrier));
  EXPECT_FALSE(world.nation->colony_plans.contains(world.planet));
  while (world.game.tick < until) world.turn();
  EXPECT_FALSE(world.nation->colony_plans.contains(world.planet));
  world.turn();
  EXPECT_TRUE(world.nation->colony_plans.contains(world.planet));
  EXPECT_FALSE(world.aida->is_idle(carrier));
}

// A flag carrier sent to a planet it cannot reach does not go on being sent there turn after
// turn: the trip's end holds that planet back, and the carrier colonises the one it stands on.
TEST(Aida, ATripThatCannotReachItsPlanetHoldsThePlanetBack) {
  AidaWorld world;
  world.nation->explored_planets.add(world.neighbour);  // known first: planned first
  Human* carrier = world.human_at(10, world.nation, true);
  world.aida->add_to_idles(*world.pre(), carrier);
  EXPECT_TRUE(world.aida->trips.contains(carrier));
  for (int i = 0; i < 5 && !world.nation->colony_plans.contains(world.planet); ++i) world.turn();
  EXPECT_GT(world.aida->failed_searches_of(world.nation, world.neighbour).held_until, world.game.tick);
  EXPECT_TRUE(world.nation->colony_plans.contains(world.planet));
  EXPECT_FALSE(world.aida->trips.contains(carrier));
}
