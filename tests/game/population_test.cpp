/*
 * Tests how a colony grows, houses, feeds and employs its people. A colony's turn starts a housing
 * unit or fills a free one with a newborn. A ColonyEating keeps a meal pace and charges each meal
 * to a housing, and tenants leave home for free work places and come back. PopulationWorld extends
 * ColonyWorld with one colony on lot 0 and helpers: install a housing at once, put a newborn or an
 * outside tenant into a new unit, run game turns, and run the colony's own turn on demand. The
 * colony's schedule is cancelled so each test decides when growth happens, and table tests build a
 * fresh PopulationWorld per row.
 */
#include <gtest/gtest.h>

#include "fixtures/colony_world.h"
#include "game/colony.h"
#include "game/population.h"
#include "game/workers.h"

namespace {

struct PopulationWorld : ColonyWorld {
  Colony* colony = nullptr;

  PopulationWorld() {
    planet->atmo_density = 1000;  // room for 29
    colony = found_test_colony(game, aster, lot(0));
    // Tests run the colony's turn themselves, when they want it.
    colony->cancel_act();
  }

  // A housing of the colony at lot, installed at once, with no unit.
  Housing* housing_at(Lot* at) {
    colony->wares.add(RRC(&story.timber, 20));
    auto* housing = cast_not_null<Housing>(place(&story.housing_rule, at, aster));
    // Drops the action place gave the housing before install makes it stand. install may still
    // give it a new action, as the homeless test shows.
    housing->action = nullptr;
    housing->install(*turn());
    return housing;
  }
  // A new unit of the housing with a newborn at home in it.
  Human* newborn_in(Housing* housing) {
    // Raises a birth's events in order: the NewUnitEvent, the move into a fresh unit, then
    // entering the housing. The human so ends inside, with no walk node.
    GameTurn* now = turn();
    auto* human = new Human();
    human->rule = &story.person;
    human->nation = aster;
    now->add_event(new NewUnitEvent(human));
    (new HousingUnit(housing))->move_in_tenant(*now, human);
    now->add_event(new EnterBuildingEvent(housing, {human}));
    return human;
  }
  // A tenant of a new unit of the housing, standing out at lot.
  Human* housed_out(Housing* housing, Lot* at) {
    // Spawned on the map first, so the tenant counts as away from home.
    Human* human = spawn(at, aster);
    (new HousingUnit(housing))->move_in_tenant(*turn(), human);
    return human;
  }
  // Each do_turn returns a new GameTurn, so its events are gathered turn by turn.
  std::vector<GameEvent*> run(int turns) {
    std::vector<GameEvent*> events;
    for (int i = 0; i < turns; ++i) {
      GameTurn* each = game.do_turn();
      events.insert(events.end(), each->events.begin(), each->events.end());
    }
    return events;
  }
  // Runs the colony's turn now, out of its schedule.
  GameTurn* colony_turn() {
    // Tests cancel the colony's scheduled act before calling this, so growth runs only here.
    GameTurn* now = turn();
    colony->do_turn(*now);
    return now;
  }
};

// Joins gtest's Test with the world so TEST_F bodies reach the helpers directly.
struct PopulationTest : ::testing::Test, PopulationWorld {};

TEST(ColonyMaxPopulation, FollowsTheAirAndTheSizeButIsAtLeastOne) {
  struct Case {
    std::int64_t radius;  // 77: 30 lots, 31: 12 lots
    std::int64_t density;
    std::int64_t max;
  } cases[] = {{77, 600, 9}, {31, 10, 1}, {31, 0, 1}, {77, 1000, 15}};
  for (const Case& c : cases) {
    auto* planet = new Planet(Position(0, 0), c.radius);
    planet->atmo_density = c.density;
    // Built with no nation, only to read max_population.
    Colony colony(planet, nullptr);
    EXPECT_EQ(colony.max_population(), c.max) << planet->lots.size() << " lots at " << c.density;
  }
}

TEST_F(PopulationTest, WithoutHousingNoOneIsBorn) {
  // Puts the colony back on the schedule the fixture cancelled, so it acts on the next turn.
  turn()->act_next(colony);
  std::vector<GameEvent*> events = run(1000);
  EXPECT_TRUE(only<NewUnitEvent>(events).empty());
  EXPECT_EQ(colony->population, 0);
  EXPECT_NE(colony->eating, nullptr) << "the first turn makes the eater";
}

TEST_F(PopulationTest, AnEmptyHousingBuildsAUnitAndANewbornMovesIn) {
  Housing* housing = housing_at(lot(10));
  // Cancelled again so colony_turn is the only growth turn.
  colony->cancel_act();
  GameTurn* growing = colony_turn();
  auto* building = dynamic_cast<BuildHousingUnitAction*>(housing->action);
  ASSERT_NE(building, nullptr);
  // No homeless human exists, so the unit is meant for nobody in particular and a newborn will
  // fill it.
  EXPECT_EQ(building->tenant, nullptr);
  // The unit takes 75 ticks while the colony's next act is 400 on, so run(75) finishes the unit
  // well before a second growth turn.
  EXPECT_EQ(building->complete_at, growing->tick + 75);
  EXPECT_EQ(colony->act_at, growing->tick + 400);
  run(75);
  ASSERT_EQ(housing->units.size(), 1u);
  HousingUnit* unit = housing->units.front();
  ASSERT_NE(unit->tenant, nullptr);
  EXPECT_TRUE(unit->tenant_is_in());
  EXPECT_EQ(unit->tenant->housing_unit, unit);
  EXPECT_EQ(unit->tenant->walk_node, nullptr) << "at home, off the map";
  EXPECT_EQ(housing->present_occupants(), (std::vector<Human*>{unit->tenant}));
  EXPECT_TRUE(housing->occupants.empty()) << "a housing keeps no occupants list";
  EXPECT_EQ(colony->population, 1);
}

TEST_F(PopulationTest, AColonyTurnFillsAFreeUnitAtOnceAndGrowsOnlyWhereThereIsRoom) {
  struct Case {
    std::string name;
    int tenants;     // units with a tenant
    int free_units;  // units without
    bool starving;
    bool born;  // a newborn at once
    bool unit_started;
  } cases[] = {
      {"a free unit", 1, 1, false, true, false},        {"room for a unit", 2, 0, false, false, true},
      {"full and occupied", 3, 0, false, false, false}, {"starving", 1, 1, true, false, false},
      {"starving with room", 1, 0, true, false, false},
  };
  for (const Case& c : cases) {
    PopulationWorld world;
    world.colony->cancel_act();
    Housing* housing = world.housing_at(world.lot(10));
    for (int i = 0; i < c.tenants; ++i) world.newborn_in(housing);
    // A free unit is a new unit that takes a null tenant.
    for (int i = 0; i < c.free_units; ++i) (new HousingUnit(housing))->move_in_tenant(*world.turn(), nullptr);
    // The first turn's meal decides whether the colony starves.
    if (!c.starving) world.colony->wares.add(RRC(&world.story.fruit, 100));
    // Set directly as well, so each row starts in the state its name gives.
    world.colony->is_starving = c.starving;
    std::int64_t before = world.colony->population;
    GameTurn* now = world.colony_turn();
    EXPECT_EQ(only<NewUnitEvent>(now->events).size(), c.born ? 1u : 0u) << c.name;
    EXPECT_EQ(world.colony->population, before + (c.born ? 1 : 0)) << c.name;
    // An action on the housing means a new unit is being built.
    EXPECT_EQ(housing->action != nullptr, c.unit_started) << c.name;
    EXPECT_LE(housing->units.size(), 3u) << c.name;
  }
}

TEST_F(PopulationTest, NoOneIsBornAboveTheMaximumAndNoOneLeaves) {
  planet->atmo_density = 10;  // room for 1
  Housing* housing = housing_at(lot(10));
  newborn_in(housing);
  newborn_in(housing);
  colony->cancel_act();
  // Two residents against room for one: no birth, no new unit, and nobody is removed.
  GameTurn* now = colony_turn();
  EXPECT_TRUE(only<NewUnitEvent>(now->events).empty());
  EXPECT_EQ(housing->action, nullptr);
  EXPECT_EQ(colony->population, 2);
}

TEST_F(PopulationTest, TheMealPaceGrowsWithThePopulationAndNeverStops) {
  struct Case {
    std::int64_t population;
    std::int64_t delay;
  } cases[] = {{0, 160}, {1, 160}, {2, 80}, {3, 53}, {4, 40}, {160, 1}, {161, 1}, {1000, 1}};
  for (const Case& c : cases) {
    colony->population = c.population;
    // A fresh eater each row, with two fruit added so a meal is on hand.
    colony->wares.add(RRC(&story.fruit, 2));
    ColonyEating eater(colony);
    GameTurn* now = turn();
    eater.do_turn(*now);
    EXPECT_EQ(eater.act_at, now->tick + c.delay) << "population " << c.population;
  }
}

TEST_F(PopulationTest, AColonyStarvesWhenTwoFoodAreMissingAndRecoversWhenTheyAreBack) {
  Housing* housing = housing_at(lot(10));
  colony->cancel_act();
  colony->population = 3;
  colony->wares.add(RRC(&story.fruit, 2));
  ColonyEating eater(colony);
  struct Step {
    std::string name;
    std::int64_t added;
    std::vector<std::string> events;
    bool starving;
    std::int64_t left;
  } steps[] = {
      {"eats its last 2", 0, {"WareChangeFromBuildingEvent"}, false, 0},
      {"starts starving", 0, {"NewStarvationEvent"}, true, 0},
      {"one food is not a meal", 1, {}, true, 1},
      {"eats again", 1, {"EndStarvationEvent", "WareChangeFromBuildingEvent"}, false, 0},
  };
  for (const Step& s : steps) {
    colony->wares.add(RRC(&story.fruit, s.added));
    GameTurn* now = turn();
    eater.do_turn(*now);
    EXPECT_EQ(names(now->events), s.events) << s.name;
    EXPECT_EQ(colony->is_starving, s.starving) << s.name;
    EXPECT_EQ(colony->wares[&story.fruit], s.left) << s.name;
  }
  (void)housing;
}

TEST_F(PopulationTest, MealsAreChargedToTheHousingsInTurn) {
  Housing* a = housing_at(lot(10));
  Housing* b = housing_at(lot(12));
  colony->population = 1;
  colony->wares.add(RRC(&story.fruit, 20));
  ColonyEating eater(colony);
  std::vector<Building*> charged;
  for (int i = 0; i < 4; ++i) {
    GameTurn* now = turn();
    eater.do_turn(*now);
    // Each meal raises one WareChangeFromBuildingEvent naming the housing it was charged to.
    for (auto* meal : only<WareChangeFromBuildingEvent>(now->events)) charged.push_back(meal->building);
  }
  // Charges alternate between housings in the order they were made, wrapping round: a, b, a, b.
  EXPECT_EQ(charged, (std::vector<Building*>{a, b, a, b}));
}

TEST_F(PopulationTest, WithoutTenantsOrAliveTheEaterTakesNothing) {
  housing_at(lot(10));
  colony->wares.add(RRC(&story.fruit, 20));
  ColonyEating eater(colony);
  GameTurn* now = turn();
  eater.do_turn(*now);
  EXPECT_TRUE(now->events.empty()) << "population 0";
  // With nobody to feed it still reschedules, at the pace for population 0.
  EXPECT_EQ(eater.act_at, now->tick + 160);

  colony->population = 2;
  colony->die(*turn());
  // Both schedules are cleared so is_scheduled afterwards shows whether these do_turn calls
  // rescheduled anything.
  eater.cancel_act();
  colony->cancel_act();
  now = turn();
  eater.do_turn(*now);
  colony->do_turn(*now);
  EXPECT_TRUE(names(now->events).empty()) << "a dead colony neither eats nor grows";
  EXPECT_FALSE(eater.is_scheduled());
  EXPECT_FALSE(colony->is_scheduled());
  EXPECT_EQ(colony->wares[&story.fruit], 20);
}

TEST_F(PopulationTest, TenantsAtHomeGoOutToTheFreeWorkPlaces) {
  // One place in the hut, so only one of the three tenants goes out.
  story.hut.occupancy = 1;
  Building* hut = place(&story.hut, lot(30), aster);
  Housing* housing = housing_at(lot(10));
  std::vector<Human*> tenants = {newborn_in(housing), newborn_in(housing), newborn_in(housing)};
  colony->is_starving = true;  // no growth in the way
  colony->cancel_act();
  GameTurn* now = colony_turn();
  auto exits = only<ExitBuildingEvent>(now->events);
  ASSERT_EQ(exits.size(), 1u);
  Human* worker = exits.front()->units.front();
  // The worker leaves through the housing lot's first walk node and heads for the hut lot's last
  // one.
  EXPECT_EQ(worker->walk_node, lot(10)->walk_nodes.front());
  auto* trip = dynamic_cast<MoveToWorkAction*>(worker->action);
  ASSERT_NE(trip, nullptr);
  EXPECT_EQ(trip->target(), lot(30)->walk_nodes.back());
  EXPECT_EQ(housing->present_occupants().size(), 2u);
  run_until_idle(worker);
  EXPECT_EQ(worker->inside, hut);
  EXPECT_EQ(hut->occupants, (std::vector<Human*>{worker}));
  EXPECT_EQ(worker->housing_unit->housing, housing) << "still housed while at work";
  EXPECT_TRUE(worker->housing_unit->tenant_is_away());
  EXPECT_EQ(colony->population, 3);
}

TEST_F(PopulationTest, OfTwoWalkingToTheLastPlaceTheSecondGoesHome) {
  story.hut.occupancy = 1;
  Building* hut = place(&story.hut, lot(30), aster);
  Housing* housing = housing_at(lot(10));
  // Lot 28 is two lots from the hut at lot 30, lot 12 much farther, so near arrives first and
  // takes the single place.
  Human* near = housed_out(housing, lot(28));
  Human* far = housed_out(housing, lot(12));
  GameTurn* now = turn();
  for (Human* human : {near, far}) {
    // Both are sent by hand to the same hut, with the action set by an event and run on their next
    // act.
    now->add_event(new ActionChangeEvent(human, new MoveToWorkAction(human, nullptr, hut)));
    now->act_next(human);
  }
  run_until_idle(far);
  run_until_idle(near);
  EXPECT_EQ(near->inside, hut);
  EXPECT_EQ(far->inside, housing) << "the place was taken: back home";
  EXPECT_TRUE(far->housing_unit->tenant_is_in());
}

TEST_F(PopulationTest, AHomelessWorkerWhosePlaceIsTakenSettles) {
  story.hut.occupancy = 1;
  Building* hut = place(&story.hut, lot(30), aster);
  // Someone else already fills the hut's only place.
  turn()->add_event(new EnterBuildingEvent(hut, {spawn(lot(40), aster)}));
  Human* homeless = spawn(lot(20), aster);
  GameTurn* now = turn();
  now->add_event(new ActionChangeEvent(homeless, new MoveToWorkAction(homeless, nullptr, hut)));
  now->act_next(homeless);
  run_until_idle(homeless);
  // With no home to go back to it stays on the map, holding the walk node it stands on.
  EXPECT_EQ(homeless->inside, nullptr);
  EXPECT_EQ(homeless->walk_node->occupied_by, homeless);
}

TEST_F(PopulationTest, AnExitOrderLetsOutOnlyTenantsAtHome) {
  Housing* housing = housing_at(lot(10));
  Human* home = newborn_in(housing);
  Human* out = housed_out(housing, lot(20));
  // Names one tenant at home and one already out: the one out is refused with the message checked
  // below, and only the one at home leaves.
  aster->orders.push_back(new ExitBuildingOrder(aster, housing, {home, out}));
  testing::internal::CaptureStdout();
  // The orders are handled while this turn is made, so the capture wraps only this call.
  GameTurn* now = turn();
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "fire worker invalid\n");
  EXPECT_EQ(only<ExitBuildingEvent>(now->events).size(), 1u);
  EXPECT_EQ(home->inside, nullptr);
  EXPECT_EQ(home->walk_node, lot(10)->walk_nodes.front());
  EXPECT_TRUE(home->registered_eye.has_value());
  EXPECT_EQ(home->housing_unit->housing, housing) << "out, but still housed";
  EXPECT_TRUE(housing->present_occupants().empty());
}

