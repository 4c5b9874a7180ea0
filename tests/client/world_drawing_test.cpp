// The drawing of the world without a window: where units show between nodes, the stages of
// buildings, and what the recording display is asked to draw for fog, halos, panels and bridges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "client/assets/lpc.h"
#include "client/build_assets.h"
#include "client/display/tile_set_font.h"
#include "client/doubles/counting_display.h"
#include "client/world/building_drawing.h"
#include "client/world/colony_panel.h"
#include "client/world/halo.h"
#include "client/world/planet_drawing.h"
#include "client/world/unit_motion.h"
#include "client/world_scene.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/move_action.h"
#include "game/passages.h"
#include "game/population.h"
#include "game/transport.h"
#include "lib/memory.h"
#include "lib/numbers.h"
#include "lib/search/path_finder.h"

namespace {

// Returns the shared drawing images with a font loaded. Only the first call that finds no font
// loads one, and later calls hand back the same object. Tests that read images.font after calling
// build_images() depend on this having run first in the same test.
DrawingImages& images_with_font() {
  DrawingImages& images = build_images();
  if (images.font == nullptr) {
    // Being a function-local static, the assets the font is loaded from are built at most once and
    // stay alive for the rest of the run.
    static BuildAssets files;
    images.font = load_default_font(files);
  }
  return images;
}

// The calls that drew the image.
std::vector<DrawCall> calls_of(const RecordingDisplay& display, const Opengles1Image* image) {
  // Matching is by image pointer and keeps the recorded order, so index 0 is the first draw of
  // that image.
  std::vector<DrawCall> found;
  for (const DrawCall& call : display.calls)
    if (call.image == image) found.push_back(call);
  return found;
}

// White is the plain tint of seen things and the colour every drawing is expected to leave the
// display in. Grey is the tint of remembered things.
const Color white{1, 1, 1, 1};
const Color grey{0.5, 0.5, 0.5, 1};

// --- Units between nodes

struct Walker {
  // Builds a human of the scene's story and nation standing at a node, so a test can put it
  // mid-step with step_to. The scene reference supplies the tick that step ages are measured from.
  WorldScene& scene;
  Human* human = new Human();
  explicit Walker(WorldScene& scene, MoveNode* node) : scene(scene) {
    human->rule = scene.story->human;
    human->nation = scene.nation;
    // walk_node is the node the human stands on or steps from. Walker(scene, nullptr) is used for
    // a passenger with no node of its own.
    human->walk_node = node;
  }
  // The human is dt ticks into its step towards next.
  MoveToNodeAction* step_to(MoveNode* next, std::int64_t dt) {
    // The path holds only next, so the move is a single step. last_action_at = tick − dt makes the
    // step dt ticks old: at tick 50 with dt 3 it began at 47. Installing the move as the human's
    // action is what makes the motion functions see a step.
    auto* move = new MoveToNodeAction(human, next);
    move->path = new AStarPath();
    move->path->nodes = {next};
    move->last_action_at = scene.game->tick - dt;
    human->action = move;
    return move;
  }
};

TEST(UnitMotion, TheRingAngleTurnsTheShortWayAcrossZero) {
  struct Case {
    double a1, a2, f, expected;
  };
  // Each case goes fraction f of the way from a1 to a2 around the ring. From 6.2 to 0.05 the short
  // way crosses zero, a gap of 0.05 + 2π − 6.2 ≈ 0.133, so f = 0.5 lands near 6.267 rather than
  // near 3.125 as a plain average would. Swapping the ends must give the same point, f = 1 ends on
  // a2, and f = 0 stays on a1.
  for (Case c :
       {Case{6.2, 0.05, 0.5, 6.2 + (0.05 + TWO_PI - 6.2) / 2}, Case{0.05, 6.2, 0.5, 6.2 + (0.05 + TWO_PI - 6.2) / 2},
        Case{1.0, 2.0, 0.25, 1.25}, Case{6.2, 0.05, 1.0, 0.05}, Case{3.0, 4.0, 0.0, 3.0}}) {
    EXPECT_NEAR(ring_angle(c.a1, c.a2, c.f), c.expected, 1e-9) << c.a1 << " " << c.a2 << " " << c.f;
  }
}

TEST(UnitMotion, AStillHumanStandsFourteenAboveItsNodeAndAWalkingOneFollowsItsStep) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, build_images());
  scene.at_tick(50);
  Lot* lot = scene.planet->lots[5];
  MoveNode* node = lot->walk_nodes.front();
  Walker walker(scene, node);

  // A human with no action stands off its node along the angle a between the node and the planet's
  // centre. The expected point is the node minus 14·(cos a, sin a), and its visible angle is a
  // itself.
  update_position_and_angle(*walker.human, 50, scene.camera);
  const double a = node->position.angle_with(scene.planet->position);
  ASSERT_TRUE(walker.human->logic_position_cache);
  EXPECT_NEAR(walker.human->logic_position_cache->x, node->position.x - std::cos(a) * 14, 1e-9);
  EXPECT_NEAR(walker.human->logic_position_cache->y, node->position.y - std::sin(a) * 14, 1e-9);
  EXPECT_DOUBLE_EQ(*walker.human->visible_angle_cache, a);

  // The checks cover the start of the step, halfway, its end, and five ticks past it. In the last
  // case the fraction f is clamped at 1, so the human rests at next.
  MoveNode* next = node->next;
  MoveToNodeAction* move = walker.step_to(next, 0);
  const std::int64_t dur = move->next_move_duration();
  // dur of at least 2 makes dur / 2 a tick strictly between the start and the end of the step.
  ASSERT_GE(dur, 2);
  for (std::int64_t dt : {std::int64_t{0}, dur / 2, dur, dur + 5}) {
    move->last_action_at = 50 - dt;
    std::optional<double> angle = visible_angle(*walker.human, 50, scene.camera);
    // The position and angle are cached per tick, so without dropping last_update_tick the next
    // call at tick 50 would return the values worked out for the previous dt.
    walker.human->last_update_tick = -1;  // asked again below at the same tick
    const double a2 = next->position.angle_with(scene.planet->position);
    const double f = std::min(1.0, static_cast<double>(dt) / static_cast<double>(dur));
    ASSERT_TRUE(angle);
    EXPECT_NEAR(*angle, a + (a2 - a) * f, 1e-9) << dt;
    PositionF p = *logic_position(*walker.human, 50, scene.camera);
    walker.human->last_update_tick = -1;
    // 114 from the centre is the planet radius of 100 (cited in the panel test) plus the 14 the
    // human stands above its node, taken along the interpolated angle.
    EXPECT_NEAR(p.x, scene.planet->position.x + std::cos(*angle - PI) * 114, 1e-6) << dt;
  }
}

TEST(UnitMotion, TheCachesAreWorkedOutOncePerTick) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, build_images());
  Walker walker(scene, scene.planet->lots[2]->walk_nodes.front());
  // The first call at tick 0 fills the cache. Moving the human to another lot's node afterwards
  // must not change a second answer for tick 0, and must change the answer for tick 1.
  PositionF first = *visible_position(*walker.human, 0, scene.camera);
  walker.human->walk_node = scene.planet->lots[9]->walk_nodes.front();
  EXPECT_EQ(visible_position(*walker.human, 0, scene.camera)->x, first.x);  // same tick: cached
  EXPECT_NE(visible_position(*walker.human, 1, scene.camera)->x, first.x);
}

