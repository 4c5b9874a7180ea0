/*
 * Covers the planet ecology: biome layout and underground deposits, air density drifting toward
 * the balance the biomes regenerate, plant growth and cutting, where mines and farms may stand,
 * which lots a farm claims and how claims pass back, and observatory sight. EcologyTest builds a
 * 58-lot planet with the nation Aster. Its helpers cover the planet with a biome, run the game
 * tick by tick while keeping each turn, and fund and order buildings inside a colony that reaches
 * every lot. Many cases instead call methods on a stand-alone GameTurn, or use a fresh Planet per
 * case so earlier cases leave nothing covered.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/all_events.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/spyglass.h"
#include "lib/random.h"

namespace {

using Lots = std::vector<Lot*>;

// Every stretch of this land is drawn with width 0.
class BarrenRule : public BiomeRule {
 public:
  using BiomeRule::BiomeRule;
  // Overrides the widest stretch the layout may draw for this biome.
  std::int64_t max_width() const override { return 2; }
};

struct EcologyTest : ::testing::Test {
  TestStory story;
  Game game;
  Planet* planet = new Planet(Position(0, 0), 150);  // 58 lots
  Nation* aster = new Nation("Aster");
  // Each turn returned by do_turn, keyed by the tick it ran at, so events of a given tick can be
  // read after running past it.
  std::map<std::int64_t, GameTurn*> turns;
  // Made by the first build call and reused afterwards.
  Colony* colony = nullptr;

  // Registers the planet and the nation with the game under the test story.
  EcologyTest() { set_up_world(game, &story, {planet}, {aster}, false); }

  Lot* lot(std::size_t index, Planet* on = nullptr) { return (on == nullptr ? planet : on)->lots[index]; }

  // Lays one biome of the rule over the whole planet; every lot carries an item when crops is set.
  Biome* cover_with(BiomeRule* rule, bool crops = true, Planet* on = nullptr) {
    on = on == nullptr ? planet : on;
    // The biome records its lots and each lot its biome, so both directions agree.
    Biome* biome = rule->new_biome();
    on->biomes.push_back(biome);
    for (Lot* each : on->lots) {
      each->biome = biome;
      biome->lots.push_back(each);
      // A plain crop BiomeItem, not a growing Plant.
      if (crops) each->biome_item = new BiomeItem(&story.crop);
    }
    return biome;
  }

  // Runs every tick up to and including last, storing each turn under the tick it ran at.
  void run_to(std::int64_t last) {
    while (game.tick <= last) {
      // Read before the call, since do_turn moves game.tick on.
      std::int64_t tick = game.tick;
      turns[tick] = game.do_turn();
    }
  }
  // Queues the order and runs only the current tick, which applies it.
  void order(Order* given) {
    aster->orders.push_back(given);
    run_to(game.tick);
  }
  // Aster builds within a colony around lot 45 that reaches every lot, funded for each build.
  Building* build(BuildingRule* rule, std::size_t index) {
    // The colony on lot 45 is founded once and reused by later builds.
    if (colony == nullptr) colony = found_test_colony(game, aster, lot(45));
    // The rule's full cost is added first so the build has its wares in stock.
    for (RRC* cost : rule->costs) colony->wares.add(*cost);
    order(new BuildOrder(rule, planet, lot(index), aster));
    // The newest building on the planet, or null when nothing was built.
    return planet->buildings.empty() ? nullptr : planet->buildings.to_vector().back();
  }
  // The lots named by the lot-use events of a turn, with the building each names.
  std::vector<std::pair<Lot*, Building*>> lot_uses(const GameTurn& turn) {
    std::vector<std::pair<Lot*, Building*>> uses;
    for (GameEvent* event : turn.events)
      if (auto* use = dynamic_cast<LotUseEvent*>(event)) uses.push_back({use->lot, use->building});
    return uses;
  }
  Lots lots(std::initializer_list<std::size_t> indexes) {
    Lots result;
    for (std::size_t index : indexes) result.push_back(lot(index));
    return result;
  }
};

// ---------------------------------------------------------------------------------------------
// Layout

TEST_F(EcologyTest, LayoutGivesEveryLotOneBiomeItsItemsAndNonOverlappingDeposits) {
  // Radius 13 gives 5 lots and 1 deposit, 21 gives 8 and 2, and 150 gives 58 and 8. Each size is
  // tried with seeds 1 to 20.
  struct Case {
    std::int64_t radius;
    std::size_t lots;
    std::size_t deposits;
  } cases[] = {{13, 5, 1}, {21, 8, 2}, {150, 58, 8}};
  for (const Case& c : cases) {
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
      // Seeding makes each layout repeatable, so a failure names a seed that reproduces it.
      seed_random(seed);
      auto* world = new Planet(Position(0, 0), c.radius);
      ASSERT_EQ(world->lots.size(), c.lots);
      GameTurn turn(game);
      world->generate_biomes(turn, &story.temperate);
      const std::string where = std::to_string(c.lots) + " lots, seed " + std::to_string(seed);

      EXPECT_EQ(world->thermal_range(), &story.temperate);
      std::map<Lot*, int> laid;
      std::set<Rule*> rules;
      for (Biome* biome : world->biomes) {
        // insert fails on a repeated rule, so each rule makes at most one biome.
        EXPECT_TRUE(rules.insert(biome->rule).second) << "one biome per rule, " << where;
        for (Lot* each : biome->lots) {
          laid[each] += 1;
          EXPECT_EQ(each->biome, biome) << where;
        }
        // Each rule makes its own class of land.
        const bool vegetal = dynamic_cast<VegetalBiome*>(biome) != nullptr;
        const bool forest = dynamic_cast<Forest*>(biome) != nullptr;
        // Every rule but rocks gives vegetal land, and only woods gives a forest.
        const bool should_be_vegetal = biome->rule != &story.rocks;
        EXPECT_EQ(vegetal, should_be_vegetal);
        EXPECT_EQ(forest, biome->rule == &story.woods);
      }
      // Every lot appears in exactly one biome's list.
      EXPECT_EQ(laid.size(), c.lots) << where;
      for (auto& [each, times] : laid) EXPECT_EQ(times, 1) << where;

      for (Lot* each : world->lots) {
        Rule* land = each->biome->rule;
        auto* plant = dynamic_cast<Plant*>(each->biome_item);
        if (land == &story.meadow || land == &story.oasis) {
          // Sparseness 1 and 0: always a plant, growing from the next tick.
          ASSERT_NE(plant, nullptr) << where;
          EXPECT_GE(plant->size, 20);
          EXPECT_LE(plant->size, 99);
          EXPECT_EQ(plant->act_at, turn.tick + 1);
        } else if (land == &story.rocks && each->biome_item != nullptr) {
          EXPECT_EQ(plant, nullptr) << "boulders do not grow";
          EXPECT_EQ(each->biome_item->rule, &story.boulder);
        }
      }

      // The layout starts the air at its balance.
      EXPECT_EQ(world->atmo_density, world->atmo_generation_balance()) << where;
      EXPECT_EQ(world->act_at, turn.tick + 1);

      ASSERT_EQ(world->underground_resources.size(), c.deposits) << where;
      std::set<Lot*> under;
      for (UndergroundResource* deposit : world->underground_resources) {
        // Each deposit covers two neighbouring lots: last is the lot after first.
        EXPECT_EQ(deposit->lots.last, deposit->lots.first->next());
        EXPECT_TRUE(deposit->resource == &story.ore || deposit->resource == &story.oil);
        for (Lot* each : deposit->lots) {
          // insert fails if a lot already lies under another deposit.
          EXPECT_TRUE(under.insert(each).second) << "a lot under two deposits, " << where;
          EXPECT_EQ(each->underground, deposit);
        }
      }
      // A lot links to a deposit exactly when some deposit lists it.
      for (Lot* each : world->lots) EXPECT_EQ(each->underground != nullptr, under.count(each) == 1);
    }
  }
}

TEST_F(EcologyTest, AStretchOfWidthZeroLaysNothingButItsNewRuleIsStillListed) {
  BarrenRule barren("Barren");
  PlanetThermalRangeRule range("Bleak");
  // Only barren and meadow are allowed, so every lot laid must be meadow.
  range.compatible_biomes = {&barren, &story.meadow};
  range.underground_resources = {&story.ore};
  int listed = 0;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    seed_random(seed);
    auto* world = new Planet(Position(0, 0), 150);
    GameTurn turn(game);
    world->generate_biomes(turn, &range);
    for (Biome* biome : world->biomes)
      if (biome->rule == &barren) {
        listed += 1;
        // A barren biome may be listed but holds no lot.
        EXPECT_TRUE(biome->lots.empty());
      }
    for (Lot* each : world->lots) EXPECT_EQ(each->biome->rule, &story.meadow);
  }
  // Over ten seeds, at least one barren biome must have been listed.
  EXPECT_GT(listed, 0);
}

// With barren the only biome no lot can be laid, and generate_biomes must exit with code 1 and
// "Assert failed".
TEST_F(EcologyTest, AClimateThatCanLayNoLotStopsTheProgramInsteadOfLoopingForEver) {
  BarrenRule barren("Barren");
  PlanetThermalRangeRule range("Bleak");
  range.compatible_biomes = {&barren};
  range.underground_resources = {&story.ore};
  GameTurn turn(game);
  EXPECT_EXIT(planet->generate_biomes(turn, &range), testing::ExitedWithCode(1), "Assert failed");
}

// thermal_range is set by generate_biomes, and reading it earlier asserts.
TEST_F(EcologyTest, TheClimateCannotBeReadBeforeTheLayout) {
  EXPECT_EXIT(planet->thermal_range(), testing::ExitedWithCode(1), "Assert failed");
}

// ---------------------------------------------------------------------------------------------
// Air

TEST_F(EcologyTest, BalanceCountsTheFreeLotsOfTheBiomes) {
  // Only free lots count, scaled by the rate per lot. Rate 2 with half the lots covered equals
  // rate 1 with none, and full cover gives 0.
  struct Case {
    std::int64_t rate;
    std::size_t covered;  // lots 0.. under a building
    std::int64_t balance;
  } cases[] = {
      {1, 0, 500},                  // exactly the flying threshold
      {1, 1, 491},                  // 500 * 57 / 58
      {2, 29, 500}, {3, 0, 1000},   // 1500, capped
      {1, 58, 0},   {-1, 0, -500},  // no lower cap
  };
  for (const Case& c : cases) {
    auto* world = new Planet(Position(0, 0), 150);
    BiomeRule land("Land");
    land.air_regeneration_rate_per_lot = c.rate;
    // No crops, so only the biome and occupation matter.
    cover_with(&land, false, world);
    Building* shed = new Building(&story.hut, world, nullptr);
    // One shed over lots 0 to covered-1 takes them out of the count.
    for (std::size_t i = 0; i < c.covered; ++i) world->lots[i]->occupied_by = shed;
    EXPECT_EQ(world->atmo_generation_balance(), c.balance) << "rate " << c.rate << ", covered " << c.covered;
  }
}

TEST_F(EcologyTest, DriftStepsAndWaits) {
  // One planet turn moves the density one step toward the balance and sets the next act_at. From
  // 501 it falls 1 to 500, from 300 it rises 3, and with all lots covered 600 falls 9. The wait
  // shrinks as the gap widens, from 240 ticks with no gap or a gap of 1 down to 1 tick for gaps of
  // 121 and 200.
  struct Case {
    bool all_covered;  // balance 0, else 500
    std::int64_t density;
    std::int64_t after;
    std::int64_t wait;
  } cases[] = {
      {false, 501, 500, 240},  // diff -1
      {false, 300, 303, 1},    // diff 200
      {false, 436, 437, 3},    // diff 64
      {false, 437, 438, 3},    // diff 63
      {false, 379, 380, 1},    // diff 121
      {false, 500, 500, 240},  // settled
      {true, 600, 591, 1},    {true, 10, 9, 24},
  };
  for (const Case& c : cases) {
    auto* world = new Planet(Position(0, 0), 150);
    cover_with(&story.meadow, false, world);
    Building* shed = new Building(&story.hut, world, nullptr);
    if (c.all_covered)
      for (Lot* each : world->lots) each->occupied_by = shed;
    world->atmo_density = c.density;
    GameTurn turn(game);
    world->do_turn(turn);
    EXPECT_EQ(world->atmo_density, c.after) << "from " << c.density;
    EXPECT_EQ(world->act_at, turn.tick + c.wait) << "from " << c.density;
  }
}

TEST_F(EcologyTest, TheDensityNeverPassesTheBalance) {
  cover_with(&story.meadow, false);
  // Starting from 0 and run to tick 3000, the density climbs and then holds at 500.
  planet->atmo_density = 0;
  GameTurn first(game);
  planet->do_turn(first);
  run_to(3000);
  EXPECT_EQ(planet->atmo_density, 500);
}

TEST_F(EcologyTest, ACompletedProcessPushesTheAirWithin0To1000) {
  // The effect is added and the result clamped to 0..1000: 900+300 stops at 1000 and 100-300 at 0.
  struct Case {
    std::int64_t density;
    std::int64_t effect;
    std::int64_t after;
  } cases[] = {{900, 300, 1000}, {100, -300, 0}, {500, 50, 550}, {500, -50, 450}, {1000, 0, 1000}};
  Building* hut = new Building(&story.hut, planet, aster);
  for (const Case& c : cases) {
    ProcessRule smoke("Smoke");
    smoke.atmo_effect = c.effect;
    planet->atmo_density = c.density;
    GameTurn turn(game);
    // The hut stands on this planet, so its completed process moves this planet's air.
    hut->complete_process(turn, &smoke);
    EXPECT_EQ(planet->atmo_density, c.after) << c.density << " + " << c.effect;
  }
}

// ---------------------------------------------------------------------------------------------
// Plants

TEST_F(EcologyTest, PlantsGrowFastWhileYoungSlowlyOnceRipeAndStopAt101) {
  // One step adds 1. Starting below 79, the next wait is 20 to 50 ticks, and from 79 it is 500 to
  // 2000. From 100 the plant reaches 101 and is not scheduled again.
  struct Case {
    std::int64_t size;
    std::int64_t lowest_wait;  // 0: not scheduled again
    std::int64_t highest_wait;
  } cases[] = {{20, 20, 50}, {78, 20, 50}, {79, 500, 2000}, {99, 500, 2000}, {100, 0, 0}};
  for (const Case& c : cases) {
    // Thirty seeds per size, since the wait is drawn at random within its band.
    for (std::uint64_t seed = 1; seed <= 30; ++seed) {
      seed_random(seed);
      Plant plant(&story.crop, c.size);
      GameTurn turn(game);
      plant.do_turn(turn);
      EXPECT_EQ(plant.size, c.size + 1);
      if (c.lowest_wait == 0) {
        EXPECT_FALSE(plant.is_scheduled()) << "stopped growing";
      } else {
        EXPECT_GE(plant.act_at - turn.tick, c.lowest_wait) << c.size;
        EXPECT_LE(plant.act_at - turn.tick, c.highest_wait) << c.size;
      }
    }
  }
  // Maturity starts at size 40, and a boulder is always mature.
  EXPECT_FALSE(Plant(&story.crop, 39).is_mature());
  EXPECT_TRUE(Plant(&story.crop, 40).is_mature());
  EXPECT_TRUE(BiomeItem(&story.boulder).is_mature());
}

TEST_F(EcologyTest, ACutPlantGrowsAgainFrom20EvenAfterItStopped) {
  auto* plant = new Plant(&story.crop, 100);
  GameTurn turn(game);
  plant->do_turn(turn);
  ASSERT_EQ(plant->size, 101);
  // Cutting resets the plant to 20 and schedules it for the next tick, though growth had stopped
  // at 101.
  plant->cut_down(turn);
  EXPECT_EQ(plant->size, 20);
  EXPECT_FALSE(plant->is_mature());
  EXPECT_EQ(plant->act_at, turn.tick + 1);
  // Running the game to tick 1 reaches the scheduled growth.
  run_to(1);
  EXPECT_EQ(plant->size, 21);
}

TEST_F(EcologyTest, DemolishingABuildingCutsThePlantsUnderIt) {
  auto* plant = new Plant(&story.crop, 90);
  lot(5)->biome_item = plant;
  auto* boulder = new BiomeItem(&story.boulder);
  lot(6)->biome_item = boulder;
  // The workshop on lot 4 stands over lot 5's plant and lot 6's boulder.
  Building* workshop = build(&story.workshop, 4);
  order(new DestroyOrder(aster, planet, workshop));  // tick 1, removed at 401
  run_to(401);
  ASSERT_TRUE(workshop->destroyed);
  EXPECT_EQ(plant->size, 20);
  // Regrowth is scheduled for the tick after the removal.
  EXPECT_EQ(plant->act_at, 402);
  // The boulder is neither cut nor removed.
  EXPECT_EQ(lot(6)->biome_item, boulder);
  run_to(402);
  EXPECT_EQ(plant->size, 21) << "growing again";
}

// ---------------------------------------------------------------------------------------------
// Mines and farms

TEST_F(EcologyTest, MinesStandOnlyOverDepositsOfTheirResource) {
  // Lays a two-lot deposit on index and index+1 and links both lots to it.
  auto deposit = [&](std::size_t index, ResourceRule* resource) {
    auto* found = new UndergroundResource(resource, LotRange(lot(index), lot(index + 1)));
    lot(index)->underground = lot(index + 1)->underground = found;
  };
  deposit(10, &story.ore);
  deposit(30, &story.ore);
  deposit(32, &story.ore);
  deposit(40, &story.oil);
  deposit(50, &story.ore);
  // A hut on 51 blocks a mine over the deposit at 50.
  lot(51)->occupied_by = new Building(&story.hut, planet, nullptr);
  struct Case {
    std::size_t first;
    bool fits;
  } cases[] = {
      {10, true},   // on one deposit
      {9, false},   // its first lot has none
      {11, false},  // its second lot has none
      {31, true},   // across two touching deposits of ore
      {40, false},  // oil
      {50, false},  // occupied
      {20, false},  // nothing underground
  };
  for (const Case& c : cases)
    EXPECT_EQ(story.ore_mine.can_build_at_basic(game, planet, lot(c.first), aster), c.fits) << c.first;
}

TEST_F(EcologyTest, WhatInterestsAFarm) {
  cover_with(&story.meadow);
  // Lot 3 becomes woods, lot 4 bare, 5 built over, 6 worked by another field, and 7 holds a young
  // plant.
  Biome* woods = story.woods.new_biome();
  lot(3)->biome = woods;
  lot(4)->biome_item = nullptr;
  lot(5)->occupied_by = new Building(&story.hut, planet, nullptr);
  lot(6)->used_by = new FarmBuilding(&story.field, planet, aster);
  lot(7)->biome_item = new Plant(&story.crop, 20);
  struct Case {
    std::size_t index;
    bool interesting;
  } cases[] = {
      {2, true},   // a crop on a meadow
      {3, false},  // woods: not the field's land
      {4, false},  // nothing on it
      {5, false},  // built over
      {6, true},   // another farm works it too
      {7, true},   // not ripe yet
  };
  for (const Case& c : cases)
    EXPECT_EQ(story.field.interested_in_at(game, lot(c.index), aster), c.interesting) << c.index;
}

TEST_F(EcologyTest, AFarmFitsWhenALotWithinRangeInterestsIt) {
  // A field of 2 lots on 20 and 21 with range 3 looks at 19, 22, 18, 23, 17, 24.
  struct Case {
    std::size_t only_interesting;
    bool fits;
  } cases[] = {{19, true}, {22, true}, {17, true}, {24, true}, {16, false}, {25, false}};
  for (const Case& c : cases) {
    // A fresh uncropped planet per case, so exactly one lot carries a crop.
    auto* world = new Planet(Position(0, 0), 150);
    cover_with(&story.meadow, false, world);
    world->lots[c.only_interesting]->biome_item = new BiomeItem(&story.crop);
    EXPECT_EQ(story.field.can_build_at_basic(game, world, world->lots[20], aster), c.fits) << c.only_interesting;
  }
  cover_with(&story.meadow);
  // Lot 21 is one of the field's own two lots.
  lot(21)->occupied_by = new Building(&story.hut, planet, nullptr);
  EXPECT_FALSE(story.field.can_build_at_basic(game, planet, lot(20), aster)) << "its own lots must be free";
}

TEST_F(EcologyTest, AFarmClaimsTheLotsBesideItNearestFirstBeforeSideFirst) {
  cover_with(&story.meadow);
  // Lot 23 is bare, so it is passed over.
  lot(23)->biome_item = nullptr;
  GameTurn turn(game);
  Building* field = story.field.build(turn, lot(20), aster);
  auto* farm = dynamic_cast<FarmBuilding*>(field);
  ASSERT_NE(farm, nullptr);
  EXPECT_TRUE(farm->farmed_lots.empty()) << "nothing claimed under scaffolding";
  GameTurn installing(game);
  farm->install(installing);
  Lots claimed;
  for (auto& [each, by] : lot_uses(installing)) {
    claimed.push_back(each);
    EXPECT_EQ(by, farm);
  }
  // Claims alternate by distance, west side first: 19 and 22 at distance 1, then 18 at 2 (23 is
  // bare), then 17 and 24 at 3.
  EXPECT_EQ(claimed, lots({19, 22, 18, 17, 24}));
  EXPECT_EQ(farm->farmed_lots, lots({19, 22, 18, 17, 24}));
  for (Lot* each : farm->farmed_lots) EXPECT_EQ(each->used_by, farm);
  EXPECT_EQ(lot(23)->used_by, nullptr);
}

TEST_F(EcologyTest, DemolishingAFarmReleasesEveryLotItWorks) {
  cover_with(&story.meadow, false);
  // Only 18, 19, 22 and 23 carry crops, so only they are claimed.
  for (std::size_t index : {18, 19, 22, 23}) lot(index)->biome_item = new BiomeItem(&story.crop);
  auto* farm = dynamic_cast<FarmBuilding*>(build(&story.field, 20));  // installed at 100
  run_to(100);
  ASSERT_EQ(farm->farmed_lots, lots({19, 22, 18, 23}));
  order(new DestroyOrder(aster, planet, farm));  // tick 101, removed at 501
  run_to(501);
  ASSERT_TRUE(farm->destroyed);
  std::vector<std::string> names;
  // Events of the removal tick, in order: the process ends, the building goes, then one lot
  // release per farmed lot.
  for (GameEvent* event : turns[501]->events) names.push_back(event->class_name());
  EXPECT_EQ(names, (std::vector<std::string>{"ProcessEndEvent", "DestroyBuildingEvent", "LotUseEvent", "LotUseEvent",
                                             "LotUseEvent", "LotUseEvent"}));
  EXPECT_TRUE(farm->farmed_lots.empty());
  for (std::size_t index : {18, 19, 22, 23}) EXPECT_EQ(lot(index)->used_by, nullptr) << index;
}

// --- Mended paths

// Fields on 20-21 and 26-27 (range 3) both work 23 and 24; the later one holds them.
struct SharedLotsTest : EcologyTest {
  FarmBuilding* west = nullptr;
  FarmBuilding* east = nullptr;
  // Both are built and installed on one stand-alone turn, west first, so east's install claims the
  // shared lots last.
  SharedLotsTest() {
    cover_with(&story.meadow);
    GameTurn turn(game);
    west = cast<FarmBuilding>(story.field.build(turn, lot(20), aster));
    east = cast<FarmBuilding>(story.field.build(turn, lot(26), aster));
    west->install(turn);
    east->install(turn);
  }
};

TEST_F(SharedLotsTest, BothFarmsListTheSharedLotsWhichTheLaterOneHolds) {
  EXPECT_EQ(west->farmed_lots, lots({19, 22, 18, 23, 17, 24}));
  EXPECT_EQ(east->farmed_lots, lots({25, 28, 24, 29, 23, 30}));
  // Each farm lists the shared lots, but used_by names only the later claimant.
  EXPECT_EQ(lot(23)->used_by, east);
  EXPECT_EQ(lot(24)->used_by, east);
}

TEST_F(SharedLotsTest, TheFirstFarmFallingLeavesTheOthersClaimAlone) {
  GameTurn turn(game);
  // destroy is called directly, without a demolition order.
  west->destroy(turn);
  EXPECT_TRUE(west->farmed_lots.empty());
  EXPECT_EQ(east->farmed_lots, lots({25, 28, 24, 29, 23, 30}));
  EXPECT_EQ(lot(23)->used_by, east);
  EXPECT_EQ(lot(24)->used_by, east);
  // West's own lots are freed, and the shared ones stay with east.
  for (std::size_t index : {17, 18, 19, 22}) EXPECT_EQ(lot(index)->used_by, nullptr) << index;
}

TEST_F(SharedLotsTest, TheHolderFallingHandsTheSharedLotsBackToTheFarmStillWorkingThem) {
  GameTurn turn(game);
  // East's fall hands 23 and 24 back to west, which still lists them.
  east->destroy(turn);
  EXPECT_TRUE(east->farmed_lots.empty());
  EXPECT_EQ(west->farmed_lots, lots({19, 22, 18, 23, 17, 24}));
  EXPECT_EQ(lot(23)->used_by, west);
  EXPECT_EQ(lot(24)->used_by, west);
  for (std::size_t index : {25, 28, 29, 30}) EXPECT_EQ(lot(index)->used_by, nullptr) << index;
  // With both farms gone no lot is used.
  west->destroy(turn);
  for (Lot* each : planet->lots) EXPECT_EQ(each->used_by, nullptr);
}

TEST_F(EcologyTest, AFarmDestroyedOtherwiseThanByDemolitionLetsItsLotsGo) {
  cover_with(&story.meadow);
  GameTurn turn(game);
  auto* farm = cast<FarmBuilding>(story.field.build(turn, lot(20), aster));
  farm->install(turn);
  // Six lots, 19, 22, 18, 23, 17 and 24, since every lot carries a crop.
  ASSERT_EQ(farm->farmed_lots.size(), 6u);
  farm->destroy(turn);  // as a fight does, without a demolition action
  EXPECT_TRUE(farm->farmed_lots.empty());
  for (Lot* each : planet->lots) EXPECT_EQ(each->used_by, nullptr);
}

TEST_F(EcologyTest, AFarmReachingRoundItsPlanetClaimsEachLotOnce) {
  // Radius 26 gives 10 lots, so range 6 on each side of a two-lot farm reaches round the ring onto
  // the same lots.
  auto* small = new Planet(Position(0, 0), 26);
  ASSERT_EQ(small->lots.size(), 10u);
  game.planets.push_back(small);
  // Each lot's sights are initialised before anything is built there.
  for (Lot* each : small->lots) each->init_sights(game);
  cover_with(&story.meadow, true, small);
  FarmingBuildingRule wide("Wide Field");
  wide.width = 2;
  wide.range = 6;
  wide.biomes = {&story.meadow};
  GameTurn turn(game);
  auto* farm = cast<FarmBuilding>(wide.build(turn, small->lots[0], aster));
  GameTurn installing(game);
  farm->install(installing);
  EXPECT_EQ(lot_uses(installing).size(), 8u);
  std::set<Lot*> distinct(farm->farmed_lots.begin(), farm->farmed_lots.end());
  EXPECT_EQ(farm->farmed_lots.size(), 8u);
  EXPECT_EQ(distinct.size(), 8u);
  Lots ring = small->lots;
  // Nearest first round the ring: 9 and 2, then 8 and 3, 7 and 4, 6 and 5. Lots 0 and 1 are the
  // farm's own, so 8 lots in all and none twice.
  EXPECT_EQ(farm->farmed_lots, (Lots{ring[9], ring[2], ring[8], ring[3], ring[7], ring[4], ring[6], ring[5]}));
}

TEST_F(EcologyTest, AnUpgradedFarmStillListsEachLotOnce) {
  cover_with(&story.meadow);
  auto* farm = cast<FarmBuilding>(build(&story.field, 20));  // installed at 100
  run_to(100);
  order(new UpgradeBuildingOrder(aster, farm, &story.big_field));  // tick 101, done at 201
  run_to(201);
  ASSERT_EQ(farm->rule, &story.big_field);
  // The big field reaches further, adding 16 and 25 after the first six with no lot listed twice.
  EXPECT_EQ(farm->farmed_lots, lots({19, 22, 18, 23, 17, 24, 16, 25}));
  GameTurn turn(game);
  // Destroying the upgraded farm frees every lot.
  farm->destroy(turn);
  for (Lot* each : planet->lots) EXPECT_EQ(each->used_by, nullptr);
}

// ---------------------------------------------------------------------------------------------
// Spyglasses

TEST_F(EcologyTest, AnObservatorySeesToTheObservatoryBand) {
  EXPECT_EQ(story.observatory.sight_distance(), Distance::observatory_far());
  EXPECT_EQ(story.tower.sight_distance(), Distance::near());
}

TEST_F(EcologyTest, AnUpgradedBuildingTakesTheNewRuleWithOrWithoutANation) {
  // The eye counts themselves are the sight feature's to check.
  Building* tower = build(&story.tower, 8);
  run_to(100);
  order(new UpgradeBuildingOrder(aster, tower, &story.observatory));
  run_to(300);
  EXPECT_EQ(tower->rule, &story.observatory);
  // A tower of no nation, built and upgraded by events applied directly on a stand-alone turn.
  Building* wild = new Building(&story.tower, planet, nullptr);
  GameTurn turn(game);
  turn.add_event(new BuildEvent(wild, lot(30), nullptr));
  turn.add_event(new UpgradeBuildingEvent(wild, &story.observatory));
  EXPECT_EQ(wild->rule, &story.observatory);
}

}  // namespace