TEST_F(PopulationTest, AHousingOutOfEveryColonyStillStands) {
  // Placed for borea, which has no colony here, so the housing has none.
  Housing* housing = cast_not_null<Housing>(place(&story.housing_rule, lot(10), borea));
  EXPECT_EQ(housing->colony, nullptr);
  run(80);
  EXPECT_FALSE(housing->destroyed);
  EXPECT_TRUE(colony->housings_stack.empty());
}

TEST_F(PopulationTest, DestroyingAHousingMakesItsTenantsHomeless) {
  story.hut.occupancy = 1;
  Building* hut = place(&story.hut, lot(30), aster);
  Housing* housing = housing_at(lot(10));
  Human* home = newborn_in(housing);
  Human* working = newborn_in(housing);
  GameTurn* now = turn();
  // By events the second tenant leaves home and enters the hut, so one tenant is in and one is at
  // work.
  now->add_event(new ExitBuildingEvent(housing, {working}));
  now->add_event(new EnterBuildingEvent(hut, {working}));
  ASSERT_EQ(colony->population, 2);
  now = turn();
  // Tenants at home are put out on the housing lot's first walk node, while the one at work stays
  // in the hut.
  housing->destroy(*now);
  EXPECT_EQ(home->walk_node, lot(10)->walk_nodes.front());
  EXPECT_EQ(home->inside, nullptr);
  EXPECT_EQ(working->inside, hut);
  for (Human* human : {home, working}) EXPECT_EQ(human->housing_unit, nullptr);
  EXPECT_EQ(colony->population, 0);
  EXPECT_TRUE(colony->housings_stack.empty());
}

