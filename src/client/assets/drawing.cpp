/*
 * Builds the image catalogue: load_all reads the atlas image and its text table, checks each
 * rectangle and cuts every named piece, then loads four human sheets, the pigeon's flap cycle, two
 * sounds and the layered character sheets. The piece list comes from drawing_pieces.h, expanded
 * through two macros here and in the header, so one line there yields a field, its accessors, a
 * pieces() entry, an images_of branch and a cut. A bad or missing file ends the program with an
 * asset error line.
 */
#include "client/assets/drawing.h"

#include <sstream>

#include "client/assets/lpc.h"
#include "client/assets/sound.h"
#include "client/assets/sprites.h"
#include "client/display/display.h"
#include "client/display/tile_set_font.h"
#include "client/process/program.h"
#include "lib/fatal.h"

const std::vector<DrawingImages::PieceInfo>& DrawingImages::pieces() {
  // Built once on first call, in the order of drawing_pieces.h.
  static const std::vector<PieceInfo> all = {
#define VELMORA_PIECE(name) {#name, 0},
#define VELMORA_PIECES(name, frames) {#name, frames},
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
  };
  return all;
}

Opengles1Image* DrawingImages::piece(Opengles1Image* image, const char* name) {
  // A piece still null when read stops the program with its name, for instance on a catalogue made
  // with the default constructor and never loaded.
  if (image == nullptr) VFATAL(std::string("Image piece `") + name + "` was never set");
  return image;
}