TEST(UnitMotion, AStepAcrossTheSeamOfTheRingGoesTheShortWay) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, build_images());
  // The last walk node of the last lot links on to the first node of the ring, whose angle is
  // smaller, so a plain interpolation would swing the long way round.
  MoveNode* last = scene.planet->lots.back()->walk_nodes.back();
  MoveNode* first = last->next;
  ASSERT_GT(last->angle_with_gravity_center, first->angle_with_gravity_center);
  Walker walker(scene, last);
  MoveToNodeAction* move = walker.step_to(first, 0);
  // Half a step old at tick 0. On the short arc across the seam, the angle's distances to each end
  // add up to the distance between the ends.
  move->last_action_at = -move->next_move_duration() / 2;
  const double angle = *visible_angle(*walker.human, 0, scene.camera);
  const double a1 = last->position.angle_with(scene.planet->position);
  const double a2 = first->position.angle_with(scene.planet->position);
  EXPECT_NEAR(diff_angle(angle, a1) + diff_angle(angle, a2), diff_angle(a1, a2), 1e-9);
}

TEST(UnitMotion, AGateHidesTheUnitAndAVanishedLinkLeavesItStandingWhereItIs) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, build_images());
  MoveNode* node = scene.planet->lots[3]->walk_nodes.front();
  MoveNode* far = scene.planet->lots[20]->walk_nodes.front();
  Walker walker(scene, node);

  // far lies on lot 20 and nothing links the node to it. The human must then stay where it stands
  // with no action at all, which the comparison below checks.
  walker.step_to(far, 1);  // no link leads there: it was demolished under the unit
  std::optional<PositionF> standing = logic_position(*walker.human, 0, scene.camera);
  ASSERT_TRUE(standing);
  walker.human->action = nullptr;
  walker.human->last_update_tick = -1;
  EXPECT_NEAR(logic_position(*walker.human, 0, scene.camera)->x, standing->x, 1e-9);
  walker.step_to(far, 1);
  // Drawing with the unlinked step must not fail, first with the human outside the game's animals
  // and then inside them.
  scene.drawer.draw_units();  // nor does the drawing fail
  scene.game->animals.push_back(walker.human);
  scene.drawer.draw_units();

  // Once a gate links the two nodes, a unit stepping through it has no visible position and its
  // cached logic position is cleared. Drawing the units then issues no calls at all.
  new GateLink(scene.game->walkable, node, far);
  walker.human->last_update_tick = -1;
  EXPECT_FALSE(visible_position(*walker.human, 0, scene.camera));
  EXPECT_FALSE(walker.human->logic_position_cache);
  display.calls.clear();
  scene.drawer.draw_units();
  EXPECT_TRUE(display.calls.empty());
}

TEST(UnitMotion, AFallingHumanTumblesWithoutItsMarker) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  // The lot's first fly node is taken as an AirNode, and the test requires it to have a fall whose
  // destination node the human steps into.
  auto* air = static_cast<AirNode*>(scene.planet->lots[4]->fly_nodes.front());
  ASSERT_NE(air->fall, nullptr);
  Walker walker(scene, air);
  walker.step_to(air->fall->to_node(), 3);
  scene.game->animals.push_back(walker.human);
  // Three ticks into the fall, the angle is expected to be the fixed 2.1. Drawing must issue
  // calls, but none with the triangle marker that the markers test shows on standing units.
  EXPECT_NEAR(*visible_angle(*walker.human, 0, scene.camera), 2.1, 1e-9);
  scene.drawer.draw_units();
  EXPECT_TRUE(calls_of(display, build_images().triangle()).empty());
  EXPECT_FALSE(display.calls.empty());
}

// --- Buildings

TEST(BuildingStages, BricksAndScaffoldingFollowTheProgressThresholds) {
  struct Case {
    std::int64_t progress, built, scaffolding;
  };
  // Progress and shares are in thousandths. Scaffolding rises 4 per unit to full at 250 (249 gives
  // 996), holds to 950, then falls 20 per unit to none at 1000 (975 gives 1000 − 25·20 = 500). The
  // built share stays 0 through 300 and is full from 950. For an upgrade (true) it is 1000 minus
  // the plain share.
  for (Case c :
       {Case{0, 0, 0}, Case{125, 0, 500}, Case{249, 0, 996}, Case{250, 0, 1000}, Case{300, 0, 1000},
        Case{625, 500, 1000}, Case{950, 1000, 1000}, Case{951, 1000, 980}, Case{975, 1000, 500}, Case{1000, 1000, 0}}) {
    EXPECT_EQ(built_share(c.progress, false), c.built) << c.progress;
    EXPECT_EQ(built_share(c.progress, true), 1000 - c.built) << c.progress;
    EXPECT_EQ(scaffolding_share(c.progress), c.scaffolding) << c.progress;
  }
  // The action spans ticks 100 to 300, so at 225 it is (225 − 100) / 200 done, i.e. 625. Before
  // the start it reads 0, and after the end 1000. A zero-length span, whose elapsed share has a
  // zero denominator, must read 1000 at its own tick.
  InitialBuildAction action(100, 300);
  EXPECT_EQ(action_progress(action, 50), 0);
  EXPECT_EQ(action_progress(action, 225), 625);
  EXPECT_EQ(action_progress(action, 400), 1000);
  InitialBuildAction instant(100, 100);
  EXPECT_EQ(action_progress(instant, 100), 1000);
}

TEST(BuildingStages, HousingFlatsStackNineUnitsApartUnderTheRoof) {
  // Flats stack 9 apart starting at 8 (8, 17, 26), and the roof over three flats sits 7 above the
  // last one, at 33.
  EXPECT_EQ(flat_height(1), 8);
  EXPECT_EQ(flat_height(2), 17);
  EXPECT_EQ(flat_height(3), 26);
  EXPECT_EQ(roof_height(3), 33);

  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  // Three units on one lot: visiting must draw one flat_empty image per unit and a single roof.
  auto* housing = new Housing(scene.story->housing(), scene.planet, scene.nation);
  housing->lots = {scene.planet->lots[7]};
  for (int i = 0; i < 3; ++i) housing->units.push_back(new HousingUnit(housing));
  scene.drawer.visit(*housing);
  ASSERT_EQ(calls_of(display, build_images().flat_empty()).size(), 3u);
  ASSERT_EQ(calls_of(display, build_images().flat_roof()).size(), 1u);
  // The roof is placed 133 from the centre along the lot's angle, i.e. the radius 100 plus
  // roof_height(3). Raw x is compared, so the planet's centre is at the origin in this scene.
  const double a = scene.planet->lots[7]->angle;
  const DrawCall roof = calls_of(display, build_images().flat_roof()).front();
  EXPECT_NEAR(roof.x, std::cos(a) * 133, 1e-6);
  EXPECT_NEAR(roof.y, std::sin(a) * 133, 1e-6);

  display.calls.clear();
  housing->units.clear();
  scene.drawer.visit(*housing);
  EXPECT_EQ(display.calls.size(), 1u);  // an empty housing shows its base only
}

