/*
 * Checks the life of a building from its order to its demolition: placement and lot occupancy,
 * construction under scaffolding, installation, the work steps that advance active processes,
 * upgrades, and the lines printed when an order or a placement is refused. The BuildingTest
 * fixture builds one planet, two nations and a colony of the first nation. It then drives the game
 * one turn at a time and keeps every turn under its tick, so a test can read back the events of
 * any tick. Orders go onto a nation's order list and take effect in the next turn run.
 * CountingBuilding and CampRule skip scaffolding and fix the work force, and CarelessRule answers
 * true to every can_build_at call.
 */
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"

namespace {

using Names = std::vector<std::string>;

// A building that records the runs it completes, with a work force the test sets.
class CountingBuilding : public Building {
 public:
  using Building::Building;
  // Each step shares this many units of work among the active processes, so tests set the work
  // force directly instead of staffing the building.
  std::int64_t work_force() const override { return force; }
  // Records the tick and process name without calling Building::complete_process, so this call
  // does nothing but the record; tests read completed to see when a run finished.
  void complete_process(GameTurn& turn, ProcessRule* process) override {
    completed.push_back({turn.tick, process->name});
  }
  // Ten units a step: with Rest as the only process, each step adds 10 to its run.
  std::int64_t force = 10;
  std::vector<std::pair<std::int64_t, std::string>> completed;
};

// Placed without scaffolding, as counting buildings.
class CampRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  // Without scaffolding the building is installed in the same tick as its BuildEvent and steps
  // from the next tick, as the camp test checks.
  bool need_initial_scaffolding() const override { return false; }
  // Tests static_cast the result of build or camp.build to CountingBuilding, which holds only
  // because this rule creates that class.
  Building* new_building(Planet* planet, Nation* nation) override { return new CountingBuilding(this, planet, nation); }
};

// Lets every placement through, occupied lots included.
class CarelessRule : public BuildingRule {
 public:
  using BuildingRule::BuildingRule;
  // Answers true even for an occupied lot, so a BuildOrder gets past the rule and reaches the
  // occupancy check, which prints Lot already occupied.
  bool can_build_at(Game&, Planet*, Lot*, Nation*) const override { return true; }
};

