// The one window of the client tests (SDL opens one per process), under the X server that the
// test command starts when there is no display.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <gtest/gtest.h>

#include "client/display/opengles1_display.h"

inline constexpr std::int64_t screen_size = 256;

// Opened on first use.
inline Opengles1Display& test_screen() {
  static Opengles1Display* display = nullptr;
  if (display == nullptr) {
    if (std::getenv("DISPLAY") == nullptr) ADD_FAILURE() << "no X display: run the tests through scripts/test";
    display = new Opengles1Display(screen_size, screen_size, "client tests");
  }
  display->set_viewport(0, 0, screen_size, screen_size);
  display->reset_color();
  return *display;
}

struct Rgb {
  int r;
  int g;
  int b;
  bool operator==(const Rgb&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgb& c) {
  return out << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

// The pixel at (x, y) of what is drawn so far in this frame.
inline Rgb pixel_at(Opengles1Display& display, std::int64_t x, std::int64_t y) {
  std::vector<std::uint8_t> rgba = display.read_pixels(x, y, 1, 1);
  return Rgb{rgba[0], rgba[1], rgba[2]};
}

// A w x h image of one colour (alpha 255 unless given).
inline Opengles1Image* solid_image(Display& display, std::int64_t w, std::int64_t h, Rgb color, int alpha = 255) {
  std::vector<std::uint8_t> pixels;
  for (std::int64_t i = 0; i < w * h; ++i) {
    pixels.push_back(static_cast<std::uint8_t>(color.r));
    pixels.push_back(static_cast<std::uint8_t>(color.g));
    pixels.push_back(static_cast<std::uint8_t>(color.b));
    pixels.push_back(static_cast<std::uint8_t>(alpha));
  }
  return display.image_from_pixels(w, h, pixels.data());
}

inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
