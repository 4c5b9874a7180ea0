/*
 * Cuts the font image into cells and maps each byte to its first cell, so char_image is one table
 * lookup.
 */
#include "client/display/tile_set_font.h"

#include "client/display/display.h"
#include "lib/fatal.h"

void TileSetFont::init() {
  VASSERT(cell_width > 0 && cell_height > 0);
  // Whole cells only: a 100-pixel-wide image of 8-pixel cells has 12 columns, so cell 13 sits on
  // row two at x 8.
  std::int64_t columns = image->width / cell_width;
  VASSERT(columns > 0);
  glyphs.clear();
  for (std::size_t n = 0; n < chars.size(); ++n) {
    std::int64_t cell = static_cast<std::int64_t>(n);
    glyphs.push_back(
        image->subimage((cell % columns) * cell_width, (cell / columns) * cell_height, cell_width, cell_height));
    unsigned char byte = static_cast<unsigned char>(chars[n]);
    // Stored as cell + 1 so that 0 means none; a later duplicate byte keeps the earlier cell.
    if (first_cell[byte] == 0) first_cell[byte] = static_cast<std::int16_t>(n + 1);
  }
}

const Opengles1Image* TileSetFont::char_image(unsigned char byte) const {
  std::int16_t cell = first_cell[byte];
  return cell == 0 ? nullptr : glyphs[static_cast<std::size_t>(cell - 1)];
}