struct BuildingTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 150);  // 58 lots
  Nation* aster = new Nation("Aster");
  Nation* borea = new Nation("Borea");
  // Each turn run by run_to, keyed by the tick it handled; events_at and ticks_of read from here.
  std::map<std::int64_t, GameTurn*> turns;
  Colony* colony = nullptr;  // aster's, around lot 50, reaching every lot

  BuildingTest() {
    set_up_world(game, &story, {planet}, {aster, borea}, false);
    // The colony centre is itself a building on the planet, which is why DiagnosticLines counts
    // two buildings once the workshop stands.
    colony = found_test_colony(game, aster, lot(50));
  }
  // The colony gets what the quantities cost, so that it can pay for them.
  void fund(const std::vector<RRC*>& costs) {
    // Adds each quantity to the colony's wares. A placement needs the colony to hold every cost,
    // and the costs are paid when the building is placed.
    for (RRC* cost : costs) colony->wares.add(*cost);
  }

  Lot* lot(std::size_t index) { return planet->lots[index]; }

  // Runs turns up to and including tick last.
  void run_to(std::int64_t last) {
    // game.do_turn advances game.tick, so the tick is read first and the turn is stored under the
    // tick it handled; run_to(game.tick) therefore runs exactly one turn.
    while (game.tick <= last) {
      std::int64_t tick = game.tick;
      turns[tick] = game.do_turn();
    }
  }
  // Gives the order at the next tick and runs that turn.
  void order(Order* given, Nation* nation = nullptr) {
    (nation == nullptr ? aster : nation)->orders.push_back(given);
    run_to(game.tick);
  }
  Building* build(BuildingRule* rule, std::size_t index) {
    fund(rule->costs);
    order(new BuildOrder(rule, planet, lot(index), aster));
    // Takes the last building in the planet's list as the one just placed; with no building at all
    // the result is null, which tests check with ASSERT_NE.
    return planet->buildings.empty() ? nullptr : planet->buildings.to_vector().back();
  }
  // The events of a tick, by class name, with the process of process events.
  Names events_at(std::int64_t tick) {
    Names names;
    // Checking with count keeps operator[] from inserting a null turn for a tick that was never
    // run.
    if (turns.count(tick) == 0) return names;
    for (GameEvent* event : turns[tick]->events) {
      std::string name = event->class_name();
      // Only process events get a suffix, for example ProcessBeginEvent Rest; every other event is
      // its class name alone.
      if (auto* process_event = dynamic_cast<ProcessEvent*>(event)) name += " " + process_event->process->name;
      names.push_back(name);
    }
    return names;
  }
  // The ticks at which an event of the class was recorded.
  std::vector<std::int64_t> ticks_of(const std::string& name, Building* building = nullptr) {
    std::vector<std::int64_t> ticks;
    for (auto& [tick, turn] : turns)
      for (GameEvent* event : turn->events) {
        // With a building given, an event counts only if it is a BuildingEvent about that
        // building; events of any other kind never match then.
        auto* about = dynamic_cast<BuildingEvent*>(event);
        if (event->class_name() == name && (building == nullptr || (about != nullptr && about->building == building)))
          ticks.push_back(tick);
      }
    return ticks;
  }
  Names active(Building* building) {
    Names names;
    // The names come in the order active_processes iterates, which tests compare against lists
    // such as Rest, Forge, Filter.
    for (auto& [process, running] : building->active_processes) names.push_back(process->name);
    return names;
  }
  std::vector<std::int64_t> progress(Building* building) {
    std::vector<std::int64_t> values;
    for (auto& [process, running] : building->active_processes) values.push_back(running->progress);
    return values;
  }
  template <class F>
  std::string printed(F operation) {
    // Stdout is captured only around the operation, so each diagnostic case sees just its own
    // printed line.
    testing::internal::CaptureStdout();
    operation();
    return testing::internal::GetCapturedStdout();
  }
};

TEST_F(BuildingTest, TimeToBuildIsAHundredAndTenPerUnitOfCost) {
  EXPECT_EQ(story.hut.time_to_build(), 100);
  EXPECT_EQ(story.workshop.time_to_build(), 200) << "2 + 3 + 5 units";
  EXPECT_EQ(story.hall.time_to_build(), 110);
}

TEST_F(BuildingTest, ProcessesThatStartByThemselves) {
  struct Case {
    ProcessRule* process;
    bool starts;
  } cases[] = {
      {&story.rest, true},    // needs nothing
      {&story.levy, false},   // needs nothing, listed as never free
      {&story.saw, false},    // needs timber
      {&story.forge, true},   // needs stone, listed as free
      {&story.filter, true},  // needs only air
      {&story.muddy, false},  // needs only air, listed as never free
  };
  // In these cases, a process that needs nothing or only air starts by itself unless it is listed
  // as never free, and one with other inputs starts only when listed as free, like forge but not
  // saw.
  for (const Case& c : cases) EXPECT_EQ(story.workshop.starts_by_itself(story, c.process), c.starts) << c.process->name;
}

