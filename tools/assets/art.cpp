/*
 * Implements the asset generator's drawing kit: colour arithmetic on Rgb, a seeded Rng, cairo path
 * builders, painters that fill or stroke the current path, composite picture parts, cached DejaVu
 * text, and PNG and folder output. Shape helpers only add to the current path and the painting
 * helpers consume it, so a caller builds a shape and then paints it before starting the next one.
 * Font faces are loaded once per file into a shared, locked cache. write_png uses a two-channel
 * grey format when the picture allows it and exits the program when writing fails.
 */
#include "art.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <png.h>
#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <vector>

// At or below 1, k scales the colour channels toward black. Above 1, t = k - 1 moves each channel
// that fraction of the way to white, so shade(1.25) turns a channel of 0.4 into 0.4 + 0.6 * 0.25 =
// 0.55. Alpha is never touched.
Rgb Rgb::shade(double k) const {
  if (k <= 1) return {r * k, g * k, b * k, a};
  double t = k - 1;
  return {r + (1 - r) * t, g + (1 - g) * t, b + (1 - b) * t, a};
}

// Straight interpolation of all four channels, alpha included: t = 0 gives this colour, t = 1
// gives o, and t = 0.5 the midpoint.
Rgb Rgb::mix(const Rgb& o, double t) const {
  return {r + (o.r - r) * t, g + (o.g - g) * t, b + (o.b - b) * t, a + (o.a - a) * t};
}

// Splits a 0xRRGGBB value into channels scaled to 0..1. For 0x336699, red is 0x33 / 255 = 0.2,
// green 0.4 and blue 0.6. Bits above the low 24 are ignored.
Rgb hex(std::uint32_t rgb, double a) {
  return {((rgb >> 16) & 0xff) / 255.0, ((rgb >> 8) & 0xff) / 255.0, (rgb & 0xff) / 255.0, a};
}

// Delegates to the numeric constructor only to initialise state, then replaces state with the
// FNV-1a hash of the name's bytes, so equal names always give equal sequences.
Rng::Rng(const std::string& name) : Rng(0) {
  std::uint64_t h = 1469598103934665603ull;  // FNV-1a
  for (unsigned char c : name) h = (h ^ c) * 1099511628211ull;
  state = h;
}

// Each call advances state by a fixed odd step and mixes the result, so the sequence depends only
// on the starting state.
std::uint64_t Rng::next() {  // splitmix64
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// Keeps the top 53 bits and divides by 2^53, which gives evenly spaced doubles in [0, 1) that
// never reach 1.
double Rng::real() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }

void set(cairo_t* cr, const Rgb& c) { cairo_set_source_rgba(cr, c.r, c.g, c.b, c.a); }
void rect(cairo_t* cr, double x, double y, double w, double h) { cairo_rectangle(cr, x, y, w, h); }

// The radius is clamped to half the shorter side so that opposite corners cannot overlap; with w =
// 10, h = 4 and r = 3, the corners use r = 2. The four arcs run clockwise from the top-right
// corner, and the sub-path is closed.
void rrect(cairo_t* cr, double x, double y, double w, double h, double r) {
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

// Draws a unit circle under a temporary translate and scale. The path keeps its stretched shape
// after restore, while the line width used later is not scaled. Non-positive radii return with no
// path, because scaling by zero would leave cairo's matrix non-invertible.
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry) {
  if (rx <= 0 || ry <= 0) return;
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void circle(cairo_t* cr, double cx, double cy, double r) {
  // Starting a new sub-path keeps cairo from joining the circle to an earlier current point with a
  // straight line.
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
}

// The flat list holds x, y pairs and must have at least one pair. A trailing odd value is ignored,
// and the shape is closed back to the first point.
void poly(cairo_t* cr, const std::vector<double>& xy) {
  cairo_move_to(cr, xy[0], xy[1]);
  for (std::size_t i = 2; i + 1 < xy.size(); i += 2) cairo_line_to(cr, xy[i], xy[i + 1]);
  cairo_close_path(cr);
}
void poly(cairo_t* cr, std::initializer_list<double> xy) { poly(cr, std::vector<double>(xy)); }

void ink(cairo_t* cr, const Rgb& f, const Rgb& l, double w) {
  set(cr, f);
  // fill_preserve keeps the path so that the same outline can be stroked afterwards.
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, l);
  cairo_stroke(cr);
}
// The default outline is the fill shaded to 0.42, with alpha raised by 0.2 and capped at 1.
void ink(cairo_t* cr, const Rgb& f, double w) { ink(cr, f, f.shade(0.42).alpha(std::min(1.0, f.a + 0.2)), w); }

void fill(cairo_t* cr, const Rgb& c) {
  set(cr, c);
  cairo_fill(cr);
}

// Sets round caps and joins, then strokes and clears the path. The width stays set on the context
// afterwards.
void stroke(cairo_t* cr, const Rgb& c, double w) {
  cairo_set_line_width(cr, w);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, c);
  cairo_stroke(cr);
}

void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double w) {
  cairo_move_to(cr, x0, y0);
  cairo_line_to(cr, x1, y1);
  stroke(cr, c, w);
}

