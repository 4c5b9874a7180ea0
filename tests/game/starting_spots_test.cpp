/*
 * Tests the choice of starting planets and the placing of each nation's first human. planet_with
 * makes a planet of given radius and air density whose lots are split between two lands, for
 * checking GameConfig::planet_is_good_starting_spot. The Spots fixture makes a game with no
 * nations, sets every planet's density to 1000, and keeps the good ones sorted by direction from
 * the origin. A test then calls keep_good to spoil all but n, add_nations to append nations, and
 * place to run generate_starting_units with standard output captured. The tests check the spread
 * over planets, the first human's loadout and node, and what happens when that node is taken.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/starting_spots.h"
#include "game/unit.h"

namespace {

// A planet of radius 77 has 30 lots, of radius 76 29; the first half of its lots bear the
// first land, the rest the second.
Planet* planet_with(std::int64_t radius, std::int64_t density, BiomeRule* first, BiomeRule* second) {
  // Split for the first test: with 30 lots, lots 0 to 14 get the first land and 15 to 29 the
  // second; with 29 lots, 29 / 2 = 14, so 0 to 13 get the first.
  auto* planet = new Planet(Position(0, 0), radius);
  planet->atmo_density = density;
  Biome* a = first->new_biome();
  Biome* b = second->new_biome();
  for (std::size_t i = 0; i < planet->lots.size(); ++i) {
    Biome* biome = i < planet->lots.size() / 2 ? a : b;
    planet->lots[i]->biome = biome;
    // Both the lot and the biome's list are set, so either side finds the other.
    biome->lots.push_back(planet->lots[i]);
  }
  planet->biomes = {a, b};
  return planet;
}

// The cases give the thresholds: 30 lots and density 600 pass, 29 lots or density 599 fail, and a
// land yielding building materials and one yielding food are both required.
TEST(StartingSpots, AGoodPlanetHasDenseAirThirtyLotsAndLandsForWoodAndFood) {
  TestStory story;
  GameConfig config;
  config.story = &story;
  struct Case {
    const char* name;
    std::int64_t radius;
    std::int64_t density;
    BiomeRule* first;
    BiomeRule* second;
    bool good;
  };
  const std::vector<Case> cases = {
      {"grove and orchard", 77, 600, &story.grove, &story.orchard, true},
      {"29 lots", 76, 1000, &story.grove, &story.orchard, false},
      {"density 599", 77, 599, &story.grove, &story.orchard, false},
      {"no land for food", 77, 1000, &story.grove, &story.woods, false},
      {"no land for wood", 77, 1000, &story.meadow, &story.orchard, false},
      // The field's grain is no food of this catalogue, the lumber camp in no menu.
      {"farmed lands of other yields", 77, 1000, &story.woods, &story.meadow, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(config.planet_is_good_starting_spot(planet_with(c.radius, c.density, c.first, c.second)), c.good)
        << c.name;
  ASSERT_EQ(planet_with(77, 0, &story.grove, &story.grove)->lots.size(), 30u);
  ASSERT_EQ(planet_with(76, 0, &story.grove, &story.grove)->lots.size(), 29u);
}

// grove is the only land for building materials and orchard the only one for food; the first
// answer is kept, so a land added to the woodcutter later is not picked up.
TEST(StartingSpots, TheLandsAreThoseOfTheExtractionMenusFarmsAndAreKept) {
  TestStory story;
  EXPECT_EQ(story.biomes_producing_building_materials().size(), 1u);
  EXPECT_TRUE(story.biomes_producing_building_materials().contains(&story.grove));
  EXPECT_EQ(story.biomes_producing_food().size(), 1u);
  EXPECT_TRUE(story.biomes_producing_food().contains(&story.orchard));
  // Worked out once: a farm added later changes nothing.
  story.woodcutter.biomes.push_back(&story.woods);
  EXPECT_FALSE(story.biomes_producing_building_materials().contains(&story.woods));
}

// With only the woodcutter left in the list, no farm yields food, and the lookup fails its
// assertion.
TEST(StartingSpotsDeathTest, ACatalogueWithoutFarmsForFoodStopsTheGame) {
  TestStory story;
  story.primary_list = {&story.woodcutter};
  EXPECT_DEATH(story.biomes_producing_food(), "Assert failed");
}

// compare truncates the angle difference times 360: east and close differ by about 2 / 1000 =
// 0.002 radian, 0.72 after scaling, so 0.
TEST(StartingSpots, PlanetsCompareByTheirDirectionFromTheCentreToA360thOfARadian) {
  PlanetPerAngle per_angle(Position(0, 0));
  // Directions 0, about 0.0022 and 0.1 radian.
  Planet* east = new Planet(Position(1000, 0), 20);
  Planet* close = new Planet(Position(1000, 2), 20);
  Planet* north_east = new Planet(Position(1000, 100), 20);
  EXPECT_EQ(per_angle.compare(east, close), 0) << "less than 1/360 apart";
  EXPECT_EQ(per_angle.compare(close, east), 0);
  EXPECT_LT(per_angle.compare(east, north_east), 0);
  EXPECT_EQ(per_angle.compare(north_east, east), 35) << "trunc(0.0997 * 360)";
}

// A game of fertile planets and no nation but nature, so that a test chooses the good planets
// and the nations before placing.
struct Spots {
  TestStory story;
  GameConfig config;
  Game* game = nullptr;
  std::vector<Planet*> candidates;  // the planets that are good with dense air, by direction

  // Only the fertile range is used, and every density is set to 1000, so only lot count and lands
  // decide which planets count as candidates.
  explicit Spots(std::int64_t n_planets) {
    story.ranges = {&story.fertile};
    config.story = &story;
    game = make_test_game(&story, {.n_nations = 0, .n_player_nations = 0, .n_planets = n_planets});
    for (Planet* planet : game->planets) {
      planet->atmo_density = 1000;
      if (config.planet_is_good_starting_spot(planet)) candidates.push_back(planet);
    }
    auto direction = [](Planet* planet) { return Position(0, 0).angle_with(planet->position); };
    // Sorted by increasing angle, the order in which nations are expected to be spread.
    std::sort(candidates.begin(), candidates.end(), [&](Planet* a, Planet* b) { return direction(a) < direction(b); });
  }

  // Leaves exactly the first n candidates good, in direction order.
  std::vector<Planet*> keep_good(std::size_t n) {
    std::vector<Planet*> good;
    // 599 is just below the density 600 that the first test shows passing, so only the kept
    // planets stay good.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
      if (i < n)
        good.push_back(candidates[i]);
      else
        candidates[i]->atmo_density = 599;
    }
    return good;
  }

  // Nations named N0, N1 and so on are added after generation, so only placement sees them.
  std::vector<Nation*> add_nations(std::size_t n) {
    std::vector<Nation*> added;
    for (std::size_t i = 0; i < n; ++i) {
      added.push_back(new Nation("N" + std::to_string(i)));
      game->nations.push_back(added.back());
    }
    return added;
  }

  // Returns what placement printed, so tests can compare its messages exactly.
  std::string place() {
    testing::internal::CaptureStdout();
    game->generate_starting_units(config, *new GameTurn(*game));
    return testing::internal::GetCapturedStdout();
  }
};

// Nation k is expected on good planet floor(k * good / nations): with 20 good and 9 nations, k = 5
// gives 100 / 9 = 11.1, so 11. When the planets run out one message names the first nation left
// over, and it and the later nations get nothing.
TEST(StartingSpots, NationsSpreadEvenlyOverTheGoodPlanetsByDirection) {
  struct Case {
    const char* name;
    std::size_t good;
    std::size_t nations;
    std::vector<std::size_t> planets;  // the index in the good list of each nation that gets one
    std::string printed;
  };
  const std::vector<Case> cases = {
      {"20 good, 9 nations", 20, 9, {0, 2, 4, 6, 8, 11, 13, 15, 17}, ""},
      {"3 good, 8 nations", 3, 8, {0, 1, 2}, "No more suitable planet for N3\n"},
      {"no good planet", 0, 2, {}, "No more suitable planet for N0\n"},
      {"nature alone", 5, 0, {}, ""},
  };
  for (const Case& c : cases) {
    // 45 planets are needed to find 20 candidates; 20 planets are expected to be enough for 5.
    Spots spots(c.good > 5 ? 45 : 20);
    ASSERT_GE(spots.candidates.size(), c.good) << c.name;
    std::vector<Planet*> good = spots.keep_good(c.good);
    std::vector<Nation*> nations = spots.add_nations(c.nations);
    EXPECT_EQ(spots.place(), c.printed) << c.name;
    std::size_t with_unit = 0;
    for (std::size_t k = 0; k < nations.size(); ++k) {
      if (k >= c.planets.size()) {
        EXPECT_TRUE(nations[k]->units.empty()) << c.name << ": " << nations[k]->name;
        continue;
      }
      ASSERT_EQ(nations[k]->units.size(), 1u) << c.name << ": " << nations[k]->name;
      with_unit += 1;
      Unit* unit = nations[k]->units.front();
      Planet* planet = good[c.planets[k]];
      EXPECT_EQ(unit->walk_node->gravity_center, planet) << c.name << ": " << nations[k]->name;
      // About three quarters of the way round from angle 0, where it stands still.
      auto node = planet->walk_nodes.begin();
      for (std::size_t i = 0; i < 3 * planet->walk_nodes.size() / 4; ++i) ++node;
      EXPECT_EQ(unit->walk_node, node->second) << c.name << ": " << nations[k]->name;
      EXPECT_EQ(unit->walk_node->occupied_by, unit) << c.name;
    }
    // The test expects one entry in game->animals for each placed human.
    EXPECT_EQ(spots.game->animals.size(), with_unit) << c.name;
  }
}

// The first human is a person of its nation, carries one flag, wears nothing, and has no action.
TEST(StartingSpots, EachFirstHumanCarriesOneFlagAndWearsNothing) {
  Spots spots(8);
  ASSERT_FALSE(spots.candidates.empty());
  spots.keep_good(spots.candidates.size());
  Nation* nation = spots.add_nations(1).front();
  EXPECT_EQ(spots.place(), "");
  ASSERT_EQ(nation->units.size(), 1u);
  auto* human = dynamic_cast<Human*>(nation->units.front());
  ASSERT_NE(human, nullptr);
  EXPECT_EQ(human->rule, &spots.story.person);
  EXPECT_EQ(human->nation, nation);
  ASSERT_NE(human->resources[spots.story.slot_carry], nullptr);
  EXPECT_EQ(human->resources[spots.story.slot_carry]->rule, &spots.story.flag);
  EXPECT_EQ(human->resources[spots.story.slot_carry]->count, 1);
  EXPECT_EQ(human->resources[spots.story.slot_wear], nullptr);
  EXPECT_EQ(human->action, nullptr) << "it stands still";
}

// Another human already stands on the start node, so the placed human is expected to get an action
// toward free room instead of standing still.
TEST(StartingSpots, ATakenStartingNodeSendsTheHumanToTheNearestFreeRoom) {
  Spots spots(8);
  ASSERT_FALSE(spots.candidates.empty());
  std::vector<Planet*> good = spots.keep_good(1);
  Planet* planet = good.front();
  auto node = planet->walk_nodes.begin();
  for (std::size_t i = 0; i < 3 * planet->walk_nodes.size() / 4; ++i) ++node;
  auto* squatter = new Human();
  squatter->rule = &spots.story.person;
  squatter->walk_on(node->second);
  Nation* nation = spots.add_nations(1).front();
  spots.place();
  ASSERT_EQ(nation->units.size(), 1u);
  EXPECT_NE(nation->units.front()->action, nullptr) << "on its way to free room";
}

}  // namespace