TEST_F(BuildingTest, LifeFromOrderToInstallationUpgradeAndDemolition) {
  Building* workshop = build(&story.workshop, 10);  // tick 0
  ASSERT_NE(workshop, nullptr);
  // The order within the tick is the BuildEvent, then a begin event for each process that starts
  // by itself, then one payment per cost quantity.
  EXPECT_EQ(events_at(0),
            (Names{"BuildEvent", "ProcessBeginEvent Rest", "ProcessBeginEvent Forge", "ProcessBeginEvent Filter",
                   "WareChangeFromBuildingEvent", "WareChangeFromBuildingEvent", "WareChangeFromBuildingEvent"}))
      << "the colony pays the costs last";
  // The footprint runs forward three lots from the ordered lot, and the position is that of the
  // middle lot.
  EXPECT_EQ(workshop->lots, (std::vector<Lot*>{lot(10), lot(11), lot(12)}));
  for (Lot* covered : workshop->lots) EXPECT_EQ(covered->occupied_by, workshop);
  EXPECT_EQ(lot(13)->occupied_by, nullptr);
  EXPECT_EQ(workshop->nation, aster);
  EXPECT_EQ(workshop->position(), lot(11)->position());
  ASSERT_NE(dynamic_cast<InitialBuildAction*>(workshop->action), nullptr);
  EXPECT_EQ(workshop->action->began_at, 0);
  // 0 plus the workshop's time_to_build of 200; act_at matches, so the building wakes at the
  // completion.
  EXPECT_EQ(workshop->action->complete_at, 200);
  EXPECT_EQ(workshop->act_at, 200);

  run_to(199);
  EXPECT_EQ(progress(workshop), (std::vector<std::int64_t>{0, 0, 0})) << "nothing advances under scaffolding";
  run_to(200);
  EXPECT_EQ(ticks_of("InstallBuildingEvent"), (std::vector<std::int64_t>{200}));
  EXPECT_EQ(workshop->action, nullptr);
  // Without workers the work force is 1: one unit each step, handed to the processes in turn.
  EXPECT_EQ(progress(workshop), (std::vector<std::int64_t>{1, 1, 0})) << "two steps at installation";
  EXPECT_EQ(workshop->act_at, 210);

  // The turns continue from where installation stopped: 210 gives Filter, 220 Rest, 230 Forge and
  // 240 Filter, so all three processes reach 2.
  run_to(249);  // steps at 210 .. 240
  fund(story.hall.costs);
  // 250 plus the hall's time_to_build of 110 gives 360.
  order(new UpgradeBuildingOrder(aster, workshop, &story.hall));  // tick 250
  EXPECT_EQ(workshop->action->complete_at, 360);
  run_to(359);
  EXPECT_EQ(progress(workshop), (std::vector<std::int64_t>{2, 2, 2})) << "no step while the upgrade waits";
  EXPECT_EQ(workshop->rule, &story.workshop);
  run_to(360);
  EXPECT_EQ(events_at(360), (Names{"UpgradeBuildingEvent", "InstallBuildingEvent"}));
  EXPECT_EQ(workshop->rule, &story.hall);
  // Rest and Forge get the two units, continuing the turn order after the step at 240.
  EXPECT_EQ(progress(workshop), (std::vector<std::int64_t>{3, 3, 2})) << "advanced twice on completion";
  EXPECT_EQ(workshop->lots.size(), 3u);

  run_to(399);
  // The demolition waits 400 ticks, to 800, and the building stays standing until then.
  order(new DestroyOrder(aster, planet, workshop));  // tick 400
  run_to(799);
  EXPECT_FALSE(workshop->destroyed);
  run_to(800);
  // Every active process ends before the DestroyBuildingEvent, all in the same tick.
  EXPECT_EQ(events_at(800),
            (Names{"ProcessEndEvent Rest", "ProcessEndEvent Forge", "ProcessEndEvent Filter", "DestroyBuildingEvent"}));
  EXPECT_TRUE(workshop->destroyed);
  EXPECT_TRUE(workshop->active_processes.empty());
  EXPECT_FALSE(planet->buildings.contains(workshop));
  // The building keeps its lots list after removal; only each lot's occupied_by is cleared.
  for (Lot* covered : workshop->lots) EXPECT_EQ(covered->occupied_by, nullptr);
  run_to(1000);
  EXPECT_TRUE(events_at(810).empty());
  EXPECT_LT(workshop->act_at, game.tick) << "a destroyed building is not scheduled";
}

