#include "game/ais/master_plan.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"

namespace {

// Six small planets in a row, all breathable, each joined by a passage to the next; a nation
// with no unit on the map yet.
struct MasterWorld {
  TestStory story;
  Game game;
  std::vector<Planet*> planets;
  Nation* aster = new Nation("Aster");

  MasterWorld() {
    story.chocking_under = 500;
    for (int i = 0; i < 6; ++i) {
      auto* planet = new Planet(Position(i * 400, 0), 40);
      planet->atmo_density = 600;
      planets.push_back(planet);
    }
    set_up_world(game, &story, planets, {aster});
  }

  void join(int a, int b) { planets[a]->accessible_neighbors.incr(planets[b]); }
  Human* human_on(int planet, bool with_flag = false) {
    auto* human = new Human();
    human->rule = &story.person;
    human->nation = aster;
    human->walk_on(planets[planet]->lots.front()->walk_nodes.front());
    if (with_flag) human->resources.set(story.slot_carry, new RRC(story.flag_item(), 1));
    aster->units.push_back(human);
    return human;
  }
  std::vector<Planet*> of(const MasterProblem& problem, const std::vector<MasterState::Index>& set) {
    std::vector<Planet*> found;
    for (MasterState::Index index : set) found.push_back(problem.planets[index]);
    return found;
  }
  // "C2" colonises planet 2 (with "@b" when fetching a flag at building b), "E3" explores 3;
  // each followed by the index of the unit in the problem.
  static std::string describe(const MasterProblem& problem, const std::vector<MasterAction*>& plan) {
    std::string text;
    for (MasterAction* action : plan) {
      auto planet_number = [&](Planet* p) {
        return std::to_string(std::find(problem.planets.begin(), problem.planets.end(), p) - problem.planets.begin());
      };
      auto unit_number = [&](Unit* u) {
        return std::to_string(std::find(problem.idle_units.begin(), problem.idle_units.end(), u) -
                              problem.idle_units.begin());
      };
      if (!text.empty()) text += " ";
      if (auto* explore = dynamic_cast<PlanExplore*>(action)) {
        text += "E" + planet_number(explore->planet) + "u" + unit_number(explore->unit);
      } else {
        auto* colonize = cast_not_null<PlanColonize>(action);
        text += "C" + planet_number(colonize->planet) + "u" + unit_number(colonize->unit);
        if (colonize->governement_center != nullptr) text += "@";
      }
    }
    return text;
  }
};

}  // namespace

TEST(MasterPlan, AFlagCarrierColonisesTheFirstExploredPlanetAmongFiveEqualChoices) {
  MasterWorld world;
  world.aster->explored_planets.add(world.planets[3]);
  world.aster->explored_planets.add(world.planets[4]);
  Human* carrier = world.human_on(0, true);
  world.join(0, 1);
  world.join(0, 2);
  MasterProblem problem(world.game, world.aster, {carrier});
  MasterState* root = problem.initial_state();
  EXPECT_EQ(world.of(problem, root->explored_planets),
            (std::vector<Planet*>{world.planets[3], world.planets[4], world.planets[0]}));
  EXPECT_EQ(world.of(problem, root->peeked_planets), (std::vector<Planet*>{world.planets[1], world.planets[2]}));
  std::vector<MasterStep> children;
  problem.actions(root, children);
  std::string kinds;
  for (const MasterStep& step : children) kinds += step.kind == MasterStep::colonize ? "C" : "E";
  EXPECT_EQ(kinds, "CCCEE");
  std::vector<MasterAction*> plan = problem.solve();
  EXPECT_EQ(MasterWorld::describe(problem, plan), "C3u0");
  EXPECT_FALSE(problem.used_greedy);
}

TEST(MasterPlan, TheInitialStateReadsMemoryColoniesAndUnitsInOrder) {
  MasterWorld world;
  world.aster->explored_planets.add(world.planets[5]);
  found_test_colony(world.game, world.aster, world.planets[2]->lots.front());
  world.human_on(1);
  // From 1: 0 is breathable; 4 has air exactly at the choking line; 2 holds the colony.
  world.join(1, 0);
  world.join(1, 4);
  world.join(1, 2);
  world.planets[4]->atmo_density = 500;
  // From the colony's planet: 3, peeked after what the unit's planet peeked.
  world.join(2, 3);
  world.join(2, 0);
  MasterProblem problem(world.game, world.aster, {});
  MasterState* root = problem.initial_state();
  EXPECT_EQ(world.of(problem, root->explored_planets),
            (std::vector<Planet*>{world.planets[5], world.planets[2], world.planets[1]}));
  EXPECT_EQ(world.of(problem, root->colonized_planets), (std::vector<Planet*>{world.planets[2]}));
  EXPECT_EQ(world.of(problem, root->peeked_planets), (std::vector<Planet*>{world.planets[0], world.planets[3]}));
  // No idle unit: the root is the goal, which the caller takes as no plan.
  EXPECT_TRUE(problem.solve().empty());
}

