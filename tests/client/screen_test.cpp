// The shapes drawn in a real window (OpenGL ES under the X server), read back pixel by pixel.
#include <SDL/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

#include "client/display/input_event.h"
#include "client/test_screen.h"
#include "game/fog_of_war.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"

namespace {

// Each test starts from a blue window at scale 1 and an opaque white tint.
Opengles1Display& fresh_screen() {
  Opengles1Display& display = test_screen();
  display.begin();
  display.clear(0, 0, 1);
  return display;
}

TEST(Screen, HealthBarIsGreenBelowTheLevelAndRedAbove) {
  struct Case {
    std::int64_t level;
    std::int64_t red_until;  // the first row of green
  };
  // A 40 x 100 bar centred on (128, 128): rows 78 to 177.
  for (Case c : {Case{100, 98}, Case{50, 128}, Case{0, 178}}) {
    Opengles1Display& display = fresh_screen();
    Opengles1Image* bar = solid_image(display, 40, 100, white);
    display.blit_health(bar, 128, 128, 0, c.level);
    EXPECT_EQ(pixel_at(display, 128, 79), red) << "level " << c.level;
    EXPECT_EQ(pixel_at(display, 128, c.red_until - 2), red) << "level " << c.level;
    if (c.red_until < 178) {
      EXPECT_EQ(pixel_at(display, 128, c.red_until + 2), (Rgb{0, 178, 0})) << "level " << c.level;
    }
    EXPECT_EQ(pixel_at(display, 128, 180), blue) << "level " << c.level;
    EXPECT_EQ(display.last_error, 0);
  }
}

TEST(Screen, PlanetFanShadesLotsByWhatTheNationKnows) {
  Opengles1Display& display = fresh_screen();
  auto* planet = new Planet(Position(0, 0), 11);
  ASSERT_EQ(planet->lots.size(), 4u);
  auto* nation = new Nation("Watchers");
  nation->eyes_on(Height::low(), false).set(planet->lots[0], 1);
  nation->memory_of_lots.set(planet->lots[1], new MemoryOfLot(planet->lots[1]));
  Opengles1Image* disc = solid_image(display, 100, 100, white);
  display.blit_planet(disc, 128, 128, planet, nation, 1.0);
  // Lot 0 lies between the middle of the right edge and the middle of the bottom edge, and the
  // lots follow clockwise.
  EXPECT_EQ(pixel_at(display, 150, 150), white);  // seen
  Rgb remembered = pixel_at(display, 106, 150);
  EXPECT_NEAR(remembered.r, 128, 1);  // remembered: half
  EXPECT_EQ(remembered.r, remembered.b);
  EXPECT_EQ(pixel_at(display, 106, 106), black);  // unknown: opaque black
  EXPECT_EQ(pixel_at(display, 150, 106), black);
  EXPECT_EQ(pixel_at(display, 190, 128), blue);  // outside the square
}

TEST(Screen, BuildingRisesBrickByBrick) {
  struct Case {
    std::int64_t progress;
    std::int64_t top;            // first row of the full layers
    std::int64_t partial_right;  // the partial layer's right edge (0 for none)
  };
  // A 48 x 48 image centred on (128, 128): rows and columns 104 to 151, 4 x 4 bricks.
  for (Case c : {Case{0, 128, 0}, Case{500, 116, 0}, Case{560, 116, 0}, Case{600, 116, 116}, Case{1000, 104, 0}}) {
    Opengles1Display& display = fresh_screen();
    Opengles1Image* house = solid_image(display, 48, 48, white);
    display.blit_brick_by_brick(house, 128, 128, 0, c.progress);
    EXPECT_EQ(pixel_at(display, 140, c.top + 1), white) << c.progress;
    EXPECT_EQ(pixel_at(display, 140, 150), white) << c.progress;
    if (c.top > 104) {
      EXPECT_EQ(pixel_at(display, 140, c.top - 2), blue) << c.progress;
    }
    if (c.partial_right > 0) {
      EXPECT_EQ(pixel_at(display, 106, 113), white) << c.progress;
      EXPECT_EQ(pixel_at(display, c.partial_right + 2, 113), blue) << c.progress;
      EXPECT_EQ(pixel_at(display, 106, 107), blue) << c.progress;
    }
  }
}

TEST(Screen, MirroredImageShowsItsLeftColumnOnTheRight) {
  Opengles1Display& display = fresh_screen();
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < 20; ++row)
    for (int column = 0; column < 40; ++column) {
      bool left = column < 20;
      for (int value : {left ? 255 : 0, left ? 0 : 255, 0, 255}) pixels.push_back(static_cast<std::uint8_t>(value));
    }
  Opengles1Image* image = display.image_from_pixels(40, 20, pixels.data());
  Opengles1Image* mirrored = image->mirror();
  EXPECT_EQ(mirrored->center_x, image->center_x);
  EXPECT_EQ(mirrored->center_y, image->center_y);
  display.blit_rotated(image, 128, 60, 0);
  display.blit_rotated(mirrored, 128, 128, 0);
  EXPECT_EQ(pixel_at(display, 118, 60), red);
  EXPECT_EQ(pixel_at(display, 138, 60), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixel_at(display, 118, 128), (Rgb{0, 255, 0}));
  EXPECT_EQ(pixel_at(display, 138, 128), red);
}

