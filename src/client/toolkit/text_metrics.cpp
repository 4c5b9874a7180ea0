/*
 * Measures text in a fixed-advance bitmap font and gives the height a glyph is drawn at.
 */
#include "client/toolkit/text_metrics.h"

#include <algorithm>
#include <cstdint>

#include "client/display/display.h"
#include "client/display/tile_set_font.h"

TextSize text_size(const std::string& text, const TileSetFont& font) {
  std::int64_t lines = 1, longest = 0, current = 0;
  for (char c : text) {
    if (c == '\n') {
      ++lines;
      current = 0;
      continue;
    }
    // Each byte that is not a line break counts one advance, e.g. "ab\ncde" gives 2 lines and a
    // longest line of 3.
    longest = std::max(longest, ++current);
  }
  return TextSize{font.advance() * static_cast<double>(longest), font.line_height() * static_cast<double>(lines)};
}

double glyph_height(const TileSetFont& font) {
  // Reads the scale from font.image, so the font's image must be set.
  return static_cast<double>(font.cell_height) * static_cast<double>(font.image->scale);
}