TEST(BuildingStages, AnUpgradeShowsTheOldBuildingUnderTheNewOneUntil949) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  auto* building = new Building(scene.story->farm0(), scene.planet, scene.nation);
  building->lots = {scene.planet->lots[1]};
  // The upgrade runs over ticks 0 to 1000, so the tick is the progress in thousandths. The old
  // farm0 image must still be drawn under farm1 at 949 and be gone at 950.
  building->action = new UpgradeBuildingAction(0, 1000, scene.story->farm1());
  for (std::int64_t tick : {std::int64_t{949}, std::int64_t{950}}) {
    scene.at_tick(tick);
    display.calls.clear();
    scene.drawer.visit(*building);
    EXPECT_EQ(calls_of(display, scene.story->farm0()->image).size(), tick == 949 ? 1u : 0u);
    EXPECT_EQ(calls_of(display, scene.story->farm1()->image).size(), 1u);
  }
}

TEST(Bridges, ABridgeIsDrawnOncePerTickWhicheverEndComesFirst) {
  RecordingDisplay display(640, 480);
  // A second planet, 400 to the right with radius 100, carries the bridge's far end. Neither end
  // has a nation, base is the base end, and each end points to the other.
  auto* far = new Planet(Position(400, 0), 100);
  WorldScene scene(display, images_with_font(), {far});
  auto* base = new BridgeBuilding(scene.story->bean_bridge(), scene.planet, nullptr);
  auto* end = new BridgeBuilding(scene.story->bean_bridge(), far, nullptr);
  base->lots = {scene.planet->lots[0]};
  end->lots = {far->lots[19]};
  base->other_end = end;
  end->other_end = base;
  base->is_base = true;
  // Counts stretched blits over all recorded calls; the calls are never cleared, so the count
  // accumulates across both ticks.
  auto stretched = [&] {
    std::int64_t n = 0;
    for (const DrawCall& call : display.calls) n += call.op == "blit_stretched" ? 1 : 0;
    return n;
  };
  // Visiting the far end first must still draw one span for tick 0, and both ends record tick 0,
  // so the second visit adds none. At tick 1 the order is reversed and exactly one more span
  // appears.
  scene.drawer.visit(*end);
  scene.drawer.visit(*base);
  EXPECT_EQ(stretched(), 1);
  EXPECT_EQ(base->last_drawn_at, 0);
  EXPECT_EQ(end->last_drawn_at, 0);
  scene.at_tick(1);
  scene.drawer.visit(*base);
  scene.drawer.visit(*end);
  EXPECT_EQ(stretched(), 2);
}

// --- Fog of war and halos

TEST(Fog, ThingsOnSeenLotsShowPlainOnRememberedLotsGreyAndOnHiddenLotsNot) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  Planet& planet = *scene.planet;
  // Lots 0, 1 and 2 each grow the same grassland plant. Lot 0 is seen, lot 1 remembered, and lot 2
  // neither.
  std::vector<Plant*> plants;
  for (int i = 0; i < 3; ++i)
    plants.push_back(scene.plant(planet.lots[static_cast<std::size_t>(i)], scene.story->grassland()));
  scene.see(planet.lots[0]);
  scene.remember(planet.lots[1]);
  auto* farm = new Building(scene.story->farm0(), &planet, scene.nation);
  // The farm covers the remembered lot 9 and the seen lot 10. It is expected once, with the grey
  // of lot 9, its first lot.
  farm->lots = {planet.lots[9], planet.lots[10]};
  planet.buildings.add(farm);
  scene.remember(planet.lots[9]);
  scene.see(planet.lots[10]);
  // hidden_farm stands on lot 12, which is remembered but never seen.
  auto* hidden_farm = new Building(scene.story->farm1(), &planet, scene.nation);
  hidden_farm->lots = {planet.lots[12]};
  planet.buildings.add(hidden_farm);
  scene.remember(planet.lots[12]);

  scene.drawer.visit(planet);
  std::vector<DrawCall> drawn = calls_of(display, plants[0]->rule->image);
  // All three lots grow the same plant; the hidden one does not show, or shows transparent.
  ASSERT_GE(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].tint, white);
  EXPECT_EQ(drawn[1].tint, grey);
  if (drawn.size() > 2) {
    EXPECT_EQ(drawn[2].tint.alpha, 0);
  }
  std::vector<DrawCall> farm_drawn = calls_of(display, scene.story->farm0()->image);
  ASSERT_EQ(farm_drawn.size(), 1u);  // one seen lot is enough; the first lot's tint applies
  EXPECT_EQ(farm_drawn[0].tint, grey);
  EXPECT_TRUE(calls_of(display, scene.story->farm1()->image).empty());  // only remembered
  // After the planet is drawn, the display colour must be back to white, so a fog tint does not
  // carry into later drawing.
  EXPECT_EQ(display.current_color(), white);

  // Lot 20 is neither seen nor remembered: switching to it sets grey with alpha 0, so what follows
  // draws invisibly.
  scene.drawer.switch_seen(planet.lots[20]);
  EXPECT_EQ(display.current_color(), (Color{0.5, 0.5, 0.5, 0}));
}

TEST(Fog, APlanetNeitherSeenNorRememberedDrawsNothing) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  // With the eyes gone and no lot seen or remembered, neither the halo nor the planet may issue
  // any call.
  found_test_colony(*scene.game, scene.nation, scene.planet->lots[0]);
  scene.nation->eyes_on_planet.set(scene.planet, 0);  // the centre's eyes are taken away
  scene.drawer.draw_atmo(*scene.planet);
  scene.drawer.visit(*scene.planet);
  EXPECT_TRUE(display.calls.empty());
}

TEST(Halo, ColoursRunFromThinReddishGreyThroughGreyToCyan) {
  struct Case {
    std::int64_t density;
    Color seen;
  };
  // Expected seen colours by density: a reddish colour with alpha 0 at 0, grey 0.6 at 450, red
  // falling 0.3 per 50 to none at 550, and full cyan from 900. Green always equals blue. The
  // dimmed, remembered colour keeps 0.6 of the green at a fixed alpha of 0.3.
  for (Case c : {Case{0, {0.6, 0.1, 0.1, 0}}, Case{450, {0.6, 0.6, 0.6, 1}}, Case{500, {0.3, 0.6, 0.6, 1}},
                 Case{550, {0, 0.6, 0.6, 1}}, Case{900, {0, 1, 1, 1}}, Case{1000, {0, 1, 1, 1}}}) {
    Color got = atmo_color(c.density, false);
    EXPECT_NEAR(got.red, c.seen.red, 1e-9) << c.density;
    EXPECT_NEAR(got.green, c.seen.green, 1e-9) << c.density;
    EXPECT_EQ(got.green, got.blue) << c.density;
    EXPECT_NEAR(got.alpha, c.seen.alpha, 1e-9) << c.density;
    Color dim = atmo_color(c.density, true);
    EXPECT_NEAR(dim.green, c.seen.green * 0.6, 1e-9) << c.density;
    EXPECT_EQ(dim.alpha, 0.3) << c.density;
  }
  // Disc brightness rises from 0.7 at density 0 to 1 at 750; 749 is just short, at 0.9996.
  EXPECT_DOUBLE_EQ(disc_brightness(0), 0.7);
  EXPECT_NEAR(disc_brightness(749), 0.9996, 1e-9);
  EXPECT_DOUBLE_EQ(disc_brightness(750), 1.0);
}

