// What the shapes hand to the display, checked on the recording display: vertices in the
// image's unit square, texture coordinates from the image's source rectangle, colours.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "client/display/recording_display.h"
#include "client/display/tile_set_font.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "lib/numbers.h"

namespace {

// Every byte is 255, four bytes a pixel, so the picture is opaque white and any colour a draw
// records comes from the draw itself.
Opengles1Image* blank_image(Display& display, std::int64_t w, std::int64_t h) {
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(w * h * 4), 255);
  return display.image_from_pixels(w, h, pixels.data());
}

std::vector<float> flat(std::initializer_list<float> values) { return values; }

TEST(Shapes, BricksOfAPartialLayerGrowFromTheLeft) {
  RecordingDisplay display(100, 100);
  Opengles1Image* house = blank_image(display, 48, 48);
  display.blit_brick_by_brick(house, 5, 6, 0.5, 600);
  ASSERT_EQ(display.calls.size(), 1u);
  const DrawCall& call = display.calls[0];
  EXPECT_EQ(call.op, "native_blit_brick_by_brick");
  EXPECT_TRUE(call.rgba.empty());  // the tint applies
  // Each row is six vertices of x, y, z, two triangles: the first covers the full width from y
  // 0.25 to 1, the second only x 0 to 0.25 of the band from y 0.125 to 0.25, so the layer still
  // being built starts at the left edge.
  EXPECT_EQ(call.xyz,
            flat({0, 1,     0, 0, 0.25, 0, 1,    0.25, 0, 1,    0.25, 0, 1,    1,     0, 0, 1,     0,  // two layers
                  0, 0.125, 0, 0, 0.25, 0, 0.25, 0.25, 0, 0.25, 0.25, 0, 0.25, 0.125, 0, 0, 0.125, 0}));
  EXPECT_DOUBLE_EQ(call.angle, 0.5);

  // Too small for a brick: the whole image.
  display.blit_brick_by_brick(blank_image(display, 8, 30), 0, 0, 0, 100);
  // An 8 by 30 image gives a single quad over the whole unit square, two triangles, whatever the
  // last argument.
  EXPECT_EQ(display.calls[1].xyz, flat({0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}));
}

TEST(Shapes, PlanetFanOfFourLotsReachesOneQuarterOfTheBorderEach) {
  RecordingDisplay display(100, 100);
  Opengles1Image* disc = blank_image(display, 64, 64)->subimage(0, 32, 64, 32);  // texture rows 0.5 to 1
  auto* planet = new Planet(Position(0, 0), 11);
  auto* nation = new Nation("Blind");
  display.blit_planet(disc, 50, 50, planet, nation, 0.8);
  const DrawCall& call = display.calls.at(0);
  EXPECT_EQ(call.op, "blit_pie");
  ASSERT_EQ(call.xyz.size(), 36u);
  // Border points a quarter turn apart, from the right edge through (0.5, 1) and the left edge:
  // lot 0 runs from (1, 0.5) to (0.5, 1), and lot 3 closes back at (1, 0.5).
  const float expected_border[5][2] = {{1, 0.5}, {0.5, 1}, {0, 0.5}, {0.5, 0}, {1, 0.5}};
  for (int lot = 0; lot < 4; ++lot) {
    // The 36 floats are four triangles of nine: v[0..2] the centre, v[3..5] and v[6..8] the lot's
    // two border points.
    const float* v = &call.xyz[static_cast<std::size_t>(9 * lot)];
    EXPECT_FLOAT_EQ(v[0], 0.5f);
    EXPECT_NEAR(v[3], expected_border[lot][0], 1e-6) << lot;
    EXPECT_NEAR(v[4], expected_border[lot][1], 1e-6) << lot;
    EXPECT_NEAR(v[6], expected_border[lot + 1][0], 1e-6) << lot;
    EXPECT_NEAR(v[7], expected_border[lot + 1][1], 1e-6) << lot;
  }
  // The centre's texture point lies in the middle of the piece's source rectangle.
  EXPECT_FLOAT_EQ(call.uv[0], 0.5f);
  // The piece covers texture rows 0.5 to 1, so its middle is (0.5 + 1) / 2 = 0.75.
  EXPECT_FLOAT_EQ(call.uv[1], 0.75f);
  // Nothing known: opaque black.
  EXPECT_EQ(std::vector<float>(call.rgba.begin(), call.rgba.begin() + 4), flat({0, 0, 0, 1}));
}

