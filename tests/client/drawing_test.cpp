// The image catalogue loaded from the generated assets: pieces cut in order, arrays with their
// frames, the human and pigeon sprites, sounds, and the frame choice of the simple sprites.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <unistd.h>
#include <filesystem>
#include <optional>

#include "client/assets/asset_folder.h"
#include "client/assets/drawing.h"
#include "client/assets/lpc.h"
#include "client/assets/sound.h"
#include "client/assets/splash_images.h"
#include "client/assets/sprites.h"
#include "client/build_assets.h"
#include "client/display/tile_set_font.h"
#include "client/shell/app.h"
#include "client/test_screen.h"
#include "client/toolkit/border_images.h"

namespace {

TEST(DrawingImages, CutsEveryPieceAndArrayWithItsFrameCountAtScaleHalf) {
  // A catalogue just loaded: drawing sets the scales of the shared one's images.
  BuildAssets files;
  DrawingImages images(files);
  const std::pair<const char*, std::size_t> counts[] = {
      {"leaved", 3}, {"big_rock", 3},    {"burned_conifer", 1}, {"center", 3},   {"factory", 3}, {"farm", 2},
      {"wall", 2},   {"lumber_camp", 1}, {"pigeon", 3},         {"pigeon_l", 3}, {"rank", 7},    {"scaffolding", 4},
      {"star", 5},   {"n", 10},          {"habitations", 3},    {"warehouse", 1}};
  for (auto& [name, frames] : counts) EXPECT_EQ(images.images_of(name).size(), frames) << name;
  for (const auto& piece : DrawingImages::pieces())
    for (Opengles1Image* image : images.images_of(piece.name)) {
      // A piece is a rectangle of the single atlas, so it shares the main image's texture rather
      // than holding one of its own.
      EXPECT_EQ(image->texture, images.main_image->texture) << piece.name;
      EXPECT_FLOAT_EQ(image->scale, 0.5f) << piece.name;
    }
  // Cutting sets each image's scale directly; the process-wide master_scale stays at 1.
  EXPECT_EQ(master_scale, 1.0);
  // Frame 0 is the first rectangle cut: for the scaffolding, the 32 x 100 one at (568, 2216).
  Opengles1Image* first = images.scaffolding()[0];
  EXPECT_EQ(first->width, 32);
  EXPECT_EQ(first->height, 100);
  // Source offsets are the cut's pixel position over the atlas size, so 568 becomes 568 / width
  // and 2216 becomes 2216 / height.
  EXPECT_FLOAT_EQ(first->src_xo, 568.0f / images.main_image->width);
  EXPECT_FLOAT_EQ(first->src_yo, 2216.0f / images.main_image->height);
  EXPECT_EQ(images.sun()->width, 2968);
}

TEST(DrawingImages, LoadsHumanSpritesPigeonSoundsAndCharacterLayers) {
  DrawingImages& images = build_images();
  ASSERT_EQ(images.human_sprites.size(), 4u);
  for (LpcSprite* sprite : images.human_sprites) EXPECT_EQ(sprite->walking_left_imgs.size(), 6u);
  // The pigeon flaps through frames 0, 1, 2, 1 in each direction, left from pigeon_l.
  const auto& left = images.pigeon_sprite->left_images;
  const auto& right = images.pigeon_sprite->right_images;
  // Pointers are compared: the fourth frame is the same image object as the second, not another
  // copy of it.
  EXPECT_EQ(left, (std::vector<Opengles1Image*>{images.pigeon_l()[0], images.pigeon_l()[1], images.pigeon_l()[2],
                                                images.pigeon_l()[1]}));
  EXPECT_EQ(right, (std::vector<Opengles1Image*>{images.pigeon()[0], images.pigeon()[1], images.pigeon()[2],
                                                 images.pigeon()[1]}));
  EXPECT_EQ(images.bell->path, "sounds/bell.wav");
  EXPECT_EQ(images.nuke_sound->path, "sounds/nuke.mp3");
  ASSERT_NE(images.lpc_sheets, nullptr);
  EXPECT_EQ(images.lpc_sheets->bodies.at(Gender::female()).size(), 5u);
  EXPECT_EQ(images.lpc_sheets->hairs.at(Gender::male()).size(), 30u);
  // Both genders draw the one bow file.
  EXPECT_NE(images.lpc_sheets->weapon_bow.at(Gender::male()), images.lpc_sheets->weapon_bow.at(Gender::female()));
  LpcSpriteLayer* layer = images.lpc_sheets->leg_pants.at(Gender::male());
  ASSERT_EQ(layer->slash_right.size(), 6u);
  // Layer frames are cut 64 pixels wide and carry scale 0.5 like the atlas pieces, walking and
  // slashing frames alike.
  EXPECT_EQ(layer->walking_right_imgs[2]->width, 64);
  EXPECT_FLOAT_EQ(layer->walking_right_imgs[2]->scale, 0.5f);
  EXPECT_FLOAT_EQ(layer->slash_left[0]->scale, 0.5f);
}

TEST(DrawingImagesDeathTest, ReadingAPieceNeverSetStopsTheProgram) {
  // A catalogue made without files holds no pieces: an array reads as empty, while reading a
  // single piece ends the process with status 1 and names it.
  DrawingImages empty;
  EXPECT_TRUE(empty.leaved().empty());
  EXPECT_EXIT(empty.air(), testing::ExitedWithCode(1), "Runtime error: Image piece `air` was never set");
}

// The generated assets with one image given another size, or the atlas table one line changed.
class BrokenAssets : public BuildAssets {
 public:
  // Loads the real image, then for the chosen path overwrites its size; set_scale runs again so
  // that the centres, which it derives from the size, follow the new one.
  Opengles1Image* load_image(const std::string& path) override {
    Opengles1Image* image = BuildAssets::load_image(path);
    if (path == resized) {
      image->width = width;
      image->height = height;
      image->set_scale(0.5);
    }
    return image;
  }
  std::string load_text(const std::string& path) override {
    std::string text = BuildAssets::load_text(path);
    // The key starts with a newline and ends with a space, so only a whole line beginning with the
    // piece's name and a space matches, never the table's first line or a longer name such as
    // airx.
    std::size_t at = text.find("\n" + line_of + " ");
    if (path == "images/drawing.txt" && !line_of.empty() && at != std::string::npos)
      text.replace(at + 1, text.find('\n', at + 1) - at - 1, line);
    return text;
  }
  std::string resized;
  std::int32_t width = 0, height = 0;
  std::string line_of, line;  // the table's line of this piece becomes `line`
};

// A folder holding the generated image file, cut short after its first bytes.
struct TruncatedFolder {
  explicit TruncatedFolder(const std::string& file) {
    // Copies the generated file from the build's asset folder under the same relative path, then
    // keeps only its first 4096 bytes.
    std::filesystem::create_directories(std::filesystem::path(dir + file).parent_path());
    std::filesystem::copy_file(asset_dir + file, dir + file);
    std::filesystem::resize_file(dir + file, 4096);
  }
  ~TruncatedFolder() { std::filesystem::remove_all(dir); }
  // The process id keeps apart the folders of test processes running at the same time.
  std::string dir =
      std::filesystem::temp_directory_path().string() + "/velmora_truncated_" + std::to_string(getpid()) + "/";
};

// Every broken size stops the loading with one asset error line that names the file, and for
// the atlas table the piece, instead of drawing garbage (or an assertion with no file); so does
// an image file cut short, read through the program's own asset folder.
TEST(BrokenAssetsDeathTest, StopWithTheAssetErrorLineNamingTheFile) {
  struct Case {
    std::string what;
    std::string resized;
    std::int32_t width, height;
    std::string line;
    std::string expected;  // the line, as a regular expression
    // When set, the file of the build's folder to cut short and decode through the real window;
    // the branch below then ignores the other fields.
    std::string truncated = "";
  };
  // Every atlas table fault shares this start, which follows the program's name; each case adds
  // the rest.
  const std::string table_line = " error: asset <images/drawing.txt> ";
  const Case cases[] = {
      {"outside", "", 0, 0, "air 6980 1240 32 20",
       table_line +
           "cuts the piece `air` at 6980 1240 32 20, not inside the [0-9]+ x [0-9]+ pixels of its image\\.\n$"},
      {"negative", "", 0, 0, "air -4 1240 32 20", table_line + "cuts the piece `air` at -4 1240 32 20, not inside"},
      {"huge", "", 0, 0, "air 436 1240 9223372036854775807 20",
       table_line + "cuts the piece `air` at 436 1240 9223372036854775807 20, not inside"},
      {"empty", "", 0, 0, "air 436 1240 0 20", table_line + "cuts the piece `air` at 436 1240 0 20, not inside"},
      {"too many digits", "", 0, 0, "air 436 1240 99999999999999999999 20",
       table_line + "line 2 is not a piece name and four numbers, or eight\\.\n$"},
      {"drawn part cut short", "", 0, 0, "air 436 1240 32 20 2 2 8",
       table_line + "line 2 is not a piece name and four numbers, or eight\\.\n$"},
      {"drawn part past the piece", "", 0, 0, "air 436 1240 32 20 4 0 29 20",
       table_line + "line 2 gives a drawn part outside its piece\\.\n$"},
      {"frames missing", "", 0, 0, "airx 1 1 1 1", table_line + "does not give the piece `air` its 1 rectangles\\.\n$"},
      {"atlas too small", "images/drawing.png", 1000, 1000, "",
       table_line + "cuts the piece `[a-z_]+` at .*1000 x 1000 pixels"},
      {"font sheet too small", "fonts/default.png", 512, 64, "",
       " error: asset <fonts/default.png> has room for 32 of its 132 cells of 32 x 32 pixels\\.\n$"},
      {"font image tiny", "fonts/default.png", 8, 8, "",
       " error: asset <fonts/default.png> has room for 0 of its 132 cells of 32 x 32 pixels\\.\n$"},
      {"splash tiny", "images/splash.png", 640, 480, "",
       " error: asset <images/splash.png> cuts the piece `title` at 4 68 716 138, not inside the 640 x 480 pixels"},
      {"skin smaller than its borders", "controls/default.png", 2, 2, "",
       " error: asset <controls/default.png> is 2 x 2 pixels; its borders of 8 pixels need 17 x 17\\.\n$"},
      {"green skin just too small", "controls/green.png", 17, 16, "",
       " error: asset <controls/green.png> is 17 x 16 pixels; its borders of 8 pixels need 17 x 17\\.\n$"},
      {"human sheet tiny", "sprites/human0.png", 4, 4, "",
       " error: asset <sprites/human0.png> is 4 x 4 pixels; its walking frames need 384 x 640\\.\n$"},
      {"body layer a row short", "lpc-sprites/body/male/light.png", 384, 960, "",
       " error: asset <lpc-sprites/body/male/light.png> is 384 x 960 pixels; "
       "its four rows of frames need 384 x 1024\\.\n$"},
      {"hair layer narrow", "lpc-sprites/hair/female/xlong/white.png", 320, 1024, "",
       " error: asset <lpc-sprites/hair/female/xlong/white.png> is 320 x 1024 pixels; its four rows of frames"},
      {"atlas cut short", "", 0, 0, "", " error: asset <images/drawing.png> is not an image\\.\n$",
       "images/drawing.png"},
  };
  for (const Case& c : cases) {
    // Made in the parent before EXPECT_EXIT forks, so the child finds the file and the parent
    // removes the folder when the case ends.
    std::optional<TruncatedFolder> folder;
    if (!c.truncated.empty()) folder.emplace(c.truncated);
    // Each case runs only the loader that reads the broken file: a real asset folder on the test
    // window for the cut file, otherwise the font, control skin, splash or whole catalogue loader
    // on the altered files; the expected text must follow the program's name at the very start of
    // the output.
    EXPECT_EXIT(
        {
          BrokenAssets files;
          files.resized = c.resized;
          files.width = c.width;
          files.height = c.height;
          files.line_of = c.line.empty() ? "" : "air";
          files.line = c.line;
          if (folder)
            AssetFolder(&test_screen(), folder->dir).load_image(c.truncated);  // decoded for real
          else if (c.resized == "fonts/default.png")
            load_default_font(files);
          else if (c.resized.rfind("controls/", 0) == 0)
            load_control_skins(files);
          else if (c.resized == "images/splash.png")
            SplashImages().load_all(files);
          else
            DrawingImages loaded(files);
        },
        testing::ExitedWithCode(1), "^" + program_name() + c.expected)
        << c.what;
  }
}

TEST(Sprites, LpcAndSimpleSpritesChangeFrameEveryFourAndThreeTicks) {
  auto frames = [](int n) {
    std::vector<Opengles1Image*> list;
    // Distinct images, so that comparing pointers tells which frame a tick picks.
    for (int i = 0; i < n; ++i) list.push_back(Opengles1Image::make());
    return list;
  };
  LpcSprite lpc;
  lpc.walking_left_imgs = frames(6);
  // The cases fit tick / 4 modulo 6: tick 23 gives 5 and 24 wraps back to 0.
  const std::pair<int, int> lpc_cases[] = {{0, 0}, {3, 0}, {4, 1}, {23, 5}, {24, 0}};
  for (auto [tick, frame] : lpc_cases) EXPECT_EQ(lpc.walking_left(tick), lpc.walking_left_imgs[frame]) << tick;
  SimpleSprite simple;
  simple.left_images = frames(4);
  simple.right_images = frames(4);
  // Here tick / 3 modulo 4: 9 and 11 both give 3 and 12 wraps to 0; left and right pick the same
  // index.
  const std::pair<int, int> simple_cases[] = {{0, 0}, {2, 0}, {9, 3}, {11, 3}, {12, 0}};
  for (auto [tick, frame] : simple_cases) {
    EXPECT_EQ(simple.walking_left(tick), simple.left_images[frame]) << tick;
    EXPECT_EQ(simple.walking_right(tick), simple.right_images[frame]) << tick;
  }
}

TEST(SplashImages, CutsTheSplashPiecesAndMakesTheFont) {
  BuildAssets files;
  SplashImages splash;
  splash.load_all(files);
  ASSERT_EQ(splash.splash_title.size(), 5u);
  ASSERT_EQ(splash.subtitle.size(), 5u);
  EXPECT_EQ(splash.splash_title[0]->width, 716);
  EXPECT_EQ(splash.subtitle[4]->width, 606);
  EXPECT_EQ(splash.splash_progress->height, 66);
  EXPECT_EQ(splash.splash_creator->width, 320);
  ASSERT_NE(splash.font, nullptr);
  EXPECT_EQ(splash.font->hspace, -22);
}

TEST(DefaultFont, DrawsEachByteFromTheFirstCellHoldingIt) {
  BuildAssets files;
  TileSetFont* font = load_default_font(files);
  EXPECT_EQ(font->hspace, -22);
  EXPECT_EQ(font->advance(), 10);
  EXPECT_FLOAT_EQ(font->char_image('A')->scale, 0.5f);
  // For these bytes the byte value is the cell index: 'A' is 65 and ',' is 44.
  EXPECT_EQ(font->char_image('A'), font->glyphs[65]);
  EXPECT_EQ(font->char_image(','), font->glyphs[44]);  // not the comma at the end
  // Bytes past 127 have cells of their own from 128 on; a byte that no cell holds gives nullptr.
  EXPECT_EQ(font->char_image(0xC2), font->glyphs[128]);
  EXPECT_EQ(font->char_image(0xA3), font->glyphs[129]);
  EXPECT_EQ(font->char_image(0x80), nullptr);
}

}  // namespace