// The vertices of the halo rings drawn, with their distance from (x, y) and their colour.
struct RingVertex {
  // Distance of the vertex from the point passed to ring_vertices, in the display's units.
  double distance;
  Color color;
};
// fill_ring calls carry flat arrays: three coordinates per vertex in xyz and four colour parts per
// vertex in rgba, read here at 3i and 4i. Calls of any other op are skipped.
std::vector<RingVertex> ring_vertices(const RecordingDisplay& display, double x, double y) {
  std::vector<RingVertex> vertices;
  for (const DrawCall& call : display.calls) {
    if (call.op != "fill_ring") continue;
    for (std::size_t i = 0; i < call.xyz.size() / 3; ++i)
      vertices.push_back({std::hypot(call.xyz[3 * i] - x, call.xyz[3 * i + 1] - y),
                          Color{call.rgba[4 * i], call.rgba[4 * i + 1], call.rgba[4 * i + 2], call.rgba[4 * i + 3]}});
  }
  return vertices;
}

// Distances from the image's middle of the vertices of a unit-square shape, in drawing units.
std::vector<double> image_reaches(const DrawCall& call) {
  // In image calls, xyz holds coordinates in the image's unit square. The offset from its middle
  // (0.5, 0.5) times the scaled width gives drawing units: a corner of an image 200 wide reaches
  // about 141.
  std::vector<double> reaches;
  for (std::size_t i = 0; i < call.xyz.size() / 3; ++i)
    reaches.push_back(std::hypot(call.xyz[3 * i] - 0.5, call.xyz[3 * i + 1] - 0.5) * call.image->scaled_width());
  return reaches;
}

TEST(Halo, ASeenPlanetShowsItsAirAndARememberedOneTheAirItWasSeenWith) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  scene.see(scene.planet->lots[0]);
  // Halo distances are measured from the planet's centre in screen coordinates.
  const Position centre = scene.camera.logic_to_screen(scene.planet->position);
  // The rim lies 60 beyond the surface. Vertex distances are divided by it, capped at 1, to get
  // the t passed to halo_color.
  const double rim = static_cast<double>(scene.planet->radius) + 60;
  // Large on the screen: one ring whose vertices carry the colour of both halos there.
  auto check_ring = [&](const Color& vacuum_tint, const std::optional<Color>& clean_tint, const char* what) {
    std::vector<RingVertex> vertices =
        ring_vertices(display, static_cast<double>(centre.x), static_cast<double>(centre.y));
    ASSERT_FALSE(vertices.empty()) << what;
    for (const RingVertex& v : vertices) {
      Color want = halo_color(std::min(1.0, v.distance / rim), vacuum_tint, clean_tint);
      EXPECT_NEAR(v.color.alpha, want.alpha, 1e-3) << what << " at " << v.distance;
      // Where the wanted alpha is near zero, the colour parts carry no weight in the blend, so
      // only alpha is compared there.
      if (want.alpha > 0.01) {
        EXPECT_NEAR(v.color.red, want.red, 1e-3) << what << " at " << v.distance;
        EXPECT_NEAR(v.color.green, want.green, 1e-3) << what << " at " << v.distance;
      }
    }
  };
  // Small: the two images, each under its tint.
  auto check_images = [&](const Color& vacuum_tint, const std::optional<Color>& clean_tint, const char* what) {
    // The image path draws a blit_ring of the vacuum image first, then a second image for the
    // clean air only when that has a tint.
    ASSERT_EQ(display.calls.size(), clean_tint ? 2u : 1u) << what;
    EXPECT_EQ(display.calls[0].op, "blit_ring") << what;
    // The small copies, at the size the atlas's images would have.
    const double drawn_width = images.atmo_vacuum()->width * rim / 512;
    EXPECT_EQ(display.calls[0].image->width, halo_image_size) << what;
    EXPECT_NEAR(display.calls[0].image->scaled_width(), drawn_width, 1e-3) << what;
    EXPECT_EQ(display.calls[0].tint, vacuum_tint) << what;
    if (clean_tint) {
      // The clean-air copy comes from the same texture and starts to the right of where the vacuum
      // copy ends, matching the side-by-side layout that halo_image_pixels builds.
      EXPECT_EQ(display.calls[1].image->texture, display.calls[0].image->texture) << what;
      EXPECT_GT(display.calls[1].image->src_xo, display.calls[0].image->src_xi) << what;
      EXPECT_NEAR(display.calls[1].image->scaled_width(), drawn_width, 1e-3) << what;
      EXPECT_EQ(display.calls[1].tint, *clean_tint) << what;
    }
  };
  // Zoom 1 checks the image path and zoom 6 the ring path. At density 10 only the vacuum halo
  // shows; at 11 the clean-air halo is added with its seen colour.
  for (double zoom : {1.0, 6.0}) {
    scene.camera.zoom = zoom;
    std::function<void(const Color&, const std::optional<Color>&, const char*)> check = check_ring;
    if (zoom == 1.0) check = check_images;
    for (std::int64_t density : {std::int64_t{10}, std::int64_t{11}}) {
      scene.planet->atmo_density = density;
      display.calls.clear();
      scene.drawer.draw_atmo(*scene.planet);
      if (density == 10)
        check(white, std::nullopt, "only the vacuum halo");
      else
        check(white, atmo_color(11, false), "both halos");
    }
  }
  // With the eyes removed and lot 0 remembered, the halo follows the memory's density of 900, not
  // the planet's. The vacuum tint becomes grey 0.6 at alpha 0.3, and the clean tint becomes the
  // dimmed colour for 900.
  scene.nation->eyes_on_planet.set(scene.planet, 0);
  scene.remember(scene.planet->lots[0]);
  scene.nation->memory_of(scene.planet)->atmo_density = 900;
  for (double zoom : {1.0, 6.0}) {
    scene.camera.zoom = zoom;
    display.calls.clear();
    scene.drawer.draw_atmo(*scene.planet);
    if (zoom == 1.0)
      check_images(Color{0.6, 0.6, 0.6, 0.3}, atmo_color(900, true), "remembered");
    else
      check_ring(Color{0.6, 0.6, 0.6, 0.3}, atmo_color(900, true), "remembered");
  }
  EXPECT_EQ(display.current_color(), white);
}

TEST(Halo, TheSmallImagesHoldTheAtlasImagesGradientAtTheirTexels) {
  // size is each small image's side, and width holds two such squares with two empty columns
  // between them. Pixels are row-major RGBA, 4 bytes each.
  constexpr std::int64_t size = 130, width = 2 * size + 2;
  const std::vector<std::uint8_t> rgba = halo_image_pixels(size);
  ASSERT_EQ(rgba.size(), static_cast<std::size_t>(width * size * 4));
  auto at = [&](std::int64_t x, std::int64_t y) { return &rgba[static_cast<std::size_t>((y * width + x) * 4)]; };
  struct Case {
    std::int64_t left;
    std::uint8_t red, green, blue;
    double strength;
  };
  // The left square holds the vacuum halo at vacuum_halo_strength; the right one, from column size
  // + 2, holds white at full strength. The colour bytes are constant and only alpha follows the
  // profile. Every 7th row and 5th column is sampled.
  for (const Case& c : {Case{0, 0x60, 0x70, 0xa0, vacuum_halo_strength}, Case{size + 2, 255, 255, 255, 1.0}}) {
    for (std::int64_t y = 0; y < size; y += 7)
      for (std::int64_t x = 0; x < size; x += 5) {
        // The texel's middle in the atlas's 1028 pixels, about the gradient's centre at 514.
        const double t = std::hypot((x + 0.5) * 1028 / size - 514, (y + 0.5) * 1028 / size - 514) / 512;
        // t reaches 1 at 512 atlas pixels from the centre, so the corners, farther out, must be
        // clear.
        const std::uint8_t* p = at(c.left + x, y);
        EXPECT_NEAR(p[3], 255 * c.strength * halo_profile(t), 0.5) << x << " " << y;
        EXPECT_EQ(p[0], c.red);
        EXPECT_EQ(p[1], c.green);
        EXPECT_EQ(p[2], c.blue);
      }
    EXPECT_EQ(at(c.left, 0)[3], 0);  // the corners are clear
  }
  for (std::int64_t y = 0; y < size; ++y) EXPECT_EQ(at(size, y)[3] + at(size + 1, y)[3], 0);  // and the gap
}

