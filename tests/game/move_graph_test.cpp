/*
 * Checks the movement graph laid out when a planet is registered. It covers ring sizes by radius,
 * the order and reach of the links inside and between rings, which move contexts block or price
 * which links, ring traversal, and A* paths on foot around walls and removed links. MoveGraphTest
 * starts every case from one planet of radius 15 at the origin. Any further planet goes through
 * the same add_planet, so its rings exist before a test reads them. SearchEquivalence builds a
 * seeded universe of 12 planets, and the last test uses it to compare a search run through the
 * contexts' tables with one that asks link by link.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "game/building.h"
#include "game/game.h"
#include "game/move_graph/move_context.h"
#include "game/move_graph/move_graph.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/verse_generation/layout_generator.h"
#include "lib/random.h"

namespace {

struct MoveGraphTest : ::testing::Test {
  Game game;
  // Members initialise in declaration order, so game exists before add_planet uses it here.
  Planet* planet = add_planet(Position(0, 0), 15);

  // Each planet is pushed to game.planets and then registered with game.walkable; registering lays
  // out its walk, fly and orbit rings.
  Planet* add_planet(Position centre, std::int64_t radius) {
    auto* made = new Planet(centre, radius);
    game.planets.push_back(made);
    game.walkable->register_planet(made);
    return made;
  }
  template <class Kind>
  std::vector<MoveLink*> links_of(MoveNode* node) {
    std::vector<MoveLink*> found;
    for (Link* link : node->links)
      if (dynamic_cast<Kind*>(link) != nullptr) found.push_back(static_cast<MoveLink*>(link));
    return found;
  }
};

TEST_F(MoveGraphTest, RingSizesFollowTheRadius) {
  struct Case {
    std::int64_t radius;
    std::size_t walk, fly, orbit;
  };
  // The expected node counts per ring are pinned for a small radius and a large one.
  for (Case c : {Case{15, 18, 56, 105}, Case{152, 191, 228, 277}}) {
    // Placed far from the fixture's planet at the origin, so the two do not overlap.
    Planet* made = add_planet(Position(1000, 1000), c.radius);
    EXPECT_EQ(made->walk_nodes.size(), c.walk) << c.radius;
    EXPECT_EQ(made->fly_nodes.size(), c.fly) << c.radius;
    EXPECT_EQ(made->orbit_nodes.size(), c.orbit) << c.radius;
    std::size_t on_lots = 0;
    // Each walk node belongs to exactly one lot, so the per-lot counts sum to the size of the walk
    // ring.
    for (Lot* lot : made->lots) on_lots += lot->walk_nodes.size();
    EXPECT_EQ(on_lots, c.walk);
  }
}

TEST_F(MoveGraphTest, RingsAreClosedWithLinksInBuildOrder) {
  // walk_nodes is keyed by angle, so values() lists the ring in angle order and index 0 is the
  // node at angle 0.
  std::vector<MoveNode*> walk = planet->walk_nodes.values();
  MoveNode* first = walk.front();
  MoveNode* last = walk.back();
  EXPECT_EQ(first->prev, last);
  EXPECT_EQ(last->next, first);
  // The first node: forward to its successor, then the closing link; later stages append.
  EXPECT_EQ(first->links[0]->to, walk[1]);
  EXPECT_EQ(first->links[1]->to, last);
  // A middle node holds its backward link first and its forward link second.
  EXPECT_EQ(walk[5]->links[0]->to, walk[4]);
  EXPECT_EQ(walk[5]->links[1]->to, walk[6]);
  EXPECT_EQ(last->links[1]->to, first);
  for (std::size_t i = 0; i < walk.size(); ++i) {
    // The modulo wraps the last node back to the first, so the closing step is held to the same
    // spacing. Squared distances between 10 and 37 mean neighbours lie about 3.2 to 6.1 apart.
    std::int64_t d2 = walk[i]->position.squared_dist_with(walk[(i + 1) % walk.size()]->position);
    EXPECT_GE(d2, 10);
    EXPECT_LE(d2, 37);
  }
  // Node 0 lies on the surface at angle 0, which is the radius 15 along the x axis.
  EXPECT_EQ(first->position, Position(15, 0));
  EXPECT_EQ(first->eyes_height, Position(31, 0));
}

TEST_F(MoveGraphTest, AirNodesDropToTheFirstWalkNodeAtOrPastTheirAngle) {
  std::vector<MoveNode*> walk = planet->walk_nodes.values();
  for (const auto& [angle, node] : planet->fly_nodes) {
    auto* fly = static_cast<FlyableNode*>(node);
    ASSERT_NE(fly->fall, nullptr);
    MoveNode* expected = walk.front();
    // Finds the first walk node at or past the fly node's angle. If none is found, expected stays
    // at walk.front(), which is the wrap the next check pins.
    for (const auto& [walk_angle, walk_node] : planet->walk_nodes)
      if (walk_angle >= angle) {
        expected = walk_node;
        break;
      }
    EXPECT_EQ(fly->fall->to, expected);
  }
  auto* last_fly = static_cast<FlyableNode*>(planet->fly_nodes.values().back());
  EXPECT_EQ(last_fly->fall->to, walk.front()) << "beyond the last walk node, the drop wraps to angle 0";
  // Fly nodes 53 to 55 lie past the last walk node and node 0 is at angle 0; 1 to 3 drop to walk node 1.
  EXPECT_EQ(links_of<RisableLink>(walk[0]).size(), 4u);
  EXPECT_EQ(links_of<RisableLink>(walk[1]).size(), 3u);
}

TEST_F(MoveGraphTest, GlideLinksReachFourFlyNodesBeyondTheLot) {
  // The walk node is picked from the lot's middle. Its two takeoffs go four fly nodes past the
  // lot's last fly node on the next side and four before its first on the prev side, far side
  // first.
  MoveNode* walk = planet->walk_nodes.values()[3];
  std::vector<MoveLink*> takeoffs = links_of<TakeoffLink>(walk);
  ASSERT_EQ(takeoffs.size(), 2u);
  MoveNode* far_side = walk->lot->fly_nodes.back();
  MoveNode* near_side = walk->lot->fly_nodes.front();
  for (int i = 0; i < 4; ++i) far_side = far_side->next, near_side = near_side->prev;
  EXPECT_EQ(takeoffs[0]->to, far_side);
  EXPECT_EQ(takeoffs[1]->to, near_side);
  bool lands_back = false;
  // Gliding must be reversible: one landing link from the far fly node leads back to the same walk
  // node.
  for (MoveLink* landing : links_of<LandingLink>(far_side)) lands_back |= landing->to == walk;
  EXPECT_TRUE(lands_back);
}

TEST_F(MoveGraphTest, ContextsAllowTheirLinksAndPriceThem) {
  // fly->links[0] goes back to fly node 0, so fly_step is a plain step along the fly ring.
  MoveNode* fly = planet->fly_nodes.values()[1];
  MoveNode* walk = planet->walk_nodes.values()[0];
  Link* fly_step = fly->links[0];  // back to fly node 0
  Link* walk_step = walk->links[0];
  Link* fall = static_cast<AirNode*>(fly)->fall;
  Link* takeoff = links_of<TakeoffLink>(walk).front();
  Link* launch = links_of<LaunchLink>(walk).front();
  Link* rise = links_of<RisableLink>(walk).front();

  // 499 blocks the fly step and 500 allows it, so flying needs an air density of at least 500. The
  // density stays 500 for the cost checks below.
  planet->atmo_density = 499;
  EXPECT_TRUE(game.fly_context->is_blocked(fly_step));
  planet->atmo_density = 500;
  EXPECT_FALSE(game.fly_context->is_blocked(fly_step));

  struct Case {
    MoveContext* context;
    Link* link;
    bool blocked;
  };
  // Each context is paired with one link it allows and at least one it blocks. Falls are allowed
  // in every context shown, and the jetpack context refuses takeoffs and launches.
  for (Case c : {Case{game.walk_context, walk_step, false}, Case{game.walk_context, fall, false},
                 Case{game.walk_context, fly_step, true}, Case{game.walk_context, rise, true},
                 Case{game.glide_context, fly_step, false}, Case{game.glide_context, takeoff, false},
                 Case{game.glide_context, walk_step, true}, Case{game.orbit_context, launch, false},
                 Case{game.orbit_context, fall, false}, Case{game.orbit_context, fly_step, true},
                 Case{game.jetpack_context, walk_step, false}, Case{game.jetpack_context, fall, false},
                 Case{game.jetpack_context, fly_step, true}, Case{game.jetpack_context, takeoff, true},
                 Case{game.jetpack_context, launch, true}})
    EXPECT_EQ(c.context->is_blocked(c.link), c.blocked) << typeid(*c.context).name() << " " << typeid(*c.link).name();

  testing::internal::CaptureStdout();
  // The jetpack context lets a rise through but prints a line while doing so; the line is pinned
  // exactly.
  EXPECT_FALSE(game.jetpack_context->is_blocked(rise));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "jetpack blocked?\n");

  EXPECT_EQ(game.glide_context->cost(fly_step), 0) << "gliding along the fly ring is free";
  EXPECT_GT(game.fly_context->cost(fly_step), 0);
  EXPECT_EQ(game.fly_context->cost(fall), 400);
  // Takeoffs cost the same whether priced for gliding or for flying, even though steps along the
  // fly ring cost nothing when gliding.
  EXPECT_EQ(game.glide_context->cost(takeoff), game.fly_context->cost(takeoff));
}

TEST_F(MoveGraphTest, RingWalkHandsOutEachNodeOnceNextSideFirst) {
  std::vector<MoveNode*> walk = planet->walk_nodes.values();
  std::vector<MoveNode*> only;
  // A bound of 0 yields only the start node.
  for (MoveNode* node : walk[0]->around_inclusive(0)) only.push_back(node);
  EXPECT_EQ(only, std::vector<MoveNode*>{walk[0]});

  std::vector<MoveNode*> all;
  // With a bound of 200 the walk covers all 18 nodes. It alternates next then prev: 0, 1, 17, 2,
  // 16 and so on, through 8 and 10, and ends with node 9, the one across the ring.
  for (MoveNode* node : walk[0]->around_inclusive(200)) all.push_back(node);
  ASSERT_EQ(all.size(), 18u);
  EXPECT_EQ(std::set<MoveNode*>(all.begin(), all.end()).size(), 18u);
  EXPECT_EQ(all[1], walk[1]);
  EXPECT_EQ(all[2], walk[17]);
  EXPECT_EQ(all[3], walk[2]);
  EXPECT_EQ(all[4], walk[16]);
  EXPECT_EQ(all[17], walk[9]) << "the opposite node comes once, from the prev side";
}

TEST_F(MoveGraphTest, WalkPathsFollowTheRingAndRemovedLinksAreIgnored) {
  std::vector<MoveNode*> walk = planet->walk_nodes.values();
  // The limit of 1000000 is far above what these short walks cost, so it never cuts them off.
  AStarPath* path = walk[0]->path_to(walk[3], 1000000, game.walk_context);
  ASSERT_NE(path, nullptr);
  // Paths list the nodes after the start. Going forward to node 3 takes three steps, while node 16
  // is reached backward through node 17 in two.
  EXPECT_EQ(path->nodes, (std::vector<Node*>{walk[1], walk[2], walk[3]}));
  AStarPath* back = walk[0]->path_to(walk[16], 1000000, game.walk_context);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->nodes, (std::vector<Node*>{walk[17], walk[16]}));
  AStarPath* here = walk[0]->path_to(walk[0], 1000000, game.walk_context);
  ASSERT_NE(here, nullptr);
  EXPECT_TRUE(here->at_end_of_path());
  EXPECT_EQ(here->total_cost, 0);

  // Cut the ring on both sides of node 0's neighbour 1: node 1 is unreachable on foot.
  static_cast<MoveLink*>(walk[0]->links[0])->remove();
  static_cast<MoveLink*>(walk[2]->links[0])->remove();
  static_cast<MoveLink*>(walk[2]->links[0])->remove();  // now node 2's forward link, then gone too
  // No path means that path_to skipped the removed links instead of following them.
  EXPECT_EQ(walk[0]->path_to(walk[1], 1000000, game.walk_context), nullptr);
}

TEST_F(MoveGraphTest, WalkersCannotStepOntoAWallButWalkAlongIt) {
  WallRule wall;
  wall.name = "Wall";
  Lot* walled = planet->lots[2];
  // A building whose rule is a WallRule occupies lot 2, and this is what the walk context reacts
  // to.
  walled->occupied_by = new Building(&wall, planet, nullptr);
  MoveNode* onto = walled->walk_nodes.front();
  MoveNode* along = walled->walk_nodes.back();
  // For a node in the middle of the ring, links[1] is the forward link, so this is the step from
  // the open lot before onto the wall.
  Link* step_onto = onto->prev->links[1];  // from the open lot before, forward onto the wall
  Link* step_along = nullptr;
  // The index of the step onto the next node is not relied on, so the loop searches by target.
  for (Link* link : onto->links)
    if (link->to == onto->next) step_along = link;
  ASSERT_EQ(step_onto->to, onto);
  ASSERT_NE(step_along, nullptr);
  EXPECT_TRUE(game.walk_context->is_blocked(step_onto));
  // Shows that step_along stays inside the walled lot, so it is a move along the wall, not off it.
  EXPECT_EQ(onto->next->lot, walled);
  EXPECT_FALSE(game.walk_context->is_blocked(step_along));
  EXPECT_FALSE(game.fly_context->is_blocked(static_cast<AirNode*>(planet->fly_nodes.values()[1])->fall))
      << "flyers ignore walls";
  // Both steps into the walled lot are blocked, so even a node that can be walked along from
  // inside has no path from node 0.
  EXPECT_EQ(planet->walk_nodes.values()[0]->path_to(along, 1000000, game.walk_context), nullptr)
      << "the wall lot is closed to walkers from outside";
}

}  // namespace

namespace {

// Searches on a small generated universe, on the contexts' tables and link by link.
struct SearchEquivalence {
  Game game;
  // seed_random(11) makes the generated layout identical on every run.
  SearchEquivalence() {
    seed_random(11);
    GameConfig config;
    config.n_planets = 12;
    config.verse_radius = 500;
    GameTurn turn(game);
    // Discards progress ticks, so generation prints nothing.
    class Quiet : public ProgressListener {
     public:
      Quiet() : ProgressListener(0) {}
      void tick(std::optional<std::string>) override {}
    } progress;
    LayoutGenerator layout(&game);
    layout.form_planets(config, turn, progress);
    // Every third planet gets density 400, below the 500 that flying needs, and the others get
    // 600. Some searches are therefore cut off by the air.
    for (std::size_t i = 0; i < game.planets.size(); ++i) game.planets[i]->atmo_density = i % 3 == 0 ? 400 : 600;
    // link_rings runs for each ordered pair of distinct planets, so every pair is linked in both
    // directions.
    for (Planet* a : game.planets)
      for (Planet* b : game.planets)
        if (a != b) layout.link_rings(config, a, b);
  }

  // The path and the nodes expanded, in order.
  struct Run {
    std::vector<Node*> path;
    std::int64_t cost = -1;
    std::vector<Node*> expanded;
  };
  // cost stays -1 when no path is found, which the caller counts as a miss.
  Run run(PathContext* context, Node* from, Node* to, std::int64_t limit, bool asking) {
    Run result;
    // The search records each node it expands into result.expanded. The trace is cleared right
    // after, so no later search writes into a Run that has already been returned.
    game.walkable->pathfinding_trace = &result.expanded;
    // The qualified call bypasses any override and runs the base PathContext::find_path, which
    // asks link by link. path_to instead goes through the context's tables.
    AStarPath* path = asking ? context->PathContext::find_path(from, to, limit) : from->path_to(to, limit, context);
    game.walkable->pathfinding_trace = nullptr;
    if (path != nullptr) {
      result.path = path->nodes;
      result.cost = path->total_cost;
    }
    return result;
  }
};

}  // namespace

TEST(MoveSearch, TablesGiveTheSamePathsInTheSameOrderOfExpansionAsAskingLinkByLink) {
  SearchEquivalence world;
  Game& game = world.game;
  struct Way {
    PathContext* context;
    const RingNodes Planet::*from_ring;
    const RingNodes Planet::*to_ring;
  };
  // Each way pairs a context with the rings its starts and ends are drawn from. Orbit searches
  // start on orbit rings and end on walk rings.
  const std::vector<Way> ways = {{game.fly_context, &Planet::fly_nodes, &Planet::fly_nodes},
                                 {game.fly_context, &Planet::walk_nodes, &Planet::walk_nodes},
                                 {game.orbit_context, &Planet::orbit_nodes, &Planet::walk_nodes},
                                 {game.glide_context, &Planet::walk_nodes, &Planet::walk_nodes}};
  // A walk search first lays the graph out without the tables the others need.
  std::vector<MoveNode*> walk = game.planets[0]->walk_nodes.values();
  ASSERT_NE(walk[0]->path_to(walk[3], 1000000, game.walk_context), nullptr);
  // Reseeding after generation makes the picks of planets and nodes repeatable.
  seed_random(5);
  int found = 0, compared = 0;
  for (const Way& way : ways) {
    for (int i = 0; i < 12; ++i) {
      std::vector<MoveNode*> starts = (random_element(game.planets)->*way.from_ring).values();
      std::vector<MoveNode*> ends = (random_element(game.planets)->*way.to_ring).values();
      Node* from = random_element(starts);
      Node* to = random_element(ends);
      // Now and then a low limit, and an atmosphere that changes between searches.
      std::int64_t limit = i % 4 == 3 ? 3000 : 10000000;
      // Planet 1 starts at 600, so the first flip takes it to 400 and grounds flight there; the
      // next way flips it back to 600. A table read before the change must not keep the old
      // blocking.
      if (i == 6) game.planets[1]->atmo_density = 1000 - game.planets[1]->atmo_density;
      // Links added and removed after the tables were made, as passages do.
      if (i == 8) {
        auto* start = static_cast<MoveNode*>(from);
        start->links.front()->remove();
        // Direct flying and orbiting links from the start to the goal, so the new links can
        // shorten the path.
        new FlyableLink(game.walkable, start, static_cast<MoveNode*>(to));
        new OrbitableLink(game.walkable, start, static_cast<MoveNode*>(to));
      }
      SearchEquivalence::Run tables = world.run(way.context, from, to, limit, false);
      SearchEquivalence::Run asking = world.run(way.context, from, to, limit, true);
      ASSERT_EQ(tables.path, asking.path);
      ASSERT_EQ(tables.cost, asking.cost);
      // Beyond the same path and cost, the nodes must be expanded in the same order, so the tables
      // must feed the search links in the same order that asking does.
      ASSERT_EQ(tables.expanded, asking.expanded);
      // Bumping links_version makes the tables be laid out again; the rebuilt layout must give the
      // same path and expansions.
      ++game.walkable->links_version;  // the layout made again reads the same links
      SearchEquivalence::Run remade = world.run(way.context, from, to, limit, false);
      ASSERT_EQ(remade.path, tables.path);
      ASSERT_EQ(remade.expanded, tables.expanded);
      found += tables.cost >= 0;
      ++compared;
    }
  }
  // Out of 48 searches, more than 16 but fewer than 48 must find a path, so the cases cover both
  // reachable and cut-off searches.
  EXPECT_GT(found, compared / 3);
  EXPECT_LT(found, compared);
}
