#include "game/ais/plan_colony.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "fixtures/default_game.h"
#include "fixtures/planning_world.h"
#include "game/colony.h"
#include "game/unit.h"
#include "lib/random.h"

namespace {

// A step as the tests read it: "colony 4", "build Tailor 2", "upgrade Fort".
std::string describe(PlanningWorld& world, PlanOrder* step) {
  auto index = [&](Lot* lot) {
    for (std::size_t i = 0; i < world.planet->lots.size(); ++i)
      if (world.planet->lots[i] == lot) return std::to_string(i);
    return std::string("?");
  };
  if (auto* colony = dynamic_cast<PlanColony*>(step)) return "colony " + index(colony->lot);
  if (auto* upgrade = dynamic_cast<PlanUpgrade*>(step)) return "upgrade " + upgrade->rule->name;
  auto* build = dynamic_cast<PlanBuild*>(step);
  return "build " + build->rule->name + " " + index(build->lot);
}

std::vector<std::string> describe(PlanningWorld& world, const std::vector<PlanOrder*>& steps) {
  std::vector<std::string> described;
  for (PlanOrder* step : steps) described.push_back(describe(world, step));
  return described;
}

template <class K, class Map>
std::vector<std::pair<K, std::int64_t>> entries(const Map& map) {
  std::vector<std::pair<K, std::int64_t>> found;
  for (const auto& [key, count] : map) found.emplace_back(key, count);
  return found;
}

// Every field of a planning state, maps in their order; the stock without the kinds at 0.
struct Snapshot {
  explicit Snapshot(const PlanState& state)
      : center(state.colony_center_rule),
        buildable(entries<Lot*>(state.buildable_lots)),
        occupied(entries<Lot*>(state.occupied_lots)),
        orders(state.orders),
        has_trade(state.has_trade),
        produced(entries<ResourceRule*>(state.produced_resources)),
        links(state.links_to_planet.to_vector()),
        housings(state.housings()),
        trades(state.planned_trades),
        links_by_planet(entries<Planet*>(state.planned_links)) {
    for (const auto& [kind, count] : state.wares)
      if (count != 0) wares.emplace_back(kind, count);
  }
  bool operator==(const Snapshot&) const = default;

  ColonyCenterBuildingRule* center;
  std::vector<std::pair<Lot*, std::int64_t>> buildable, occupied;
  std::vector<PlanOrder*> orders;
  bool has_trade;
  std::vector<std::pair<ResourceRule*, std::int64_t>> produced;
  std::vector<Planet*> links;
  std::int64_t housings;
  std::int64_t trades;
  std::vector<std::pair<Planet*, std::int64_t>> links_by_planet;
  std::vector<std::pair<ResourceRule*, std::int64_t>> wares;
};

// The node the solver would expand at that step count.
ColonyProblem::Node node_at(std::int64_t steps) { return ColonyProblem::Node(nullptr, nullptr, 1, steps); }

}  // namespace

// Worked out by hand, candidate list by candidate list: the flag goes where both a grove and an
// orchard are beside it; each step then takes the best candidate, equal ones as the sort leaves
// them; the fort's wider reach is what lets the catapult face the neighbour.
TEST(ColonyPlanner, OnTheSmallPlanetThePlanIsTheOneWorkedOutByHand) {
  PlanningWorld world;
  auto* problem = new ColonyProblem(world.game, world.nation, world.planet, world.lot(0));
  auto* solver = problem->solve();
  solver->steps_limit = colony_plan_steps_limit;
  auto* goal = solver->run();
  ASSERT_NE(goal, nullptr);
  EXPECT_EQ(describe(world, goal->plan()),
            (std::vector<std::string>{"colony 4", "build Woodcutter 3", "build Orchard Farm 5", "build Tailor 2",
                                      "build Housing 1", "build Market 0", "build Housing 19", "build Housing 18",
                                      "upgrade Fort", "build Catapult 15", "build Housing 12"}));
  // Straight to the goal, without a step back.
  EXPECT_EQ(solver->steps, 11);
  EXPECT_EQ(cast<PlanColony>(goal->plan().front())->dist, 4);

  auto plan = plan_to_colonize(*world.nation, world.game, world.planet, world.lot(0));
  ASSERT_TRUE(plan.has_value());
  EXPECT_EQ(describe(world, *plan), describe(world, goal->plan()));
}