TEST(Halo, TheBandTintedRunsFromUnderTheDiscsEdgeToTheRimAndLeavesTheDiscOut) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  scene.see(scene.planet->lots[0]);
  // Density 700 is expected to tint the ring above alpha 0.3 inside the surface.
  scene.planet->atmo_density = 700;
  const auto radius = static_cast<double>(scene.planet->radius);
  for (double zoom : {0.4, 1.0, 6.0}) {
    scene.camera.zoom = zoom;
    display.calls.clear();
    scene.drawer.draw_atmo(*scene.planet);
    const Position centre = scene.camera.logic_to_screen(scene.planet->position);
    std::vector<double> reaches;
    // Whichever way the halo is drawn at this zoom, the points it covers are gathered as distances
    // from the centre. On the image path, every texture coordinate must stay within the unit
    // square.
    if (halo_drawn_as_images(radius, zoom)) {
      for (const DrawCall& call : display.calls) {
        ASSERT_EQ(call.op, "blit_ring") << zoom;
        EXPECT_EQ(call.x, centre.x);
        EXPECT_EQ(call.y, centre.y);
        for (double reach : image_reaches(call)) reaches.push_back(reach);
        // Within the image's own square: nothing of a neighbouring piece of the atlas.
        for (float coordinate : call.xyz) {
          EXPECT_GE(coordinate, 0.0f);
          EXPECT_LE(coordinate, 1.0f);
        }
      }
    } else {
      for (const RingVertex& v : ring_vertices(display, static_cast<double>(centre.x), static_cast<double>(centre.y))) {
        reaches.push_back(v.distance);
        if (v.distance >= radius + 60) {
          EXPECT_EQ(v.color.alpha, 0) << zoom;
        }
        if (v.distance < radius) {
          EXPECT_GT(v.color.alpha, 0.3) << zoom;  // dense air tints strongly next to the surface
        }
      }
    }
    ASSERT_FALSE(reaches.empty()) << zoom;
    // The inner edge lies under the disc's opaque part, and its chords inside that circle; the
    // outer edge's chords lie outside the rim, where the halos are transparent.
    const double nearest = *std::min_element(reaches.begin(), reaches.end());
    const double farthest = *std::max_element(reaches.begin(), reaches.end());
    // Numbers for the edges: the inner one lies between 0.95 of the radius and radius ×
    // disc_opaque_fraction. The outer one lies at least at the rim, but less than 1% beyond it.
    EXPECT_LE(nearest, radius * disc_opaque_fraction + 1e-4) << zoom;
    EXPECT_GT(nearest, radius * 0.95) << zoom;
    EXPECT_GE(farthest, radius + 60 - 1e-4) << zoom;
    EXPECT_LT(farthest, (radius + 60) * 1.01) << zoom;
  }
}

TEST(Halo, OneRingGivesWhatTheTwoImagesGaveOneOverTheOther) {
  // Each image over the background in turn, as blending draws it.
  auto over = [](const Color& under, const Color& c, double a) {
    return Color{c.red * a + under.red * (1 - a), c.green * a + under.green * (1 - a),
                 c.blue * a + under.blue * (1 - a), 1};
  };
  struct Case {
    double t;
    Color vacuum_tint;
    std::optional<Color> clean_tint;
    Color background;
  };
  for (const Case& c : {Case{0.8, white, atmo_color(700, false), Color{0, 0, 0, 1}},
                        Case{0.5, white, atmo_color(300, false), Color{0.2, 0.5, 0.9, 1}},
                        Case{0.95, white, std::nullopt, Color{1, 1, 1, 1}},
                        Case{0.7, Color{0.6, 0.6, 0.6, 0.3}, atmo_color(900, true), Color{0.3, 0.3, 0.1, 1}}}) {
    const double p = halo_profile(c.t);
    // The vacuum halo's colour is vacuum_halo_rgb times the tint, and its alpha is profile ×
    // vacuum_halo_strength × tint alpha. The clean halo blends its tint's colour at profile × its
    // alpha. One halo_color vertex blended once must match both.
    const Color vacuum{vacuum_halo_rgb.red * c.vacuum_tint.red, vacuum_halo_rgb.green * c.vacuum_tint.green,
                       vacuum_halo_rgb.blue * c.vacuum_tint.blue, 1};
    Color want = over(c.background, vacuum, p * vacuum_halo_strength * c.vacuum_tint.alpha);
    if (c.clean_tint) want = over(want, *c.clean_tint, p * c.clean_tint->alpha);
    const Color ring = halo_color(c.t, c.vacuum_tint, c.clean_tint);
    const Color got = over(c.background, ring, ring.alpha);
    EXPECT_NEAR(got.red, want.red, 1e-9) << c.t;
    EXPECT_NEAR(got.green, want.green, 1e-9) << c.t;
    EXPECT_NEAR(got.blue, want.blue, 1e-9) << c.t;
  }
  // Profile values: 0.85 at the centre, 0.4 at 0.7, 0.07 at 0.94, and 0 at the rim.
  EXPECT_DOUBLE_EQ(halo_profile(0), 0.85);
  EXPECT_DOUBLE_EQ(halo_profile(0.7), 0.4);
  EXPECT_NEAR(halo_profile(0.94), 0.07, 1e-12);
  EXPECT_DOUBLE_EQ(halo_profile(1), 0);
}

// --- Markers

TEST(Markers, TheBarShowsBelowFullHealthAndTheSelectedTriangleOverThePlainOne) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  struct Case {
    std::optional<std::int64_t> health;
    bool selected;
    std::size_t calls;
  };
  // Full health, unselected, draws only the nation-tinted triangle. Below full adds a health bar
  // as the last call, and being selected puts triangle_selected second. No health value shows no
  // bar, while 0 counts as below full.
  for (Case c : {Case{100, false, 1}, Case{99, false, 2}, Case{std::nullopt, true, 2}, Case{0, true, 3}}) {
    display.calls.clear();
    scene.drawer.draw_indicator(*scene.planet, PI / 2, scene.nation, c.selected, c.health);
    ASSERT_EQ(display.calls.size(), c.calls);
    EXPECT_EQ(display.calls[0].image, images.triangle());
    EXPECT_EQ(display.calls[0].tint, scene.nation->color);
    EXPECT_NEAR(display.calls[0].y, -90, 1e-9);  // 10 inside the surface, away from the angle
    if (c.selected) {
      EXPECT_EQ(display.calls[1].image, images.triangle_selected());
    }
    if (c.calls == 3 || (c.calls == 2 && !c.selected)) {
      EXPECT_EQ(display.calls.back().op, "blit_health");
    }
  }
  display.calls.clear();
  // With no nation, the triangle is tinted grey 0.66, and the colour is back to white afterwards.
  scene.drawer.draw_indicator(*scene.planet, 0, nullptr, false, std::nullopt);
  EXPECT_EQ(display.calls[0].tint, (Color{0.66, 0.66, 0.66, 1}));
  EXPECT_EQ(display.current_color(), white);
}

