// A popup drawn in a real window and read back: the skin's frame around the content, link
// characters in the link tint, plain ones white.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client/assets/drawing.h"
#include "client/display/tile_set_font.h"
#include "client/popups/popup.h"
#include "client/test_screen.h"
#include "client/toolkit/border_images.h"
#include "client/window_assets.h"

namespace {

// How many pixels of the rectangle pass the test.
int count_pixels(Opengles1Display& display, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                 const std::function<bool(Rgb)>& test) {
  std::vector<std::uint8_t> rgba = display.read_pixels(x, y, w, h);
  int count = 0;
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4) count += test(Rgb{rgba[i], rgba[i + 1], rgba[i + 2]}) ? 1 : 0;
  return count;
}

TEST(PopupPixels, FramedContentWithTintedLinks) {
  Opengles1Display& display = test_screen();
  WindowAssets files;
  TileSetFont* font = load_default_font(files);
  NamedRule farm("Farm");
  Popup popup(link_o(&farm, "Farm"), to_o("Plain"), font);
  popup.skin = load_skin(files, default_skin_path);
  popup.left = popup.top = 32;
  display.begin();
  display.clear(0, 0, 0);
  popup.draw(display);  // its first drawing, framed already
  // 5 items wide and two lines high, with the margins: 66 x 48 from (32, 32).
  ASSERT_EQ(popup.width, 66);
  ASSERT_EQ(popup.height, 48);

  // The frame line along each edge, one pixel in: bright and bluish; black outside.
  for (auto [x, y] : {std::pair{64, 33}, std::pair{64, 78}, std::pair{33, 56}, std::pair{96, 56}}) {
    Rgb frame = pixel_at(display, x, y);
    EXPECT_GT(frame.r + frame.g + frame.b, 300) << x << "," << y << " " << frame;
    EXPECT_GT(frame.b, frame.g) << x << "," << y << " " << frame;
  }
  EXPECT_EQ(pixel_at(display, 100, 56), black);
  EXPECT_EQ(pixel_at(display, 64, 82), black);

  auto tinted = [](Rgb c) { return c.b > 200 && c.r > 100 && c.b > c.r + 60 && c.g > c.r + 30; };
  auto white_ink = [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; };
  // The title's link from (36, 36), 40 pixels wide; the body one line (20 pixels) lower.
  EXPECT_GT(count_pixels(display, 36, 36, 40, 20, tinted), 10);
  EXPECT_EQ(count_pixels(display, 36, 36, 40, 20, white_ink), 0);
  EXPECT_GT(count_pixels(display, 36, 60, 50, 16, white_ink), 10);
  EXPECT_EQ(count_pixels(display, 36, 60, 50, 16, tinted), 0);
  EXPECT_EQ(display.last_error, 0);
  EXPECT_EQ(display.current_color(), (Color{1, 1, 1, 1}));
}

}  // namespace
