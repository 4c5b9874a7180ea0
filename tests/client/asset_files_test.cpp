// The generated asset folder: the atlas and its table, the character sheets, the font sheet, the
// splash, the skins and the sounds, as the loading code expects them.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <cmath>
#include <set>

#include "client/assets/drawing.h"
#include "client/assets/lpc.h"
#include "client/assets/unread_pieces.h"
#include "client/build_assets.h"
#include "client/screens/play_screen.h"
#include "client/world/halo.h"

namespace {

using Table = std::map<std::string, std::vector<AtlasRect>>;

// Parsed on the first call only and reused by every later one, since a function-local static is
// initialised once.
const Table& table() {
  static Table t = parse_atlas_table(BuildAssets().load_text("images/drawing.txt"));
  return t;
}

// True only when the file under asset_dir can be stat'ed and has a size above zero, so an empty
// file counts as absent.
bool exists(const std::string& path) {
  struct stat status;
  return stat((asset_dir + path).c_str(), &status) == 0 && status.st_size > 0;
}

// The pieces named in unread_pieces, as a set for lookups: these may share one rectangle with each
// other and are skipped by the blank check.
const std::set<std::string> unread(std::begin(unread_pieces), std::end(unread_pieces));

TEST(AtlasTable, HasEveryPieceWithItsFramesInsideTheAtlasAndNoOverlaps) {
  // The atlas must be at least this large; the bounds checks below compare against the size
  // actually read from the file.
  auto [atlas_w, atlas_h] = png_size(asset_dir + "images/drawing.png");
  EXPECT_GE(atlas_w, 6992);
  EXPECT_GE(atlas_h, 4168);
  std::int64_t singles = 0, arrays = 0, frames = 0;
  // Each declared piece needs a table entry with one rectangle per frame, a piece of 0 frames
  // being a single image with one rectangle: a piece of 3 frames needs 3, a single needs 1.
  for (const auto& piece : DrawingImages::pieces()) {
    auto found = table().find(piece.name);
    ASSERT_NE(found, table().end()) << piece.name;
    EXPECT_EQ(static_cast<std::int64_t>(found->second.size()), std::max<std::int64_t>(piece.frames, 1)) << piece.name;
    (piece.frames ? arrays : singles) += 1;
    // Singles add 0 here, so frames sums the frames of array pieces only.
    frames += piece.frames;
  }
  EXPECT_EQ(singles, 191);
  EXPECT_EQ(arrays, 41);
  EXPECT_EQ(frames, 94);
  // Every piece was found above and map keys are distinct, so equal sizes mean the table holds no
  // entry beyond the declared pieces.
  EXPECT_EQ(table().size(), DrawingImages::pieces().size());  // nothing more

  struct Placed {
    std::string name;
    AtlasRect r;
  };
  std::vector<Placed> placed;
  // Flattens every rectangle with its piece's name, so the pairwise check compares frames of one
  // piece as well as rectangles of different pieces.
  for (const auto& [name, rects] : table())
    for (const AtlasRect& r : rects) {
      EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x + r.w <= atlas_w && r.y + r.h <= atlas_h) << name;
      placed.push_back({name, r});
    }
  // Each unordered pair once; the cost grows with the square of the rectangle count.
  for (std::size_t a = 0; a < placed.size(); ++a)
    for (std::size_t b = a + 1; b < placed.size(); ++b) {
      const AtlasRect &p = placed[a].r, &q = placed[b].r;
      // Half-open intersection: rectangles that only touch, such as x 0 to 32 and x 32 to 64, do
      // not overlap because 32 < 32 fails.
      bool overlap = p.x < q.x + q.w && q.x < p.x + p.w && p.y < q.y + q.h && q.y < p.y + p.h;
      // The only overlap allowed: two unread pieces placed on exactly the same rectangle.
      bool shared_blank = unread.count(placed[a].name) && unread.count(placed[b].name) && p.x == q.x && p.y == q.y &&
                          p.w == q.w && p.h == q.h;
      EXPECT_TRUE(!overlap || shared_blank) << placed[a].name << " overlaps " << placed[b].name;
    }
}