TEST(MasterPlan, AUnitOffTheMapIsTakenWhereItsBuildingStandsOrSkipped) {
  MasterWorld world;
  Colony* colony = found_test_colony(world.game, world.aster, world.planets[3]->lots.front());
  Human* worker = world.human_on(0);
  worker->inside = colony->center;  // inside the centre on planet 3, its last node on planet 0
  world.join(3, 4);
  // The nation's standing unit (of the fixture) stands on no node at all.
  MasterProblem problem(world.game, world.aster, {worker});
  MasterState* root = problem.initial_state();
  EXPECT_EQ(world.of(problem, root->explored_planets), (std::vector<Planet*>{world.planets[3]}));
  EXPECT_EQ(world.of(problem, root->peeked_planets), (std::vector<Planet*>{world.planets[4]}));
  EXPECT_EQ(MasterWorld::describe(problem, problem.solve()), "E4u0");
}

TEST(MasterPlan, FlagsAreFetchedAtTheFirstProducingBuildingWhichStaysOfferedWhenEmptied) {
  MasterWorld world;
  Colony* colony = found_test_colony(world.game, world.aster, world.planets[0]->lots.front());
  GameTurn turn(world.game);
  world.story.hut.can_produce.add(world.story.flag_item());
  world.story.tower.can_produce.add(world.story.flag_item());
  Building* hut = world.story.hut.build(turn, world.planets[0]->lots[5], world.aster);
  world.story.tower.build(turn, world.planets[0]->lots[8], world.aster);
  colony->wares.set(world.story.flag_item(), 1);
  Human* first = world.human_on(0);
  Human* second = world.human_on(0);
  world.aster->explored_planets.add(world.planets[1]);
  MasterProblem problem(world.game, world.aster, {first, second});
  MasterState* root = problem.initial_state();
  ASSERT_EQ(problem.buildings, std::vector<Building*>{hut});
  EXPECT_EQ(root->flag_counts, std::vector<std::int64_t>{1});
  std::vector<MasterAction*> plan = problem.solve();
  // Both fetch at the hut, though it holds one flag: the count goes to 0 and below.
  EXPECT_EQ(MasterWorld::describe(problem, plan), "C1u1@ C0u0@");
  MasterState* after_one = problem.apply_action(root, MasterStep{MasterStep::colonize, 0, 1, 0});
  MasterState* after_two = problem.apply_action(after_one, MasterStep{MasterStep::colonize, 1, 0, 0});
  EXPECT_EQ(after_two->flag_counts, std::vector<std::int64_t>{-1});
  EXPECT_EQ(after_two->flag_buildings.size(), 1u);
  EXPECT_EQ(root->flag_counts, std::vector<std::int64_t>{1});  // the parent state is untouched
}

TEST(MasterPlan, TwoUnitsMayExploreOneAndTheSamePlanet) {
  MasterWorld world;
  Human* a = world.human_on(0);
  Human* b = world.human_on(0);
  world.join(0, 1);
  MasterProblem problem(world.game, world.aster, {a, b});
  EXPECT_EQ(MasterWorld::describe(problem, problem.solve()), "E1u0 E1u1");
}

TEST(MasterPlan, NoPlanWhenSomeUnitCanBeGivenNoTask) {
  MasterWorld world;
  Human* carrier = world.human_on(0, true);
  Human* empty_handed = world.human_on(0);
  MasterProblem problem(world.game, world.aster, {carrier, empty_handed});
  EXPECT_TRUE(problem.solve().empty());
  EXPECT_TRUE(problem.greedy().empty());
}

// Four units and a chain of planets: the full tree outgrows a small bound.
TEST(MasterPlan, PastTheBoundEachUnitTakesItsFirstActionInTurn) {
  MasterWorld world;
  std::vector<Unit*> units;
  for (int i = 0; i < 4; ++i) units.push_back(world.human_on(0, i % 2 == 0));
  for (int i = 0; i + 1 < 6; ++i) {
    world.join(i, i + 1);
    world.join(i + 1, i);
  }
  world.join(0, 2);
  world.join(0, 3);

  // The count made without the deepest states matches what the search makes.
  for (std::size_t n = 1; n < units.size(); ++n) {
    MasterProblem some(world.game, world.aster,
                       std::vector<Unit*>(units.begin(), units.begin() + static_cast<std::ptrdiff_t>(n)));
    const std::int64_t counted = some.count_states(1000000);
    BestFirstSearch<MasterProblem> searched(some);
    ASSERT_NE(searched.run(), searched.none);
    EXPECT_EQ(counted, searched.nodes_made()) << n << " units";
  }
  MasterProblem full(world.game, world.aster, units);
  const std::int64_t states = full.count_states(1000000);
  BestFirstSearch<MasterProblem> solver(full);
  std::int32_t goal = solver.run();
  ASSERT_NE(goal, solver.none);
  EXPECT_EQ(states, solver.nodes_made());

  // At the bound exactly the full search runs; one below it the greedy plan is taken.
  MasterProblem at_bound(world.game, world.aster, units);
  std::vector<MasterAction*> searched = at_bound.solve(states);
  EXPECT_FALSE(at_bound.used_greedy);
  MasterProblem below(world.game, world.aster, units);
  std::vector<MasterAction*> greedy = below.solve(states - 1);
  EXPECT_TRUE(below.used_greedy);
  // Each unit in turn: carriers colonise the first explored planet, the others explore the
  // first peeked one (no flag can be fetched), each in the state the earlier steps left.
  EXPECT_EQ(MasterWorld::describe(below, greedy), "C0u0 E1u1 C1u2 E1u3");
  EXPECT_EQ(searched.size(), 4u);
  EXPECT_EQ(MasterProblem::max_states, 100000);
}