std::vector<Opengles1Image*> DrawingImages::images_of(const std::string& name) const {
// Tries each name in list order; a single piece goes through its checking accessor and comes back
// as a one-element list, an array as all its frames, possibly none.
#define VELMORA_PIECE(piece_name) \
  if (name == #piece_name) return {piece_name()};
#define VELMORA_PIECES(piece_name, frames) \
  if (name == #piece_name) return piece_name();
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
  // Reached only when no listed name matched.
  VFATAL("No image piece `" + name + "`");
}

std::map<std::string, std::vector<AtlasRect>> parse_atlas_table(const std::string& text) {
  std::map<std::string, std::vector<AtlasRect>> table;
  std::istringstream lines(text);
  std::string line;
  // Numbers count every line, blank and comment lines included, so an error names the line as it
  // sits in the file.
  for (std::int64_t number = 1; std::getline(lines, line); ++number) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    AtlasRect r{};
    // The line itself is not shown: a damaged file could hold terminal control codes.
    bool read = static_cast<bool>(fields >> name >> r.x >> r.y >> r.w >> r.h);
    // Anything after the four numbers must be a full second group of four with nothing after it,
    // so a line of five or nine numbers fails.
    if (read && !(fields >> std::ws).eof()) {
      // Example: piece 0 0 64 64 with part 4 8 56 56 passes, since 56 <= 64 - 4 and 56 <= 64 - 8;
      // a part of width 0 is accepted.
      AtlasRect::Part d{};
      read = static_cast<bool>(fields >> d.x >> d.y >> d.w >> d.h) && (fields >> std::ws).eof();
      // Compared without sums, so that huge values cannot overflow into range.
      if (read && !(d.x >= 0 && d.y >= 0 && d.w >= 0 && d.h >= 0 && d.x <= r.w && d.y <= r.h && d.w <= r.w - d.x &&
                    d.h <= r.h - d.y))
        asset_error("images/drawing.txt", "line " + std::to_string(number) + " gives a drawn part outside its piece.");
      r.drawn = d;
    }
    if (!read)
      asset_error("images/drawing.txt",
                  "line " + std::to_string(number) + " is not a piece name and four numbers, or eight.");
    // Repeated names append, so an array's frames are the lines with its name, in file order.
    table[name].push_back(r);
  }
  return table;
}

void check_image_size(const Opengles1Image* image, const std::string& path, std::int64_t width, std::int64_t height,
                      const std::string& needing) {
  if (image->width >= width && image->height >= height) return;
  asset_error(path, "is " + std::to_string(image->width) + " x " + std::to_string(image->height) + " pixels; " +
                        needing + " need " + std::to_string(width) + " x " + std::to_string(height) + ".");
}

Opengles1Image* cut_inside(Opengles1Image* image, const std::string& path, const std::string& piece,
                           const AtlasRect& r) {
  const std::int64_t width = image->width, height = image->height;
  // Compared without sums, so that huge values cannot overflow into range.
  bool inside = r.x >= 0 && r.y >= 0 && r.w > 0 && r.h > 0 && r.x < width && r.y < height && r.w <= width - r.x &&
                r.h <= height - r.y;
  // Unlike a drawn part, a cut rectangle must have a positive width and height.
  if (!inside)
    asset_error(path, "cuts the piece `" + piece + "` at " + std::to_string(r.x) + " " + std::to_string(r.y) + " " +
                          std::to_string(r.w) + " " + std::to_string(r.h) + ", not inside the " +
                          std::to_string(width) + " x " + std::to_string(height) + " pixels of its image.");
  Opengles1Image* cut = image->subimage(r.x, r.y, r.w, r.h);
  // The drawn part is narrowed to 32 bits when stored; it was already checked to lie within the
  // piece, and the piece within the image.
  if (r.drawn)
    cut->drawn = PixelRect{static_cast<std::int32_t>(r.drawn->x), static_cast<std::int32_t>(r.drawn->y),
                           static_cast<std::int32_t>(r.drawn->w), static_cast<std::int32_t>(r.drawn->h)};
  return cut;
}

DrawingImages::DrawingImages(AssetFiles& files) { load_all(files); }

// Cuts every piece from the atlas, in byte order of the names; an array's frames are appended
// in the order they are cut.
void DrawingImages::load_atlas(AssetFiles& files) {
  main_image = files.load_image("images/drawing.png");
  auto table = parse_atlas_table(files.load_text("images/drawing.txt"));
  auto rects = [&](const char* name, std::int64_t frames) -> const std::vector<AtlasRect>& {
    auto found = table.find(name);
    // A single piece (frames 0) needs exactly one rectangle and an array exactly its frame count;
    // extra or missing lines both stop the program, while table names no piece asks for are
    // ignored.
    if (found == table.end() || static_cast<std::int64_t>(found->second.size()) != std::max<std::int64_t>(frames, 1))
      asset_error("images/drawing.txt", std::string("does not give the piece `") + name + "` its " +
                                            std::to_string(std::max<std::int64_t>(frames, 1)) + " rectangles.");
    return found->second;
  };
  auto cut = [&](const char* name, const AtlasRect& r) {
    return cut_inside(main_image, "images/drawing.txt", name, r);
  };
#define VELMORA_PIECE(name) p_##name = cut(#name, rects(#name, 0).front());
#define VELMORA_PIECES(name, frames) \
  for (const AtlasRect& r : rects(#name, frames)) p_##name.push_back(cut(#name, r));
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
}

void DrawingImages::load_all(AssetFiles& files) {
  load_atlas(files);
  // Sheets human0.png to human3.png, in that order, become human_sprites 0 to 3.
  for (int i = 0; i < 4; ++i) {
    const std::string path = "sprites/human" + std::to_string(i) + ".png";
    Opengles1Image* sheet = files.load_image(path);
    // Only the walking-left row is cut.
    check_image_size(sheet, path, lpc_frames * lpc_cell, lpc_row_walking_left + lpc_cell, "its walking frames");
    auto* sprite = new LpcSprite();
    sprite->init(sheet);
    human_sprites.push_back(sprite);
  }
  // Each direction flaps through frames 0, 1, 2, 1.
  std::vector<Opengles1Image*> right = p_pigeon, left = p_pigeon_l;
  // The pigeon arrays are filled by load_atlas, which must run first; frame 1 is appended again to
  // close the cycle.
  right.push_back(p_pigeon[1]);
  left.push_back(p_pigeon_l[1]);
  pigeon_sprite = new SimpleSprite();
  pigeon_sprite->left_images = left;
  pigeon_sprite->right_images = right;
  bell = new Sound("sounds/bell.wav");
  nuke_sound = new Sound("sounds/nuke.mp3");
  // Loaded last; it reads its own layer files through the same AssetFiles.
  lpc_sheets = new LpcSpriteSheet(files);
}

const std::string& default_font_chars() {
  static const std::string chars = [] {
    // Thirty-two spaces fill the first cells, then one cell per byte 32 to 126, a space and four
    // more bytes: 132 cells in all.
    std::string c(32, ' ');
    for (int byte = 32; byte < 127; ++byte) c += static_cast<char>(byte);
    c += ' ';
    c += "\xC2\xA3 ,";
    return c;
  }();
  return chars;
}

TileSetFont* load_default_font(AssetFiles& files) {
  auto* font = new TileSetFont(files.load_image("fonts/default.png"), 32, 32, default_font_chars());
  const std::int64_t cells = static_cast<std::int64_t>(font->chars.size());
  // Only whole cells count: a 512 x 288 image holds 16 x 9 = 144 cells, enough for 132, while a
  // 256 x 256 image holds 64 and fails.
  const std::int64_t room = (font->image->width / font->cell_width) * (font->image->height / font->cell_height);
  if (room < cells)
    asset_error("fonts/default.png", "has room for " + std::to_string(room) + " of its " + std::to_string(cells) +
                                         " cells of " + std::to_string(font->cell_width) + " x " +
                                         std::to_string(font->cell_height) + " pixels.");
  font->init();
  font->hspace = -22;
  return font;
}
