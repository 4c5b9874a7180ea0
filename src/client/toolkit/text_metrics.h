// The size of a text in the bitmap font: lines split at line breaks, as wide as the longest line
// at one advance per byte, as high as all its lines at the font's line height.
#pragma once

#include <string>

class TileSetFont;

struct TextSize {
  double width = 0;
  double height = 0;
};

TextSize text_size(const std::string& text, const TileSetFont& font);
// The height a glyph is drawn at: the cell at the scale of the font's image.
double glyph_height(const TileSetFont& font);