// --- The colony panel

TEST(ColonyPanel, ScaleFollowsThePlanetAndTheWidestLineAndTheAdvanceStaysPositive) {
  // The arguments are planet radius, line count and widest line width. Taking A = 70 at radius
  // 100, as the next test's comment states, the expected values match the least of 1.25, A / (8 ×
  // lines) and 2A / width: 8 lines give 70 / 64, and a 400-wide line gives 140 / 400.
  EXPECT_DOUBLE_EQ(panel_scale(100, 1, 40), 1.25);
  EXPECT_DOUBLE_EQ(panel_scale(100, 8, 40), 70.0 / 64);
  EXPECT_DOUBLE_EQ(panel_scale(100, 4, 400), 140.0 / 400);
  EXPECT_DOUBLE_EQ(panel_scale(10, 1, 10), 1.25);  // A never falls below 20
  // The advance is 12 at scale 1 and 14 at 1.25, and it must stay positive even at scale 0.01.
  EXPECT_DOUBLE_EQ(panel_advance(1.0), 12);
  EXPECT_DOUBLE_EQ(panel_advance(1.25), 14);
  for (double s : {0.01, 0.1, 0.3, 0.45, 0.5, 0.8}) EXPECT_GT(panel_advance(s), 0) << s;
}

TEST(ColonyPanel, ItsPlaceIsHeldForNinetyTicksAfterItShrinksAndFollowsAGrowthAtOnce) {
  Planet planet(Position(0, 0), 100);
  // Growing from nothing to 20 shows at once, on every one of the first frames.
  for (std::int64_t tick = 0; tick < 5; ++tick) EXPECT_DOUBLE_EQ(panel_half_height(planet, 20, tick), 20);
  EXPECT_DOUBLE_EQ(panel_half_height(planet, 10, 100), 20);  // the shrink starts the hold
  const double held = panel_half_height(planet, 10, 101);
  // At the shrink tick 100, the old 20 is kept. At 101 the value is (5·20 + 10) / 6 ≈ 18.33, and
  // it stays there through tick 190, 90 ticks after the shrink; from 191 it moves on toward 10.
  EXPECT_NEAR(held, (5 * 20 + 10) / 6.0, 1e-9);
  EXPECT_NEAR(panel_half_height(planet, 10, 189), held, 1e-9);
  EXPECT_NEAR(panel_half_height(planet, 10, 190), held, 1e-9);
  EXPECT_LT(panel_half_height(planet, 10, 191), held);  // the smaller height comes in
  // y_is_smaller_since marks the start of the shrink, and a larger height at tick 192 clears it.
  ASSERT_TRUE(planet.y_is_smaller_since);
  panel_half_height(planet, 40, 192);
  EXPECT_FALSE(planet.y_is_smaller_since);
}

TEST(ColonyPanel, ALocalColonyListsItsWaresAndAForeignOneItsNationsName) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  scene.see(scene.planet->lots[0]);
  Colony* colony = found_test_colony(*scene.game, scene.nation, scene.planet->lots[0]);
  // Wood 12 gives the local line one icon and the digits '1' and '2'. The foreign colony's line is
  // its nation's 8-character name, with two 'F's.
  colony->wares.set(scene.story->wood(), 12);
  auto* other = new Nation("Far Folk");
  found_test_colony(*scene.game, other, scene.planet->lots[20]);
  // The planet's centre mid-window, where the panel needs no moving.
  scene.camera.dx = 320;
  scene.camera.dy = 240;

  // Drawing the panel must leave the shared font's spacing and glyph scale (0.5) as it found them,
  // since the same font serves other drawing.
  const double hspace = images.font->hspace;
  scene.drawer.visit(*scene.planet);
  EXPECT_EQ(images.font->hspace, hspace);
  EXPECT_DOUBLE_EQ(images.font->glyphs.front()->scale, 0.5);
  // Two lines of widths 2 x 2 x 10 and 8 x 10 on a planet of radius 100: A = 70, s = min(70 / 16, 140 / 80).
  const double s = 1.25;
  // The panel is centred on the planet's centre: two lines of height 16·s = 20 put its top at −20.
  const double top = -2 * 16 * s * 0.5;
  std::vector<DrawCall> icon = calls_of(display, scene.story->wood()->item_image);
  ASSERT_EQ(icon.size(), 1u);
  EXPECT_EQ(icon[0].op, "blit");
  const Opengles1Image* one = images.font->char_image('1');
  std::vector<DrawCall> ones = calls_of(display, one);
  ASSERT_EQ(ones.size(), 1u);
  EXPECT_DOUBLE_EQ(ones[0].x, 320);
  EXPECT_DOUBLE_EQ(ones[0].y, 240 + top);
  std::vector<DrawCall> twos = calls_of(display, images.font->char_image('2'));
  ASSERT_EQ(twos.size(), 1u);
  // The digits step by panel_advance(s) from the first at x 320. The name line starts half of its
  // 8 advances to the left, one line (16·s) lower.
  EXPECT_DOUBLE_EQ(twos[0].x, 320 + panel_advance(s));
  std::vector<DrawCall> effs = calls_of(display, images.font->char_image('F'));
  ASSERT_EQ(effs.size(), 2u);
  EXPECT_DOUBLE_EQ(effs[0].x, 320 - panel_advance(s) * 8 / 2);  // centred
  EXPECT_DOUBLE_EQ(effs[0].y, 240 + top + 16 * s);
}

}  // namespace

namespace {

TEST(WorldFrame, AWarmFrameOfARunningGameAllocatesNothing) {
  // CountingDisplay only counts draws, and bytes_allocated_by_this_thread brackets one frame.
  CountingDisplay display;
  DrawingImages& images = images_with_font();
  VelmoraStory* story = new_velmora_story();
  associate_images(*story, nullptr, images);
  Game* game = make_test_game(story, {.n_nations = 2, .n_planets = 6, .seed = 3});
  game->local_nation = game->nations[1];
  // Zoom 0.2, offset by 2500, is meant to bring all six planets into view, as the draw count
  // checks.
  Camera camera(&display);
  camera.zoom = 0.2;
  camera.dx = 2500;
  camera.dy = 2500;
  WorldDrawer drawer(&display, &images, &camera, game);
  // god_see_everything is a global that lifts fog for this run. It is switched off right after the
  // measured frame, so other tests draw with normal fog.
  god_see_everything = true;
  // Warm-up: sixty turns, each drawn, before the one frame that is measured.
  for (int turn = 0; turn < 60; ++turn) {
    game->do_turn();
    drawer.draw_world();
  }
  // Resetting the count makes draws hold only the measured frame.
  display.draws = 0;
  const std::uint64_t before = bytes_allocated_by_this_thread();
  drawer.draw_world();
  const std::uint64_t after = bytes_allocated_by_this_thread();
  god_see_everything = false;
  EXPECT_EQ(after - before, 0u);
  EXPECT_GT(display.draws, 150);  // the whole small universe is in view
}

}  // namespace

