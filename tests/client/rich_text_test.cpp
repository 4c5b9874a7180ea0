// Rich text laid out on the recording display: one advance per item, line breaks, the link tint
// and the link rectangles, images one cell wide, advancing by that width, untinted inside links.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/display/tile_set_font.h"
#include "client/display/recording_display.h"
#include "client/toolkit/rich_text.h"

namespace {

constexpr Color white{1, 1, 1, 1};

// A font of 32 x 32 cells with an advance of 10 and a line height of 20.
struct TestFont {
  RecordingDisplay display{640, 480};
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(32 * 8 * 32 * 4, 255);
  TileSetFont font{display.image_from_pixels(32 * 8, 32, pixels.data()), 32, 32, "abcFrmx "};

  TestFont() {
    font.init();
    font.hspace = -22;
    font.vspace = -12;
  }
  const Opengles1Image* glyph(char c) const { return font.char_image(static_cast<unsigned char>(c)); }
};

struct Blit {
  const Opengles1Image* image;
  double x;
  double y;
  Color tint;
  bool operator==(const Blit&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Blit& b) {
  return out << "(" << b.x << ", " << b.y << " tint " << b.tint.red << ")";
}

std::vector<Blit> blits(const RecordingDisplay& display) {
  std::vector<Blit> list;
  for (const DrawCall& call : display.calls) {
    EXPECT_EQ(call.op, "blit");
    list.push_back({call.image, call.x, call.y, call.tint});
  }
  return list;
}

TEST(RichTextLayout, CharactersLinksAndLineBreaksAtOneAdvanceEach) {
  TestFont t;
  NamedRule farm("Farm");
  RichText text = to_o("ab") + link_o(&farm, "Farm") + to_o("\nc");
  std::vector<OpulentLinkControl> links = opulent_text(t.display, text, t.font, 0, 0);

  EXPECT_EQ(blits(t.display), (std::vector<Blit>{{t.glyph('a'), 0, 0, white},
                                                 {t.glyph('b'), 10, 0, white},
                                                 {t.glyph('F'), 20, 0, link_tint},
                                                 {t.glyph('a'), 30, 0, link_tint},
                                                 {t.glyph('r'), 40, 0, link_tint},
                                                 {t.glyph('m'), 50, 0, link_tint},
                                                 {t.glyph('c'), 0, 20, white}}));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].rule, &farm);
  EXPECT_EQ((std::vector<std::int64_t>{links[0].left, links[0].top, links[0].width, links[0].height}),
            (std::vector<std::int64_t>{20, 0, 40, 20}));
  EXPECT_EQ(t.display.current_color(), white);
}

TEST(RichTextLayout, SpacesAndMissingGlyphsAdvanceWithoutDrawingAndLinksAppendInOrder) {
  TestFont t;
  NamedRule a("a"), b("b");
  std::vector<OpulentLinkControl> links(1, OpulentLinkControl(&b, 1, 2, 3, 4));  // kept, appended to
  opulent_text(t.display, to_o("x q") + link_o(&a, "a") + to_o("\n") + link_o(&b, "bb"), t.font, 5.5, 100, links);
  EXPECT_EQ(blits(t.display), (std::vector<Blit>{{t.glyph('x'), 5.5, 100, white},
                                                 {t.glyph('a'), 35.5, 100, link_tint},
                                                 {t.glyph('b'), 5.5, 120, link_tint},
                                                 {t.glyph('b'), 15.5, 120, link_tint}}));
  ASSERT_EQ(links.size(), 3u);
  EXPECT_EQ(links[1].rule, &a);
  EXPECT_EQ((std::vector<std::int64_t>{links[1].left, links[1].top, links[1].width}), (std::vector<std::int64_t>{35, 100, 10}));
  EXPECT_EQ((std::vector<std::int64_t>{links[2].left, links[2].top, links[2].width}), (std::vector<std::int64_t>{5, 120, 20}));
}

