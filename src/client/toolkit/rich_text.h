// Rich text on a display: laid out with the bitmap font one advance per item, lines one line
// height apart unless a picture needs more room, links tinted and turned into clickable rectangles.
#pragma once

#include <vector>

#include "client/toolkit/control.h"
#include "game/rich_text.h"
#include "lib/color.h"

class Display;
class TileSetFont;

// Where a link of a laid-out rich text lies, in window pixels, and the rule it opens.
class OpulentLinkControl : public Control {
 public:
  OpulentLinkControl(const NamedRule* rule, std::int64_t left, std::int64_t top, std::int64_t width,
                     std::int64_t height)
      : rule(rule) {
    set_rect(left, top, width, height);
  }

  const NamedRule* rule;
};

// The tint of a link's characters.
inline constexpr Color link_tint{0.6, 0.8, 1.0, 1.0};

// Draws the text from (x, y), the top left corner of its first line, and appends the rectangles
// of its links to links, in layout order. A character advances the pen by the font's advance, a
// line break takes it back to x below the line; a character the font lacks leaves a blank. An
// image is drawn one cell wide and advances the pen by that width, centred across it and on the
// middle of the glyphs. A line is one line height high, grown above and below by as much as its
// pictures need, so that no picture reaches into another line. A link's rectangle spans its
// label across its line's height; its characters are tinted, its image is not; a line break
// inside a link is a fault of the program.
void opulent_text(Display& display, const RichText& text, const TileSetFont& font, double x, double y,
                  std::vector<OpulentLinkControl>& links);
// The same, answering the link rectangles.
std::vector<OpulentLinkControl> opulent_text(Display& display, const RichText& text, const TileSetFont& font, double x,
                                             double y);

// How far the pen moves for an image: the width it is drawn at.
double picture_width(const TileSetFont& font);

// The room the text takes in the font: as wide as its longest line, as high as all its lines
// (an empty text is one line high), and how far its first line's pictures grow that line above
// its characters' top.
struct RichTextSize {
  double width = 0;
  double height = 0;
  double above = 0;
};
RichTextSize rich_text_size(const RichText& text, const TileSetFont& font);
