/*
 * Checks the plane and ring geometry: integer positions with truncated distances and ways, angles
 * normalised to a whole turn, and the short-way angle helpers. It also covers how a planet's
 * radius sets its ring of lots and their surface points, and the walks over lots: the outward
 * `LotIterator` and the `LotRange` from one lot to another by `next`. Death tests check that bad
 * angles and too-small planets stop the program with an assertion.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/all_events.h"
#include "game/game.h"
#include "game/planet.h"
#include "game/position.h"
#include "lib/numbers.h"

namespace {

template <class Range>
std::vector<Lot*> collect(const Range& range) {
  // Collects any range that yields lots through range-for.
  std::vector<Lot*> lots;
  for (Lot* lot : range) lots.push_back(lot);
  return lots;
}

std::vector<Lot*> walk(LotIterator walker) {
  // Drains the iterator through its `is_ok`, `item` and `next` protocol.
  std::vector<Lot*> lots;
  for (; walker.is_ok(); walker.next()) lots.push_back(walker.item());
  return lots;
}

// The lots of a ring of n lots, by index.
std::vector<Lot*> ring_of(std::int64_t n_lots) {
  // The smallest radius giving n lots: trunc(2rπ/8) / 2 = n.
  for (std::int64_t radius = 3;; ++radius) {
    // Tries radii from 3 upward and returns the lots of the first planet that has exactly n lots.
    Planet* planet = new Planet(Position(0, 0), radius);
    if (static_cast<std::int64_t>(planet->lots.size()) == n_lots) return planet->lots;
  }
}

TEST(Position, DistancesDirectionsAndWaysBetweenPoints) {
  Position origin(0, 0);
  // The distance of √2 ≈ 1.41 truncates to 1.
  EXPECT_EQ(origin.dist_with(Position(1, 1)), 1);  // truncated root of 2
  EXPECT_EQ(origin.dist_with(Position(3, 4)), 5);
  EXPECT_EQ(origin.squared_dist_with(Position(-3, 4)), 25);
  // The arc tangent is the library's; the turn added to negative directions is 2 * 3.14159265.
  EXPECT_DOUBLE_EQ(origin.angle_with(Position(0, -1)), std::atan2(-1.0, 0.0) + TWO_PI);
  EXPECT_NEAR(origin.angle_with(Position(0, -1)), 4.7124, 1e-4);
  EXPECT_NEAR(origin.angle_with(Position(-1, 0)), PI, 1e-8);
  EXPECT_EQ(origin.angle_with(Position(5, 0)), 0.0);
  EXPECT_EQ(origin.angle_with(origin), 0.0);
  // Truncation toward zero, the product before the division.
  EXPECT_EQ(Position(1, 1).half_way_to(Position(2, -4)), Position(1, -1));
  // y: -7 × 50 = -350, then / 100 = -3, not -4. x: 10 × 50 / 100 = 5.
  EXPECT_EQ(origin.partial_way_to(Position(10, -7), 50), Position(5, -3));
  EXPECT_EQ(Position(12, -8).to_s(), "(12,-8)");
}

TEST(Angles, NormalisingKeepsAWholeTurn) {
  EXPECT_NEAR(normalize_angle(-PI / 2), 3 * PI / 2, 1e-12);
  // A whole turn stays a whole turn rather than becoming 0.
  EXPECT_EQ(normalize_angle(TWO_PI), TWO_PI);
  EXPECT_EQ(normalize_angle(0.0), 0.0);
  EXPECT_NEAR(normalize_angle(3 * TWO_PI + 1), 1, 1e-9);
}

TEST(Angles, MiddleDifferenceAndSideTakeTheShortWay) {
  struct Case {
    double a, b, half, diff;
  };
  // Across zero: for 6.0 and 0.5, the gap is 0.5 + (2π - 6.0) ≈ 0.7832. The middle 6.0 + 0.3916 -
  // 2π ≈ 0.1084. For 6.2 and 0.01, the middle 6.2466 - 2π ≈ -0.0366 is left below zero.
  for (Case c : {Case{1, 2, 1.5, 1}, Case{6.0, 0.5, 0.10840735, 0.7831853}, Case{6.2, 0.01, -0.03659265, 0.0931853},
                 Case{0.1, 6.2, 0.00840735, 0.1831853}}) {
    EXPECT_NEAR(half_angle(c.a, c.b), c.half, 1e-8) << c.a << " " << c.b;
    EXPECT_NEAR(diff_angle(c.a, c.b), c.diff, 1e-8) << c.a << " " << c.b;
    EXPECT_EQ(diff_angle(c.a, c.b), diff_angle(c.b, c.a));
  }
  EXPECT_DOUBLE_EQ(partial_angle(1, 2, 0), 1);
  EXPECT_DOUBLE_EQ(partial_angle(1, 2, 1), 2);
  // The end angle -1 comes out as 2π - 1.
  EXPECT_NEAR(partial_angle(0.5, -1, 1), TWO_PI - 1, 1e-12);
  EXPECT_TRUE(is_east_of(1, 0.5));
  EXPECT_FALSE(is_east_of(0.5, 1));
  // The short way runs from 6.2 across zero to 0.1, so 0.1 is east.
  EXPECT_TRUE(is_east_of(0.1, 6.2));
}

TEST(Angles, ZeroAndAWholeTurnAreNoDistanceApart) {
  EXPECT_EQ(diff_angle(TWO_PI, 0), 0.0);
  EXPECT_EQ(diff_angle(0, TWO_PI), 0.0);
}

TEST(AnglesDeathTest, TurnsBeyondAWholeOneAndInfiniteAnglesStop) {
  // gtest runs each statement in a child process. The statement must exit with code 1 and print
  // "Assert failed".
  EXPECT_EXIT(normalize_half_angle(TWO_PI + 0.1), testing::ExitedWithCode(1), "Assert failed");
  EXPECT_EXIT(normalize_angle(INFINITY), testing::ExitedWithCode(1), "Assert failed");
}

TEST(Planet, RingOfRadiusFifteen) {
  Planet planet(Position(0, 0), 15);
  ASSERT_EQ(planet.lots.size(), 5u);
  // Five lots of 2π/5 ≈ 1.2566 each, with the first centred half a lot past 0: 0.6283.
  const double angles[] = {0.6283, 1.8850, 3.1416, 4.3982, 5.6549};
  // Lot 0: 15 × cos 0.6283 ≈ 12.1 gives 12, and 15 × sin 0.6283 ≈ 8.8 gives 8.
  const Position surface[] = {{12, 8}, {-4, 14}, {-15, 0}, {-4, -14}, {12, -8}};
  for (std::size_t i = 0; i < 5; ++i) {
    Lot* lot = planet.lots[i];
    EXPECT_EQ(lot->planet, &planet);
    EXPECT_NEAR(lot->angle, angles[i], 1e-4);
    EXPECT_EQ(lot->position(), surface[i]) << i;
    EXPECT_EQ(lot->next(), planet.lots[(i + 1) % 5]);
    EXPECT_EQ(lot->prev(), planet.lots[(i + 4) % 5]);
  }
  // Above by 16 means at radius 31: 31 × cos 0.6283 ≈ 25.1 and 31 × sin 0.6283 ≈ 18.2.
  EXPECT_EQ(planet.lots[0]->position_above(16), Position(25, 18));
  EXPECT_EQ(planet.lots[0]->position_above(16), Position(25, 18));
  // The second identical call does not add a cache entry.
  EXPECT_EQ(planet.lots[0]->position_above_cache.size(), 1u);
  EXPECT_EQ(planet.scale_history.max_length, 120);
  EXPECT_TRUE(planet.y_offset_history.is_empty());
  EXPECT_FALSE(planet.y_is_smaller_since.has_value());
  EXPECT_FALSE(planet.is_scheduled());
}

TEST(Planet, SurfacePointsAreOffsetByTheCentre) {
  Planet planet(Position(100, -50), 15);
  // Lot 3: 15 × cos 4.3982 ≈ -4.6 gives -4, and 15 × sin 4.3982 ≈ -14.3 gives -14. Adding the
  // centre (100, -50) gives (96, -64).
  EXPECT_EQ(planet.lots[3]->position(), Position(96, -64));
  // Each product is truncated on its own, toward zero, before the centre is added.
  EXPECT_EQ(planet.lots[1]->position_above(1), Position(96, -35));
}

TEST(Planet, LotCountFollowsTheRadius) {
  struct Case {
    std::int64_t radius;
    std::size_t lots;
  };
  // Radius 15: 2 × 15 × π / 8 ≈ 11.8, which truncates to 11, and 11 / 2 gives 5 lots. Radius 77:
  // 60.5 gives 60, and 60 / 2 gives 30.
  for (Case c : {Case{3, 1}, Case{15, 5}, Case{76, 29}, Case{77, 30}, Case{150, 58}}) {
    Planet planet(Position(0, 0), c.radius);
    EXPECT_EQ(planet.lots.size(), c.lots) << c.radius;
    // Angles rise strictly and stay below a whole turn.
    for (std::size_t i = 1; i < planet.lots.size(); ++i) EXPECT_LT(planet.lots[i - 1]->angle, planet.lots[i]->angle);
    EXPECT_LT(planet.lots.back()->angle, TWO_PI);
  }
}

TEST(PlanetDeathTest, APlanetTooSmallForOneLotStops) {
  EXPECT_EXIT(Planet(Position(0, 0), 2), testing::ExitedWithCode(1), "Assert failed");
}

TEST(Planet, LotAtAngle) {
  Planet planet(Position(0, 0), 15);
  struct Case {
    double angle;
    std::size_t lot;
  };
  // A whole turn points where 0 does, so it is lot 0, not one past the last lot.
  for (Case c : {Case{0, 0}, Case{3.0, 2}, Case{6.28, 4}, Case{TWO_PI, 0}, Case{TWO_PI / 5, 1},
                 Case{std::nextafter(TWO_PI, 0.0), 4}, Case{-0.1, 4}, Case{TWO_PI + 0.1, 0}})
    EXPECT_EQ(planet.lot_at_angle(c.angle), planet.lots[c.lot]) << c.angle;
  // Every lot is found at its own angle.
  Planet large(Position(7, 7), 150);
  for (Lot* lot : large.lots) EXPECT_EQ(large.lot_at_angle(lot->angle), lot);
}

TEST(LotIterator, WalksOutwardNextSideFirstUntilTheSidesMeet) {
  struct Case {
    std::int64_t ring, max_steps;
    std::vector<std::size_t> order;
  };
  // Ring 4: next, then prev, then the lot where the two sides meet, which is counted once. Ring 10
  // with a limit of 1 step: the start, one step next, one step prev.
  for (const Case& c : {Case{4, 10, {0, 1, 3, 2}}, Case{5, 10, {0, 1, 4, 2, 3}}, Case{1, 10, {0}}, Case{5, 0, {0}},
                        Case{10, 1, {0, 1, 9}}, Case{2, 10, {0, 1}}, Case{3, 10, {0, 1, 2}}}) {
    std::vector<Lot*> lots = ring_of(c.ring);
    std::vector<Lot*> expected;
    for (std::size_t i : c.order) expected.push_back(lots[i]);
    EXPECT_EQ(walk(lots[0]->around_inclusive(c.max_steps)), expected) << c.ring << " lots, " << c.max_steps;
  }
}

TEST(LotIterator, ExclusiveWalkAndRangeForAgree) {
  std::vector<Lot*> lots = ring_of(10);
  // With its third argument false the walk leaves out the start lot. From lot 4 with 2 steps it
  // alternates 5, 3, 6, 2.
  EXPECT_EQ(walk(LotIterator(lots[4], 2, false)), (std::vector<Lot*>{lots[5], lots[3], lots[6], lots[2]}));
  std::vector<Lot*> seen;
  for (Lot* lot : lots[0]->around_inclusive(32)) seen.push_back(lot);
  EXPECT_EQ(seen, walk(lots[0]->around_inclusive(32)));
  // A step limit far above the ring still yields each of the 10 lots exactly once.
  EXPECT_EQ(seen.size(), 10u);
}

TEST(LotRange, RunsFromFirstToLastByNext) {
  std::vector<Lot*> lots = ring_of(5);
  // Running from the last lot by `next` wraps around to lot 0.
  LotRange pair(lots[4], lots[4]->next());
  EXPECT_EQ(collect(pair), (std::vector<Lot*>{lots[4], lots[0]}));
  EXPECT_EQ(pair.length(), 2);
  EXPECT_TRUE(pair.has(lots[4]) && pair.has(lots[0]));
  EXPECT_EQ(pair.count(lots[1]), 0);
  EXPECT_FALSE(pair.has_only(lots[4]));
  EXPECT_FALSE(pair.is_empty());

  LotRange single(lots[2], lots[2]);
  EXPECT_EQ(single.length(), 1);
  EXPECT_TRUE(single.has_only(lots[2]));
  std::vector<Lot*> seen;
  for (IteratorLotRange it = single.iterator(); it.is_ok(); it.next()) seen.push_back(it.item());
  EXPECT_EQ(seen, std::vector<Lot*>{lots[2]});
}

class TestLotEvent : public LotEvent {
 public:
  // Exposes the `LotEvent` constructor so the event can be built and checked.
  explicit TestLotEvent(Lot* lot) : LotEvent(lot) {}
};

TEST(LotEvent, CarriesItsLotAndCountsAsALotEvent) {
  Planet planet(Position(0, 0), 15);
  TestLotEvent event(planet.lots[1]);
  EXPECT_EQ(event.lot, planet.lots[1]);
  // The subclass reports the base class's name.
  EXPECT_STREQ(event.class_name(), "LotEvent");
  Game game;
  EXPECT_TRUE(game.planets.empty());
}

}  // namespace