TEST(AtlasTable, KeepsTheRectanglesAndSizesTheDrawingReliesOn) {
  struct Row {
    std::string name;
    std::size_t frame;
    AtlasRect r;
  };
  // Pinned by piece name and frame index; at() throws on a missing name or frame, which gtest
  // reports as a failure of this test.
  const Row rows[] = {
      {"air", 0, {436, 1240, 32, 20}},
      {"but", 0, {396, 740, 480, 448}},
      {"atmo_clean", 0, {2336, 132, 1028, 1028}},
      {"grassy_planet", 0, {1300, 156, 1036, 1036}},
      {"sun", 0, {4024, 1200, 2968, 2968}},
      {"pigeon", 0, {1020, 2972, 52, 40}},
      {"pigeon", 1, {1020, 3024, 52, 36}},
      {"pigeon", 2, {1020, 3076, 52, 36}},
      {"rank", 0, {1316, 1388, 20, 16}},
      {"rank", 3, {1232, 1368, 28, 32}},
      {"rank", 6, {1144, 1368, 28, 40}},
      {"scaffolding", 0, {568, 2216, 32, 100}},
      {"scaffolding", 1, {524, 2220, 32, 100}},
      {"scaffolding", 2, {452, 2224, 52, 92}},
      {"scaffolding", 3, {348, 2216, 84, 140}},
  };
  for (const Row& row : rows) {
    const AtlasRect& r = table().at(row.name).at(row.frame);
    EXPECT_EQ(std::vector<std::int64_t>({r.x, r.y, r.w, r.h}),
              std::vector<std::int64_t>({row.r.x, row.r.y, row.r.w, row.r.h}))
        << row.name << " frame " << row.frame;
  }
  // Every planet disc has one shared size, and every halo another, checked on the first frame.
  for (const char* planet :
       {"grassy_planet", "irradiated_planet", "sandy_planet", "savanna_planet", "snowy_planet", "volcanic_planet"}) {
    EXPECT_EQ(table().at(planet)[0].w, 1036) << planet;
    EXPECT_EQ(table().at(planet)[0].h, 1036) << planet;
  }
  for (const char* halo : {"atmo_clean", "atmo_polluted", "atmo_vacuum"}) {
    EXPECT_EQ(table().at(halo)[0].w, 1028) << halo;
    EXPECT_EQ(table().at(halo)[0].h, 1028) << halo;
  }
}

TEST(AtlasImage, WorldPiecesStandOnTheirMiddleLineAndReadPiecesAreDrawn) {
  Picture atlas(asset_dir + "images/drawing.png");
  ASSERT_NE(atlas.surface, nullptr);
  // Buildings, plants and animals show above the surface only: nothing below the middle.
  for (const char* name : {"tower", "factory_astro", "herd", "cow", "dino", "grass", "well", "cn_tower", "wolf_den"}) {
    // The upper half of the first frame must hold ink and the lower half none, starting 2 rows
    // below the middle: for a height of 100, rows y to y+50 are inked and y+52 to y+100 are clear.
    const AtlasRect& r = table().at(name)[0];
    EXPECT_TRUE(atlas.inked(r.x, r.y, r.w, r.h / 2)) << name;
    EXPECT_FALSE(atlas.inked(r.x, r.y + r.h / 2 + 2, r.w, r.h / 2 - 2)) << name;
  }
  // Every piece outside the unread set must have ink in each of its frames.
  for (const auto& [name, rects] : table()) {
    if (unread.count(name)) continue;
    for (const AtlasRect& r : rects) EXPECT_TRUE(atlas.inked(r.x, r.y, r.w, r.h)) << name << " is blank";
  }
}