TEST(ColonyPlanner, APlanetWithoutFoodAnswersNoneAfterAllItsPasses) {
  PlanningWorld world;
  for (std::size_t i : {5, 6, 7}) PlanningWorld::set_land(world.lot(i), &world.story.rocks, nullptr);
  auto* problem = new ColonyProblem(world.game, world.nation, world.planet, world.lot(0));
  auto* solver = problem->solve();
  solver->steps_limit = colony_plan_steps_limit;
  testing::internal::CaptureStdout();
  EXPECT_EQ(solver->run(), nullptr);
  const std::string printed = testing::internal::GetCapturedStdout();
  EXPECT_EQ(solver->steps, 12001);
  // The node made at step 10000 covers 14 lots of 20, past two thirds of the planet: it offers
  // nothing and prints nothing.
  EXPECT_EQ(printed, "");

  EXPECT_FALSE(plan_to_colonize(*world.nation, world.game, world.planet, world.lot(0)).has_value());
}

TEST(ColonyPlanner, APlanetWhereNoFlagFitsAnswersNoneInOnePass) {
  PlanningWorld world;
  auto* wall = new Building(&world.story.wall, world.planet, nullptr);
  for (Lot* lot : world.planet->lots) lot->occupied_by = wall;
  auto* solver = (new ColonyProblem(world.game, world.nation, world.planet, world.lot(0)))->solve();
  EXPECT_EQ(solver->run(), nullptr);
  EXPECT_EQ(solver->steps, 1);
  EXPECT_FALSE(solver->is_running);
}

// A planet lacking what some need of the goal asks for, on every lot, can host no plan; the
// search would spend all its passes finding that out.
TEST(ColonyPlanner, APlanetLackingANeedOfTheGoalOnEveryLotCanHostNoPlan) {
  struct Case {
    const char* name;
    void (*change)(PlanningWorld&);
    bool possible;
  };
  const std::vector<Case> cases = {
      {"as laid", [](PlanningWorld&) {}, true},
      {"no orchard: no food",
       [](PlanningWorld& world) {
         for (std::size_t i : {5, 6, 7}) PlanningWorld::set_land(world.lot(i), &world.story.rocks, nullptr);
       },
       false},
      {"no grove: no building material",
       [](PlanningWorld& world) {
         for (std::size_t i : {1, 2, 3}) PlanningWorld::set_land(world.lot(i), &world.story.rocks, nullptr);
       },
       false},
      {"the neighbour out of reach: no passage",
       [](PlanningWorld& world) { world.neighbour->position = Position(100000, 0); }, false},
      {"no flag site",
       [](PlanningWorld& world) {
         auto* wall = new Building(&world.story.wall, world.planet, nullptr);
         for (Lot* lot : world.planet->lots) lot->occupied_by = wall;
       },
       false},
  };
  for (const Case& each : cases) {
    PlanningWorld world;
    each.change(world);
    EXPECT_EQ(colony_plan_possible(*world.nation, world.game, world.planet), each.possible) << each.name;
  }
}

// The walk out from the starting lot meets itself on a lot for an odd ring, between two lots for
// an even one; each lot comes once, deposits and built lots are passed over.
TEST(ColonyPlanner, FlagSitesAreOfferedOnceEachOutwardFromTheStartingLot) {
  struct Case {
    std::int64_t radius;  // 13: 5 lots, 16: 6, 18: 7
    std::size_t from;
    std::vector<std::pair<std::size_t, std::int64_t>> sites;  // lot and distance step, in order
  };
  const std::vector<Case> cases = {
      {13, 0, {{0, 0}, {4, 0}, {1, 1}, {3, 1}, {2, 2}}},
      {16, 0, {{0, 0}, {5, 0}, {1, 1}, {4, 1}, {2, 2}, {3, 2}}},
      {18, 3, {{3, 0}, {2, 0}, {4, 1}, {1, 1}, {5, 2}, {0, 2}, {6, 3}}},
  };
  for (const Case& each : cases) {
    PlanningWorld world(each.radius);
    ColonyProblem problem(world.game, world.nation, world.planet, world.lot(each.from));
    PlanState* state = problem.initial_state();
    std::vector<std::pair<std::size_t, std::int64_t>> found;
    auto index_of = [&](Lot* lot) {
      for (std::size_t i = 0; i < world.planet->lots.size(); ++i)
        if (world.planet->lots[i] == lot) return i;
      return world.planet->lots.size();
    };
    for (PlanOrder* step : problem.flag_sites(*state))
      found.emplace_back(index_of(cast<PlanColony>(step)->lot), cast<PlanColony>(step)->dist);
    EXPECT_EQ(found, each.sites) << each.radius;
  }

  // A deposit and a building keep the flag off their lots.
  PlanningWorld world(16);
  world.lot(1)->underground = new UndergroundResource(&world.story.ore, LotRange(world.lot(1), world.lot(2)));
  world.lot(4)->occupied_by = new Building(&world.story.wall, world.planet, nullptr);
  ColonyProblem problem(world.game, world.nation, world.planet, world.lot(0));
  std::vector<std::string> sites = describe(world, problem.flag_sites(*problem.initial_state()));
  EXPECT_EQ(sites, (std::vector<std::string>{"colony 0", "colony 5", "colony 2", "colony 3"}));
}

