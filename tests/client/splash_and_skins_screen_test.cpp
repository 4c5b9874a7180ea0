// The splash and the two skins drawn in a real window and read back pixel by pixel.
#include <gtest/gtest.h>

#include <functional>

#include "client/assets/drawing.h"
#include "client/assets/splash_images.h"
#include "client/screens/splash_screen.h"
#include "client/test_screen.h"
#include "client/toolkit/border_images.h"
#include "client/window_assets.h"
#include "lib/random.h"

namespace {

SplashImages* window_splash_images() {
  static SplashImages* images = [] {
    WindowAssets files;
    auto* loaded = new SplashImages();
    loaded->load_all(files);
    return loaded;
  }();
  return images;
}

// Whether some pixel of the rectangle passes the test.
bool any_pixel(Opengles1Display& display, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
               const std::function<bool(Rgb)>& test) {
  std::vector<std::uint8_t> rgba = display.read_pixels(x, y, w, h);
  for (std::size_t i = 0; i + 3 < rgba.size(); i += 4)
    if (test(Rgb{rgba[i], rgba[i + 1], rgba[i + 2]})) return true;
  return false;
}

TEST(SplashScreenPixels, BarAtHalfAndFullWidthAndGreenVersionText) {
  seed_random(11);
  Opengles1Display& display = test_screen();
  SplashScreen splash(window_splash_images());
  // The bar's band in a 256-pixel window: rows 128 to 159; its middle row.
  const std::int64_t row = 256 - 112;
  display.begin();
  splash.draw_frame(display);
  std::vector<std::uint8_t> without = display.read_pixels(0, row, 256, 1);

  ProgressListener progress(2);
  splash.progress = &progress;
  for (std::int64_t ticks : {1, 2}) {
    progress.ticks = ticks;
    display.begin();
    splash.draw_frame(display);
    std::vector<std::uint8_t> with = display.read_pixels(0, row, 256, 1);
    const std::int64_t right = 256 * ticks / 2;
    for (std::int64_t x = 16; x < 256; x += 8) {
      Rgb seen{with[4 * x], with[4 * x + 1], with[4 * x + 2]};
      Rgb before{without[4 * x], without[4 * x + 1], without[4 * x + 2]};
      if (x < right - 16) {
        // The bar's blue texture.
        EXPECT_GT(seen.b, 150) << "ticks " << ticks << " x " << x << " " << seen;
        EXPECT_GT(seen.b, seen.r + 60) << "ticks " << ticks << " x " << x << " " << seen;
      } else if (x > right + 2) {
        EXPECT_EQ(seen, before) << "ticks " << ticks << " x " << x;
      }
    }
  }
  // The version text, green on what lies below it, 32 pixels from the left and the bottom
  // edge of its line; nothing else on the splash is pure green.
  auto green = [](Rgb c) { return c.g > 120 && c.r < 40 && c.b < 40; };
  EXPECT_TRUE(any_pixel(display, 32, 192, 40, 16, green));
  EXPECT_FALSE(any_pixel(display, 80, 0, 176, 256, green));
  EXPECT_FALSE(any_pixel(display, 0, 0, 256, 190, green));
}

TEST(SplashScreenPixels, BothSkinsFrameTheirBoxes) {
  Opengles1Display& display = test_screen();
  WindowAssets files;
  BorderImageSet* default_skin = load_skin(files, "controls/default.png");
  BorderImageSet* green = load_skin(files, "controls/green.png");
  display.begin();
  display.clear(0, 0, 0);
  default_skin->draw(display, 20, 20, 100, 60);  // 20..119 x 20..79
  green->draw(display, 20, 120, 200, 100);       // 20..219 x 120..219
  struct Box {
    const char* name;
    std::int64_t left, top, right, bottom;  // inclusive
    bool green;
  };
  for (Box box : {Box{"default", 20, 20, 119, 79, false}, Box{"green", 20, 120, 219, 219, true}}) {
    const std::int64_t mx = (box.left + box.right) / 2, my = (box.top + box.bottom) / 2;
    // The frame line along each edge, one pixel in: bright, of the skin's hue.
    for (auto [x, y] : {std::pair{mx, box.top + 1}, std::pair{mx, box.bottom - 1}, std::pair{box.left + 1, my},
                        std::pair{box.right - 1, my}}) {
      Rgb frame = pixel_at(display, x, y);
      EXPECT_GT(frame.r + frame.g + frame.b, 300) << box.name << " " << x << "," << y << " " << frame;
      if (box.green) {
        EXPECT_GT(frame.g, frame.b + 40) << box.name << " " << frame;
      } else {
        EXPECT_GT(frame.b, frame.g + 20) << box.name << " " << frame;
      }
    }
    // The panel: dark, of the skin's hue, even far from the corners of a stretched box.
    Rgb panel = pixel_at(display, mx, my);
    EXPECT_LT(panel.r + panel.g + panel.b, 200) << box.name << " " << panel;
    EXPECT_GT(panel.r + panel.g + panel.b, 30) << box.name << " " << panel;
    if (box.green) {
      EXPECT_GT(panel.g, panel.b) << box.name << " " << panel;
    } else {
      EXPECT_GT(panel.b, panel.g) << box.name << " " << panel;
    }
    // Nothing outside the box.
    EXPECT_EQ(pixel_at(display, box.right + 2, my), black) << box.name;
    EXPECT_EQ(pixel_at(display, mx, box.bottom + 2), black) << box.name;
    EXPECT_EQ(pixel_at(display, box.left - 2, my), black) << box.name;
  }
  EXPECT_EQ(display.last_error, 0);
}

}  // namespace
