// Rich text laid out on the recording display: one advance per item, line breaks, the link tint
// and the link rectangles, images one cell wide, advancing by that width, untinted inside links,
// and lines grown to hold their pictures.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/display/recording_display.h"
#include "client/display/tile_set_font.h"
#include "client/toolkit/rich_text.h"

namespace {

constexpr Color white{1, 1, 1, 1};

// A font of 32 x 32 cells drawn at half size, as the game's, with an advance of 10 and a line
// height of 20: glyphs are 16 high, so a picture's middle lies 8 below its line's top.
struct TestFont {
  RecordingDisplay display{640, 480};
  std::vector<std::uint8_t> pixels = std::vector<std::uint8_t>(32 * 8 * 32 * 4, 255);
  TileSetFont font{display.image_from_pixels(32 * 8, 32, pixels.data()), 32, 32, "abcFrmx "};

  TestFont() {
    font.image->set_scale(0.5);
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
  EXPECT_EQ((std::vector<std::int64_t>{links[1].left, links[1].top, links[1].width}),
            (std::vector<std::int64_t>{35, 100, 10}));
  EXPECT_EQ((std::vector<std::int64_t>{links[2].left, links[2].top, links[2].width}),
            (std::vector<std::int64_t>{5, 120, 20}));
}

TEST(RichTextLayout, ImagesAreOneCellWideAdvanceByThatWidthUntintedInALinkAndKeepTheirScale) {
  TestFont t;
  std::vector<std::uint8_t> pixels(64 * 64 * 4, 255);
  Opengles1Image* picture = t.display.image_from_pixels(64, 64, pixels.data());
  picture->set_scale(0.7);
  NamedRule farm("Farm");
  // Drawn at half scale, 32 pixels wide, from the pen on: its centre is 16 pixels right of the
  // pen and level with the glyphs' middle, and the pen moves on by 32. The line grows 8 above
  // the letters and 4 below them, so the letters start 8 down.
  std::vector<OpulentLinkControl> links =
      opulent_text(t.display, link_o(&farm, "F ", picture) + to_o("x") + image_o(picture), t.font, 0, 0);
  EXPECT_EQ(blits(t.display), (std::vector<Blit>{{t.glyph('F'), 0, 8, link_tint},
                                                 {picture, 36 - 16, 0, white},
                                                 {t.glyph('x'), 52, 8, white},
                                                 {picture, 78 - 16, 0, white}}));
  EXPECT_FLOAT_EQ(picture->scale, 0.7f);
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ(links[0].width, 52);   // "F", the space and the image
  EXPECT_EQ(links[0].height, 32);  // the whole line, picture and all
  EXPECT_EQ(to_o("ab").items() + 1, (to_o("ab") + image_o(picture)).items());
  EXPECT_EQ((image_o(picture) + link_o(&farm, "Farm")).plain(), "#Farm");

  // The size a text takes: the longest line, all the lines, the one with a picture 32 high, and
  // how far the first line grows above its letters.
  RichTextSize size = rich_text_size(to_o("ab\n") + link_o(&farm, "F ", picture) + to_o("cd\n"), t.font);
  EXPECT_EQ(size.width, 72);
  EXPECT_EQ(size.height, 72);
  EXPECT_EQ(size.above, 0);
  RichTextSize pictured = rich_text_size(image_o(picture) + to_o("ab"), t.font);
  EXPECT_EQ(pictured.width, 52);
  EXPECT_EQ(pictured.height, 32);
  EXPECT_EQ(pictured.above, 8);
  EXPECT_EQ(rich_text_size(RichText(), t.font).height, 20);
}

TEST(RichTextLayout, APictureBetweenWordsPushesTheNextWordAndLinkPastIt) {
  TestFont t;
  std::vector<std::uint8_t> pixels(32 * 32 * 4, 255);
  Opengles1Image* picture = t.display.image_from_pixels(32, 32, pixels.data());
  NamedRule farm("Farm");
  std::vector<OpulentLinkControl> links =
      opulent_text(t.display, to_o("ab ") + image_o(picture) + to_o(" c") + link_o(&farm, "Farm"), t.font, 0, 0);
  EXPECT_EQ(blits(t.display), (std::vector<Blit>{{t.glyph('a'), 0, 8, white},
                                                 {t.glyph('b'), 10, 8, white},
                                                 {picture, 30, 0, white},
                                                 {t.glyph('c'), 72, 8, white},
                                                 {t.glyph('F'), 82, 8, link_tint},
                                                 {t.glyph('a'), 92, 8, link_tint},
                                                 {t.glyph('r'), 102, 8, link_tint},
                                                 {t.glyph('m'), 112, 8, link_tint}}));
  ASSERT_EQ(links.size(), 1u);
  EXPECT_EQ((std::vector<std::int64_t>{links[0].left, links[0].top, links[0].width, links[0].height}),
            (std::vector<std::int64_t>{82, 0, 40, 32}));
  EXPECT_EQ(rich_text_size(to_o("ab ") + image_o(picture) + to_o(" c") + link_o(&farm, "Farm"), t.font).width, 122);
}

// Where the lines of a text go when some hold pictures: the letters' top of each line, each
// picture's top, each link's top and height, and the text's height.
struct BandCase {
  const char* name;
  std::int64_t picture_width, picture_height;  // in image pixels; drawn 32 wide
  RichText (*text)(Opengles1Image* picture, const NamedRule* link);
  std::vector<double> line_tops;
  std::vector<double> picture_tops;
  std::vector<std::vector<std::int64_t>> links;  // top, height
  double height;
};

TEST(RichTextLayout, ALineGrowsToHoldItsPicturesAndTheLinesAfterItMoveDown) {
  const std::vector<BandCase> cases = {
      {"no picture: lines 20 apart",
       32,
       32,
       [](Opengles1Image*, const NamedRule* l) { return link_o(l, "ab") + to_o("\ncd\n") + link_o(l, "ab"); },
       {0, 20, 40},
       {},
       {{0, 20}, {40, 20}},
       60},
      // 32 high, centred 8 below the letters' top: 8 more above the line, 4 more below it.
      {"a picture between two text lines",
       32,
       32,
       [](Opengles1Image* p, const NamedRule* l) {
         return link_o(l, "ab") + to_o("\ncd ") + image_o(p) + to_o(" x") + link_o(l, "Fa") + to_o("\nc") +
                link_o(l, "ab");
       },
       {0, 28, 52},
       {20},
       {{0, 20}, {20, 32}, {52, 20}},
       72},
      {"a picture in a link on the first line",
       32,
       32,
       [](Opengles1Image* p, const NamedRule* l) { return link_o(l, "a ", p) + to_o("\ncd\n") + link_o(l, "ab"); },
       {8, 32, 52},
       {0},
       {{0, 32}, {52, 20}},
       72},
      {"a picture on the last line",
       32,
       32,
       [](Opengles1Image* p, const NamedRule* l) { return link_o(l, "ab") + to_o("\ncd") + image_o(p); },
       {0, 28},
       {20},
       {{0, 20}},
       52},
      {"two pictures on one line grow it once",
       32,
       32,
       [](Opengles1Image* p, const NamedRule* l) {
         return to_o("ab\n") + image_o(p) + to_o("cd") + image_o(p) + to_o("\n") + link_o(l, "ab");
       },
       {0, 28, 52},
       {20, 20},
       {{52, 20}},
       72},
      // 32 x 64 drawn 32 x 64: 24 more above, 20 more below.
      {"a tall picture",
       32,
       64,
       [](Opengles1Image* p, const NamedRule* l) { return to_o("ab\n") + image_o(p) + to_o("x\n") + link_o(l, "c"); },
       {0, 44, 84},
       {20},
       {{84, 20}},
       104},
      // 64 x 32 drawn 32 x 16: as high as the letters, the line keeps its height.
      {"a low picture",
       64,
       32,
       [](Opengles1Image* p, const NamedRule* l) { return to_o("ab\n") + image_o(p) + to_o("x\n") + link_o(l, "c"); },
       {0, 20, 40},
       {20},
       {{40, 20}},
       60},
  };
  for (const BandCase& c : cases) {
    TestFont t;
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(c.picture_width * c.picture_height * 4), 255);
    Opengles1Image* picture = t.display.image_from_pixels(c.picture_width, c.picture_height, pixels.data());
    NamedRule rule("Farm");
    const RichText text = c.text(picture, &rule);
    const std::vector<OpulentLinkControl> links = opulent_text(t.display, text, t.font, 0, 0);

    std::vector<double> line_tops, picture_tops;
    for (const Blit& b : blits(t.display)) {
      if (b.image == picture)
        picture_tops.push_back(b.y);
      else if (line_tops.empty() || line_tops.back() != b.y)
        line_tops.push_back(b.y);
    }
    EXPECT_EQ(line_tops, c.line_tops) << c.name;
    EXPECT_EQ(picture_tops, c.picture_tops) << c.name;
    std::vector<std::vector<std::int64_t>> link_bands;
    for (const OpulentLinkControl& link : links) link_bands.push_back({link.top, link.height});
    EXPECT_EQ(link_bands, c.links) << c.name;
    EXPECT_EQ(rich_text_size(text, t.font).height, c.height) << c.name;

    // No picture covers a letter of another line (glyphs are 16 high), nor leaves the text.
    const double drawn_height = 32.0 * static_cast<double>(c.picture_height) / static_cast<double>(c.picture_width);
    for (double top : c.picture_tops) {
      EXPECT_GE(top, 0) << c.name;
      EXPECT_LE(top + drawn_height, c.height) << c.name;
      for (double line : c.line_tops) {
        if (line + 16 > top && line < top + drawn_height) {
          EXPECT_EQ(line + 8, top + drawn_height / 2)
              << c.name << ": the picture at " << top << " covers the line at " << line;
        }
      }
    }
  }
}

TEST(RichTextLayoutDeathTest, ALineBreakInsideALinkIsAFaultOfTheProgram) {
  TestFont t;
  NamedRule farm("Farm");
  EXPECT_DEATH(opulent_text(t.display, link_o(&farm, "Fa\nrm"), t.font, 0, 0), "Assert failed");
}

}  // namespace