TEST(ColonyPlanner, RandomAppliesAndUndoesRestoreEveryFieldAndOrder) {
  PlanningWorld world;
  seed_random(3);
  for (int run = 0; run < 20; ++run) {
    ColonyProblem problem(world.game, world.nation, world.planet, world.lot(random_int(20)));
    PlanState* state = problem.initial_state();
    std::vector<std::pair<PlanOrder*, Snapshot>> applied;
    for (int move = 0; move < 300; ++move) {
      std::vector<PlanOrder*> candidates = problem.actions(*state, node_at(1));
      if (!candidates.empty() && (applied.empty() || random_int(3) > 0)) {
        PlanOrder* step = random_element(candidates);
        applied.emplace_back(step, Snapshot(*state));
        problem.apply_action(*state, step);
      } else if (!applied.empty()) {
        problem.backtrack(*state, applied.back().first);
        ASSERT_TRUE(Snapshot(*state) == applied.back().second) << "run " << run << " move " << move;
        applied.pop_back();
      }
    }
  }
}

TEST(ColonyPlanner, UndoingTheSecondTradeOrPassageKeepsWhatTheFirstGives) {
  PlanningWorld world;
  ColonyProblem problem(world.game, world.nation, world.planet, world.lot(0));
  PlanState* state = problem.initial_state();
  std::vector<PlanOrder*> steps = {new PlanColony(world.lot(0), 0), new PlanBuild(world.lot(19), &world.story.market),
                                   new PlanBuild(world.lot(17), &world.story.catapult),
                                   new PlanBuild(world.lot(1), &world.story.market),
                                   new PlanBuild(world.lot(15), &world.story.catapult)};
  for (PlanOrder* step : steps) problem.apply_action(*state, step);
  problem.backtrack(*state, steps[4]);
  EXPECT_EQ(state->links_to_planet.to_vector(), std::vector<Planet*>{world.neighbour});
  problem.backtrack(*state, steps[3]);
  EXPECT_TRUE(state->has_trade);
  problem.backtrack(*state, steps[2]);
  EXPECT_TRUE(state->links_to_planet.empty());
  problem.backtrack(*state, steps[1]);
  EXPECT_FALSE(state->has_trade);
}

// Without building materials the stock pays and forbids; with them costs are not looked at.
TEST(ColonyPlanner, CostsCountOnlyUntilBuildingMaterialsArePlanned) {
  PlanningWorld world;
  ColonyProblem problem(world.game, world.nation, world.planet, world.lot(0));
  PlanState* state = problem.initial_state();
  auto upgrades = [&] {
    std::size_t count = 0;
    for (PlanOrder* step : problem.actions(*state, node_at(1))) count += dynamic_cast<PlanUpgrade*>(step) != nullptr;
    return count;
  };
  problem.apply_action(*state, new PlanColony(world.lot(4), 0));
  EXPECT_EQ(state->wares[&world.story.material], 100);
  EXPECT_EQ(upgrades(), 1u);
  // Five housings use up the 100 material; a sixth and the fort (30) no longer fit.
  for (std::size_t i : {5, 6, 7, 8, 9}) {
    ASSERT_TRUE(problem.can_build_at(world.lot(i), &world.story.housing_rule, *state)) << i;
    problem.apply_action(*state, new PlanBuild(world.lot(i), &world.story.housing_rule));
  }
  EXPECT_EQ(state->wares[&world.story.material], 0);
  EXPECT_FALSE(problem.can_build_at(world.lot(10), &world.story.housing_rule, *state));
  EXPECT_EQ(upgrades(), 0u);

  // A woodcutter brings building materials: costs are neither tested nor taken.
  problem.apply_action(*state, new PlanBuild(world.lot(3), &world.story.woodcutter));
  EXPECT_TRUE(state->has_building_materials());
  EXPECT_TRUE(problem.can_build_at(world.lot(10), &world.story.housing_rule, *state));
  ASSERT_EQ(upgrades(), 1u);
  problem.apply_action(*state, new PlanUpgrade(&world.story.fort));
  EXPECT_EQ(state->wares[&world.story.material], 0);
  EXPECT_EQ(state->colony_center_rule, &world.story.fort);
  problem.backtrack(*state, state->orders.back());
  problem.backtrack(*state, state->orders.back());
  EXPECT_EQ(state->colony_center_rule, &world.story.camp);
  // Undoing a housing without building materials gives its cost back.
  problem.backtrack(*state, state->orders.back());
  EXPECT_EQ(state->wares[&world.story.material], 20);
}