namespace {

TEST(Passengers, AHumanPassengerIsDrawnInItsLayersAndStopsAtTheEndOfTheStep) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  // The horse stands on node and will step to next. The rider has no node of its own and is only
  // an occupant.
  MoveNode* node = scene.planet->lots[6]->walk_nodes.front();
  MoveNode* next = node->next;
  auto* horse = new TransportUnit();
  horse->rule = scene.story->horse();
  horse->nation = scene.nation;
  horse->walk_node = node;
  Walker rider(scene, nullptr);
  horse->occupants.push_back(rider.human);
  scene.see(node->lot);
  auto* move = new MoveToNodeAction(horse, next);
  move->path = new AStarPath();
  move->path->nodes = {next};
  horse->action = move;

  // Far past the vehicle's time for a step, the passenger stands over the next node.
  move->last_action_at = -50 * scene.story->horse()->speed;
  scene.drawer.visit(*horse);
  ASSERT_NE(rider.human->sprite, nullptr);  // drawn as every human is
  const DrawCall& body = display.calls.front();
  EXPECT_EQ(body.image, rider.human->sprite->body()->walking_right_imgs[0]);
  const double angle = next->position.angle_with(scene.planet->position);
  // The body is drawn at next's position, offset 24 along angle + π, with each offset truncated to
  // an integer as the expected values cast it.
  EXPECT_NEAR(body.x, static_cast<double>(next->position.x + static_cast<std::int64_t>(24 * std::cos(angle + PI))),
              1e-9);
  EXPECT_NEAR(body.y, static_cast<double>(next->position.y + static_cast<std::int64_t>(24 * std::sin(angle + PI))),
              1e-9);
  EXPECT_FALSE(calls_of(display, scene.story->horse()->image).empty());  // then the vehicle
  EXPECT_EQ(display.current_color(), white);
}

TEST(WatchTowers, AnAlarmOffScreenShowsABellOnTheSideTheTowerLiesOn) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  auto* tower = new Building(scene.story->bell_tower(), scene.planet, scene.nation);
  Lot* lot = scene.planet->lot_at_angle(PI);  // the planet's left side
  tower->lots = {lot};
  auto* intruder = new Unit();
  // One spotted unit sets off the alarm. Two calls are expected: the tower, then a bell marker.
  tower->spotted.add(intruder);
  struct Case {
    std::int64_t dx;
    const Opengles1Image* marker;
  };
  // The tower at view x = dx - 100: inside the window, beyond its right edge, beyond its left.
  for (Case c : {Case{300, images.bell_tower_ring()}, Case{900, images.bell_away_right()},
                 Case{-200, images.bell_away_left()}}) {
    // dy 240 keeps the tower mid-height and only dx moves it: 300 puts it at x 200, 900 at 800
    // (past 640), and −200 at −300.
    scene.camera.dx = c.dx;
    scene.camera.dy = 240;
    display.calls.clear();
    scene.drawer.visit(*tower);
    ASSERT_EQ(display.calls.size(), 2u) << c.dx;
    EXPECT_EQ(display.calls[1].image, c.marker) << c.dx;
  }
  EXPECT_EQ(display.viewport[2], 640);  // the projection is put back
}

}  // namespace

namespace {

TEST(Culling, APlanetOutOfViewDrawsNothingButTheAlarmOfItsWatchTower) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  // Every lot is seen and planted, so the in-view frame draws more than 40 calls.
  for (Lot* lot : scene.planet->lots) {
    scene.see(lot);
    scene.plant(lot, scene.story->grassland());
  }
  auto* tower = new Building(scene.story->bell_tower(), scene.planet, scene.nation);
  tower->lots = {scene.planet->lots[3]};
  scene.planet->buildings.add(tower);
  scene.camera.dx = 400;  // the planet in view
  scene.camera.dy = 240;
  scene.drawer.draw_world();
  EXPECT_GT(display.calls.size(), 40u);

  // Once the tower has spotted a unit and the planet lies far to the right at dx 2000, the whole
  // frame must be one call, the bell marker pointing right.
  tower->spotted.add(new Unit());
  scene.camera.dx = 2000;  // the planet far to the right of the window
  display.calls.clear();
  scene.drawer.draw_world();
  ASSERT_EQ(display.calls.size(), 1u);
  EXPECT_EQ(display.calls[0].image, images.bell_away_right());
}

}  // namespace

namespace {

// At the start zoom the home planet's centre lies below the window: the panel comes up into it,
// whole, at a bounded size, and stays away from an open menu.
TEST(ColonyPanel, AtTheStartZoomThePanelShowsWholeInTheWindowAndClearOfAMenu) {
  RecordingDisplay display(1920, 1080);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  scene.see(scene.planet->lots[0]);
  Colony* colony = found_test_colony(*scene.game, scene.nation, scene.planet->lots[0]);
  colony->wares.set(scene.story->wood(), 100);
  scene.camera.zoom = 6.0;
  scene.camera.dx = 162;  // the centre at window pixel (972, 1302)
  scene.camera.dy = 217;

  struct Case {
    const char* what;
    std::optional<WindowDisc> menu;
    bool shown;
  };
  // Menus are window discs given as x, y and radius. The one at (1000, 400) leaves the panel room;
  // with the one at (1000, 800), no digit may be drawn.
  const Case cases[] = {
      {"no menu", std::nullopt, true},
      {"a menu above it", WindowDisc{1000, 400, 300}, true},
      {"a menu over it", WindowDisc{1000, 800, 300}, false},
  };
  for (const Case& c : cases) {
    scene.drawer.panel_keep_out = c.menu;
    display.calls.clear();
    scene.drawer.visit(*scene.planet);
    std::vector<DrawCall> glyphs;
    // The '1' and '0' glyphs of "100" are gathered, and three are expected.
    for (char digit : {'1', '0'})
      for (const DrawCall& call : calls_of(display, images.font->char_image(digit))) glyphs.push_back(call);
    if (!c.shown) {
      EXPECT_TRUE(glyphs.empty()) << c.what;
      continue;
    }
    ASSERT_EQ(glyphs.size(), 3u) << c.what;  // "100"
    const Opengles1Image* one = images.font->char_image('1');
    // Each glyph whole in the window at no more than the largest size.
    const double most_w = one->width * 0.5 * panel_most_factor, most_h = one->height * 0.5 * panel_most_factor;
    for (const DrawCall& glyph : glyphs) {
      // Glyph positions are in view units; times the zoom of 6 they are window pixels.
      const double x = glyph.x * 6, y = glyph.y * 6;
      EXPECT_GE(x, 0) << c.what;
      EXPECT_GE(y, 0) << c.what;
      EXPECT_LE(x + most_w, 1920) << c.what;
      EXPECT_LE(y + most_h, 1080) << c.what;
      if (c.menu) {
        // Each glyph's corner must lie outside the menu disc.
        EXPECT_GE(std::hypot(x - c.menu->x, y - c.menu->y), c.menu->radius) << c.what;
      }
    }
    // The pen steps at most the largest advance: the digits are not drawn at world scale.
    EXPECT_LE(std::abs(glyphs[1].x - glyphs[0].x) * 6, panel_advance(panel_most_factor) + 1e-9) << c.what;
    // The step between digits in pixels lies between the advances at the least and the most
    // factor.
    EXPECT_GE(std::abs(glyphs[1].x - glyphs[0].x) * 6, panel_advance(panel_least_factor) - 1e-9) << c.what;
  }
  // The keep-out is cleared, so the drawer is left with no menu.
  scene.drawer.panel_keep_out.reset();
}

TEST(ColonyPanel, AfterLosingALineThePanelKeepsItsPlaceForNinetyTicks) {
  RecordingDisplay display(640, 480);
  WorldScene scene(display, images_with_font());
  DrawingImages& images = build_images();
  scene.see(scene.planet->lots[0]);
  // Two foreign colonies, each with a nation named "Far Folk", make a panel of two name lines.
  found_test_colony(*scene.game, new Nation("Far Folk"), scene.planet->lots[5]);
  found_test_colony(*scene.game, new Nation("Far Folk"), scene.planet->lots[25]);
  scene.camera.dx = 320;
  scene.camera.dy = 240;
  // The top of the panel as drawn at the tick, from the planet's centre: the first glyph of its
  // first line.
  auto top_at = [&](std::int64_t tick) {
    scene.at_tick(tick);
    display.calls.clear();
    scene.drawer.visit(*scene.planet);
    // The y of the first 'F' is measured from 240, the planet's centre on the window.
    return calls_of(display, images.font->char_image('F')).front().y - 240;
  };
  for (std::int64_t tick = 0; tick < 5; ++tick) EXPECT_DOUBLE_EQ(top_at(tick), -20);  // two lines at scale 1.25
  // Dropping one colony leaves one line, so the panel wants to shrink from 20 to 10.
  scene.planet->colonies.pop_back();
  EXPECT_DOUBLE_EQ(top_at(5), -20);  // the shrink is noticed
  const double held = top_at(6);
  // Noticed at tick 5, the shrink goes a sixth of the way, −(5·20 + 10) / 6 ≈ −18.33. It holds
  // through tick 95, 90 ticks later, and moves from 96.
  EXPECT_NEAR(held, -(5 * 20 + 10) / 6.0, 1e-9);
  EXPECT_NEAR(top_at(94), held, 1e-9);
  EXPECT_NEAR(top_at(95), held, 1e-9);  // the last frame of the hold adds the new height
  EXPECT_GT(top_at(96), held);          // and the panel starts to settle lower
}

}  // namespace