namespace {

// An asset folder with only the given files of the build's folder, linked.
std::string folder_with(std::initializer_list<const char*> files) {
  // mkdtemp replaces the XXXXXX in place and makes a new directory, so every call gets a folder of
  // its own.
  char pattern[] = "/tmp/velmora-assets-XXXXXX";
  std::string dir = std::string(mkdtemp(pattern)) + "/";
  for (const char* file : files) {
    std::string link = dir + file;
    // Only the file's immediate directory is made, a single level; mkdir failing on one that
    // already exists is ignored.
    std::string parent = link.substr(0, link.rfind('/'));
    mkdir(parent.c_str(), 0755);
    // A symbolic link rather than a copy, so the content stays the build's own file.
    EXPECT_EQ(symlink((asset_dir + file).c_str(), link.c_str()), 0) << file;
  }
  return dir;
}

// Loads the catalogue from the folder, which the test removes afterwards.
struct Folder {
  std::string dir;
  // remove_all deletes the links themselves, not the build's files they point to.
  ~Folder() { std::filesystem::remove_all(dir); }
};

void load_catalogue_from(const std::string& dir) {
  // A fresh App pointed at the folder with a 64 by 64 recording display, so the catalogue reads
  // its files through the app's own asset access.
  App app;
  app.display = new RecordingDisplay(64, 64);
  app.assets_dir = dir;
  DrawingImages images(app.files());
}

TEST(DrawingImagesDeathTest, AMissingAssetEndsTheProgramWithStatusOneNamingIt) {
  // Each folder adds the file the one before stopped at, so the three expectations show the
  // loading order: the atlas image, then its table, then the first human sheet.
  Folder empty{folder_with({})}, atlas_only{folder_with({"images/drawing.png"})},
      no_sprites{folder_with({"images/drawing.png", "images/drawing.txt"})};
  EXPECT_EXIT(load_catalogue_from(empty.dir), testing::ExitedWithCode(1),
              "error: asset <images/drawing.png> does not exists\\.");
  EXPECT_EXIT(load_catalogue_from(atlas_only.dir), testing::ExitedWithCode(1),
              "error: asset <images/drawing.txt> does not exists\\.");
  EXPECT_EXIT(load_catalogue_from(no_sprites.dir), testing::ExitedWithCode(1),
              "error: asset <sprites/human0.png> does not exists\\.");
}

}  // namespace