TEST(Screen, TintAppliesUntilResetAlsoAfterShapesWithColoursOfTheirOwn) {
  Opengles1Display& display = fresh_screen();
  Opengles1Image* square = solid_image(display, 20, 20, white);
  display.color(1, 0, 0, 1);
  display.blit(square, 10, 10);
  display.blit_health(square, 128, 128, 0, 50);
  display.blit(square, 40, 10);
  display.reset_color();
  display.blit(square, 70, 10);
  EXPECT_EQ(pixel_at(display, 20, 20), red);
  EXPECT_EQ(pixel_at(display, 50, 20), red);
  EXPECT_EQ(pixel_at(display, 80, 20), white);
}

TEST(Screen, HalfFadeShowsOnlyOnBlendedImages) {
  Opengles1Display& display = fresh_screen();
  Opengles1Image* blended = solid_image(display, 40, 100, white, 254);
  Opengles1Image* opaque = solid_image(display, 40, 100, white);
  ASSERT_NE(blended->blended, 0);
  ASSERT_EQ(opaque->blended, 0);
  display.blit_rotated_half(blended, 60, 128, 0);
  display.blit_rotated_half(opaque, 180, 128, 0);
  Rgb top = pixel_at(display, 60, 80);
  Rgb bottom = pixel_at(display, 60, 176);
  EXPECT_GT(top.r, 240);
  EXPECT_LT(bottom.r, 15);
  EXPECT_GT(bottom.b, 240);
  EXPECT_EQ(pixel_at(display, 180, 176), white);
}

TEST(Screen, ViewportScalesDrawingCoordinatesToTheWindow) {
  Opengles1Display& display = fresh_screen();
  display.set_viewport(0, 0, screen_size / 2, screen_size / 2);  // zoom 2
  display.blit(solid_image(display, 10, 10, white), 50, 50);     // window pixels 100 to 119
  EXPECT_EQ(pixel_at(display, 101, 101), white);
  EXPECT_EQ(pixel_at(display, 118, 118), white);
  EXPECT_EQ(pixel_at(display, 122, 110), blue);
}

// A scene of every kind of draw: pieces of one sheet, rotated, stretched, tinted, blended,
// shapes with colours of their own, another texture in between, and draws off the window.
void draw_mixed_scene(Opengles1Display& display) {
  std::vector<std::uint8_t> pixels;
  for (int row = 0; row < 64; ++row)
    for (int column = 0; column < 64; ++column)
      for (int value : {column * 4, row * 4, 255 - column * 2, column < 32 ? 255 : 128 + row})
        pixels.push_back(static_cast<std::uint8_t>(value));
  static Opengles1Image* sheet = nullptr;
  static Opengles1Image* other = nullptr;
  if (sheet == nullptr) {
    sheet = display.image_from_pixels(64, 64, pixels.data());
    other = solid_image(display, 16, 16, red);
  }
  Opengles1Image* left = sheet->subimage(0, 0, 32, 32);
  Opengles1Image* right = sheet->subimage(32, 16, 32, 48);
  auto* planet = new Planet(Position(0, 0), 30);
  auto* nation = new Nation("Watchers");
  nation->eyes_on(Height::low(), false).set(planet->lots[0], 1);
  nation->memory_of_lots.set(planet->lots[2], new MemoryOfLot(planet->lots[2]));
  for (int i = 0; i < 40; ++i) {
    double x = 13.0 + (i * 37) % 230, y = 7.5 + (i * 53) % 240;
    if (i % 5 == 0) display.color(1, 0.5, 0.25, 0.6);
    display.blit_rotated(i % 2 == 0 ? left : right, x, y, i * 0.37);
    if (i % 5 == 0) display.reset_color();
    if (i % 7 == 0) display.blit(other, y, x);
    if (i % 11 == 0) display.blit_health(left, x, y + 10, 0.2, i * 2);
  }
  display.blit_stretched(right, 10, 10, 20, 200, 240, 180, 200, 30);
  display.blit_rotated_half(sheet, 128, 128, 0.5);
  display.blit_planet(sheet, 60, 190, planet, nation, 0.8);
  display.blit_brick_by_brick(sheet, 190, 60, 0.1, 700);
  display.blit_rotated(left, -100, -100, 0);   // off the window
  display.blit_rotated(right, 400, 128, 1.0);  // off the window
  display.blit(other, 250, 250);               // a corner on the window
}