TEST_F(PopulationTest, AHomelessHumanIsGivenTheNextUnitWhereverItIs) {
  Human* homeless = spawn(lot(20), aster);
  spawn(lot(22), borea);  // another nation's: not housed here
  Housing* housing = housing_at(lot(10));
  auto* waiting = dynamic_cast<BuildHousingUnitAction*>(housing->action);
  ASSERT_NE(waiting, nullptr);
  // A housing standing while someone of its nation is homeless starts its unit for that human at
  // once.
  EXPECT_EQ(waiting->tenant, homeless);
  colony->cancel_act();
  // The homeless human is sent walking elsewhere, so the unit must reach it where it stands.
  aster->orders.push_back(new MoveOrder(aster, homeless, lot(25)->walk_nodes.front()));
  // Eighty turns cover the 75 ticks the unit takes to build.
  run(80);
  ASSERT_EQ(housing->units.size(), 1u);
  EXPECT_EQ(housing->units.front()->tenant, homeless);
  EXPECT_EQ(homeless->housing_unit, housing->units.front());
  EXPECT_EQ(homeless->inside, nullptr) << "housed, but not moved";
  EXPECT_NE(homeless->walk_node, nullptr);
  EXPECT_EQ(colony->population, 1);
}

TEST_F(PopulationTest, AUnitMeantForSomeoneHousedMeanwhileOrDeadIsAddedFree) {
  struct Case {
    std::string name;
    bool dies;
  } cases[] = {{"housed elsewhere", false}, {"dead", true}};
  for (const Case& c : cases) {
    PopulationWorld world;
    world.colony->cancel_act();
    Human* homeless = world.spawn(world.lot(20), world.aster);
    Housing* first = world.housing_at(world.lot(10));
    Housing* other = world.housing_at(world.lot(40));
    GameTurn* now = world.turn();
    if (c.dies)
      homeless->die(*now);
    else
      (new HousingUnit(other))->move_in_tenant(*now, homeless);
    std::int64_t before = world.colony->population;
    // Applies the pending unit after its intended tenant was housed elsewhere or died, so the unit
    // is added empty and population is unchanged.
    BuildHousingUnitAction(0, 0, homeless).apply(*world.turn(), *first);
    ASSERT_EQ(first->units.size(), 1u) << c.name;
    EXPECT_EQ(first->units.front()->tenant, nullptr) << c.name;
    EXPECT_EQ(world.colony->population, before) << c.name;
    EXPECT_EQ(homeless->housing_unit == nullptr, c.dies) << c.name;
  }
}

TEST_F(PopulationTest, ATenantWhoDiesFreesItsUnit) {
  Housing* housing = housing_at(lot(10));
  Human* tenant = newborn_in(housing);
  newborn_in(housing);
  // The second tenant stays, so population falls from 2 to 1.
  tenant->die(*turn());
  EXPECT_EQ(housing->units.front()->tenant, nullptr);
  EXPECT_EQ(tenant->housing_unit, nullptr);
  EXPECT_EQ(colony->population, 1);
  EXPECT_TRUE(housing->present_occupants().size() == 1u);
}

TEST_F(PopulationTest, ATenantWhoseUnitWasEmptiedOnTheWayHomeStaysOut) {
  Housing* housing = housing_at(lot(10));
  Human* tenant = housed_out(housing, lot(20));
  tenant->go_home(*turn());
  // The unit is emptied while the tenant is still walking home; on arrival it has no unit and
  // stays on the map.
  turn()->add_event(new HousingChangeEvent(housing, tenant->housing_unit, nullptr));
  run_until_idle(tenant);
  EXPECT_EQ(tenant->inside, nullptr);
  ASSERT_NE(tenant->walk_node, nullptr);
  EXPECT_EQ(tenant->walk_node->occupied_by, tenant);
}

}  // namespace
