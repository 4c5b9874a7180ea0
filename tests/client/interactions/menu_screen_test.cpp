// The planet menu drawn in a real window: the sectors of the open rings show the `but` image and
// the entries their icons. With VELMORA_SHOT set, the frame is also written there as a PPM file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "client/assets/drawing.h"
#include "client/interactions/menu_world.h"
#include "client/interactions/planet_menu.h"
#include "client/test_screen.h"
#include "client/window_assets.h"

namespace {
constexpr double pi = std::numbers::pi;

TEST(MenuScreen, TheOpenRingsShowTheirSectors) {
  Opengles1Display& display = test_screen();
  static WindowAssets files;
  static DrawingImages* assets = new DrawingImages(files);
  MenuWorld w;
  for (BuildingRule* rule : w.story.general_buildings()) rule->image = assets->upgrade();
  // The rings laid out for a square window as large as the real one scaled up.
  static RecordingDisplay square(1920, 1920);
  w.screen.camera_.display = &square;
  w.screen.camera_.zoom = 2.5;
  w.screen.camera_.dx = 384;
  w.screen.camera_.dy = 384;
  auto* menu = new PlanetMenuInteraction(w.planet);
  menu->init(w.game);
  auto [px, py] = w.screen.pixel_of(w.planet->position);
  menu->pressed_at(px, py, w.screen.camera_);
  RingLayout layout = menu->layout(w.screen.camera_);
  auto held = [&](double angle, double radius) {
    PositionF p = layout.pixel_at(angle, radius);
    PointerMotionEvent event(p.x, p.y, true);
    menu->accept_event(&event, Position(0, 0), w.screen);
  };
  held(sector_middle(0, pi), 100);  // the civic ring opens

  display.begin();
  display.clear(0, 0, 0);
  menu->draw(display, *assets, w.screen.camera_, w.game);
  display.set_viewport(0, 0, screen_size, screen_size);

  auto at = [&](double angle, double radius) {
    PositionF p = layout.pixel_at(angle, radius);
    double scale = static_cast<double>(screen_size) / 1920;
    return pixel_at(display, static_cast<std::int64_t>(p.x * scale), static_cast<std::int64_t>(p.y * scale));
  };
  // Inside the top ring, near the inner edge of entry 2's sector (not under its icon): drawn.
  EXPECT_NE(at(sector_middle(2, pi) - 0.2, 70), black);
  // Outside every ring (beyond 240) and inside the innermost edge: nothing.
  EXPECT_EQ(at(sector_middle(2, pi), 280), black);
  EXPECT_EQ(at(sector_middle(2, pi), 30), black);
  // The civic ring shows on the left, between 160 and 240; nothing there below the planet.
  EXPECT_NE(at(sector_middle(0, pi) - 0.2, 170), black);
  EXPECT_EQ(at(pi / 2, 200), black);

  if (const char* shot = std::getenv("VELMORA_SHOT")) {
    std::vector<std::uint8_t> rgba = display.read_pixels(0, 0, screen_size, screen_size);
    std::ofstream out(shot, std::ios::binary);
    out << "P6\n" << screen_size << " " << screen_size << "\n255\n";
    for (std::int64_t y = 0; y < screen_size; ++y)
      for (std::int64_t x = 0; x < screen_size; ++x)
        out.write(reinterpret_cast<const char*>(&rgba[static_cast<std::size_t>((y * screen_size + x) * 4)]), 3);
  }
  display.finish();
}
}  // namespace