// A farm is offered when a lot it would work is left free by the plan; the east side of the scan
// starts at the farm's own lot.
TEST(ColonyPlanner, TheFarmPlanningScanLooksAtLotsThePlanLeavesFree) {
  PlanningWorld world;
  ColonyProblem problem(world.game, world.nation, world.planet, world.lot(0));
  PlanState* state = problem.initial_state();
  problem.apply_action(*state, new PlanColony(world.lot(4), 0));
  // Lot 5's scan: west 4 and 3, east 5 and 6; its own orchard lot is enough.
  EXPECT_TRUE(can_build_at_planning(problem, &world.story.orchard_farm, world.lot(5), *state));
  // A woodcutter on lot 5 would work the grove of lot 3, while the plan leaves it free.
  EXPECT_TRUE(can_build_at_planning(problem, &world.story.woodcutter, world.lot(5), *state));
  problem.apply_action(*state, new PlanBuild(world.lot(3), &world.story.woodcutter));
  EXPECT_FALSE(can_build_at_planning(problem, &world.story.woodcutter, world.lot(5), *state));
  // Lot 3's orchard scan: west 2 and 1, east 3 and 4: no orchard.
  EXPECT_FALSE(can_build_at_planning(problem, &world.story.orchard_farm, world.lot(3), *state));
}

TEST(ColonyPlanner, ProgressIsPrintedAtMultiplesOf10000Only) {
  PlanningWorld world;
  ColonyProblem problem(world.game, world.nation, world.planet, world.lot(0));
  PlanState* state = problem.initial_state();
  for (PlanOrder* step : std::vector<PlanOrder*>{
           new PlanColony(world.lot(4), 4), new PlanBuild(world.lot(3), &world.story.woodcutter),
           new PlanBuild(world.lot(5), &world.story.orchard_farm), new PlanBuild(world.lot(2), &world.story.tailor),
           new PlanBuild(world.lot(6), &world.story.housing_rule)})
    problem.apply_action(*state, step);
  for (std::int64_t steps : {0, 9999, 10000, 20000}) {
    testing::internal::CaptureStdout();
    problem.actions(*state, node_at(steps));
    const std::string printed = testing::internal::GetCapturedStdout();
    if (steps == 10000 || steps == 20000)
      EXPECT_EQ(printed, "steps:" + std::to_string(steps) +
                             "\nflag:true trade:false mat:true food:true\nhousings:1\nlinks:0 lots:0.25\n");
    else
      EXPECT_EQ(printed, "");
  }
  // Past two thirds of the planet nothing is offered, and nothing printed.
  for (std::size_t i : {7, 8, 9, 10, 11, 12, 13, 14, 15}) state->occupied_lots.incr(i);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(problem.actions(*state, node_at(10000)).empty());
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// With the real catalogue: from a nation's starting spot the plan begins with the flag, and
// applied step by step on a new search's state, each step is among the candidates of its state
// and the last one reaches the goal.
TEST(ColonyPlanner, APlanOnTheDefaultUniverseReplaysToTheGoal) {
  Game* game = generate_default_game(7);
  Nation* nation = game->nations[1];
  Lot* from = nation->units.front()->lot_estimation();
  auto plan = plan_to_colonize(*nation, *game, from->planet, from);
  ASSERT_TRUE(plan.has_value());
  ASSERT_GE(plan->size(), 2u);
  EXPECT_NE(dynamic_cast<PlanColony*>(plan->front()), nullptr);

  ColonyProblem problem(*game, nation, from->planet, from);
  PlanState* state = problem.initial_state();
  auto same = [](PlanOrder* a, PlanOrder* b) {
    if (auto* colony = dynamic_cast<PlanColony*>(a)) {
      auto* other = dynamic_cast<PlanColony*>(b);
      return other != nullptr && other->lot == colony->lot && other->dist == colony->dist;
    }
    if (auto* upgrade = dynamic_cast<PlanUpgrade*>(a)) {
      auto* other = dynamic_cast<PlanUpgrade*>(b);
      return other != nullptr && other->rule == upgrade->rule;
    }
    auto* build = cast<PlanBuild>(a);
    auto* other = dynamic_cast<PlanBuild*>(b);
    return other != nullptr && other->lot == build->lot && other->rule == build->rule;
  };
  for (std::size_t i = 0; i < plan->size(); ++i) {
    EXPECT_FALSE(problem.is_goal(*state)) << i;
    std::vector<PlanOrder*> candidates = problem.actions(*state, node_at(1));
    PlanOrder* step = (*plan)[i];
    auto found = std::find_if(candidates.begin(), candidates.end(), [&](PlanOrder* each) { return same(step, each); });
    ASSERT_NE(found, candidates.end()) << "step " << i;
    if (i > 0) {
      EXPECT_EQ(dynamic_cast<PlanColony*>(step), nullptr);
    }
    problem.apply_action(*state, *found);
  }
  EXPECT_TRUE(problem.is_goal(*state));
}