TEST_F(BuildingTest, DemolitionAbandonsAConstructionAndASecondOrderRestartsTheWait) {
  // once covers lots 0..2 and twice covers 10..12; each waits 200 ticks for its scaffolding.
  Building* once = build(&story.workshop, 0);    // tick 0, due at 200
  Building* twice = build(&story.workshop, 10);  // tick 1, due at 201
  run_to(49);
  // Pushed without running a turn, so both demolitions are given in the same turn, tick 50.
  aster->orders.push_back(new DestroyOrder(aster, planet, once));
  order(new DestroyOrder(aster, planet, twice));  // tick 50
  run_to(99);
  // The second demolition of twice moves its end from 450 to 500, 400 ticks after the latest
  // order.
  order(new DestroyOrder(aster, planet, twice));  // tick 100
  run_to(600);
  // The demolitions replace the constructions, so neither building reaches its completion at 200
  // or 201.
  EXPECT_TRUE(ticks_of("InstallBuildingEvent").empty()) << "never installed";
  EXPECT_EQ(ticks_of("DestroyBuildingEvent", once), (std::vector<std::int64_t>{450}));
  EXPECT_EQ(ticks_of("DestroyBuildingEvent", twice), (std::vector<std::int64_t>{500}));
  // twice was never installed, yet its three self-started processes end with it at 500.
  EXPECT_EQ(ticks_of("ProcessEndEvent", twice), (std::vector<std::int64_t>(3, 500)));
  EXPECT_TRUE(once->destroyed && twice->destroyed);
}

TEST_F(BuildingTest, WithoutScaffoldingItIsInstalledAtOnceAndStepsFromTheNextTick) {
  CampRule camp("Camp");
  camp.processes = {&story.rest};
  auto* building = static_cast<CountingBuilding*>(build(&camp, 5));
  EXPECT_EQ(events_at(0), (Names{"BuildEvent", "InstallBuildingEvent", "ProcessBeginEvent Rest"}));
  EXPECT_EQ(building->action, nullptr);
  // Installed in the ordering tick, so the first step is due at tick 1.
  EXPECT_EQ(building->act_at, 1);
  // Steps at 1, 11, ..., 91 bring the run to 100; the eleventh, at 101, passes it.
  run_to(100);
  EXPECT_EQ(progress(building), (std::vector<std::int64_t>{100}));
  EXPECT_TRUE(building->completed.empty());
  run_to(101);
  // The completing step resets the run to 0, and the record carries tick 101.
  EXPECT_EQ(progress(building), (std::vector<std::int64_t>{0}));
  EXPECT_EQ(building->completed, (std::vector<std::pair<std::int64_t, std::string>>{{101, "Rest"}}));
}

TEST_F(BuildingTest, ShareOfTheWorkForce) {
  struct Case {
    std::int64_t force;
    std::vector<ProcessRule*> processes;
    std::vector<std::vector<std::int64_t>> after_each_step;
  } cases[] = {
      {10, {&story.rest}, {{10}, {20}}},
      {10, {&story.rest, &story.levy}, {{5, 5}, {10, 10}}},
      {10, {&story.rest, &story.levy, &story.saw}, {{3, 3, 3}, {6, 6, 6}}},
      // Fewer units of work than processes: one each, handed out in turn, so none starves.
      {2,
       {&story.rest, &story.levy, &story.saw, &story.forge, &story.filter},
       {{1, 1, 0, 0, 0}, {1, 1, 1, 1, 0}, {2, 1, 1, 1, 1}, {2, 2, 2, 1, 1}, {2, 2, 2, 2, 2}}},
      {0, {&story.rest}, {{0}, {0}}},
  };
  // Each case gets a fresh rule and a building on lot 20, stepped directly with do_processes
  // rather than through game turns.
  for (const Case& c : cases) {
    CampRule camp("Camp");
    // One GameTurn serves the whole case and its tick does not move, so each step schedules the
    // next at that tick plus 10.
    GameTurn turn(game);
    // camp.build places the building at once, without going through an order.
    auto* building = static_cast<CountingBuilding*>(camp.build(turn, lot(20), aster));
    building->force = c.force;
    for (ProcessRule* process : c.processes) turn.add_event(new ProcessBeginEvent(building, process));
    for (const auto& expected : c.after_each_step) {
      // With force 10 and three processes, each gets 10 / 3 = 3, so one unit a step goes unused.
      // With force 2 and five processes, the two units go to the next two processes in turn,
      // carried over between steps.
      building->do_processes(turn);
      EXPECT_EQ(progress(building), expected) << "work force " << c.force << ", " << c.processes.size() << " processes";
      EXPECT_EQ(building->act_at, turn.tick + 10);
    }
    // Frees lot 20 for the next case; building on an occupied lot stops the program, as
    // BuildingOnAnOccupiedLotStopsTheProgram shows.
    turn.add_event(new DestroyBuildingEvent(building));
  }
}

