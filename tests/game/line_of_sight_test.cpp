/*
 * Checks Game::init_sights, which gives every lot a seen_local set on its own planet and, for two
 * eye heights and four distance bands, a list of the lots it sees; it also checks the Nation eye
 * counts built on those lists. Own-planet arcs follow the cosine rule described below. Other
 * planets enter a band by the squared distance from the viewer to their centre, and planets in the
 * way hide the lots behind them. A brute-force reference checks every list on a random cluster.
 * Further tests cover the threaded split, adding and removing eyes, god mode, and eyes added too
 * early.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "fixtures/test_story.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/sight.h"
#include "lib/random.h"

namespace {

// Reports every tick: ticks comes from ProgressListener, and messages counts the ticks that
// carried text.
class CountingProgress : public ProgressListener {
 public:
  CountingProgress() : ProgressListener(0) {}
  void tick(std::optional<std::string> message) override {
    ticks += 1;
    if (message) messages += 1;
  }
  int messages = 0;
};

// Index order matters: band i here is band i in reference_sights' lists and in BandCase::in_band.
const std::array<Distance*, 4> kBands = {Distance::near(), Distance::far(), Distance::observatory_far(),
                                         Distance::extra_far()};
// Index 0 is low and 1 is high, matching reference_sights, which files each height by is_high.
const std::array<Height*, 2> kHeights = {Height::low(), Height::high()};

// A game holding hand-placed planets, in the order given.
struct Universe {
  // Sets the story and planets directly; the seen lists follow this planet order, and both the
  // tests and the reference rely on it.
  explicit Universe(std::vector<Planet*> planets) {
    game.story = &story;
    game.planets = std::move(planets);
  }
  // Must run before any eye is added; adding eyes first stops the game with an assertion, as the
  // last test shows.
  void init() {
    CountingProgress progress;
    game.init_sights(progress);
  }
  TestStory story;
  Game game;
};

bool lists(const std::vector<Lot*>& list, const Lot* lot) {
  return std::find(list.begin(), list.end(), lot) != list.end();
}

std::int64_t count_on(const std::vector<Lot*>& list, const Planet* planet) {
  return std::count_if(list.begin(), list.end(), [&](Lot* lot) { return lot->planet == planet; });
}

TEST(LineOfSight, ALotSeesItselfInTheNearBandsAtBothHeights) {
  Universe universe({new Planet(Position(0, 0), 84)});
  universe.init();
  for (Lot* lot : universe.game.planets[0]->lots) {
    for (Height* height : kHeights) {
      EXPECT_TRUE(lists(lot->seen(height, Distance::near()), lot));
      EXPECT_TRUE(lists(lot->seen(height, Distance::far()), lot));
      // Own lots never reach the observatory bands.
      EXPECT_TRUE(lot->seen(height, Distance::observatory_far()).empty());
      EXPECT_TRUE(lot->seen(height, Distance::extra_far()).empty());
    }
    EXPECT_TRUE(lot->seen_local.contains(lot));
  }
}

// Radius 84 gives 32 lots 11.25 degrees apart. An eye at distance D from the centre sees a lot
// at an angle phi from its own when the lot is nearer than the centre: cos(phi) > r / 2D, that is
// phi < 63.6 degrees at low (D = 100: offsets up to 5) and phi < 70.4 at high (D = 132: up to 6),
// every lot at least 3 units away from the threshold.
TEST(LineOfSight, HighEyeSeesAWiderArcOfItsOwnPlanetAndNeverTheOppositeLot) {
  Universe universe({new Planet(Position(40, -30), 84)});
  universe.init();
  const std::vector<Lot*>& lots = universe.game.planets[0]->lots;
  ASSERT_EQ(lots.size(), 32u);
  Lot* viewer = lots[0];
  auto ring = [&](std::vector<int> indexes) {
    std::vector<Lot*> out;
    for (int i : indexes) out.push_back(lots[static_cast<std::size_t>(i)]);
    return out;
  };
  // Offsets up to 5 either way make 11 lots, listed in index order rather than by distance: 0 to
  // 5, then 27 to 31.
  EXPECT_EQ(viewer->seen(Height::low(), Distance::near()), ring({0, 1, 2, 3, 4, 5, 27, 28, 29, 30, 31}));
  EXPECT_EQ(viewer->seen(Height::high(), Distance::near()), ring({0, 1, 2, 3, 4, 5, 6, 26, 27, 28, 29, 30, 31}));
  // On its own planet, the far band adds nothing to the near one.
  EXPECT_EQ(viewer->seen(Height::high(), Distance::far()), viewer->seen(Height::high(), Distance::near()));
  // seen_local comes out in a different order from the lists, so both are sorted before they are
  // compared; it equals the high arc, the wider of the two.
  std::vector<Lot*> local = viewer->seen_local.to_vector();
  std::vector<Lot*> arc = ring({0, 1, 2, 3, 4, 5, 6, 26, 27, 28, 29, 30, 31});
  std::sort(local.begin(), local.end());
  std::sort(arc.begin(), arc.end());
  EXPECT_EQ(local, arc);
  for (Height* height : kHeights) {
    // Lot 16, straight across the ring, is hidden by the planet itself at either height, while lot
    // 1 next door is not.
    EXPECT_TRUE(viewer->hidden_by(lots[16], universe.game.planets[0], height));
    EXPECT_FALSE(viewer->hidden_by(lots[1], universe.game.planets[0], height));
  }
  // The same holds all around the ring.
  Lot* other = lots[21];
  EXPECT_EQ(other->seen(Height::low(), Distance::near()).size(), 11u);
  // Lot 5 is 16 steps from lot 21, on the opposite side of the ring.
  EXPECT_FALSE(lists(other->seen(Height::high(), Distance::near()), lots[5]));
}

// A planet of radius 15 at the origin has its lot 0 at (12,8), facing 36 degrees; its low eye is
// at (25,18). Its own radius-15 neighbour B, 5 lots at 36, 108, ..., 324 degrees, is seen from
// the side that faces the eye (about 202 degrees): lots 2 (180) and 3 (252), never lot 0.
struct BandCase {
  Position offset;              // from (12,8) to B's centre
  // Overrides story.sight_dist_near before init; the far reach moves with it, as the first two
  // cases show.
  std::int64_t near_dist;       // the catalogue's near reach
  std::array<bool, 4> in_band;  // near, far, observatory, extra
};

TEST(LineOfSight, AnotherPlanetsBandsFollowTheSquaredDistanceOfItsCentre) {
  // Each squared distance in the comments is the offset squared, for example 500 and 200 give
  // 250000 + 40000 = 290000. Reaches are inclusive, and lowering the near reach by one also pulls
  // the far reach below 290000.
  const std::vector<BandCase> cases = {
      {{500, 200}, 90000, {false, true, true, true}},   // 290000: exactly at the far reach
      {{500, 200}, 89999, {false, false, true, true}},  // one beyond it
      {{180, 240}, 90000, {true, true, true, true}},    // 90000: exactly at the near reach
      {{180, 240}, 89999, {false, true, true, true}},    {{600, 200}, 90000, {false, false, true, true}},  // 400000
      {{700, 300}, 90000, {false, false, false, true}},                                                    // 580000
      {{600, 519}, 90000, {false, false, false, true}},                                                    // 629361
      {{800, 300}, 90000, {false, false, false, false}},  // 730000: beyond every band
  };
  for (const BandCase& c : cases) {
    Planet* a = new Planet(Position(0, 0), 15);
    // B is placed relative to the viewer lot at (12,8), so the offset is exactly the
    // viewer-to-centre vector the bands are measured on.
    Planet* b = new Planet(Position(12 + c.offset.x, 8 + c.offset.y), 15);
    Universe universe({a, b});
    universe.story.sight_dist_near = c.near_dist;
    universe.init();
    Lot* viewer = a->lots[0];
    ASSERT_EQ(viewer->position(), Position(12, 8));
    for (Height* height : kHeights)
      for (std::size_t band = 0; band < 4; ++band) {
        const std::vector<Lot*>& list = viewer->seen(height, kBands[band]);
        // (gtest's scoped traces live where the collector cannot see them: name the case instead.)
        const std::string where = c.offset.to_s() + " band " + std::to_string(band);
        EXPECT_EQ(lists(list, b->lots[2]), c.in_band[band]) << where;
        EXPECT_EQ(lists(list, b->lots[3]), c.in_band[band]) << where;
        EXPECT_FALSE(lists(list, b->lots[0])) << where;
        // Own lots come first, in the near bands only.
        if (band <= 1) {
          EXPECT_EQ(list.front(), viewer) << where;
        } else {
          EXPECT_EQ(count_on(list, a), 0) << where;
        }
      }
  }
}

// A: radius 15 at the origin, lot 0 facing 36 degrees. Along that direction stand B (radius 40,
// 200 away) and C (radius 15, 400 away), so C lies wholly in B's shadow; D stands behind A.
struct Line {
  Planet* a = new Planet(Position(0, 0), 15);
  Planet* b = new Planet(Position(162, 118), 40);
  Planet* c = new Planet(Position(324, 235), 15);
  Planet* d = new Planet(Position(-324, -235), 15);
};

TEST(LineOfSight, PlanetsHideWhatLiesBehindThem) {
  // A second, fresh copy of the same planets, without B, serves as the unblocked comparison.
  Line with;
  Universe blocked({with.a, with.b, with.c, with.d});
  blocked.init();
  Line without;
  Universe open({without.a, without.c, without.d});
  open.init();
  for (Height* height : kHeights) {
    const std::vector<Lot*>& behind = with.a->lots[0]->seen(height, Distance::extra_far());
    // C lies wholly in B's shadow, while B itself is still seen.
    EXPECT_EQ(count_on(behind, with.c), 0);
    EXPECT_GT(count_on(behind, with.b), 0);
    EXPECT_EQ(count_on(behind, with.d), 0);  // behind the viewer's own planet
    // hidden_by asks whether the given planet blocks the lot: B blocks C's lot 2, but C does not
    // block its own lot 2, which faces A.
    EXPECT_TRUE(with.a->lots[0]->hidden_by(with.c->lots[2], with.b, height));
    EXPECT_FALSE(with.a->lots[0]->hidden_by(with.c->lots[2], with.c, height));

    // C faces A (216 degrees from its centre) with its lots at 180 and 252 degrees.
    const std::vector<Lot*>& clear = without.a->lots[0]->seen(height, Distance::extra_far());
    // Only C's two facing lots remain in extra_far: D sits behind A, and B is absent here.
    EXPECT_EQ(clear, (std::vector<Lot*>{without.c->lots[2], without.c->lots[3]}));
    // C's centre is 148873 squared units away: in the far band, not the near one.
    EXPECT_EQ(without.a->lots[0]->seen(height, Distance::far()).back(), without.c->lots[3]);
    EXPECT_EQ(count_on(without.a->lots[0]->seen(height, Distance::near()), without.c), 0);
  }
}

// What the text of the precomputation says, test by test, without any shortcut.
std::array<std::array<std::vector<Lot*>, 4>, 2> reference_sights(Lot* viewer, Game& game, std::vector<Lot*>* local,
                                                                 std::int64_t* hidden_by_third) {
  // Fills out[height][band] the straightforward way. For each height, own lots that the home
  // planet does not hide go into near, far and local. Each other planet within extra_far has its
  // lots checked against the home planet, their own planet and every third planet. A visible lot
  // is then pushed into each band whose reach covers the squared distance to its planet's centre.
  std::array<std::array<std::vector<Lot*>, 4>, 2> out;
  Planet* home = viewer->planet;
  for (Height* height : kHeights) {
    auto& lists = out[height->is_high ? 1 : 0];
    for (Lot* lot : home->lots)
      if (!viewer->hidden_by(lot, home, height)) {
        lists[0].push_back(lot);
        lists[1].push_back(lot);
        // local is shared by both heights, so it ends as the union of the low and high arcs,
        // without duplicates.
        if (std::find(local->begin(), local->end(), lot) == local->end()) local->push_back(lot);
      }
    for (Planet* planet : game.planets) {
      if (planet == home) continue;
      std::int64_t d2 = viewer->position().squared_dist_with(planet->position);
      // A planet beyond the widest reach is skipped whole.
      if (d2 > game.story->sight_dist(Distance::extra_far())) continue;
      for (Lot* lot : planet->lots) {
        // Only lots that the home and own planets leave visible are tested against third planets,
        // and every third planet that hides one is counted.
        bool hidden = viewer->hidden_by(lot, home, height) || viewer->hidden_by(lot, planet, height);
        for (Planet* third : game.planets)
          if (!hidden && third != home && third != planet && viewer->hidden_by(lot, third, height)) {
            hidden = true;
            *hidden_by_third += 1;
          }
        if (hidden) continue;
        // Walks down from extra_far and stops at the first band whose reach is below d2. A centre
        // at 400000, for example, lands in extra_far and observatory_far but not in far or near.
        for (int band = 3; band >= 0 && d2 <= game.story->sight_dist(kBands[static_cast<std::size_t>(band)]); --band)
          lists[static_cast<std::size_t>(band)].push_back(lot);
      }
    }
  }
  return out;
}

TEST(LineOfSight, PrecomputationMatchesTheTestOfEveryPlanetOnACrowdedCluster) {
  // A fixed seed gives the same twelve planets on every run.
  seed_random(11);
  std::vector<Planet*> planets;
  while (planets.size() < 12) {
    std::int64_t radius = random_between(15, 90);
    Position centre(random_between(-600, 600), random_between(-600, 600));
    bool fits = true;
    for (Planet* other : planets)
      if (centre.dist_with(other->position) < radius + other->radius + 5) fits = false;
    if (fits) planets.push_back(new Planet(centre, radius));
  }
  Universe universe(planets);
  universe.init();
  std::int64_t third_planet_hides = 0;
  for (Planet* planet : planets)
    for (Lot* viewer : planet->lots) {
      std::vector<Lot*> local;
      auto expected = reference_sights(viewer, universe.game, &local, &third_planet_hides);
      for (std::size_t h = 0; h < 2; ++h)
        for (std::size_t band = 0; band < 4; ++band)
          ASSERT_EQ(viewer->seen(kHeights[h], kBands[band]), expected[h][band]);
      ASSERT_EQ(viewer->seen_local.to_vector(), local);
    }
  // Makes sure the layout actually includes lots hidden by a third planet.
  EXPECT_GT(third_planet_hides, 0);
}

TEST(LineOfSight, LotsAreSharedOutByRunningIndexAndRankZeroTicksOncePerPlanet) {
  Universe universe(
      {new Planet(Position(0, 0), 15), new Planet(Position(200, 0), 30), new Planet(Position(0, 300), 15)});
  CountingProgress progress;
  // Rank 1 of 2 does only the lots with an odd running index, counted across the planets in order,
  // and never ticks.
  universe.game.init_sights_threaded(1, 2, progress);
  EXPECT_EQ(progress.ticks, 0);
  std::int64_t k = 0;
  for (Planet* planet : universe.game.planets)
    for (Lot* lot : planet->lots) EXPECT_EQ(lot->has_sights, k++ % 2 == 1);
  universe.game.init_sights_threaded(0, 2, progress);
  // Rank 0 fills in the rest and ticks once per planet, three times in all, with no message.
  EXPECT_EQ(progress.ticks, 3);
  EXPECT_EQ(progress.messages, 0);
  for (Planet* planet : universe.game.planets)
    for (Lot* lot : planet->lots) {
      ASSERT_TRUE(lot->has_sights);
      auto shared = lot->seen_numbers;
      auto starts = lot->seen_starts;
      // Recomputing a single lot on its own reproduces the shared-out result exactly.
      lot->init_sights(universe.game);
      EXPECT_EQ(lot->seen_numbers, shared);
      EXPECT_EQ(lot->seen_starts, starts);
    }

  CountingProgress whole;
  universe.game.init_sights(whole);
  EXPECT_EQ(whole.ticks, 3);
  // The plain call also ticks once per planet and reports a single thread.
  EXPECT_EQ(universe.game.n_init_sights_thread(), 1);
}

TEST(LineOfSight, EyesCountOnTheLotsTheySeeAndLocalCountsStayOnTheirPlanet) {
  Line line;
  Universe universe({line.a, line.b});
  universe.init();
  Nation nation("Aster");
  Lot* viewer = line.a->lots[0];
  const std::vector<Lot*>& near = viewer->seen(Height::high(), Distance::near());
  ASSERT_GT(count_on(near, line.b), 0);  // B's centre is 34600 squared units away

  nation.add_eyes_at(viewer, Height::high(), Distance::near());
  for (Planet* planet : {line.a, line.b})
    for (Lot* lot : planet->lots) {
      bool listed = lists(near, lot);
      // When asked at low height, lots seen by the high eye count as seen, although the count goes
      // only into the high map.
      EXPECT_EQ(nation.sees(lot, Height::low()), listed);
      // sees_local holds only on the eye's own planet.
      EXPECT_EQ(nation.sees_local(lot), listed && lot->planet == line.a);
      EXPECT_EQ(nation.eyes_on(Height::high(), false)[lot], listed ? 1 : 0);
      EXPECT_EQ(nation.eyes_on(Height::low(), false)[lot], 0);
    }
  // eyes_on_planet holds, per planet, how many of its lots the eyes see.
  EXPECT_EQ(nation.eyes_on_planet[line.a], count_on(near, line.a));
  EXPECT_EQ(nation.eyes_on_planet[line.b], count_on(near, line.b));
  EXPECT_TRUE(nation.sees_planet(line.b));
}

TEST(LineOfSight, AnObservatoryEyeCountsOnlyOtherPlanetsLots) {
  Planet* a = new Planet(Position(0, 0), 15);
  Planet* b = new Planet(Position(512, 208), 15);
  Universe universe({a, b});
  universe.init();
  Nation nation("Aster");
  nation.add_eyes_at(a->lots[0], Height::low(), Distance::observatory_far());
  // The observatory list leaves out A's own lots, so nothing on A is seen and A never enters
  // eyes_on_planet.
  for (Lot* lot : a->lots) {
    EXPECT_FALSE(nation.sees(lot, Height::low()));
    EXPECT_FALSE(nation.sees_local(lot));
  }
  EXPECT_TRUE(nation.sees(b->lots[2], Height::low()));
  // Lot 3 counts as seen when asked at high, although the eye is low.
  EXPECT_TRUE(nation.sees(b->lots[3], Height::high()));
  EXPECT_FALSE(nation.sees_local(b->lots[2]));
  EXPECT_FALSE(nation.sees_planet(a));
  EXPECT_FALSE(nation.eyes_on_planet.contains(a));
  EXPECT_EQ(nation.eyes_on_planet[b],
            static_cast<std::int64_t>(a->lots[0]->seen(Height::low(), Distance::observatory_far()).size()));
}

TEST(LineOfSight, EachEyeNeedsItsOwnRemoval) {
  Planet* planet = new Planet(Position(0, 0), 84);
  Universe universe({planet});
  universe.init();
  Nation nation("Aster");
  Lot* target = planet->lots[3];  // seen from lots 0 and 2 at low (3 and 1 steps away)
  nation.add_eyes_at(planet->lots[0], Height::low(), Distance::near());
  nation.add_eyes_at(planet->lots[0], Height::low(), Distance::near());
  nation.add_eyes_at(planet->lots[2], Height::low(), Distance::far());
  // 3 = the two identical eyes at lot 0 plus the one at lot 2, under either flag.
  EXPECT_EQ(nation.eyes_on(Height::low(), false)[target], 3);
  EXPECT_EQ(nation.eyes_on(Height::low(), true)[target], 3);

  // Each removal takes off one eye, so after these two the second eye at lot 0 still sees the
  // target.
  nation.remove_eyes_at(planet->lots[0], Height::low(), Distance::near());
  nation.remove_eyes_at(planet->lots[2], Height::low(), Distance::far());
  EXPECT_TRUE(nation.sees(target, Height::low()));
  EXPECT_TRUE(nation.sees_local(target));
  nation.remove_eyes_at(planet->lots[0], Height::low(), Distance::near());
  EXPECT_FALSE(nation.sees(target, Height::low()));
  EXPECT_FALSE(nation.sees_local(target));
  EXPECT_FALSE(nation.sees_planet(planet));
  // Counts that fall to 0 stay, as 0.
  EXPECT_TRUE(nation.eyes_on(Height::low(), false).contains(target));
  EXPECT_EQ(nation.eyes_on(Height::low(), false)[target], 0);
  EXPECT_EQ(nation.eyes_on_planet[planet], 0);
  EXPECT_TRUE(nation.eyes_on_planet.contains(planet));
}

TEST(LineOfSight, GodModeSeesEverythingWithoutTouchingTheCounts) {
  Planet* a = new Planet(Position(0, 0), 15);
  Planet* b = new Planet(Position(2000, 0), 15);
  Universe universe({a, b});
  universe.init();
  Nation nation("Aster");
  nation.add_eyes_at(a->lots[0], Height::low(), Distance::near());
  EXPECT_FALSE(nation.sees(b->lots[0], Height::low()));
  // A global flag: every query below answers yes for both planets. It is reset before the counts
  // are checked, so later tests get the normal rules.
  god_see_everything = true;
  for (Planet* planet : {a, b}) {
    EXPECT_TRUE(nation.sees_planet(planet));
    for (Lot* lot : planet->lots) {
      EXPECT_TRUE(nation.sees(lot, Height::high()));
      EXPECT_TRUE(nation.sees_local(lot));
    }
  }
  god_see_everything = false;
  EXPECT_FALSE(nation.sees(b->lots[0], Height::low()));
  EXPECT_FALSE(nation.sees_planet(b));
  // The eye's count is still 1, because god mode never touched it.
  EXPECT_EQ(nation.eyes_on(Height::low(), false)[a->lots[0]], 1);
}

TEST(LineOfSightDeathTest, EyesBeforeThePrecomputationStopTheGame) {
  Planet* planet = new Planet(Position(0, 0), 15);
  Nation nation("Aster");
  // init_sights never ran, so no sight lists exist; the add asserts, and the process dies with a
  // message containing Assert failed.
  EXPECT_DEATH(nation.add_eyes_at(planet->lots[0], Height::low(), Distance::near()), "Assert failed");
}

}  // namespace
