#include "client/toolkit/rich_text.h"

#include <algorithm>

#include "client/display/display.h"
#include "client/display/tile_set_font.h"
#include "lib/fatal.h"

namespace {

double picture_height(const Opengles1Image& image, const TileSetFont& font) {
  return image.width > 0 ? picture_width(font) * image.height / image.width : 0.0;
}

// How far below its line's top a picture's centre lies: the middle of a drawn glyph cell, so
// pictures sit level with the letters beside them.
double picture_middle(const TileSetFont& font) {
  const double scale = font.image != nullptr ? static_cast<double>(font.image->scale) : 1.0;
  return static_cast<double>(font.cell_height) * scale / 2;
}

// The band of one line: how far its pictures reach above its top and below its bottom.
struct Band {
  double above = 0;
  double below = 0;
};

// The band of the line that starts at character `from` of piece `piece`, up to the next line
// break. Scanned afresh for each line so that the layout keeps nothing between frames.
Band band_from(const RichText& text, std::size_t piece, std::size_t from, const TileSetFont& font) {
  const double line_height = font.line_height(), middle = picture_middle(font);
  Band band;
  for (; piece < text.pieces.size(); ++piece, from = 0) {
    const RichPiece& p = text.pieces[piece];
    if (p.text.find('\n', from) != std::string::npos) break;
    if (p.image == nullptr) continue;
    const double half = picture_height(*p.image, font) / 2;
    band.above = std::max(band.above, half - middle);
    band.below = std::max(band.below, middle + half - line_height);
  }
  return band;
}

// The pen of one layout: where the next item goes, the line's characters' top and its band.
struct Pen {
  double x0;
  double x;
  double y;  // the top of the current line's characters
  double advance;
  double line_height;
  Band band;
};

void next_line(const RichText& text, std::size_t piece, std::size_t from, const TileSetFont& font, Pen& pen) {
  const double band_bottom = pen.y + pen.line_height + pen.band.below;
  pen.band = band_from(text, piece, from, font);
  pen.x = pen.x0;
  pen.y = band_bottom + pen.band.above;
}

void draw_characters(Display& display, const RichText& text, std::size_t piece, const TileSetFont& font, Pen& pen,
                     bool in_link) {
  const std::string& characters = text.pieces[piece].text;
  for (std::size_t n = 0; n < characters.size(); ++n) {
    const char c = characters[n];
    if (c == '\n') {
      VASSERT(!in_link);  // a link's rectangle is one line high
      next_line(text, piece, n + 1, font, pen);
      continue;
    }
    if (c != ' ')
      if (const Opengles1Image* glyph = font.char_image(static_cast<unsigned char>(c)))
        display.blit(glyph, pen.x, pen.y);
    pen.x += pen.advance;
  }
}

// One cell wide, centred across its item, which is as wide as the picture, and on the middle of
// the glyphs; the image is shared, so its scale is put back.
void draw_image(Display& display, Opengles1Image* image, const TileSetFont& font, Pen& pen, bool in_link) {
  if (in_link) display.reset_color();
  const double saved_scale = image->scale;
  if (image->width > 0) image->set_scale(static_cast<double>(font.cell_width) / image->width);
  const double width = picture_width(font);
  display.blit_centered(image, pen.x + width / 2, pen.y + picture_middle(font));
  if (in_link) display.color2(link_tint);
  image->set_scale(saved_scale);
  pen.x += width;
}

}  // namespace

void opulent_text(Display& display, const RichText& text, const TileSetFont& font, double x, double y,
                  std::vector<OpulentLinkControl>& links) {
  Pen pen{x, x, y, font.advance(), font.line_height(), band_from(text, 0, 0, font)};
  pen.y += pen.band.above;
  for (std::size_t n = 0; n < text.pieces.size(); ++n) {
    const RichPiece& piece = text.pieces[n];
    if (piece.link == nullptr) {
      draw_characters(display, text, n, font, pen, false);
      if (piece.image != nullptr) draw_image(display, piece.image, font, pen, false);
      continue;
    }
    const double link_x = pen.x;
    display.color2(link_tint);
    draw_characters(display, text, n, font, pen, true);
    if (piece.image != nullptr) draw_image(display, piece.image, font, pen, true);
    display.reset_color();
    // The whole band of its line, so that a picture in it can be pressed anywhere.
    const double w = pen.x - link_x, top = pen.y - pen.band.above;
    links.emplace_back(piece.link, static_cast<std::int64_t>(link_x), static_cast<std::int64_t>(top),
                       static_cast<std::int64_t>(w),
                       static_cast<std::int64_t>(pen.band.above + pen.line_height + pen.band.below));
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
  Band band = band_from(text, 0, 0, font);
  size.above = band.above;
  double pen = 0;
  auto extend = [&] { size.width = std::max(size.width, pen); };
  for (std::size_t n = 0; n < text.pieces.size(); ++n) {
    const RichPiece& piece = text.pieces[n];
    for (std::size_t c = 0; c < piece.text.size(); ++c) {
      if (piece.text[c] == '\n') {
        size.height += band.above + line_height + band.below;
        band = band_from(text, n, c + 1, font);
        pen = 0;
      } else {
        pen += advance;
        extend();
      }
    }
    if (piece.image == nullptr) continue;
    pen += picture_width(font);
    extend();
  }
  size.height += band.above + line_height + band.below;
  return size;
}