TEST_F(BuildingTest, ARunWhoseInputsCannotBeHadIsLost) {
  CampRule camp("Camp");
  GameTurn turn(game);
  auto* building = static_cast<CountingBuilding*>(camp.build(turn, lot(20), aster));
  // Saw needs timber, and the colony is given none in this test.
  turn.add_event(new ProcessBeginEvent(building, &story.saw));
  // Eleven steps of 10 carry the run past its length, as in the camp test; without the inputs the
  // run drops to 0 and nothing is recorded.
  for (int step = 0; step < 11; ++step) building->do_processes(turn);
  EXPECT_EQ(progress(building), (std::vector<std::int64_t>{0}));
  EXPECT_TRUE(building->completed.empty()) << "no stock holds the timber";
}

TEST_F(BuildingTest, ProcessOrdersWakeAnIdleBuildingButKeepAPendingSchedule) {
  // Built at tick 0 and installed at 100; the hut starts no process by itself.
  Building* hut = build(&story.hut, 30);            // no process of its own
  Building* workshop = build(&story.workshop, 40);  // tick 1, under construction until 201
  run_to(149);
  EXPECT_TRUE(active(hut).empty());
  EXPECT_LT(hut->act_at, game.tick) << "installed at 100 and idle since";

  // Both orders run in the same turn, tick 150.
  aster->orders.push_back(new ProcessOrder(aster, hut, &story.saw, true));
  order(new ProcessOrder(aster, workshop, &story.saw, true));  // tick 150
  // An idle building is woken for the next tick.
  EXPECT_EQ(hut->act_at, 151);
  EXPECT_EQ(workshop->act_at, 201) << "the construction keeps its schedule";
  // The ordered process joins after the three that started by themselves.
  EXPECT_EQ(active(workshop), (Names{"Rest", "Forge", "Filter", "Saw"}));
  run_to(151);
  EXPECT_EQ(progress(hut), (std::vector<std::int64_t>{1})) << "an unstaffed hut's work force is 1";

  // Stopping the last process: the next step finds nothing to do and does not come back.
  order(new ProcessOrder(aster, hut, &story.saw, false));  // tick 152
  EXPECT_EQ(events_at(152), (Names{"ProcessEndEvent Saw"}));
  run_to(161);
  // The step at 161, ten ticks after 151, still runs and finds nothing active.
  EXPECT_EQ(hut->act_at, 161);
  run_to(300);
  EXPECT_EQ(hut->act_at, 161) << "unscheduled after its next step";
}