static void add_stops(cairo_pattern_t* p, std::initializer_list<std::pair<double, Rgb>> stops) {
  for (auto& [t, c] : stops) cairo_pattern_add_color_stop_rgba(p, t, c.r, c.g, c.b, c.a);
}

void linear(cairo_t* cr, double x0, double y0, double x1, double y1,
            std::initializer_list<std::pair<double, Rgb>> stops) {
  // cairo keeps its own reference to the pattern once it is the source, so releasing ours here
  // leaves the gradient in place for the next fill or stroke.
  cairo_pattern_t* p = cairo_pattern_create_linear(x0, y0, x1, y1);
  add_stops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void radial(cairo_t* cr, double cx, double cy, double r0, double r1,
            std::initializer_list<std::pair<double, Rgb>> stops) {
  // Both circles share one centre, so the stops run as rings from r0 out to r1.
  cairo_pattern_t* p = cairo_pattern_create_radial(cx, cy, r0, cx, cy, r1);
  add_stops(p, stops);
  cairo_set_source(cr, p);
  cairo_pattern_destroy(p);
}

void ink_shaded(cairo_t* cr, const Rgb& c, double y0, double y1, double w) {
  // The gradient runs vertically along x = 0, where only y matters. The band is 25% lighter at y0
  // and 20% darker at y1.
  linear(cr, 0, y0, 0, y1, {{0, c.shade(1.25)}, {1, c.shade(0.8)}});
  cairo_fill_preserve(cr);
  cairo_set_line_width(cr, w);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  set(cr, c.shade(0.42));
  cairo_stroke(cr);
}

void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
  // Fades from c at the centre to the same colour with zero alpha at radius r, then fills only the
  // disc of that radius.
  radial(cr, cx, cy, 0, r, {{0, c}, {1, c.alpha(0)}});
  circle(cr, cx, cy, r);
  cairo_fill(cr);
}

void window(cairo_t* cr, double x, double y, double w, double h, const Rgb& glass) {
  rect(cr, x, y, w, h);
  ink(cr, glass, hex(0x2a2218), 1);
  // A thin vertical bar down the middle splits the pane in two.
  line(cr, x + w / 2, y, x + w / 2, y + h, hex(0x2a2218, 0.8), 0.8);
}

void door(cairo_t* cr, double x, double y, double w, double h) {
  // The sides rise to y + w/2, then a half circle of radius w/2 closes the top, so a door 7 wide
  // has an arch 3.5 high. The knob sits three quarters of the way across and 60% of the way down.
  cairo_move_to(cr, x, y + h);
  cairo_line_to(cr, x, y + w / 2);
  cairo_arc(cr, x + w / 2, y + w / 2, w / 2, M_PI, 2 * M_PI);
  cairo_line_to(cr, x + w, y + h);
  cairo_close_path(cr);
  ink(cr, hex(0x6b4226), 1);
  circle(cr, x + w * 0.75, y + h * 0.6, 0.8);
  fill(cr, hex(0xe0c060));
}

void roof(cairo_t* cr, double x0, double x1, double base, double top, const Rgb& c) {
  // The roof overhangs each wall by 2 pixels and peaks above the midpoint.
  poly(cr, {x0 - 2, base, (x0 + x1) / 2, top, x1 + 2, base});
  ink_shaded(cr, c, top, base);
}

void brick_wall(cairo_t* cr, double x, double y, double w, double h, const Rgb& c) {
  rect(cr, x, y, w, h);
  ink_shaded(cr, c, y, y + h);
  // Clipping to the wall keeps the mortar lines inside it, and restore drops the clip. Courses are
  // 4 high and joints are 6 apart, shifted by 3 on odd rows so that the bricks are staggered.
  cairo_save(cr);
  rect(cr, x, y, w, h);
  cairo_clip(cr);
  int row = 0;
  for (double yy = y + 4; yy < y + h; yy += 4, ++row) {
    line(cr, x, yy, x + w, yy, c.shade(0.6).alpha(0.5), 0.6);
    for (double xx = x + (row % 2 ? 3 : 0); xx < x + w; xx += 6)
      line(cr, xx, yy - 4, xx, yy, c.shade(0.6).alpha(0.4), 0.6);
  }
  cairo_restore(cr);
}

void log(cairo_t* cr, double x, double y, double len, double r, double angle) {
  // Builds the log in its own rotated frame with its centre at the origin. The end-grain ellipse
  // sits at the right end.
  cairo_save(cr);
  cairo_translate(cr, x, y);
  cairo_rotate(cr, angle);
  rrect(cr, -len / 2, -r, len, 2 * r, r * 0.6);
  ink(cr, hex(0x8a5a32), 1);
  ellipse(cr, len / 2 - r * 0.4, 0, r * 0.55, r * 0.9);
  ink(cr, hex(0xd9b27a), 0.8);
  cairo_restore(cr);
}

