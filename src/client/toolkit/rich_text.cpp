#include "client/toolkit/rich_text.h"

#include <algorithm>

#include "client/display/tile_set_font.h"
#include "client/display/display.h"
#include "lib/fatal.h"

namespace {

// The pen of one layout: where the next item goes, and the line it started from.
struct Pen {
  double x0;
  double x;
  double y;
  double advance;
  double line_height;
};

void draw_characters(Display& display, const std::string& characters, const TileSetFont& font, Pen& pen,
                     bool in_link) {
  for (char c : characters) {
    if (c == '\n') {
      VASSERT(!in_link);  // a link's rectangle is one line high
      pen.x = pen.x0;
      pen.y += pen.line_height;
      continue;
    }
    if (c != ' ')
      if (const Opengles1Image* glyph = font.char_image(static_cast<unsigned char>(c))) display.blit(glyph, pen.x, pen.y);
    pen.x += pen.advance;
  }
}

// One cell wide, centred on its item, which is as wide as the picture; the image is shared, so
// its scale is put back.
void draw_image(Display& display, Opengles1Image* image, const TileSetFont& font, Pen& pen, bool in_link) {
  if (in_link) display.reset_color();
  const double saved_scale = image->scale;
  if (image->width > 0) image->set_scale(static_cast<double>(font.cell_width) / image->width);
  const double width = picture_width(font);
  display.blit_centered(image, pen.x + width / 2, pen.y + pen.line_height / 4);
  if (in_link) display.color2(link_tint);
  image->set_scale(saved_scale);
  pen.x += width;
}

}  // namespace

void opulent_text(Display& display, const RichText& text, const TileSetFont& font, double x, double y,
                  std::vector<OpulentLinkControl>& links) {
  Pen pen{x, x, y, font.advance(), font.line_height()};
  for (const RichPiece& piece : text.pieces) {
    if (piece.link == nullptr) {
      draw_characters(display, piece.text, font, pen, false);
      if (piece.image != nullptr) draw_image(display, piece.image, font, pen, false);
      continue;
    }
    const double link_x = pen.x, link_y = pen.y;
    display.color2(link_tint);
    draw_characters(display, piece.text, font, pen, true);
    if (piece.image != nullptr) draw_image(display, piece.image, font, pen, true);
    display.reset_color();
    const double w = pen.x - link_x;
    links.emplace_back(piece.link, static_cast<std::int64_t>(link_x), static_cast<std::int64_t>(link_y),
                       static_cast<std::int64_t>(w), static_cast<std::int64_t>(pen.line_height));
    pen.x = link_x + w;
  }
}

std::vector<OpulentLinkControl> opulent_text(Display& display, const RichText& text, const TileSetFont& font, double x,
                                             double y) {
  std::vector<OpulentLinkControl> links;
  opulent_text(display, text, font, x, y, links);
  return links;
}

double picture_width(const TileSetFont& font) { return static_cast<double>(font.cell_width); }

RichTextSize rich_text_size(const RichText& text, const TileSetFont& font) {
  const double advance = font.advance(), line_height = font.line_height();
  RichTextSize size;
  double line_top = 0, pen = 0, picture_top = 0, picture_bottom = 0;
  auto extend = [&] { size.width = std::max(size.width, pen); };
  for (const RichPiece& piece : text.pieces) {
    for (char c : piece.text) {
      if (c == '\n') {
        line_top += line_height;
        pen = 0;
      } else {
        pen += advance;
        extend();
      }
    }
    if (piece.image == nullptr) continue;
    pen += picture_width(font);
    extend();
    // Drawn one cell wide, centred a quarter line below the line's top.
    const double height =
        piece.image->width > 0 ? picture_width(font) * piece.image->height / piece.image->width : 0.0;
    const double centre = line_top + line_height / 4;
    picture_top = std::min(picture_top, centre - height / 2);
    picture_bottom = std::max(picture_bottom, centre + height / 2);
  }
  size.height = line_top + line_height;
  size.above = -picture_top;
  size.below = std::max(0.0, picture_bottom - size.height);
  return size;
}