TEST_F(BuildingTest, DiagnosticLines) {
  Building* workshop = build(&story.workshop, 10);
  // Its can_build_at passes lot 12, which the workshop on 10..12 occupies.
  CarelessRule careless("Careless");
  struct Case {
    std::string name;
    Order* given;
    std::string line;
  } cases[] = {
      {"an occupied lot", new BuildOrder(&story.workshop, planet, lot(8), aster), "cannot build Workshop\n"},
      {"a placement test that lets an occupied lot through", new BuildOrder(&careless, planet, lot(12), aster),
       "Lot already occupied\n"},
      {"an upgrade not offered", new UpgradeBuildingOrder(aster, workshop, &story.hut), "upgrade invalid\n"},
      {"a process already on", new ProcessOrder(aster, workshop, &story.rest, true),
       "turning on a process already on\n"},
      {"a process already off", new ProcessOrder(aster, workshop, &story.saw, false),
       "turning off a process already off\n"},
  };
  // Each refused order prints exactly one line and changes nothing: no new building, no process
  // change, no upgrade, the same completion tick for the construction and no events in the turn.
  for (const Case& c : cases) {
    EXPECT_EQ(printed([&] { order(c.given); }), c.line) << c.name;
    EXPECT_EQ(planet->buildings.size(), 2u) << c.name << ": the colony centre and the workshop";
    EXPECT_EQ(active(workshop), (Names{"Rest", "Forge", "Filter"})) << c.name;
    EXPECT_EQ(workshop->rule, &story.workshop) << c.name;
    EXPECT_EQ(workshop->action->complete_at, 200) << c.name;
    EXPECT_TRUE(events_at(game.tick - 1).empty()) << c.name;
  }
  // The workshop keeps its lots, and lot 8, the first lot of the refused workshop on 8..10, stays
  // empty.
  for (std::size_t i = 10; i <= 12; ++i) EXPECT_EQ(lot(i)->occupied_by, workshop);
  EXPECT_EQ(lot(8)->occupied_by, nullptr);
}

TEST_F(BuildingTest, RemovalKeepsAnotherOccupantOfItsLots) {
  Building* workshop = build(&story.workshop, 10);
  // A building of no nation, on lot 11 only because the test writes it there.
  Building* stranger = new Building(&story.hut, planet, nullptr);
  lot(11)->occupied_by = stranger;
  GameTurn turn(game);
  // Removal frees each lot the workshop still occupies, prints one line for lot 11 and leaves the
  // stranger there.
  EXPECT_EQ(printed([&] { workshop->destroy(turn); }), "Lot not occupied by expected building\n");
  EXPECT_EQ(lot(10)->occupied_by, nullptr);
  EXPECT_EQ(lot(11)->occupied_by, stranger);
  EXPECT_EQ(lot(12)->occupied_by, nullptr);
  EXPECT_TRUE(workshop->destroyed);
}

TEST_F(BuildingTest, BuildingOnAnOccupiedLotStopsTheProgram) {
  build(&story.hut, 3);
  GameTurn turn(game);
  // The hut holds lot 3, and a workshop at lot 1 would cover 1..3; building directly, not by
  // order, ends the process with exit code 1, which EXPECT_EXIT checks in a child process.
  EXPECT_EXIT(story.workshop.build(turn, lot(1), aster), testing::ExitedWithCode(1), "Lot already occupied");
}

TEST_F(BuildingTest, ABuildingAcrossTheSeamOfTheRing) {
  // Lots wrap from 57 to 0, so a workshop at 57 covers 57, 0 and 1, and its middle lot is 0.
  Building* workshop = build(&story.workshop, 57);
  EXPECT_EQ(workshop->lots, (std::vector<Lot*>{lot(57), lot(0), lot(1)}));
  EXPECT_EQ(workshop->position(), lot(0)->position());
  // The hut's lot 1 is covered by the wrapped footprint.
  EXPECT_FALSE(story.hut.can_build_at(game, planet, lot(1), aster));
  // Funded so that cost does not decide the two checks below.
  fund(story.workshop.costs);
  EXPECT_TRUE(story.workshop.can_build_at(game, planet, lot(2), aster));
  EXPECT_FALSE(story.workshop.can_build_at(game, planet, lot(55), aster)) << "its third lot is the 57th";
  GameTurn turn(game);
  workshop->destroy(turn);
  for (Lot* covered : {lot(57), lot(0), lot(1)}) EXPECT_EQ(covered->occupied_by, nullptr);
}

