// The image catalogue: the drawing atlas cut into its named pieces, the human sprites, the
// pigeon's sprite, the bitmap font, the layered character sheets and the two event sounds. One
// per process, loaded once; every image read from a file starts at scale 0.5.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class LpcSprite;
class LpcSpriteSheet;
class Opengles1Image;
class SimpleSprite;
class Sound;
class TileSetFont;

// The factor every drawing scale is multiplied by.
inline constexpr double master_scale = 1.0;

// Where the catalogue reads its files from: images below the asset folder at scale 0.5, and
// text files. Both end the program when the file is missing.
class AssetFiles {
 public:
  virtual ~AssetFiles() = default;
  virtual Opengles1Image* load_image(const std::string& path) = 0;
  virtual std::string load_text(const std::string& path) = 0;
};

class DrawingImages {
 public:
  // An empty catalogue: nothing loaded yet.
  DrawingImages() = default;
  // Creates the catalogue and loads it.
  explicit DrawingImages(AssetFiles& files);

  // Loads every asset in order: the atlas and its pieces, the human sprites, the pigeon sprite,
  // the sounds, the character layers.
  void load_all(AssetFiles& files);

  // --- The atlas: each piece has a read accessor under its own name (reading a piece never
  // set stops the program) and a write accessor set_<name>; arrays hold frames in order.
#define VELMORA_PIECE(name)                                       \
  Opengles1Image* name() const { return piece(p_##name, #name); } \
  void set_##name(Opengles1Image* image) { p_##name = image; }
#define VELMORA_PIECES(name, frames)                                    \
  const std::vector<Opengles1Image*>& name() const { return p_##name; } \
  std::vector<Opengles1Image*>& name() { return p_##name; }             \
  void set_##name(std::vector<Opengles1Image*> images) { p_##name = std::move(images); }
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES

  // Every piece by name, arrays as their frames (for tests and tools).
  struct PieceInfo {
    std::string name;
    std::int64_t frames;  // 0 for a single image
  };
  static const std::vector<PieceInfo>& pieces();
  std::vector<Opengles1Image*> images_of(const std::string& name) const;

  Opengles1Image* main_image = nullptr;
  TileSetFont* font = nullptr;
  LpcSpriteSheet* lpc_sheets = nullptr;
  std::vector<LpcSprite*> human_sprites;
  SimpleSprite* pigeon_sprite = nullptr;
  Sound* bell = nullptr;
  Sound* nuke_sound = nullptr;

 private:
  static Opengles1Image* piece(Opengles1Image* image, const char* name);
  void load_atlas(AssetFiles& files);

#define VELMORA_PIECE(name) Opengles1Image* p_##name = nullptr;
#define VELMORA_PIECES(name, frames) std::vector<Opengles1Image*> p_##name;
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
};

// The rectangles of the atlas's pieces, read from the table that comes with the atlas: each
// line "name x y width height", then optionally the part of the piece that shows something
// ("left top width height" from the piece's corner), an array's frames on consecutive lines in
// frame order.
struct AtlasRect {
  std::int64_t x, y, w, h;
  struct Part {
    std::int64_t x, y, w, h;
  };
  std::optional<Part> drawn = std::nullopt;  // none: the whole piece
};
std::map<std::string, std::vector<AtlasRect>> parse_atlas_table(const std::string& text);

// Stops with the asset error line naming `path` when the image is smaller than width x height,
// the size that `needing` (what is cut from it at fixed places) needs.
void check_image_size(const Opengles1Image* image, const std::string& path, std::int64_t width, std::int64_t height,
                      const std::string& needing);
// Cuts the rectangle from the image loaded from `path`, or stops with the asset error line
// naming `path` and the piece when it does not lie inside the image.
Opengles1Image* cut_inside(Opengles1Image* image, const std::string& path, const std::string& piece,
                           const AtlasRect& r);

// The bitmap font of every screen: "fonts/default.png" in 32-pixel cells.
TileSetFont* load_default_font(AssetFiles& files);
// The bytes the font's cells draw, cell by cell.
const std::string& default_font_chars();
