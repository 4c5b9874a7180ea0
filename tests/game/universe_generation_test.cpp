/*
 * Tests for universe generation and nation colours. The layout generator's size list and
 * size-to-radius rule are checked first, then planet placement via `formed`, which runs
 * `form_planets` alone on a bare game under a fixed seed. A two-planet `Pair` checks how the gap
 * between surfaces decides the ring links and natural passages built by `build_passages`. Further
 * tests cover climate dealing by distance from the centre, progress ticks and output of
 * `generate_entry`, a full 55-planet test game, and the colour bag drawn by nations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/silent_progress.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/nation_colors.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/verse_generation/biomes_generator.h"
#include "game/verse_generation/layout_generator.h"
#include "lib/random.h"

namespace {

// Under the default config the list holds 1332 sizes from 12 to 118. Each middle size from 48 to
// 84 appears 18 or 19 times, while the two smallest and the largest appear once.
TEST(UniverseGeneration, TheSizeListRisesToTheMiddleSizesAndFallsAgain) {
  GameConfig config;
  std::vector<std::int64_t> sizes = LayoutGenerator::planet_sizes(config);
  ASSERT_EQ(sizes.size(), 1332u);
  EXPECT_EQ(*std::min_element(sizes.begin(), sizes.end()), 12);
  EXPECT_EQ(*std::max_element(sizes.begin(), sizes.end()), 118);
  const std::vector<std::pair<std::int64_t, std::int64_t>> counts = {{12, 1},  {13, 1},  {48, 19},
                                                                     {49, 18}, {84, 18}, {118, 1}};
  for (auto [size, count] : counts) EXPECT_EQ(std::count(sizes.begin(), sizes.end(), size), count) << "size " << size;
  for (std::int64_t size = 48; size <= 84; ++size) {
    auto count = std::count(sizes.begin(), sizes.end(), size);
    EXPECT_TRUE(count == 18 || count == 19) << "size " << size << ": " << count;
  }
}

TEST(UniverseGeneration, SizesGiveRadiiOfAboutHalfAsManyLots) {
  struct Case {
    std::int64_t size, radius, lots;
  };
  Game game;
  LayoutGenerator layout(&game);
  // Each case pairs a size with its radius and with the number of lots a planet of that radius
  // gets, about half the size: 61 gives radius 77 and 30 lots.
  for (Case c : {Case{12, 15, 5}, Case{61, 77, 30}, Case{118, 150, 58}}) {
    std::int64_t radius = layout.radius_for_size(c.size);
    EXPECT_EQ(radius, c.radius) << "size " << c.size;
    EXPECT_EQ(static_cast<std::int64_t>(Planet(Position(), radius).lots.size()), c.lots) << "size " << c.size;
  }
}

TEST(UniverseGeneration, RandomPointsLieInTheDisc) {
  seed_random(3);
  // A radius of 0 must always give the origin, since the squared distance must not exceed 0.
  for (std::int64_t radius : {0, 1, 1200}) {
    for (int i = 0; i < 2000; ++i) {
      Position point = Position::within(radius);
      ASSERT_LE(point.squared_dist_with(Position()), radius * radius) << "radius " << radius;
    }
  }
}

// Forms planets on a bare game with the given configuration.
Game* formed(const GameConfig& config, std::uint64_t seed) {
  // Seeding first makes planet placement repeatable for each seed.
  seed_random(seed);
  auto* game = new Game();
  GameTurn turn(*game);
  SilentProgress progress;
  LayoutGenerator(game).form_planets(config, turn, progress);
  return game;
}

TEST(UniverseGeneration, PlanetsAreFormedLargestFirstAndKeepTheirDistance) {
  GameConfig config;
  for (std::uint64_t seed : {1, 2, 3}) {
    Game* game = formed(config, seed);
    // The default config forms 55 planets for each of the three seeds.
    ASSERT_EQ(game->planets.size(), 55u) << "seed " << seed;
    for (std::size_t i = 0; i < game->planets.size(); ++i) {
      Planet* planet = game->planets[i];
      EXPECT_LT(planet->position.squared_dist_with(Position()), 1200 * 1200);
      EXPECT_FALSE(planet->walk_nodes.empty()) << "registered in the movement graph";
      if (i > 0) {
        EXPECT_LE(planet->radius, game->planets[i - 1]->radius) << "seed " << seed << " planet " << i;
      }
      for (std::size_t j = 0; j < i; ++j) {
        Planet* earlier = game->planets[j];
        // Two planets must be separated by both radii plus the configured gap; the test compares
        // squared distances to stay in integers.
        std::int64_t least = planet->radius + earlier->radius + config.dist_between_planets;
        EXPECT_GE(planet->position.squared_dist_with(earlier->position), least * least);
      }
    }
  }
}

TEST(UniverseGeneration, AFullDiscGivesUpAndKeepsThePlanetsFormed) {
  GameConfig config;
  config.n_planets = 3;
  // With one centre for every planet, the second attempt cannot fit, so generation prints the
  // abort line and keeps the first planet.
  config.verse_radius = 0;  // every centre is (0,0): only the first fits
  testing::internal::CaptureStdout();
  Game* game = formed(config, 1);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "aborting without all planets\n");
  ASSERT_EQ(game->planets.size(), 1u);
  EXPECT_EQ(game->planets[0]->position, Position(0, 0));
}

// Asking for 10 planets when only six sizes exist yields exactly six planets.
TEST(UniverseGeneration, MorePlanetsThanSizesFormOnePerSize) {
  GameConfig config;
  config.planet_lots_max = 18;  // t = 2: six sizes
  config.verse_radius = 100000;
  config.n_planets = 10;
  Game* game = formed(config, 1);
  ASSERT_EQ(game->planets.size(), 6u);
  std::vector<std::int64_t> radii;
  for (Planet* planet : game->planets) radii.push_back(planet->radius);
  // Sizes 12, 14, 13, 15, 14, 16, largest first.
  EXPECT_EQ(radii, std::vector<std::int64_t>({20, 19, 17, 17, 16, 15}));
}

// Two planets of radius 40 on the x axis whose surfaces are `gap` apart; every lot of the first
// lies in land that grows giant trees (or vine bridges), the second's in land that grows none.
struct Pair {
  // The centres are 80 + gap apart and each radius is 40, so the surfaces are gap apart: gap 179
  // puts b's centre at x = 259.
  Pair(std::int64_t gap, bool bridges) {
    game.story = &story;
    a = new Planet({0, 0}, 40);
    b = new Planet({80 + gap, 0}, 40);
    // The cast gives both branches of the conditional one pointer type.
    growing.passages = {bridges ? &story.vine_bridge : static_cast<NaturalPassageBuildingRule*>(&story.giant_tree)};
    for (Planet* planet : {a, b}) {
      game.planets.push_back(planet);
      game.walkable->register_planet(planet);
      auto* land = new Biome(planet == a ? &growing : &bare);
      for (Lot* lot : planet->lots) lot->biome = land;
    }
    // Angle 0 points along the positive x axis, so this is the lot of a facing b; the tests look
    // for a passage building there.
    facing = a->lot_at_angle(0);
  }
  void build_passages() {
    GameTurn turn(game);
    SilentProgress progress;
    LayoutGenerator(&game).build_passages(config, turn, progress);
  }
  // The links from one planet's rings to the other's, by kind, in the order of the graph.
  std::vector<LinkKind> links_between(Planet* from, Planet* to) const {
    std::vector<LinkKind> kinds;
    for (Link* link : game.walkable->links) {
      auto* move = static_cast<MoveLink*>(link);
      if (move->from_node()->gravity_center == from && move->to_node()->gravity_center == to)
        kinds.push_back(move->kind);
    }
    return kinds;
  }

  TestStory story;
  GameConfig config;
  Game game;
  BiomeRule growing{"Growing"}, bare{"Bare"};
  Planet* a;
  Planet* b;
  Lot* facing;  // the lot of a facing b
};

TEST(UniverseGeneration, TheGapBetweenSurfacesDecidesTheLinksAndPassages) {
  using K = LinkKind;
  struct Case {
    std::int64_t gap;
    std::vector<LinkKind> a_to_b;  // each pair is linked from both sides
    bool passage;
  };
  // Below a gap of 180 the pair is fully linked and gets a passage on a. From 180 to 239 only
  // orbit links remain, and at 240 the rings are not linked.
  const std::vector<Case> cases = {
      {179, {K::risable, K::flyable, K::orbitable, K::fallable, K::risable, K::flyable, K::orbitable}, true},
      {180, {K::orbitable, K::orbitable}, false},
      {239, {K::orbitable, K::orbitable}, false},
      {240, {}, false},
  };
  for (const Case& c : cases) {
    Pair pair(c.gap, false);
    pair.build_passages();
    EXPECT_EQ(pair.links_between(pair.a, pair.b), c.a_to_b) << "gap " << c.gap;
    // Links from b to a are expected to number one fewer than from a to b when a passage stands,
    // and the same otherwise.
    EXPECT_EQ(pair.links_between(pair.b, pair.a).size(), c.a_to_b.size() - (c.passage ? 1 : 0)) << "gap " << c.gap;
    EXPECT_EQ(dynamic_cast<PassageBuilding*>(pair.facing->occupied_by) != nullptr, c.passage) << "gap " << c.gap;
    EXPECT_EQ(pair.a->naturally_accessible_neighbors.contains(pair.b), c.passage) << "gap " << c.gap;
    // One for the installed passage, one for the natural neighbour.
    EXPECT_EQ(pair.a->accessible_neighbors[pair.b], c.passage ? 2 : 0) << "gap " << c.gap;
    // b's land grows no passages, so b gains no neighbour on its own side.
    EXPECT_TRUE(pair.b->naturally_accessible_neighbors.empty()) << "gap " << c.gap;
    EXPECT_TRUE(pair.b->accessible_neighbors.empty()) << "gap " << c.gap;
  }
}

TEST(UniverseGeneration, ANaturalBridgeMakesEachPlanetTheOthersNeighbour) {
  // A gap of 150 with vine bridges should give a base bridge on a with no nation, whose other end
  // is on b; both planets count each other twice.
  Pair pair(150, true);
  pair.build_passages();
  auto* base = dynamic_cast<BridgeBuilding*>(pair.facing->occupied_by);
  ASSERT_NE(base, nullptr);
  EXPECT_TRUE(base->is_base);
  EXPECT_EQ(base->nation, nullptr);
  EXPECT_EQ(base->other_end->planet, pair.b);
  EXPECT_TRUE(pair.a->naturally_accessible_neighbors.contains(pair.b));
  EXPECT_TRUE(pair.b->naturally_accessible_neighbors.contains(pair.a));
  EXPECT_EQ(pair.a->accessible_neighbors[pair.b], 2);
  EXPECT_EQ(pair.b->accessible_neighbors[pair.a], 2);
}

TEST(UniverseGeneration, NoNaturalPassageOverADeposit) {
  Pair pair(150, false);
  // A deposit over the facing lot and the next one must keep any natural passage from being built
  // there.
  pair.facing->underground = new UndergroundResource(&pair.story.ore, LotRange(pair.facing, pair.facing->next()));
  pair.build_passages();
  EXPECT_EQ(pair.facing->occupied_by, nullptr);
  EXPECT_TRUE(pair.a->naturally_accessible_neighbors.empty());
  EXPECT_FALSE(pair.links_between(pair.a, pair.b).empty()) << "the rings are joined all the same";
}

// The test lands under eight climates of scattered heats.
class EightClimates : public TestStory {
 public:
  EightClimates() {
    // Heats in scattered order, so the test shows that dealing goes by heat and not by list order.
    const std::int64_t heats[] = {5, 80, 20, 65, 35, 50, 10, 95};
    for (std::int64_t heat : heats) {
      auto* climate = new PlanetThermalRangeRule("Heat " + std::to_string(heat));
      climate->compatible_biomes = temperate.compatible_biomes;
      climate->underground_resources = temperate.underground_resources;
      climate->heat = heat;
      climates.push_back(climate);
    }
  }
  const std::vector<PlanetThermalRangeRule*>& thermal_ranges() const override { return climates; }
  std::vector<PlanetThermalRangeRule*> climates;
};

TEST(UniverseGeneration, ClimatesAreDealtInTurnAndTheHottestGoNearestTheCentre) {
  EightClimates story;
  Game game;
  game.story = &story;
  // 55 planets at distinct distances from the centre, listed far and near alternately.
  for (std::int64_t k = 0; k < 55; ++k) {
    // Even k gives 100 + 40k, odd k gives 100 + 40(110 − k): k = 0 gives 100, k = 1 gives 4460, k
    // = 2 gives 180. Every distance is distinct.
    std::int64_t distance = 100 + 40 * (k % 2 == 0 ? k : 110 - k);
    game.planets.push_back(new Planet({distance, k}, 20));
  }
  GameConfig config;
  GameTurn turn(game);
  SilentProgress progress;
  seed_random(1);
  config.new_biomes_generator(game)->assign_biomes(config, turn, progress);

  std::vector<std::int64_t> dealt(8, 0);
  for (Planet* planet : game.planets) {
    auto at = std::find(story.climates.begin(), story.climates.end(), planet->thermal_range());
    ASSERT_NE(at, story.climates.end());
    dealt[static_cast<std::size_t>(at - story.climates.begin())] += 1;
    for (Lot* lot : planet->lots) ASSERT_NE(lot->biome, nullptr);
  }
  // 55 planets dealt in turn over 8 climates give 7 each and 6 to the last, since 55 = 7 × 8 − 1.
  EXPECT_EQ(dealt, std::vector<std::int64_t>({7, 7, 7, 7, 7, 7, 7, 6}));
  std::vector<Planet*> by_distance = game.planets;
  // After sorting by distance from the centre, heat must never rise, from 95 at the nearest planet
  // to 5 at the farthest.
  std::sort(by_distance.begin(), by_distance.end(), DistanceFromCenter());
  for (std::size_t i = 1; i < by_distance.size(); ++i)
    EXPECT_GE(by_distance[i - 1]->thermal_range()->heat, by_distance[i]->thermal_range()->heat) << "planet " << i;
  EXPECT_EQ(by_distance.front()->thermal_range()->heat, 95);
  EXPECT_EQ(by_distance.back()->thermal_range()->heat, 5);
}

TEST(UniverseGeneration, GenerateTicksAreFiveStagesAndOneStepPerPlanet) {
  for (std::int64_t n : {0, 1, 55}) {
    GameConfig config;
    config.n_planets = n;
    // Five stage ticks plus one per planet: 0, 1 and 55 planets give 5, 6 and 60.
    EXPECT_EQ(config.generate_ticks(), n + 5) << n << " planets";
  }
}

// Runs the whole generation under seed 5 with two nations and returns everything it printed.
std::string generation_output(TestStory* story, std::int64_t n_planets) {
  seed_random(5);
  GameConfig config;
  config.story = story;
  config.n_nations = 2;
  config.n_planets = n_planets;
  testing::internal::CaptureStdout();
  Game game;
  game.generate_entry(config, nullptr);
  return testing::internal::GetCapturedStdout();
}

TEST(UniverseGeneration, ProgressReportsEachStageAndEachPlanetsSights) {
  TestStory story;
  // Three planets make 8 ticks: the sights stage takes tick 4 and one unlabelled tick per planet,
  // 5 to 7, before nature setup at 8.
  EXPECT_EQ(generation_output(&story, 3),
            "Progress (1/8): Forming planets\n"
            "Progress (2/8): Assign biomes\n"
            "Progress (3/8): Building passages\n"
            "Progress (4/8): Calculating sights\n"
            "Progress (5/8)\n"
            "Progress (6/8)\n"
            "Progress (7/8)\n"
            "Progress (8/8): Setup nature\n"
            "No more suitable planet for Cyrene\n");
}

TEST(UniverseGeneration, NoPlanetsMakeAnEmptyUniverse) {
  // Even a catalogue without climates: there is nothing to deal them to.
  class NoClimates : public TestStory {
    const std::vector<PlanetThermalRangeRule*>& thermal_ranges() const override { return none; }
    std::vector<PlanetThermalRangeRule*> none;
  } story;
  // With no planets the sights stage has a single tick, so five ticks in all; the last line is
  // printed even when there are planets, as the test above shows.
  EXPECT_EQ(generation_output(&story, 0),
            "Progress (1/5): Forming planets\n"
            "Progress (2/5): Assign biomes\n"
            "Progress (3/5): Building passages\n"
            "Progress (4/5): Calculating sights\n"
            "Progress (5/5): Setup nature\n"
            "No more suitable planet for Cyrene\n");
}

// A full 55-planet test game must give every planet a climate and every lot a biome, with no
// gates. Every nation must get a colour other than the default, and a turn must run afterwards.
TEST(UniverseGeneration, AFullSizeTestGameHasClimatesLandsPassagesAndColours) {
  TestStory story;
  Game* game = make_test_game(&story, {.n_planets = 55});
  ASSERT_EQ(game->planets.size(), 55u);
  std::int64_t passages = 0;
  for (Planet* planet : game->planets) {
    for (Building* building : planet->buildings) passages += dynamic_cast<PassageBuilding*>(building) != nullptr;
    EXPECT_NE(planet->thermal_range(), nullptr);
    for (Lot* lot : planet->lots) ASSERT_NE(lot->biome, nullptr);
    EXPECT_TRUE(planet->lots.front()->has_sights);
    // Every way counted leads to another planet.
    for (const auto& [neighbor, count] : planet->accessible_neighbors) {
      EXPECT_NE(neighbor, planet);
      EXPECT_GT(count, 0);
    }
  }
  EXPECT_GT(passages, 0) << "the woods and oases of close planets grow some";
  EXPECT_TRUE(game->gates.empty());
  for (Nation* nation : game->nations) EXPECT_NE(nation->color, Color()) << nation->name << " has a colour";
  game->do_turn();
}

TEST(NationColors, NatureIsGrayAndTheOthersDrawFromABagOfTwelve) {
  TestStory story;
  // Eight nations plus one player nation give ten in all; nature comes first and is grey, and the
  // other nine draw distinct colours from the bag.
  Game* nine = make_test_game(&story, {.n_nations = 8, .n_player_nations = 1});
  ASSERT_EQ(nine->nations.size(), 10u);
  EXPECT_EQ(nine->nations[0]->color, nature_color());
  const std::vector<Color>& bag = nation_color_bag();
  ASSERT_EQ(bag.size(), 12u);
  std::vector<Color> drawn;
  for (std::size_t i = 1; i < nine->nations.size(); ++i) {
    Color color = nine->nations[i]->color;
    EXPECT_NE(std::find(bag.begin(), bag.end(), color), bag.end()) << nine->nations[i]->name;
    EXPECT_EQ(std::find(drawn.begin(), drawn.end(), color), drawn.end()) << nine->nations[i]->name << " repeats";
    drawn.push_back(color);
  }

  // With thirteen non-nature nations, the first twelve use each bag colour exactly once; the
  // thirteenth still gets a bag colour, from a fresh bag.
  Game* thirteen = make_test_game(&story, {.n_nations = 12, .n_player_nations = 1});
  ASSERT_EQ(thirteen->nations.size(), 14u);
  std::vector<Color> first_twelve;
  for (std::size_t i = 1; i <= 12; ++i) first_twelve.push_back(thirteen->nations[i]->color);
  for (const Color& color : bag)
    EXPECT_EQ(std::count(first_twelve.begin(), first_twelve.end(), color), 1) << "the first twelve empty the bag";
  EXPECT_NE(std::find(bag.begin(), bag.end(), thirteen->nations[13]->color), bag.end())
      << "the thirteenth draws from a fresh bag";
}

}  // namespace
