// The client state each shown turn feeds: projectile flights, atmosphere sums, stock and
// starvation histories, the start nodes of a building's particles and the pacing of its clouds.
#include <gtest/gtest.h>

#ifdef VELMORA_GC
#endif

#include <cmath>

#include "client/effects/building_effects.h"
#include "client/effects/stock_histories.h"
#include "client/effects/thin_additions.h"
#include "fixtures/colony_world.h"
#include "game/all_events.h"
#include "game/colony.h"
#include "game/weapons.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/random.h"

namespace {

TEST(ThinAdditions, ALaunchSetsTheFlightAndEachFrameStepsAlongIt) {
  RangedWeaponRule bow("Bow");
  bow.projectile_speed = 5.0;
  struct Case {
    double orientation;
    double start;
    double angle_after_two;
  };
  const Case cases[] = {{1.0, 1.0, 1.1}, {-1.0, 1.0, 0.9}};
  for (const Case& c : cases) {
    auto* projectile = new Projectile();
    projectile->weapon_rule = &bow;
    projectile->circle_radius = 100;
    projectile->circle_center = Position(1000, -1000);
    projectile->starting_angle_on_circle = c.start;
    projectile->orientation = c.orientation;
    ThinGameTurn turn;
    turn.events = {new DropEvent(nullptr, nullptr), new NewProjectileEvent(projectile)};
    EXPECT_FALSE(projectile->position.has_value());
    add_thin_additions(turn);
    EXPECT_NEAR(projectile->d_angle_per_turn, 0.05, 1e-12);
    EXPECT_EQ(projectile->angle_on_circle, c.start);
    do_thin_turn(*projectile);
    do_thin_turn(*projectile);
    EXPECT_NEAR(projectile->angle_on_circle, c.angle_after_two, 1e-12);
    ASSERT_TRUE(projectile->position.has_value());
    EXPECT_EQ(*projectile->position, Position(1000 + static_cast<std::int64_t>(std::cos(c.angle_after_two) * 100),
                                              -1000 + static_cast<std::int64_t>(std::sin(c.angle_after_two) * 100)));
  }
  // Components truncate toward zero: a product of -0.7 adds nothing.
  auto* straight_down = new Projectile();
  straight_down->circle_radius = 1;
  straight_down->angle_on_circle = 2.346;  // cos about -0.7, sin about 0.71
  do_thin_turn(*straight_down);
  EXPECT_EQ(*straight_down->position, Position(0, 0));
}

TEST(ThinAdditions, ProcessesAddAndTakeTheirAtmosphereEffect) {
  ColonyWorld world;
  Building* building = new Building(&world.story.hut, world.planet, world.aster);
  ProcessRule smoke("Smoke"), clean("Clean");
  smoke.atmo_effect = -7;
  clean.atmo_effect = 3;
  ThinGameTurn turn;
  turn.events = {new ProcessBeginEvent(building, &smoke), new ProcessBeginEvent(building, &clean),
                 new ProcessEndEvent(building, &smoke)};
  add_thin_additions(turn);
  EXPECT_EQ(building->atmo_effect_sum, 3);
}

TEST(ThinAdditions, HeadingsFollowTheEntity) {
  Human& entity = *new Human();
  entity.heading_west = true;
  EXPECT_TRUE(last_heading_left(entity));
  EXPECT_FALSE(last_heading_right(entity));
  entity.heading_west = false;
  EXPECT_FALSE(last_heading_left(entity));
  EXPECT_TRUE(last_heading_right(entity));
}

TEST(StockHistories, AResourceAveragesItsLastThirtySamplesAndLeavesWhenAllAreZero) {
  ResourceRule wood("Wood"), food("Food");
  Wares wares;
  wares.set(&food, 7);
  EXPECT_EQ(active(wares), (ActiveWares{{&food, 7}}));
  wares.map.erase(&food);
  wares.set(&wood, 10);
  for (int i = 0; i < 30; ++i) active(wares);
  // Wood drops to 0 but stays in the map; food left the map long ago and left the history.
  wares.set(&wood, 0);
  std::vector<std::int64_t> averages;
  ActiveWares result;
  for (int call = 1; call <= 30; ++call) {
    active(wares, result);
    averages.push_back(result.empty() ? -1 : result[0].second);
    if (call == 1) {
      EXPECT_EQ(result, (ActiveWares{{&wood, 9}}));
    }
  }
  EXPECT_EQ(averages[1], 9);    // 280 / 30
  EXPECT_EQ(averages[2], 9);    // 270 / 30
  EXPECT_EQ(averages[3], 8);    // 260 / 30
  EXPECT_EQ(averages[28], 0);   // 10 / 30
  EXPECT_EQ(averages[29], -1);  // all zero: gone from the answer and the history
  EXPECT_TRUE(wares.history_resources.empty());

  Wares empty;
  empty.set(&wood, 0);
  EXPECT_TRUE(active(empty).empty());
  EXPECT_TRUE(empty.history_resources.empty());
}

TEST(StockHistories, AResourceTakenOutOfTheStockGetsZeroSamplesInItsPlace) {
  ResourceRule wood("Wood"), stone("Stone");
  Wares wares;
  wares.set(&stone, 4);
  wares.set(&wood, 3);
  active(wares);
  active(wares);
  wares.map.erase(&stone);
  wares.set(&wood, 6);
  EXPECT_EQ(active(wares), (ActiveWares{{&stone, 8 / 3}, {&wood, 12 / 3}}));
}

TEST(StockHistories, StarvationLevelsRiseAndFallWithTheKeptSamples) {
  Colony colony(nullptr, nullptr);
  // Runs the calls with the colony starving or not, and answers the level of each.
  auto sample = [&](bool starving, int calls) {
    colony.is_starving = starving;
    std::vector<std::int64_t> levels;
    for (int i = 0; i < calls; ++i) levels.push_back(normalized_starving(colony));
    return levels;
  };
  auto all = [](std::int64_t level, int n) { return std::vector<std::int64_t>(static_cast<std::size_t>(n), level); };
  EXPECT_EQ(sample(false, 50), all(0, 50)) << "never seen starving";
  // 1 from the first true sample; 72 true samples are not more than 72; the 73rd makes 2. The
  // list settles at 121 samples: the oldest false ones leave first.
  EXPECT_EQ(sample(true, 72), all(1, 72));
  EXPECT_EQ(sample(true, 1), all(2, 1));
  EXPECT_EQ(colony.history_starving.size(), 121u);
  // The 48 false samples left age out first, then each call drops a true one: 72 calls at 1,
  // then 0.
  std::vector<std::int64_t> falling = all(2, 48);
  for (std::int64_t level : all(1, 72)) falling.push_back(level);
  falling.push_back(0);
  EXPECT_EQ(sample(false, 121), falling);
  EXPECT_EQ(colony.history_starving.size(), 121u);
}

// A building of the world's hut rule standing on the given lots.
Building* standing_on(ColonyWorld& world, std::vector<std::size_t> lots) {
  auto* building = new Building(&world.story.hut, world.planet, world.aster);
  for (std::size_t index : lots) building->lots.push_back(world.lot(index));
  return building;
}

TEST(BuildingEffects, ParticleNodesStartInTheMiddleAndComeRoundInTurn) {
  seed_random(5);
  ColonyWorld world;
  std::vector<MoveNode*> all;
  for (std::size_t index : {3, 4, 5})
    for (MoveNode* node : world.lot(index)->walk_nodes) all.push_back(node);
  ASSERT_GT(all.size(), 2u);
  Building* wide = standing_on(world, {3, 4, 5});
  std::vector<MoveNode*> inner(all.begin() + 1, all.end() - 1);
  MoveNode* first = next_node_for_particles(*wide);
  EXPECT_EQ(first, inner[inner.size() / 2]) << "the middle node first";
  std::vector<MoveNode*> round{first};
  for (std::size_t i = 1; i < inner.size(); ++i) round.push_back(next_node_for_particles(*wide));
  EXPECT_TRUE(std::is_permutation(round.begin(), round.end(), inner.begin(), inner.end()))
      << "every node but the two ends, once each";
  for (MoveNode* node : round) EXPECT_EQ(next_node_for_particles(*wide), node) << "the same order again";

  // One lot of one node: always that node.
  Building* narrow = standing_on(world, {10});
  world.lot(10)->walk_nodes.resize(1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(next_node_for_particles(*narrow), world.lot(10)->walk_nodes[0]);
  // Exactly two nodes: both kept, the second first.
  Building* pair = standing_on(world, {20});
  world.lot(20)->walk_nodes.resize(2);
  std::vector<MoveNode*> two = world.lot(20)->walk_nodes;
  EXPECT_EQ(next_node_for_particles(*pair), two[1]);
  EXPECT_EQ(next_node_for_particles(*pair), two[0]);
  EXPECT_EQ(next_node_for_particles(*pair), two[1]);
}

// The ticks from 1 to 40 at which the building emits a cloud, asked once per tick.
std::vector<std::int64_t> cloud_ticks(Building& building) {
  std::vector<std::int64_t> ticks;
  for (std::int64_t tick = 1; tick <= 40; ++tick) {
    ThinGameTurn turn;
    turn.tick = tick;
    if (atmo_effect_now(building, turn)) ticks.push_back(tick);
  }
  return ticks;
}

TEST(BuildingEffects, CloudsComeAtThePaceOfTheRelativeEffect) {
  ColonyWorld world;
  ProcessRule smoke("Smoke");
  Building* idle = standing_on(world, {3});
  EXPECT_TRUE(cloud_ticks(*idle).empty()) << "no process and no effect: 0 / 0";
  EXPECT_EQ(idle->next_atmo_effect_cache, 0);

  // Work force 1, sum 750, one process: 750, a cloud every second tick.
  Building* busy = standing_on(world, {5});
  busy->active_processes.set(&smoke, new ActiveProcess(&smoke));
  busy->atmo_effect_sum = 750;
  EXPECT_DOUBLE_EQ(atmo_effect_relative(*busy), 750.0);
  EXPECT_EQ(cloud_ticks(*busy),
            (std::vector<std::int64_t>{2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40}));
  // -75: every 11 ticks, whatever the sign.
  Building* smoky = standing_on(world, {7});
  smoky->active_processes.set(&smoke, new ActiveProcess(&smoke));
  smoky->atmo_effect_sum = -75;
  EXPECT_EQ(cloud_ticks(*smoky), (std::vector<std::int64_t>{11, 22, 33}));
  // A sum left over with no process running: an infinite effect, the shortest period.
  Building* stale = standing_on(world, {9});
  stale->atmo_effect_sum = 4;
  EXPECT_EQ(cloud_ticks(*stale).size(), 20u);
}

#ifdef VELMORA_GC
TEST(StockHistories, SamplingASteadyColonyAllocatesNothing) {
  ResourceRule wood("Wood"), food("Food");
  Colony colony(nullptr, nullptr);
  colony.wares.set(&wood, 12);
  colony.wares.set(&food, 3);
  ActiveWares result;
  for (int i = 0; i < 200; ++i) {
    active(colony.wares, result);
    normalized_starving(colony);
  }
  const std::uint64_t before = bytes_allocated_by_this_thread();
  for (int i = 0; i < 500; ++i) {
    colony.is_starving = i % 3 == 0;
    active(colony.wares, result);
    normalized_starving(colony);
  }
  EXPECT_EQ(bytes_allocated_by_this_thread() - before, 0u);
  EXPECT_EQ(result.size(), 2u);
}
#endif

}  // namespace