TEST(RichTextLayout, ImagesAreOneCellWideAdvanceByThatWidthUntintedInALinkAndKeepTheirScale) {
  TestFont t;
  std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
  Opengles1Image* picture = t.display.image_from_pixels(64, 64, pixels.data());
  picture->set_scale(0.7);
  NamedRule farm("Farm");
  // Drawn at half scale, 32 pixels wide, from the pen on: its centre is 16 pixels right of the
  // pen and a quarter line below it, and the pen moves on by 32.
  std::vector<OpulentLinkControl> links =
      opulent_text(t.display, link_o(&farm, "F ", picture) + to_o("x") + image_o(picture), t.font, 0, 0);
  EXPECT_EQ(blits(t.display), (std::vector<Blit>{{t.glyph('F'), 0, 0, link_tint},
                                                 {picture, 36 - 16, 5 - 16, white},
                                                 {t.glyph('x'), 52, 0, white},
                                                 {picture, 78 - 16, 5 - 16, white}}));
  EXPECT_FLOAT_EQ(picture->scale, 0.7f);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].width, 52);  // "F", the space and the image
  EXPECT_EQ(to_o("ab").items() + 1, (to_o("ab") + image_o(picture)).items());
  EXPECT_EQ((image_o(picture) + link_o(&farm, "Farm")).plain(), "#Farm");

  // The size a text takes: the longest line, all the lines, and how far its images reach out
  // of them (a quarter line below the top, 32 high: 11 above the first line, 1 below the last).
  RichTextSize size = rich_text_size(to_o("ab\n") + link_o(&farm, "F ", picture) + to_o("cd\n"), t.font);
  EXPECT_EQ(size.width, 72);
  EXPECT_EQ(size.height, 60);
  EXPECT_EQ(size.above, 0);
  EXPECT_EQ(size.below, 0);
  RichTextSize pictured = rich_text_size(image_o(picture) + to_o("ab"), t.font);
  EXPECT_EQ(pictured.width, 52);
  EXPECT_EQ(pictured.above, 11);
  EXPECT_EQ(pictured.below, 1);
  EXPECT_EQ(rich_text_size(RichText(), t.font).height, 20);
}

TEST(RichTextLayout, APictureBetweenWordsPushesTheNextWordAndLinkPastIt) {
  TestFont t;
  std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
  Opengles1Image* picture = t.display.image_from_pixels(32, 32, pixels.data());
  NamedRule farm("Farm");
  std::vector<OpulentLinkControl> links =
      opulent_text(t.display, to_o("ab ") + image_o(picture) + to_o(" c") + link_o(&farm, "Farm"), t.font, 0, 0);
  EXPECT_EQ(blits(t.display), (std::vector<Blit>{{t.glyph('a'), 0, 0, white},
                                                 {t.glyph('b'), 10, 0, white},
                                                 {picture, 30, 5 - 16, white},
                                                 {t.glyph('c'), 72, 0, white},
                                                 {t.glyph('F'), 82, 0, link_tint},
                                                 {t.glyph('a'), 92, 0, link_tint},
                                                 {t.glyph('r'), 102, 0, link_tint},
                                                 {t.glyph('m'), 112, 0, link_tint}}));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ((std::vector<std::int64_t>{links[0].left, links[0].top, links[0].width, links[0].height}),
            (std::vector<std::int64_t>{82, 0, 40, 20}));
  EXPECT_EQ(rich_text_size(to_o("ab ") + image_o(picture) + to_o(" c") + link_o(&farm, "Farm"), t.font).width, 122);
}

TEST(RichTextLayoutDeathTest, ALineBreakInsideALinkIsAFaultOfTheProgram) {
  TestFont t;
  NamedRule farm("Farm");
  EXPECT_DEATH(opulent_text(t.display, link_o(&farm, "Fa\nrm"), t.font, 0, 0), "Assert failed");
}

}  // namespace