TEST(AtlasImage, HalosFollowTheRingsGradientAndDiscsAreOpaqueInsideTheirCircleAndClearOutside) {
  // The drawing tints a ring with the halos' gradient instead of drawing the images, and draws
  // the discs unblended inside their circle: the images must be what it takes them for.
  Picture atlas(asset_dir + "images/drawing.png");
  ASSERT_NE(atlas.surface, nullptr);
  // Alpha at a point given by radius and angle around the rectangle's centre, truncated to whole
  // pixels.
  auto alpha_at = [&](const AtlasRect& r, double radius, double angle) {
    return atlas.alpha(static_cast<int>(r.x + r.w / 2.0 + radius * std::cos(angle)),
                       static_cast<int>(r.y + r.h / 2.0 + radius * std::sin(angle)));
  };
  // The clean halo is at full strength and the vacuum one scaled by vacuum_halo_strength; both
  // must follow halo_profile within 2.5 alpha levels out to radius 512, sampled every 16 pixels at
  // three angles.
  for (auto [halo, strength] : {std::pair{"atmo_clean", 1.0}, std::pair{"atmo_vacuum", vacuum_halo_strength}}) {
    const AtlasRect& r = table().at(halo)[0];
    for (double radius = 0; radius < 512; radius += 16)
      for (double angle : {0.3, 2.0, 4.4})
        EXPECT_NEAR(alpha_at(r, radius, angle), 255 * strength * halo_profile(radius / 512), 2.5)
            << halo << " " << radius;
    // One pixel past radius 512 the halo must be fully clear.
    EXPECT_EQ(alpha_at(r, 513, 1.0), 0) << halo;
  }
  for (const char* planet :
       {"grassy_planet", "irradiated_planet", "sandy_planet", "savanna_planet", "snowy_planet", "volcanic_planet"}) {
    const AtlasRect& r = table().at(planet)[0];
    // All around the circle in steps of 0.01 radians: fully opaque at the opaque fraction of a 512
    // radius, and fully clear at 516, just past the disc's edge.
    for (double angle = 0; angle < 6.28; angle += 0.01) {
      EXPECT_EQ(alpha_at(r, 512 * disc_opaque_fraction, angle), 255) << planet << " " << angle;
      EXPECT_EQ(alpha_at(r, 516, angle), 0) << planet << " " << angle;
    }
  }
}

TEST(AtlasImage, TheSunAddsLessThanTwoLevelsBeyondTheCircleItIsDrawnIn) {
  Picture atlas(asset_dir + "images/drawing.png");
  ASSERT_NE(atlas.surface, nullptr);
  const AtlasRect& r = table().at("sun")[0];
  // Three radii: the edge of the shown circle, 20 pixels beyond it, and one pixel inside the
  // rectangle's half width; at each of them alpha stays at 2 or below.
  for (double radius : {sun_shown_fraction * r.w, sun_shown_fraction * r.w + 20, r.w / 2.0 - 1})
    for (double angle = 0; angle < 6.28; angle += 0.05)
      EXPECT_LE(atlas.alpha(static_cast<int>(r.x + r.w / 2.0 + radius * std::cos(angle)),
                            static_cast<int>(r.y + r.h / 2.0 + radius * std::sin(angle))),
                2)
          << radius << " " << angle;
}

TEST(CharacterSheets, EveryLayerAndHumanSheetHasTheGridOfSixFramesPerUsedRow) {
  // 108 paths for 107 distinct files, since one file serves both genders; the set size catches any
  // other duplicate.
  std::vector<std::string> sheets = LpcSpriteSheet::layer_paths();
  EXPECT_EQ(sheets.size(), 108u);  // the bow is one file for both genders: 107 files
  EXPECT_EQ(std::set<std::string>(sheets.begin(), sheets.end()).size(), 107u);
  // The four human sheets must follow the same 384 by 1024 grid as the layers: six 64-pixel
  // columns by sixteen rows.
  for (int i = 0; i < 4; ++i) sheets.push_back("sprites/human" + std::to_string(i) + ".png");
  for (const std::string& sheet : sheets) {
    auto [w, h] = png_size(asset_dir + sheet);
    EXPECT_EQ(w, 384) << sheet;
    EXPECT_EQ(h, 1024) << sheet;
  }
  // Body sheets fill every used cell; a character stays within its cell.
  for (const std::string& sheet :
       {std::string("lpc-sprites/body/male/light.png"), std::string("lpc-sprites/body/female/dark.png"),
        std::string("sprites/human2.png")}) {
    Picture picture(asset_dir + sheet);
    ASSERT_NE(picture.surface, nullptr) << sheet;
    // The used rows start at these y values; each 64-pixel cell must hold ink in its inner
    // 48-pixel square, set 8 pixels in, while its top pixel row stays clear.
    for (int row : {576, 704, 832, 960})
      for (int frame = 0; frame < 6; ++frame) {
        EXPECT_TRUE(picture.inked(frame * 64 + 8, row + 8, 48, 48)) << sheet << " row " << row << " frame " << frame;
        EXPECT_FALSE(picture.inked(frame * 64, row, 64, 1)) << sheet << " row " << row << " frame " << frame;
      }
    EXPECT_FALSE(picture.inked(0, 0, 384, 576)) << sheet;  // rows nobody reads stay empty
  }
}