TEST(Shapes, ADiscKnownOpaqueInsideIsDrawnUnblendedThereAndBlendedOnlyOnItsRim) {
  RecordingDisplay display(100, 100);
  Opengles1Image* disc = blank_image(display, 64, 64);
  // Marked blended so that the inside's own image, which must come back with blended 0 on the same
  // texture and scale, can be told from the disc.
  disc->blended = 1;
  auto* planet = new Planet(Position(0, 0), 11);
  auto* nation = new Nation("Blind");
  nation->eyes_on(Height::low(), false).set(planet->lots[1], 1);
  // Radii in the unit square, measured from its centre (0.5, 0.5) by `reach`: the inside stays
  // within 0.45, and the rim runs from there out to at least 0.49.
  const double opaque = 0.45, clear = 0.49;
  for (double scale : {0.5, 2.0}) {  // the image's scale at the time of the draw holds for both parts
    disc->set_scale(scale);
    display.calls.clear();
    display.blit_planet_disc(disc, 50, 50, planet, nation, 0.8, opaque, clear);
    ASSERT_EQ(display.calls.size(), 2u);
    const DrawCall& inside = display.calls[0];
    const DrawCall& rim = display.calls[1];
    EXPECT_EQ(inside.image->blended, 0);
    EXPECT_EQ(inside.image->texture, disc->texture);
    EXPECT_FLOAT_EQ(inside.image->scale, disc->scale);
    EXPECT_EQ(rim.image, disc);
    auto reach = [](const DrawCall& call, std::size_t vertex) {
      return std::hypot(call.xyz[3 * vertex] - 0.5, call.xyz[3 * vertex + 1] - 0.5);
    };
    for (std::size_t v = 0; v < inside.xyz.size() / 3; ++v) EXPECT_LE(reach(inside, v), opaque + 1e-6);
    double farthest = 0;
    for (std::size_t v = 0; v < rim.xyz.size() / 3; ++v) {
      EXPECT_GE(reach(rim, v), opaque - 1e-6);
      farthest = std::max(farthest, reach(rim, v));
      // Inside the image's square: no texture point of a neighbouring piece.
      EXPECT_LE(rim.xyz[3 * v], 1.0f);
      EXPECT_GE(rim.xyz[3 * v], 0.0f);
      EXPECT_LE(rim.xyz[3 * v + 1], 1.0f);
      EXPECT_GE(rim.xyz[3 * v + 1], 0.0f);
    }
    // Some rim vertex reaches the clear radius, so the rim covers the whole band between the two
    // radii.
    EXPECT_GE(farthest, clear);
    // Lot 1 (a quarter turn from the right, clockwise) seen, the others black, in both parts.
    auto colour_at = [](const DrawCall& call, double angle) {
      for (std::size_t v = 0; v + 2 < call.xyz.size() / 3; v += 3) {
        const double a = std::atan2((call.xyz[3 * v + 4] + call.xyz[3 * v + 7]) / 2 - 0.5,
                                    (call.xyz[3 * v + 3] + call.xyz[3 * v + 6]) / 2 - 0.5);
        if (std::abs(std::remainder(a - angle, TWO_PI)) < 0.2) return call.rgba[4 * v];
      }
      return -1.0f;
    };
    // Lot 1 covers the angles from π/2 to π, between the border points (0.5, 1) and (0, 0.5), so
    // 3π/4 is its middle; its red is the 0.8 passed to the draw, while lot 0 around π/4 stays
    // black.
    EXPECT_FLOAT_EQ(colour_at(inside, 3 * PI / 4), 0.8f);
    EXPECT_FLOAT_EQ(colour_at(inside, PI / 4), 0.0f);
    EXPECT_FLOAT_EQ(colour_at(rim, 3 * PI / 4), 0.8f);
    EXPECT_FLOAT_EQ(colour_at(rim, -PI / 2), 0.0f);
  }
}

