// A bitmap font cut from one image of equal cells: cell n draws the n-th byte of `chars`, cells
// numbered row by row from the top left. A byte is drawn from the first cell that holds it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class Opengles1Image;

class TileSetFont {
 public:
  TileSetFont(Opengles1Image* image, std::int64_t cell_width, std::int64_t cell_height, std::string chars)
      : image(image), cell_width(cell_width), cell_height(cell_height), chars(std::move(chars)) {}

  // Cuts one glyph per byte of chars.
  void init();
  // The glyph drawing the byte, null when no cell holds it.
  const Opengles1Image* char_image(unsigned char byte) const;
  // The pen's step per character and per line, in drawing units.
  double advance() const { return static_cast<double>(cell_width) + hspace; }
  double line_height() const { return static_cast<double>(cell_height) + vspace; }
  // A one-line text's width: one advance per byte.
  double text_width(const std::string& text) const { return advance() * static_cast<double>(text.size()); }

  Opengles1Image* image;
  std::int64_t cell_width;
  std::int64_t cell_height;
  std::string chars;
  double hspace = 0;                    // added to the cell width to advance the pen
  double vspace = 0;                    // added to the cell height between lines
  std::vector<Opengles1Image*> glyphs;  // one per byte of chars, in order

 private:
  std::int16_t first_cell[256] = {};  // cell + 1 for each byte, 0 for none
};
