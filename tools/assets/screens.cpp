// The bitmap font sheet, the splash image and the two widget skins.
#include <cmath>

#include "art.h"

namespace {

// The cell order of the font: two rows of blanks, the printable ASCII characters and a space,
// then the two bytes of the pound sign, a space and a comma.
std::string font_chars() {
  std::string chars(32, ' ');
  for (int c = 32; c < 127; ++c) chars += static_cast<char>(c);
  chars += ' ';
  chars += "\xC2\xA3 ,";
  return chars;
}

void write_font(const Output& out) {
  const int cell = 32, per_row = 16;
  std::string chars = font_chars();
  int rows = (static_cast<int>(chars.size()) + per_row - 1) / per_row;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, per_row * cell, rows * cell);
  cairo_t* cr = cairo_create(s);
  // DejaVu Sans Mono at 27 pixels: 16-pixel advances fit the 20-pixel pen step of the game, and
  // ascent plus descent fit the 32-pixel cell.
  for (std::size_t i = 0; i < chars.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(chars[i]);
    std::string glyph;
    if (i >= 32 && i < 127)
      glyph = std::string(1, static_cast<char>(byte));
    else if (byte == 0xC2)
      glyph = "\xC2\xA3";  // the pound sign, drawn whole from its first byte's cell
    else if (i == 131)
      glyph = ",";
    if (glyph.empty() || glyph == " ") continue;
    double x = static_cast<double>((i % per_row) * cell), y = static_cast<double>((i / per_row) * cell);
    cairo_save(cr);
    rect(cr, x, y, cell, cell);
    cairo_clip(cr);
    text(cr, "", 0, 0, 27, hex(0xffffff), false, true);
    cairo_new_path(cr);
    cairo_move_to(cr, x + 2, y + 25);
    cairo_text_path(cr, glyph.c_str());
    // A dark rim keeps letters readable over bright ground; the tint leaves it dark.
    cairo_set_line_width(cr, 2.4);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    set(cr, hex(0x000000, 0.55));
    cairo_stroke_preserve(cr);
    set(cr, hex(0xffffff));
    cairo_fill(cr);
    cairo_restore(cr);
  }
  cairo_destroy(cr);
  make_dirs(out.dir + "/fonts");
  write_png(s, out.dir + "/fonts/default.png");
  cairo_surface_destroy(s);
}

void centred_text(cairo_t* cr, const std::string& s, double x, double y, double w, double h, double size,
                  const Rgb& top, const Rgb& bottom, bool bold) {
  text(cr, "", 0, 0, size, top, bold);
  cairo_text_extents_t e;
  cairo_text_extents(cr, s.c_str(), &e);
  // A line wider than its piece, outline included, is set smaller: the piece cuts whatever lies
  // outside it.
  const double room = w - size / 9 - 4;
  if (e.width > room) {
    size *= room / e.width;
    text(cr, "", 0, 0, size, top, bold);
    cairo_text_extents(cr, s.c_str(), &e);
  }
  double tx = x + (w - e.width) / 2 - e.x_bearing, ty = y + (h - e.height) / 2 - e.y_bearing;
  cairo_new_path(cr);
  cairo_move_to(cr, tx, ty);
  cairo_text_path(cr, s.c_str());
  cairo_set_line_width(cr, size / 9);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, hex(0x0a0a18));
  cairo_stroke_preserve(cr);
  linear(cr, 0, y + h * 0.2, 0, y + h * 0.8, {{0, top}, {1, bottom}});
  cairo_fill(cr);
}

// The splash image: the rectangles of its pieces are fixed by the splash screen.
void write_splash(const Output& out) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 1424, 976);
  cairo_t* cr = cairo_create(s);
  // the progress bar's texture
  rrect(cr, 1, 1, 600, 64, 10);
  linear(cr, 0, 0, 0, 66, {{0, hex(0x9ae0ff)}, {0.5, hex(0x3a8ad8)}, {1, hex(0x1a4a90)}});
  cairo_fill(cr);
  for (int i = 0; i < 12; ++i) {
    poly(cr, {10.0 + i * 50, 64, 40.0 + i * 50, 2, 60.0 + i * 50, 2, 30.0 + i * 50, 64});
    fill(cr, hex(0xffffff, 0.12));
  }
  // five titles, the first shown
  const int titles[5][4] = {
      {4, 68, 716, 138}, {6, 264, 544, 126}, {0, 532, 628, 126}, {0, 696, 550, 122}, {0, 844, 744, 126}};
  const Rgb tops[5] = {hex(0xffe890), hex(0x9ae0ff), hex(0xb8ff90), hex(0xffb0e0), hex(0xffffff)};
  const Rgb bottoms[5] = {hex(0xe07820), hex(0x2a6ad0), hex(0x3a9a2a), hex(0xb03a8a), hex(0x8a8aa8)};
  for (int i = 0; i < 5; ++i) {
    auto& t = titles[i];
    // keep clear of the rows the creator line shares with the first title
    double h = i == 0 ? t[3] - 6 : t[3];
    centred_text(cr, "VELMORA", t[0], t[1], t[2], h, h * 0.78, tops[i], bottoms[i], true);
  }
  // 20 pixels: the line fits the 320-pixel piece with room on both sides.
  centred_text(cr, "made by the Velmora team", 126, 206, 320, 48, 20, hex(0xe0e0e8), hex(0xa0a0b0), false);
  const int subs[5][4] = {
      {808, 414, 496, 74}, {808, 500, 540, 88}, {808, 594, 456, 88}, {808, 688, 516, 88}, {808, 782, 606, 74}};
  const char* lines[5] = {"Colonise the planets", "Grow your colonies", "Trade between worlds", "Defend your nation",
                          "Reach for the stars"};
  for (int i = 0; i < 5; ++i)
    centred_text(cr, lines[i], subs[i][0], subs[i][1], subs[i][2], subs[i][3], subs[i][3] * 0.5, hex(0xffffff),
                 hex(0xb8c8e8), true);
  cairo_destroy(cr);
  make_dirs(out.dir + "/images");
  write_png(s, out.dir + "/images/splash.png");
  cairo_surface_destroy(s);
}

// A nine-patch skin with an 8-pixel border: a framed, slightly translucent panel.
void write_skin(const std::string& path, const Rgb& panel, const Rgb& frame) {
  const int size = 48;
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size);
  cairo_t* cr = cairo_create(s);
  rrect(cr, 1, 1, size - 2, size - 2, 6);
  linear(cr, 0, 0, 0, size, {{0, panel.shade(1.15)}, {1, panel.shade(0.85)}});
  cairo_fill_preserve(cr);
  set(cr, frame);
  cairo_set_line_width(cr, 2.5);
  cairo_stroke(cr);
  rrect(cr, 4.5, 4.5, size - 9, size - 9, 4);
  set(cr, frame.alpha(0.35));
  cairo_set_line_width(cr, 1);
  cairo_stroke(cr);
  cairo_destroy(cr);
  make_dirs(path.substr(0, path.rfind('/')));
  write_png(s, path);
  cairo_surface_destroy(s);
}

}  // namespace

void write_font_and_screens(const Output& out) {
  write_font(out);
  write_splash(out);
  write_skin(out.dir + "/controls/default.png", hex(0x1e2838, 0.88), hex(0x8aa8d8));
  write_skin(out.dir + "/controls/green.png", hex(0x1e3a24, 0.9), hex(0x7ad87a));
}