TEST(Shapes, ImagesAndPieces) {
  RecordingDisplay display(100, 100);
  Opengles1Image* atlas = blank_image(display, 200, 100);
  // Centres are the scaled size halved: 200 × 0.5 / 2 = 50 and 100 × 0.5 / 2 = 25.
  atlas->set_scale(0.5);
  EXPECT_EQ(atlas->center_x, 50);
  EXPECT_EQ(atlas->center_y, 25);
  // Source edges are pixels over the atlas size: x from 50 / 200 = 0.25 to 80 / 200 = 0.4, y from
  // 20 / 100 = 0.2 to 31 / 100 = 0.31.
  Opengles1Image* piece = atlas->subimage(50, 20, 30, 11);
  EXPECT_EQ(piece->texture, atlas->texture);
  EXPECT_FLOAT_EQ(piece->src_xo, 0.25f);
  EXPECT_FLOAT_EQ(piece->src_xi, 0.4f);
  EXPECT_FLOAT_EQ(piece->src_yo, 0.2f);
  EXPECT_FLOAT_EQ(piece->src_yi, 0.31f);
  EXPECT_EQ(piece->center_x, 7);  // 30 × 0.5 × 0.5, truncated
  EXPECT_EQ(piece->center_y, 2);
  Opengles1Image* mirrored = piece->mirror();
  EXPECT_FLOAT_EQ(mirrored->src_xo, 0.4f);
  EXPECT_FLOAT_EQ(mirrored->src_xi, 0.25f);
  display.blit_centered(piece, 20, 20);
  // The draw is moved back by the piece's centre: 20 - 7 = 13 and 20 - 2 = 18.
  EXPECT_DOUBLE_EQ(display.calls.at(0).x, 13);
  EXPECT_DOUBLE_EQ(display.calls.at(0).y, 18);
}

TEST(Shapes, TextDrawsEachByteFromItsFirstCellAtTheFontsAdvance) {
  RecordingDisplay display(100, 100);
  Opengles1Image* sheet = blank_image(display, 64, 64);  // 2 × 2 cells of 32
  sheet->set_scale(0.5);
  TileSetFont font(sheet, 32, 32, "ab a");
  font.init();
  font.hspace = -22;
  EXPECT_EQ(font.glyphs.size(), 4u);
  EXPECT_EQ(font.char_image('a'), font.glyphs[0]);  // not the second "a"
  EXPECT_EQ(font.char_image('z'), nullptr);
  // The second 'a' is the lower right cell, whose top edge is 32 / 64 = 0.5.
  EXPECT_FLOAT_EQ(font.glyphs[3]->src_yo, 0.5f);
  // The pen moves the same step for each byte, the missing 'z' included: 'b' at 4, then 'a' two
  // steps on at 24, so each step is 10 with this font.
  display.text("bza", &font, 4, 7);
  ASSERT_EQ(display.calls.size(), 2u);  // z has no glyph but takes its place
  EXPECT_EQ(display.calls[0].image, font.glyphs[1]);
  EXPECT_DOUBLE_EQ(display.calls[0].x, 4);
  EXPECT_EQ(display.calls[1].image, font.glyphs[0]);
  EXPECT_DOUBLE_EQ(display.calls[1].x, 24);
  EXPECT_DOUBLE_EQ(display.calls[1].y, 7);
}

}  // namespace
