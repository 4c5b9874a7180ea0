// The world drawn in a real window (OpenGL ES under the X server) with the game's own images,
// read back pixel by pixel: fog of war on a planet's disc, a building rising, a walking human.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "client/assets/drawing.h"
#include "client/build_assets.h"
#include "client/test_screen.h"
#include "client/window_assets.h"
#include "client/world/planet_placement.h"
#include "client/world/unit_motion.h"
#include "client/world_scene.h"
#include "game/building.h"
#include "game/move_action.h"
#include "lib/numbers.h"
#include "lib/search/path_finder.h"

namespace {

DrawingImages& screen_images() {
  static DrawingImages* images = [] {
    static WindowAssets files;
    auto* loaded = new DrawingImages(files);
    loaded->font = load_default_font(files);
    return loaded;
  }();
  return *images;
}

// A blue window at the zoom, the view's (0, 0) at the camera's offset.
Opengles1Display& fresh_world_screen(WorldScene& scene, double zoom) {
  Opengles1Display& display = test_screen();
  scene.camera.zoom = zoom;
  display.begin();
  display.set_viewport(0, 0, scene.camera.view_width(), scene.camera.view_height());
  display.clear(0, 0, 1);
  return display;
}

// Puts the world point at the window pixel (x, y).
void look_at(WorldScene& scene, const PositionF& world, double x, double y) {
  const PositionF view = scene.camera.view_of_window(x, y);
  scene.camera.dx = static_cast<std::int64_t>(std::lround(view.x - world.x));
  scene.camera.dy = static_cast<std::int64_t>(std::lround(view.y - world.y));
}

// The window pixel of a world point.
std::pair<std::int64_t, std::int64_t> window_pixel(const WorldScene& scene, const PositionF& world) {
  const PositionF window = scene.camera.window_of_world(world);
  return {std::lround(window.x), std::lround(window.y)};
}

constexpr double start_zoom = 6.0;  // the play screen's zoom when a game starts

TEST(WorldScreen, APlanetAtTheStartZoomShowsSeenLotsBrightRememberedLotsDimAndHiddenLotsBlack) {
  WorldScene scene(test_screen(), screen_images());
  Planet& planet = *scene.planet;
  Lot* top = planet.lot_at_angle(3 * PI / 2);
  Lot* left = top->prev();
  Lot* right = top->next();
  scene.see(left);
  scene.remember(top);
  scene.camera.zoom = start_zoom;
  look_at(scene, logic_position_for(planet, scene.camera, top->angle, -15), 128, 128);
  Opengles1Display& display = fresh_world_screen(scene, start_zoom);
  scene.drawer.visit(planet);

  auto disc_at = [&](Lot* lot) {
    auto [x, y] = window_pixel(scene, logic_position_for(planet, scene.camera, lot->angle, -15));
    return pixel_at(display, x, y);
  };
  Rgb seen = disc_at(left), remembered = disc_at(top), hidden = disc_at(right);
  const int seen_sum = seen.r + seen.g + seen.b, remembered_sum = remembered.r + remembered.g + remembered.b;
  EXPECT_GT(seen_sum, 150) << seen;
  EXPECT_NEAR(remembered_sum, seen_sum / 2, seen_sum / 6) << seen << " " << remembered;
  EXPECT_EQ(hidden, black);
  EXPECT_EQ(display.last_error, 0);
}

TEST(WorldScreen, ABuildingHalfBuiltShowsItsLowerLayersOnly) {
  WorldScene scene(test_screen(), screen_images());
  DrawingImages& images = screen_images();
  Opengles1Image* solid = solid_image(test_screen(), 48, 48, red);
  std::vector<Opengles1Image*> scaffolds = images.scaffolding();
  Opengles1Image* clear = solid_image(test_screen(), 48, 48, white, 0);
  images.set_scaffolding({clear, clear, clear, clear});
  Opengles1Image* old_image = scene.story->farm0()->image;
  scene.story->farm0()->image = solid;

  Lot* top = scene.planet->lot_at_angle(3 * PI / 2);
  auto* building = new Building(scene.story->farm0(), scene.planet, scene.nation);
  building->lots = {top};
  building->action = new InitialBuildAction(0, 1000);
  scene.at_tick(625);  // half built: the lower half and the first of the two upper layers
  const double zoom = 4;
  scene.camera.zoom = zoom;
  look_at(scene, logic_position_for(*scene.planet, scene.camera, top->angle, 0), 128, 128);
  Opengles1Display& display = fresh_world_screen(scene, zoom);
  scene.drawer.visit(*building);

  EXPECT_EQ(pixel_at(display, 128, 140), red);  // the lower half
  EXPECT_EQ(pixel_at(display, 128, 116), red);  // the first upper layer
  EXPECT_EQ(pixel_at(display, 128, 90), blue);  // the top layer is not built yet
  EXPECT_EQ(pixel_at(display, 128, 70), blue);  // above the building
  scene.story->farm0()->image = old_image;
  images.set_scaffolding(scaffolds);
}

TEST(WorldScreen, AWalkingHumanShowsPartOfTheWayAlongItsStep) {
  WorldScene scene(test_screen(), screen_images());
  Lot* top = scene.planet->lot_at_angle(3 * PI / 2);
  MoveNode* node = top->walk_nodes.front();
  MoveNode* next = node->next;
  auto* human = new Human();
  human->rule = scene.story->human;
  human->nation = scene.nation;
  human->walk_node = node;
  auto* move = new MoveToNodeAction(human, next);
  move->path = new AStarPath();
  move->path->nodes = {next};
  human->action = move;
  const std::int64_t dur = move->next_move_duration();
  scene.camera.zoom = start_zoom;
  look_at(scene, node->position.to_f(), 128, 220);

  // The mean column of everything drawn above the ground, with the step dt ticks old.
  auto drawn_column = [&](std::int64_t dt, PositionF& at) {
    move->last_action_at = -dt;
    human->last_update_tick = -1;
    at = *logic_position(*human, 0, scene.camera);
    Opengles1Display& display = fresh_world_screen(scene, start_zoom);
    scene.drawer.visit(*human);
    std::vector<std::uint8_t> rgba = display.read_pixels(0, 0, screen_size, screen_size);
    double sum = 0, count = 0;
    for (std::int64_t y = 20; y < 200; ++y)
      for (std::int64_t x = 0; x < screen_size; ++x) {
        const std::uint8_t* p = &rgba[static_cast<std::size_t>(4 * (y * screen_size + x))];
        if (p[0] != 0 || p[1] != 0 || p[2] != 255) sum += static_cast<double>(x), ++count;
      }
    EXPECT_GT(count, 200) << "the human is drawn";
    return sum / count;
  };
  PositionF start, middle;
  const double still = drawn_column(0, start);
  const double halfway = drawn_column(dur / 2, middle);
  const double expected = (middle.x - start.x) * scene.camera.scale_x();
  ASSERT_GT(std::abs(expected), 6);
  EXPECT_NEAR(halfway - still, expected, 3);
}

}  // namespace