TEST(Screen, BatchedDrawsGiveTheSamePixelsInFewerCalls) {
  std::vector<std::uint8_t> frames[2];
  std::int64_t calls[2];
  for (bool batching : {false, true}) {
    Opengles1Display& display = fresh_screen();
    display.set_batching(batching);
    std::int64_t before = display.draw_calls();
    draw_mixed_scene(display);
    frames[batching] = display.read_pixels(0, 0, screen_size, screen_size);
    calls[batching] = display.draw_calls() - before;
    display.set_batching(true);
  }
  // The same pixels: the processor places the vertices in single precision as the driver does,
  // in another order of operations, so a filtered texel of a turned image may round the other
  // way; never by more than one level, and never a pixel covered or left that was not.
  std::int64_t differing = 0, worst = 0;
  for (std::size_t i = 0; i < frames[0].size(); ++i) {
    int difference = std::abs(frames[0][i] - frames[1][i]);
    differing += difference != 0;
    worst = std::max<std::int64_t>(worst, difference);
  }
  EXPECT_LE(worst, 1);
  EXPECT_LT(differing, 20);
  EXPECT_LT(calls[1] * 2, calls[0]) << calls[1] << " batched, " << calls[0] << " one by one";
}

}  // namespace

namespace {

SDL_Event key_event(Uint8 type, SDLKey sym) {
  SDL_Event event{};
  event.type = type;
  event.key.type = type;
  event.key.keysym.sym = sym;
  return event;
}

TEST(Screen, SdlEventsArriveAsInputEventsInOrder) {
  Opengles1Display& display = test_screen();
  display.poll_events();  // whatever the window got so far
  std::vector<SDL_Event> sent;
  sent.push_back(key_event(SDL_KEYDOWN, SDLK_ESCAPE));
  sent.push_back(key_event(SDL_KEYUP, SDLK_g));
  SDL_Event motion{};
  motion.type = SDL_MOUSEMOTION;
  motion.motion.type = SDL_MOUSEMOTION;
  motion.motion.x = 12;
  motion.motion.y = 34;
  motion.motion.state = SDL_BUTTON(1);
  sent.push_back(motion);
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEBUTTONUP;
  wheel.button.type = SDL_MOUSEBUTTONUP;
  wheel.button.button = SDL_BUTTON_WHEELDOWN;
  wheel.button.x = 5;
  wheel.button.y = 6;
  sent.push_back(wheel);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  sent.push_back(quit);
  for (SDL_Event& event : sent) ASSERT_EQ(SDL_PushEvent(&event), 0);

  std::vector<InputEvent*> events = display.poll_events();
  ASSERT_EQ(events.size(), 5u);
  auto* escape = dynamic_cast<KeyEvent*>(events[0]);
  ASSERT_NE(escape, nullptr);
  EXPECT_EQ(escape->name, "escape");
  EXPECT_TRUE(escape->is_down);
  auto* g = dynamic_cast<KeyEvent*>(events[1]);
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(g->character(), 'g');
  EXPECT_FALSE(g->is_down);
  auto* drag = dynamic_cast<PointerMotionEvent*>(events[2]);
  ASSERT_NE(drag, nullptr);
  EXPECT_TRUE(drag->is_minor());
  EXPECT_TRUE(drag->pressed());
  EXPECT_DOUBLE_EQ(drag->x, 12);
  EXPECT_DOUBLE_EQ(drag->y, 34);
  auto* button = dynamic_cast<PointerButtonEvent*>(events[3]);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->button, 5);
  EXPECT_TRUE(button->depressed());
  EXPECT_DOUBLE_EQ(button->x, 5);
  EXPECT_NE(dynamic_cast<QuitEvent*>(events[4]), nullptr);
}

}  // namespace