TEST_F(BuildingTest, LotUseMarksAndReleasesALot) {
  Building* hut = build(&story.hut, 3);
  GameTurn turn(game);
  // A lot use sets used_by only and the lot stays unoccupied, so use and occupancy are tracked
  // apart.
  turn.add_event(new LotUseEvent(lot(4), hut));
  EXPECT_EQ(lot(4)->used_by, hut);
  EXPECT_EQ(lot(4)->occupied_by, nullptr);
  // A null building releases the use.
  turn.add_event(new LotUseEvent(lot(4), nullptr));
  EXPECT_EQ(lot(4)->used_by, nullptr);
}

TEST_F(BuildingTest, WallsStopWalkersStepppingOntoThemButNotWalkingAlongThem) {
  build(&story.wall, 20);
  build(&story.wall, 21);
  // The two walls stand on single lots 20 and 21, with the hut on 19 beside them.
  build(&story.hut, 19);
  struct Case {
    Lot* from;
    Lot* to;
    std::optional<bool> blocked;
  } cases[] = {
      {lot(30), lot(31), std::nullopt},  // open ground: the walk decides
      {lot(22), lot(21), true},          // onto a wall from open ground
      {lot(19), lot(20), true},          // onto a wall from another building
      {lot(20), lot(21), false},         // along the wall
      {lot(21), lot(22), std::nullopt},  // off the wall
      {lot(20), lot(19), std::nullopt},
  };
  // In these cases wall_blocks gives true for a step onto a wall from a lot that is not a wall,
  // false for a step from wall to wall, and nullopt otherwise.
  for (const Case& c : cases) EXPECT_EQ(wall_blocks(c.from, c.to), c.blocked);
}

// --- Mended paths

TEST_F(BuildingTest, AWakeUpAfterTheCompletionTickStillCompletesTheAction) {
  Building* hut = build(&story.hut, 3);  // completes at 100
  game.buckets.add_at(hut, 130);         // another schedule replaced the completion's
  run_to(129);
  EXPECT_NE(hut->action, nullptr);
  // The late wake-up at 130 still finds the action due and installs the hut then.
  run_to(130);
  EXPECT_EQ(hut->action, nullptr);
  EXPECT_EQ(ticks_of("InstallBuildingEvent"), (std::vector<std::int64_t>{130}));
}

TEST_F(BuildingTest, OrdersOnAnotherNationsOrADestroyedBuildingAreDropped) {
  Building* workshop = build(&story.workshop, 10);
  // A one-lot hut on 30, destroyed directly below so that orders can target a destroyed building.
  Building* ruin = build(&story.hut, 30);
  GameTurn turn(game);
  ruin->destroy(turn);
  struct Case {
    Order* given;
    Nation* by;
    std::string line;
  } cases[] = {
      {new DestroyOrder(borea, planet, workshop), borea, "cannot order a building of another nation\n"},
      {new UpgradeBuildingOrder(borea, workshop, &story.hall), borea, "cannot order a building of another nation\n"},
      {new ProcessOrder(borea, workshop, &story.saw, true), borea, "cannot order a building of another nation\n"},
      {new ProcessOrder(borea, workshop, &story.rest, false), borea, "cannot order a building of another nation\n"},
      {new DestroyOrder(aster, planet, ruin), aster, "cannot order a destroyed building\n"},
      {new ProcessOrder(aster, ruin, &story.saw, true), aster, "cannot order a destroyed building\n"},
  };
  // Each dropped order prints one line and leaves the workshop's construction, schedule and
  // processes as they were.
  for (const Case& c : cases) {
    // borea's orders go onto borea's own list, so the nation giving the order is not the nation
    // that owns the building.
    EXPECT_EQ(printed([&] { order(c.given, c.by); }), c.line);
    EXPECT_TRUE(events_at(game.tick - 1).empty());
    EXPECT_EQ(dynamic_cast<InitialBuildAction*>(workshop->action) != nullptr, true);
    EXPECT_EQ(workshop->act_at, 200);
    EXPECT_EQ(active(workshop), (Names{"Rest", "Forge", "Filter"}));
    EXPECT_TRUE(active(ruin).empty());
  }
}

}  // namespace