namespace {

// Every glyph and icon of a panel of 1 to 8 lines lies inside the window, its margin from the
// nearest edge, whichever side of it the planet's centre lies beyond and at any zoom, also on the
// very frame a line is added.
TEST(ColonyPanel, EveryLineIsDrawnInsideTheWindowWhereverThePlanetsCentreLies) {
  const double width = 1920, height = 1080;
  // Where the planet's centre lies: at a fraction of the view's width and height, then a step
  // of half the planet's radius (the planet still shows) beyond an edge.
  struct Side {
    const char* name;
    double fx, fy, step_x, step_y;
  };
  // Each side puts the planet's centre on an edge of the view, then 50 (half the radius of 100)
  // beyond it.
  const Side sides[] = {
      {"below", 0.5, 1, 0, 50}, {"above", 0.5, 0, 0, -50}, {"left", 0, 0.5, -50, 0}, {"right", 1, 0.5, 50, 0}};
  struct Growth {
    const char* name;
    const char* neighbour;           // a foreign colony's name, a line of text wider than the wares, or none
    std::vector<std::size_t> wares;  // the local colony's wares on each frame
  };
  // Wares are added one per frame, jump from 1 to 8, or come after a neighbour's name line, "Far
  // Northers".
  const Growth growths[] = {
      {"one more a frame", nullptr, {1, 2, 3, 4, 5, 6, 7, 8}},
      {"1 to 8 at once", nullptr, {1, 1, 1, 1, 8, 8}},
      {"a neighbour's name and one more a frame", "Far Northers", {0, 1, 2, 3, 4, 5, 6, 7}},
  };

  for (const Side& side : sides) {
    for (double zoom : {0.3, 1.0, 6.0}) {
      for (const Growth& growth : growths) {
        RecordingDisplay display(static_cast<std::int64_t>(width), static_cast<std::int64_t>(height));
        WorldScene scene(display, images_with_font());
        const TileSetFont& font = *images_with_font().font;
        VelmoraStory& story = *scene.story;
        const std::vector<ResourceRule*> wares = {story.wood(), story.wheat(), story.bread(), story.iron(),
                                                  story.coal(), story.meat(),  story.water(), story.plank()};
        // Every ware needs an icon, or the icon count below could not match.
        for (ResourceRule* ware : wares) ASSERT_NE(ware->item_image, nullptr) << ware->name;
        scene.see(scene.planet->lots[0]);
        Colony* colony = found_test_colony(*scene.game, scene.nation, scene.planet->lots[0]);
        if (growth.neighbour) found_test_colony(*scene.game, new Nation(growth.neighbour), scene.planet->lots[20]);
        // The view's pixels per view unit, as the play screen sets its projection.
        const double view_w = std::trunc(width / zoom), view_h = std::trunc(height / zoom);
        scene.camera.zoom = zoom;  // the planet's centre is at world (0, 0)
        scene.camera.dx = static_cast<std::int64_t>(view_w * side.fx + side.step_x);
        scene.camera.dy = static_cast<std::int64_t>(view_h * side.fy + side.step_y);
        const double sx = width / view_w, sy = height / view_h;

        std::int64_t tick = 0;
        for (std::size_t n : growth.wares) {
          // Each ware is set to 100, and wares set on earlier frames stay set, since the colony
          // persists across frames.
          for (std::size_t i = 0; i < n; ++i) colony->wares.set(wares[i], 100);
          // A new tick each frame lets the panel's hold see time pass, which covers the frame on
          // which a line is added.
          scene.at_tick(tick++);
          display.calls.clear();
          scene.drawer.visit(*scene.planet);
          // The rectangle, in window pixels, that the panel's glyphs and icons cover.
          double left = width, top = height, right = 0, bottom = 0;
          std::size_t icons = 0;
          for (const DrawCall& call : display.calls) {
            // Only glyphs and ware icons count. Each one's extent is its image size times its
            // scale, turned into pixels.
            const bool icon =
                std::any_of(wares.begin(), wares.end(), [&](ResourceRule* r) { return r->item_image == call.image; });
            const bool glyph = std::find(font.glyphs.begin(), font.glyphs.end(), call.image) != font.glyphs.end();
            if (!icon && !glyph) continue;
            icons += icon ? 1 : 0;
            left = std::min(left, call.x * sx);
            top = std::min(top, call.y * sy);
            right = std::max(right, (call.x + call.image->width * static_cast<double>(call.scale)) * sx);
            bottom = std::max(bottom, (call.y + call.image->height * static_cast<double>(call.scale)) * sy);
          }
          const std::string what = std::string(side.name) + ", zoom " + std::to_string(zoom) + ", " + growth.name +
                                   ", " + std::to_string(n) + " wares";
          // Exactly one icon is expected per ware held.
          ASSERT_EQ(icons, n) << what;
          const double slack = 1e-3;  // the images' scales are floats
          EXPECT_GE(left, -slack) << what;
          EXPECT_GE(top, -slack) << what;
          EXPECT_LE(right, width + slack) << what;
          EXPECT_LE(bottom, height + slack) << what;
          // Moved in, it stops its margin short of the edge the centre lies beyond: 4 pixels.
          const double nearest = std::min({left, top, width - right, height - bottom});
          // The panel is pushed in until its nearest edge is 4 pixels from the window's edge,
          // within the slack for the float scales.
          EXPECT_NEAR(nearest, 4, slack) << what;
        }
      }
    }
  }
}

}  // namespace