void smoke_puff(cairo_t* cr, double cx, double cy, double r, const Rgb& c) {
  // The gradient centre sits up and to the left of the puff so that side looks lit. Because the
  // gradient radius is 1.2r, the visible edge at r reaches only about 0.83 of the way and stops
  // short of the darkest stop.
  radial(cr, cx - r * 0.3, cy - r * 0.3, 0, r * 1.2, {{0, c.shade(1.3)}, {0.7, c}, {1, c.shade(0.8).alpha(c.a * 0.6)}});
  circle(cr, cx, cy, r);
  cairo_fill(cr);
}

// Fixed system font paths; mono takes precedence over bold.
const char* font_file(bool bold, bool mono) {
  if (mono) return "/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf";
  return bold ? "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
              : "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}

static cairo_font_face_t* face_for(const char* file) {
  // The cache and the FreeType library are shared statics, so every lookup is locked. Each face is
  // loaded once and kept for the life of the program. A library that fails to start or a missing
  // font file ends the program with a message.
  static std::mutex lock;
  std::lock_guard<std::mutex> hold(lock);
  static FT_Library library = nullptr;
  static std::map<std::string, cairo_font_face_t*> faces;
  auto found = faces.find(file);
  if (found != faces.end()) return found->second;
  if (!library && FT_Init_FreeType(&library)) {
    std::fprintf(stderr, "cannot start FreeType\n");
    std::exit(1);
  }
  FT_Face face;
  if (FT_New_Face(library, file, 0, &face)) {
    std::fprintf(stderr, "missing font %s (Debian package fonts-dejavu-core)\n", file);
    std::exit(1);
  }
  cairo_font_face_t* cf = cairo_ft_font_face_create_for_ft_face(face, 0);
  faces[file] = cf;
  return cf;
}

// y is the text baseline, and the font face comes from the shared cache.
void text(cairo_t* cr, const std::string& s, double x, double y, double size, const Rgb& c, bool bold, bool mono) {
  cairo_set_font_face(cr, face_for(font_file(bold, mono)));
  cairo_set_font_size(cr, size);
  cairo_move_to(cr, x, y);
  set(cr, c);
  cairo_show_text(cr, s.c_str());
}

namespace {

// The picture as grey and alpha, 2 bytes a pixel, when every pixel that shows is grey (white
// pieces tinted when drawn, the font): the game keeps such a picture in half the memory.
bool grey_pixels(cairo_surface_t* surface, std::vector<unsigned char>& grey_alpha) {
  const int w = cairo_image_surface_get_width(surface), h = cairo_image_surface_get_height(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  // Only a 32-bit ARGB surface with data can be converted; any other surface goes to the colour
  // path.
  if (cairo_image_surface_get_format(surface) != CAIRO_FORMAT_ARGB32 || data == nullptr) return false;
  // Two bytes per pixel, with rows packed and without the surface's stride padding.
  grey_alpha.resize(static_cast<std::size_t>(w) * h * 2);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Premultiplied 0xAARRGGBB: equal premultiplied channels are equal channels.
      std::uint32_t p;
      std::memcpy(&p, data + static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4, 4);
      const unsigned a = p >> 24, r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 0 && (r != g || g != b)) return false;
      unsigned char* out = &grey_alpha[(static_cast<std::size_t>(y) * w + x) * 2];
      // This un-premultiplies with rounding. For alpha 128 and premultiplied grey 64, the stored
      // grey is (64 * 255 + 64) / 128 = 128. Fully clear pixels store 0, 0. Any visible coloured
      // pixel returns false and leaves the buffer partly written.
      out[0] = static_cast<unsigned char>(a == 0 ? 0 : (r * 255 + a / 2) / a);
      out[1] = static_cast<unsigned char>(a);
    }
  return true;
}

}  // namespace

void write_png(cairo_surface_t* surface, const std::string& path) {
  // Flushing makes pending cairo drawing visible in the image data before it is read.
  cairo_surface_flush(surface);
  std::vector<unsigned char> grey_alpha;
  if (grey_pixels(surface, grey_alpha)) {
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = static_cast<png_uint_32>(cairo_image_surface_get_width(surface));
    image.height = static_cast<png_uint_32>(cairo_image_surface_get_height(surface));
    image.format = PNG_FORMAT_GA;
    // A row stride of 0 tells libpng that the rows are packed. A failed grey write falls through
    // to the error exit rather than retrying in colour.
    if (png_image_write_to_file(&image, path.c_str(), 0, grey_alpha.data(), 0, nullptr) != 0) return;
  } else if (cairo_surface_write_to_png(surface, path.c_str()) == CAIRO_STATUS_SUCCESS) {
    return;
  }
  std::fprintf(stderr, "cannot write %s\n", path.c_str());
  std::exit(1);
}

// Creates every prefix that ends before a '/', then the full path. Starting at index 1 skips an
// empty prefix for an absolute path. For "a/b" it makes "a", then "a/b". Existing folders are
// accepted; any other error ends the program.
void make_dirs(const std::string& path) {
  for (std::size_t i = 1; i <= path.size(); ++i) {
    if (i == path.size() || path[i] == '/') {
      std::string part = path.substr(0, i);
      if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) {
        std::perror(part.c_str());
        std::exit(1);
      }
    }
  }
}