TEST(FontSheet, HasOneInkedCellPerDrawnCharacterInTheOrderOfChars) {
  const std::string& chars = default_font_chars();
  ASSERT_EQ(chars.size(), 132u);
  EXPECT_EQ(chars.substr(0, 32), std::string(32, ' '));
  EXPECT_EQ(chars[65], 'A');
  EXPECT_EQ(chars.substr(127), std::string(" \xC2\xA3 ,"));
  Picture font(asset_dir + "fonts/default.png");
  ASSERT_NE(font.surface, nullptr);
  // Cells are 32 pixels square; cell n lies at column n % per_row and row n / per_row, so with
  // per_row 16, cell 65 is at column 1, row 4.
  ASSERT_EQ(font.surface->w % 32, 0);
  int per_row = font.surface->w / 32;
  ASSERT_GE(per_row * (font.surface->h / 32), 132);
  for (std::size_t cell = 0; cell < chars.size(); ++cell) {
    // Blank cells, the second byte of the pound sign and the cells after the first comma are empty.
    bool drawn = chars[cell] != ' ' && cell != 129;
    EXPECT_EQ(font.inked(static_cast<int>(cell % per_row) * 32, static_cast<int>(cell / per_row) * 32, 32, 32), drawn)
        << "cell " << cell;
  }
}

TEST(AssetFolder, HoldsTheScreensImagesAndEverySound) {
  // Each listed file must exist with a size above zero.
  for (const char* file : {"images/splash.png", "controls/default.png", "controls/green.png", "sounds/bell.wav",
                           "sounds/nuke.mp3", "sounds/weapons/hands0.mp3", "sounds/weapons/gun0.mp3",
                           "sounds/weapons/gun1.mp3", "sounds/weapons/laser_gun0.mp3", "sounds/weapons/laser_gun1.mp3",
                           "sounds/weapons/sword0.mp3", "sounds/weapons/sword1.mp3", "sounds/weapons/bow0.mp3",
                           "sounds/weapons/bow1.mp3", "sounds/weapons/staff0.mp3", "sounds/weapons/staff1.mp3"})
    EXPECT_TRUE(exists(file)) << file;
  auto [w, h] = png_size(asset_dir + "images/splash.png");
  EXPECT_GE(w, 1414);  // the subtitles reach x 1414, the last title y 970
  EXPECT_GE(h, 970);
}

// Each subtitle of the splash lies wholly inside the piece the splash screen cuts for it: a line
// set wider would show cut at both ends.
TEST(SplashImage, EachSubtitleLiesInsideItsPiece) {
  Picture splash(asset_dir + "images/splash.png");
  ASSERT_NE(splash.surface, nullptr);
  // Each subtitle box as x, y, width and height.
  const int subtitles[5][4] = {
      {808, 414, 496, 74}, {808, 500, 540, 88}, {808, 594, 456, 88}, {808, 688, 516, 88}, {808, 782, 606, 74}};
  for (const auto& r : subtitles) {
    // Ink inside the box, and an 8-pixel strip on each side clear of it: a subtitle wider than its
    // box would put ink into one of these strips.
    EXPECT_TRUE(splash.inked(r[0], r[1], r[2], r[3])) << r[1];
    EXPECT_FALSE(splash.inked(r[0] - 8, r[1], 8, r[3])) << r[1] << ": cut on the left";
    EXPECT_FALSE(splash.inked(r[0] + r[2], r[1], 8, r[3])) << r[1] << ": cut on the right";
  }
}

}  // namespace
