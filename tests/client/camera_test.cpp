// The camera's mapping between world, view and window, and placement on planet surfaces.
#include <gtest/gtest.h>

#include <cmath>

#include "client/display/recording_display.h"
#include "client/world/camera.h"
#include "client/world/planet_placement.h"
#include "game/planet.h"
#include "lib/numbers.h"

namespace {

struct CameraTest : testing::Test {
  RecordingDisplay display{1920, 1080};
  Camera camera{&display};

  // The world point under a window pixel, without truncation.
  PositionF world_under(double px, double py) const { return camera.world_of_window(px, py); }
};

TEST_F(CameraTest, WorldAndWindowRoundTrip) {
  EXPECT_EQ(camera.logic_to_screen(Position(0, 0)), Position(400, 400));
  EXPECT_EQ(camera.screen_to_logic(Position(400, 400)), Position(0, 0));
  camera.zoom = 2;
  EXPECT_EQ(camera.screen_to_logic(Position(101, 51)), Position(-350, -375));
  // A world point comes back from the window pixel that shows it.
  for (Position world : {Position(0, 0), Position(-350, 25), Position(1200, -800)}) {
    Position view = camera.logic_to_screen(world);
    PositionF shown = camera.window_of_world(world.to_f());
    Position window(static_cast<std::int64_t>(shown.x), static_cast<std::int64_t>(shown.y));
    EXPECT_EQ(camera.screen_to_logic(window), world);
    PositionF view_f = camera.logic_to_screen_f(world.to_f());
    EXPECT_DOUBLE_EQ(view_f.x, static_cast<double>(view.x));
  }
  camera.move(Position(10, 10), Position(30, 5));
  EXPECT_EQ(camera.dx, 420);
  EXPECT_EQ(camera.dy, 395);
}

TEST_F(CameraTest, ZoomAboutAPointKeepsThatPoint) {
  camera.zoom_at(true, Position(960, 540));
  EXPECT_DOUBLE_EQ(camera.zoom, 1.1);
  EXPECT_EQ(camera.dx, 313);
  EXPECT_EQ(camera.dy, 351);
  PositionF middle = world_under(960, 540);
  EXPECT_NEAR(middle.x, 560, 1);
  EXPECT_NEAR(middle.y, 140, 1);

  // Off the middle, in and out again: the point under the pointer stays within a unit.
  PositionF before = world_under(300, 900);
  camera.zoom_at(true, Position(300, 900));
  camera.zoom_at(false, Position(300, 900));
  EXPECT_NEAR(camera.zoom, 1.1 * 0.99, 1e-12);
  PositionF after = world_under(300, 900);
  EXPECT_NEAR(after.x, before.x, 2);
  EXPECT_NEAR(after.y, before.y, 2);
}

TEST_F(CameraTest, CentringPutsThePointAtTheMiddleAndKeepsTheZoom) {
  camera.center_on(Position(1000, 700), display);
  EXPECT_EQ(camera.dx, -40);
  EXPECT_EQ(camera.dy, -160);
  camera.zoom = 2;
  camera.center_on(Position(1000, 700), display);
  EXPECT_EQ(camera.dx, -520);
  EXPECT_EQ(camera.dy, -430);
  EXPECT_DOUBLE_EQ(camera.zoom, 2);
  PositionF middle = world_under(960, 540);
  EXPECT_NEAR(middle.x, 1000, 1);
  EXPECT_NEAR(middle.y, 700, 1);
}

TEST_F(CameraTest, WindowEdgesAndDirections) {
  camera.zoom = 2;
  EXPECT_FALSE(camera.within_screen(PositionF{0, 10}));
  EXPECT_FALSE(camera.within_screen(PositionF{960, 10}));  // x × zoom is exactly the width
  EXPECT_TRUE(camera.within_screen(PositionF{959.5, 539.5}));
  EXPECT_FALSE(camera.within_screen(PositionF{10, 540}));
  for (double zoom : {0.5, 1.0, 3.0}) {
    camera.zoom = zoom;
    EXPECT_NEAR(camera.angle_from_center_to(PositionF{1500 / zoom, 540 / zoom}), 0, 1e-12);
    EXPECT_NEAR(camera.angle_from_center_to(PositionF{960 / zoom, 900 / zoom}), PI / 2, 1e-6);
  }
  PositionF right = camera.border_pos_at_angle(0);
  EXPECT_DOUBLE_EQ(right.x, 1888);
  EXPECT_DOUBLE_EQ(right.y, 540);
  PositionF bottom = camera.border_pos_at_angle(PI / 2);
  EXPECT_NEAR(bottom.x, 960, 1e-3);
  EXPECT_NEAR(bottom.y, 1048, 1e-3);
}

// The projection the world is drawn in has whole view units across and down the window
// (trunc(1920 / 3.19) = 601 by trunc(1080 / 3.19) = 338): a window point and a view point map
// onto each other through it, out to the window's far edges, and so do the presses.
TEST_F(CameraTest, WindowAndViewMapThroughTheTruncatedProjection) {
  struct Case {
    double zoom;
    double view_width, view_height;
  };
  for (Case c : {Case{1, 1920, 1080}, Case{3.19, 601, 338}, Case{6, 320, 180}}) {
    camera.zoom = c.zoom;
    EXPECT_EQ(camera.view_width(), c.view_width) << c.zoom;
    EXPECT_EQ(camera.view_height(), c.view_height) << c.zoom;
    // The far corner of the projection is the window's.
    const PositionF corner = camera.window_of_view(PositionF{c.view_width, c.view_height});
    EXPECT_NEAR(corner.x, 1920, 1e-9) << c.zoom;
    EXPECT_NEAR(corner.y, 1080, 1e-9) << c.zoom;
    const PositionF far = camera.view_of_window(1920, 1080);
    EXPECT_NEAR(far.x, c.view_width, 1e-9) << c.zoom;
    EXPECT_NEAR(far.y, c.view_height, 1e-9) << c.zoom;
    for (PositionF view :
         {PositionF{0, 0}, PositionF{12.25, 100.5}, PositionF{c.view_width - 0.5, c.view_height - 1}}) {
      const PositionF window = camera.window_of_view(view);
      const PositionF back = camera.view_of_window(window.x, window.y);
      EXPECT_NEAR(back.x, view.x, 1e-9) << c.zoom;
      EXPECT_NEAR(back.y, view.y, 1e-9) << c.zoom;
      // The exact world point under it is the view point less the offset.
      const PositionF world = camera.world_of_window(window.x, window.y);
      EXPECT_NEAR(world.x, view.x - static_cast<double>(camera.dx), 1e-9) << c.zoom;
      EXPECT_NEAR(world.y, view.y - static_cast<double>(camera.dy), 1e-9) << c.zoom;
      // And that world point shows at the window point again.
      const PositionF shown = camera.window_of_world(world);
      EXPECT_NEAR(shown.x, window.x, 1e-9) << c.zoom;
      EXPECT_NEAR(shown.y, window.y, 1e-9) << c.zoom;
    }
    // The last window pixel shows the last view unit.
    EXPECT_EQ(camera.screen_to_logic(Position(1919, 1079)),
              Position(static_cast<std::int64_t>(c.view_width) - 1 - camera.dx,
                       static_cast<std::int64_t>(c.view_height) - 1 - camera.dy))
        << c.zoom;
    // The markers at the window's border: the projection's far edges are the window's, its
    // middle the window's middle.
    EXPECT_TRUE(camera.within_screen(PositionF{c.view_width - 0.1, c.view_height - 0.1})) << c.zoom;
    EXPECT_FALSE(camera.within_screen(PositionF{c.view_width, 10})) << c.zoom;
    EXPECT_FALSE(camera.within_screen(PositionF{10, c.view_height})) << c.zoom;
    EXPECT_NEAR(camera.angle_from_center_to(PositionF{c.view_width, c.view_height / 2}), 0, 1e-6) << c.zoom;
    EXPECT_NEAR(camera.angle_from_center_to(PositionF{c.view_width / 2, c.view_height}), PI / 2, 1e-6) << c.zoom;
  }
}

TEST(PositionF, DrawingSideGeometry) {
  PositionF a{10, 20}, b{30, 60};
  PositionF mid = a.partial_way_to(b, 0.5);
  EXPECT_DOUBLE_EQ(mid.x, 20);
  EXPECT_DOUBLE_EQ(mid.y, 40);
  EXPECT_DOUBLE_EQ(a.squared_dist_to(b), 2000);
  EXPECT_DOUBLE_EQ((PositionF{0, 0}.dist_to(PositionF{3, 4})), 5);
  EXPECT_NEAR(a.angle_to(PositionF{10, 5}), 3 * PI / 2, 1e-6);
  EXPECT_NEAR(a.angle_with(Position(20, 20)), 0, 1e-12);
  PositionF sum = a + b;
  EXPECT_DOUBLE_EQ(sum.y, 80);
}

TEST_F(CameraTest, PlacementOnAPlanetSurface) {
  auto* planet = new Planet(Position(100, -50), 40);
  struct Case {
    double angle;
    double height;
    double x;  // world
    double y;
  };
  for (Case c : {Case{0, 0, 140, -50}, Case{PI / 2, 0, 100, -10}, Case{PI, 10, 50, -50}, Case{3 * PI / 2, -5, 100, -85},
                 Case{PI / 4, 0, 100 + 40 * std::sqrt(0.5), -50 + 40 * std::sqrt(0.5)}}) {
    PositionF world = logic_position_for(*planet, camera, c.angle, c.height);
    EXPECT_NEAR(world.x, c.x, 1e-6) << c.angle;
    EXPECT_NEAR(world.y, c.y, 1e-6) << c.angle;
    PositionF view = screen_position_for(*planet, camera, c.angle, c.height);
    EXPECT_NEAR(view.x, c.x + 400, 1e-6) << c.angle;
    EXPECT_NEAR(view.y, c.y + 400, 1e-6) << c.angle;
  }
  // An image standing on a lot at angle 0 is drawn at the rightmost surface point, turned a
  // quarter so that its top points away from the centre.
  Lot lot(planet, 0);
  Opengles1Image* image = display.image_from_pixels(1, 1, std::vector<std::uint8_t>{255, 255, 255, 255}.data());
  draw_at(*planet, display, image, camera, lot);
  ASSERT_EQ(display.calls.size(), 1u);
  EXPECT_EQ(display.calls[0].op, "blit_rotated");
  EXPECT_DOUBLE_EQ(display.calls[0].x, 540);
  EXPECT_DOUBLE_EQ(display.calls[0].y, 350);
  EXPECT_DOUBLE_EQ(display.calls[0].angle, PI / 2);
}

}  // namespace
