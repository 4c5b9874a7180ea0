/*
 * Checks how passage buildings join planets in the walkable movement graph. The checks cover which
 * planet a lot faces, when catapults, bridges and gates add and remove their links, and how items
 * raise such buildings. Each test makes a Scene: a Game whose story is a TestStory, with one
 * GameTurn that build calls are given. Each hand-placed planet is registered both in the planet
 * list and in the walkable graph, where the passages' links and walk nodes are then checked. The
 * facing test runs a table of FacingCase rows, with a fresh Scene for each so planets and links of
 * one row never count in another.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures/test_entity.h"
#include "fixtures/test_game.h"
#include "fixtures/test_story.h"
#include "game/building_orders.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/resources.h"
#include "lib/numbers.h"

namespace {

// A game of hand-placed planets on the test catalogue.
struct Scene {
  // The story is set before the turn is made, because every build call below runs on this turn of
  // this game.
  Scene() {
    game.story = &story;
    turn = new GameTurn(game);
  }
  // Registers the planet with the walkable graph as well as the planet list, since the tests read
  // links, walk nodes and accessible neighbours through that graph.
  Planet* planet(Position centre, std::int64_t radius) {
    auto* made = new Planet(centre, radius);
    game.planets.push_back(made);
    game.walkable->register_planet(made);
    return made;
  }
  // Casts each Link to MoveLink to read its kind. The gates test uses this count to check that n
  // gates give n·(n−1) gate links.
  std::int64_t links_of(LinkKind kind) const {
    return std::count_if(game.walkable->links.begin(), game.walkable->links.end(),
                         [kind](Link* link) { return static_cast<MoveLink*>(link)->kind == kind; });
  }
  // Runs turns until the building stands or 300 turns have passed.
  void run_until_installed(PassageBuilding* passage) {
    // Running out of turns ends the loop quietly, so callers still assert on link afterwards.
    for (int i = 0; i < 300 && passage->link == nullptr; ++i) game.do_turn();
  }

  TestStory story;
  Game game;
  GameTurn* turn;
};

// True only for an outgoing link from the first node to the second of the given kind; a link of
// another kind between the same nodes does not count.
bool has_link(MoveNode* from, MoveNode* to, LinkKind kind) {
  return std::any_of(from->links.begin(), from->links.end(),
                     [&](Link* link) { return link->to == to && static_cast<MoveLink*>(link)->kind == kind; });
}

// One row of the facing table: the lot's angle on a home planet of radius 40 at the origin, the
// planets added after home, and which of them can_link_to must return.
struct FacingCase {
  std::string name;
  double lot_angle;
  std::vector<std::pair<Position, std::int64_t>> others;  // centre and radius, in game order
  int expected;                                           // index in others, -1 for none
};

TEST(Passages, TheLotFacesTheClosestDirectionInReachWithinAQuarterTurn) {
  // Reach is counted from the lot's surface point 40 out, as the last two rows show. So (400, 0)
  // lies dead ahead but 360 away: 129600 − 40 is past 90000, and the off-axis (100, 100) wins. In
  // the tie row both planets lie along angle 0; the farther one, listed first, is chosen, so
  // distance breaks no tie.
  const std::vector<FacingCase> cases = {
      {"exactly a quarter turn off links to nothing", PI * 0.5, {{{120, 0}, 40}}, -1},
      {"just under a quarter turn links", PI * 0.5 - 1e-6, {{{120, 0}, 40}}, 0},
      {"of equal differences the first listed wins", 0, {{{240, 0}, 40}, {{120, 0}, 40}}, 0},
      {"a farther planet at a smaller angle beats a nearer one", 0, {{{100, 100}, 30}, {{250, 20}, 30}}, 1},
      {"a planet out of reach is passed over", 0, {{{400, 0}, 40}, {{100, 100}, 30}}, 1},
      // The reach takes the radius once from the squared distance: 300² - 100 is within
      // 90000, 301² - 100 is not.
      {"squared distance less the radius within the reach", 0, {{{340, 0}, 100}}, 0},
      {"squared distance less the radius beyond the reach", 0, {{{341, 0}, 100}}, -1},
  };
  for (const FacingCase& c : cases) {
    Scene scene;
    Planet* home = scene.planet({0, 0}, 40);
    std::vector<Planet*> others;
    for (const auto& [centre, radius] : c.others) others.push_back(scene.planet(centre, radius));
    // The lot is turned before its surface point is first worked out.
    auto* lot = new Lot(home, c.lot_angle);
    // A −1 row maps to nullptr, so one table covers both "links to this planet" and "links to
    // nothing".
    Planet* expected = c.expected < 0 ? nullptr : others[static_cast<std::size_t>(c.expected)];
    EXPECT_EQ(scene.story.catapult.can_link_to(scene.game, home, lot), expected) << c.name;
    // Must agree with can_link_to on every row: true exactly when a planet comes back.
    EXPECT_EQ(scene.story.catapult.can_link_to_something(scene.game, home, lot), expected != nullptr) << c.name;
  }
}

TEST(Passages, ACatapultLinksFromItsFirstLotOnceBuiltAndUnlinksWhenDemolished) {
  Scene scene;
  Planet* home = scene.planet({0, 0}, 40);
  Planet* other = scene.planet({200, 0}, 40);
  // The other planet lies 200 along angle 0, so this lot faces it. The lot at PI is the same
  // distance from the centre, which shows that facing, not position, decides.
  Lot* first = home->lot_at_angle(0);
  ASSERT_TRUE(scene.story.catapult.can_build_at_basic(scene.game, home, first, nullptr));
  EXPECT_FALSE(scene.story.catapult.can_build_at_basic(scene.game, home, home->lot_at_angle(PI), nullptr))
      << "the lot facing away reaches nothing";
  // Counted first so the later checks measure exactly the one link the catapult adds and then
  // removes.
  const std::int64_t links_before = static_cast<std::int64_t>(scene.game.walkable->links.size());

  auto* catapult = cast_not_null<PassageBuilding>(scene.story.catapult.build(*scene.turn, first, nullptr));
  // build returns the building still under scaffolding; the link appears only when construction
  // finishes in a later turn.
  EXPECT_EQ(catapult->link, nullptr) << "under scaffolding";
  scene.run_until_installed(catapult);
  ASSERT_NE(catapult->link, nullptr);
  // The start node is the middle of the lot's walk nodes by index size/2, so with 5 nodes it is
  // index 2.
  EXPECT_EQ(catapult->link->from, first->walk_nodes[first->walk_nodes.size() / 2])
      << "the middle walk node of the first of its two lots";
  MoveNode* to = catapult->link->to_node();
  EXPECT_EQ(to->gravity_center, other);
  // The landing node is the one on other whose angle about its centre lies within 0.15 radians of
  // PI, on the side facing home.
  EXPECT_LT(diff_angle(to->angle_with_gravity_center, PI), 0.15) << "the walk node of the other planet facing back";
  EXPECT_EQ(scene.game.walkable->links.size(), static_cast<std::size_t>(links_before + 1));
  // accessible_neighbors counts routes per neighbouring planet: the catapult gives home one route
  // to other and none back.
  EXPECT_EQ(home->accessible_neighbors[other], 1);
  EXPECT_EQ(other->accessible_neighbors.size(), 0u) << "one way only";

  // Demolished on game.last_turn, the turn the last do_turn left, rather than the Scene's first
  // turn.
  catapult->destroy(*scene.game.last_turn);
  EXPECT_EQ(scene.game.walkable->links.size(), static_cast<std::size_t>(links_before));
  // The start node's own link list must drop the link too, not only the graph's set.
  EXPECT_EQ(std::count(catapult->link->from->links.begin(), catapult->link->from->links.end(), catapult->link), 0);
  // The neighbour entry is erased outright rather than left at zero.
  EXPECT_FALSE(home->accessible_neighbors.contains(other));
}

TEST(Passages, ACatapultDemolishedUnderScaffoldingLeavesGraphAndCountsAlone) {
  Scene scene;
  Planet* home = scene.planet({0, 0}, 40);
  scene.planet({200, 0}, 40);
  const std::size_t links_before = scene.game.walkable->links.size();
  Building* catapult = scene.story.catapult.build(*scene.turn, home->lot_at_angle(0), nullptr);
  // Destroyed on the very turn it was built, while still under scaffolding.
  catapult->destroy(*scene.turn);
  EXPECT_EQ(scene.game.walkable->links.size(), links_before);
  EXPECT_TRUE(home->accessible_neighbors.empty());
  // Its completion never comes.
  for (int i = 0; i < 200; ++i) scene.game.do_turn();
  EXPECT_EQ(scene.game.walkable->links.size(), links_before);
}

TEST(Passages, ABridgeBuildsBothEndsEachLinkingTowardTheOther) {
  Scene scene;
  Planet* home = scene.planet({0, 0}, 40);
  Planet* other = scene.planet({200, 0}, 40);
  Lot* lot = home->lot_at_angle(0);
  // The far lot is the one on the other planet whose angle points back at home, as the next check
  // spells out with angle_with.
  Lot* far_lot = scene.story.vine_bridge.closest_lot_on_other_planet(scene.game, lot);
  ASSERT_NE(far_lot, nullptr);
  EXPECT_EQ(far_lot, other->lot_at_angle(other->position.angle_with(home->position)));
  ASSERT_TRUE(scene.story.vine_bridge.can_build_at_basic(scene.game, home, lot, nullptr));

  // One build call makes both ends: the base on lot and a second BridgeBuilding on far_lot, each
  // holding the other in other_end.
  auto* base = cast_not_null<BridgeBuilding>(scene.story.vine_bridge.build(*scene.turn, lot, nullptr));
  auto* far_end = base->other_end;
  ASSERT_NE(far_end, nullptr);
  EXPECT_EQ(far_end->other_end, base);
  EXPECT_TRUE(base->is_base);
  EXPECT_FALSE(far_end->is_base);
  EXPECT_EQ(far_end->lots.front(), far_lot);
  ASSERT_NE(base->link, nullptr) << "both ends stand at once";
  ASSERT_NE(far_end->link, nullptr);
  EXPECT_EQ(base->link->to_node()->gravity_center, other);
  EXPECT_EQ(far_end->link->to_node()->gravity_center, home);
  EXPECT_EQ(home->accessible_neighbors[other], 1);
  EXPECT_EQ(other->accessible_neighbors[home], 1);

  // The ends live on their own.
  far_end->destroy(*scene.turn);
  EXPECT_TRUE(scene.game.walkable->links.contains(base->link));
  EXPECT_FALSE(scene.game.walkable->links.contains(far_end->link));
  // The base still points at its destroyed far end; only the far end's link has left the graph.
  EXPECT_EQ(base->other_end, far_end);
}

TEST(Passages, ABridgeNeedsItsFarLotFree) {
  Scene scene;
  Planet* home = scene.planet({0, 0}, 40);
  scene.planet({200, 0}, 40);
  Lot* lot = home->lot_at_angle(0);
  Lot* far_lot = scene.story.vine_bridge.closest_lot_on_other_planet(scene.game, lot);
  // A hut on the far lot takes the lot the bridge's second end needs.
  scene.story.hut.build(*scene.turn, far_lot, nullptr);
  EXPECT_FALSE(scene.story.vine_bridge.can_build_at_basic(scene.game, home, lot, nullptr));
  EXPECT_TRUE(scene.story.giant_tree.can_build_at_basic(scene.game, home, lot, nullptr))
      << "a plain natural passage asks only for its own lot";
  // The lot at PI faces away from the only other planet, so no far lot is found.
  EXPECT_EQ(scene.story.vine_bridge.closest_lot_on_other_planet(scene.game, home->lot_at_angle(PI)), nullptr);
}

TEST(Gates, EachGateIsJoinedBothWaysToEveryOtherAndLeavesItsItemWhenDemolished) {
  Scene scene;
  std::vector<Lot*> lots;
  // The planets lie thousands apart, which shows gate links are made across distances no catapult
  // reaches in these tests.
  for (Position centre : {Position(0, 0), Position(3000, 0), Position(0, -5000)})
    lots.push_back(scene.planet(centre, 40)->lots[3]);
  std::vector<GateBuilding*> gates;
  // Each pair is joined both ways, so n gates give n·(n−1) links: 0 after one, 2 after two and 6
  // after three.
  const std::vector<std::int64_t> links_after = {0, 2, 6};
  for (std::size_t i = 0; i < lots.size(); ++i) {
    gates.push_back(cast_not_null<GateBuilding>(scene.story.gate.build(*scene.turn, lots[i], nullptr)));
    EXPECT_EQ(scene.links_of(LinkKind::gate), links_after[i]) << "gate " << i;
  }
  EXPECT_EQ(scene.game.gates, gates);
  // Gate links run between the last walk node of each gate's lot.
  MoveNode* a = lots[2]->walk_nodes.back();
  for (Lot* earlier : {lots[0], lots[1]}) {
    EXPECT_TRUE(has_link(a, earlier->walk_nodes.back(), LinkKind::gate));
    EXPECT_TRUE(has_link(earlier->walk_nodes.back(), a, LinkKind::gate));
  }

  // Removing the newest gate drops its four links, two with each remaining gate, leaving 6 − 4 = 2
  // between the first two.
  gates[2]->destroy(*scene.turn);
  EXPECT_EQ(scene.game.gates, std::vector<GateBuilding*>({gates[0], gates[1]}));
  EXPECT_EQ(scene.links_of(LinkKind::gate), 2);
  EXPECT_TRUE(has_link(lots[0]->walk_nodes.back(), lots[1]->walk_nodes.back(), LinkKind::gate));
  EXPECT_TRUE(has_link(lots[1]->walk_nodes.back(), lots[0]->walk_nodes.back(), LinkKind::gate));
  // The demolished gate leaves one gate_stone lying on its lot, the item that raises a gate.
  ASSERT_NE(lots[2]->resource_on_ground, nullptr);
  EXPECT_EQ(lots[2]->resource_on_ground->rule, &scene.story.gate_stone);
  EXPECT_EQ(lots[2]->resource_on_ground->count, 1);
}

TEST(Passages, ABuildOrderNamingAnotherPlanetThanItsLotsIsDropped) {
  // The tests would link from the named planet, the installation from the lot's own: a lot of
  // home facing away from the other planet passes the first and fails the second.
  Scene scene;
  Planet* home = scene.planet({0, 0}, 40);
  Planet* other = scene.planet({200, 0}, 40);
  init_test_sights(scene.game);
  auto* nation = new Nation("Aster");
  keep_standing(nation);
  scene.game.nations = {nation};
  // The colony takes the lot a quarter turn round, leaving the lot at PI free for the order.
  found_test_colony(scene.game, nation, home->lot_at_angle(PI / 2));
  Lot* away = home->lot_at_angle(PI);
  ASSERT_TRUE(scene.story.field_catapult.can_build_at(scene.game, other, away, nation));
  // The order reports a rejection on stdout. Capturing it checks the exact message, and the next
  // check shows nothing was placed.
  testing::internal::CaptureStdout();
  BuildOrder(&scene.story.field_catapult, other, away, nation).apply(*scene.turn);
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "build order invalid\n");
  EXPECT_EQ(away->occupied_by, nullptr);
}

TEST(Gates, ItemsRaiseAGateOrAFieldCatapultWhereTheirBuildingFits) {
  Scene scene;
  Planet* home = scene.planet({0, 0}, 40);
  Planet* other = scene.planet({200, 0}, 40);
  init_test_sights(scene.game);
  auto* nation = new Nation("Aster");
  // The unit applying items carries the nation that the buildings it raises take.
  StandingUnit unit(nation);
  Lot* facing = home->lot_at_angle(0);
  Lot* away = home->lot_at_angle(PI);

  // The kit keeps the catapult's facing rule: from the lot facing away nothing is in reach.
  EXPECT_FALSE(scene.story.catapult_kit.applicable_at(scene.game, &unit, away));
  ASSERT_TRUE(scene.story.catapult_kit.applicable_at(scene.game, &unit, facing));
  scene.story.catapult_kit.apply(*scene.turn, &unit, facing);
  // The kit places a passage building whose link exists at once, with no scaffolding turns.
  auto* deployed = cast_not_null<PassageBuilding>(facing->occupied_by);
  EXPECT_EQ(deployed->nation, nation);
  ASSERT_NE(deployed->link, nullptr) << "deployed at once";
  EXPECT_EQ(home->accessible_neighbors[other], 1);

  // gate_stone needs a free lot; it is accepted on the lot facing away, so facing does not matter
  // for a gate.
  EXPECT_FALSE(scene.story.gate_stone.applicable_at(scene.game, &unit, facing)) << "the lot is taken";
  ASSERT_TRUE(scene.story.gate_stone.applicable_at(scene.game, &unit, away));
  scene.story.gate_stone.apply(*scene.turn, &unit, away);
  EXPECT_EQ(scene.game.gates.size(), 1u);
  EXPECT_EQ(away->occupied_by, scene.game.gates.front());
  EXPECT_EQ(away->occupied_by->nation, nation);
}

}  // namespace
