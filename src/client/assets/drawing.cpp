#include "client/assets/drawing.h"

#include <sstream>

#include "client/display/display.h"
#include "client/assets/lpc.h"
#include "client/assets/sound.h"
#include "client/assets/sprites.h"
#include "client/assets/tile_set_font.h"
#include "lib/fatal.h"

const std::vector<DrawingImages::PieceInfo>& DrawingImages::pieces() {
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
  if (image == nullptr) VFATAL(std::string("Image piece `") + name + "` was never set");
  return image;
}

std::vector<Opengles1Image*> DrawingImages::images_of(const std::string& name) const {
#define VELMORA_PIECE(piece_name) \
  if (name == #piece_name) return {piece_name()};
#define VELMORA_PIECES(piece_name, frames) \
  if (name == #piece_name) return piece_name();
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
  VFATAL("No image piece `" + name + "`");
}

std::map<std::string, std::vector<AtlasRect>> parse_atlas_table(const std::string& text) {
  std::map<std::string, std::vector<AtlasRect>> table;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    AtlasRect r{};
    if (!(fields >> name >> r.x >> r.y >> r.w >> r.h)) VFATAL("Bad line in the atlas table: " + line);
    table[name].push_back(r);
  }
  return table;
}

DrawingImages::DrawingImages(AssetFiles& files) { load_all(files); }

// Cuts every piece from the atlas, in byte order of the names; an array's frames are appended
// in the order they are cut.
void DrawingImages::load_atlas(AssetFiles& files) {
  main_image = files.load_image("images/drawing.png");
  auto table = parse_atlas_table(files.load_text("images/drawing.txt"));
  auto rects = [&](const char* name, std::int64_t frames) -> const std::vector<AtlasRect>& {
    auto found = table.find(name);
    if (found == table.end() || static_cast<std::int64_t>(found->second.size()) != std::max<std::int64_t>(frames, 1))
      VFATAL(std::string("The atlas table does not match the piece `") + name + "`");
    return found->second;
  };
  auto cut = [&](const AtlasRect& r) { return main_image->subimage(r.x, r.y, r.w, r.h); };
#define VELMORA_PIECE(name) p_##name = cut(rects(#name, 0).front());
#define VELMORA_PIECES(name, frames) \
  for (const AtlasRect& r : rects(#name, frames)) p_##name.push_back(cut(r));
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
}

void DrawingImages::load_all(AssetFiles& files) {
  load_atlas(files);
  for (int i = 0; i < 4; ++i) {
    auto* sprite = new LpcSprite();
    sprite->init(files.load_image("sprites/human" + std::to_string(i) + ".png"));
    human_sprites.push_back(sprite);
  }
  // Each direction flaps through frames 0, 1, 2, 1.
  std::vector<Opengles1Image*> right = p_pigeon, left = p_pigeon_l;
  right.push_back(p_pigeon[1]);
  left.push_back(p_pigeon_l[1]);
  pigeon_sprite = new SimpleSprite();
  pigeon_sprite->left_images = left;
  pigeon_sprite->right_images = right;
  bell = new Sound("sounds/bell.wav");
  nuke_sound = new Sound("sounds/nuke.mp3");
  lpc_sheets = new LpcSpriteSheet(files);
}

const std::string& default_font_chars() {
  static const std::string chars = [] {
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
  font->init();
  font->hspace = -22;
  return font;
}
