// The asset generator's drawing kit: colours, a seeded random generator, cairo shape helpers, and
// the registry of atlas pieces that each art file fills.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// --- Colours
struct Rgb {
  double r = 0, g = 0, b = 0, a = 1;
  // Darker (k < 1) or lighter (k > 1), alpha kept.
  Rgb shade(double k) const;
  Rgb mix(const Rgb& o, double t) const;
  Rgb alpha(double new_a) const { return {r, g, b, new_a}; }
};
Rgb hex(std::uint32_t rgb, double a = 1.0);

// --- Deterministic randomness: every picture seeds its own generator from its name, so
// changing one picture never changes another.
class Rng {
 public:
  explicit Rng(std::uint64_t seed) : state(seed * 0x9E3779B97F4A7C15ull + 0x1234567ull) {}
  explicit Rng(const std::string& name);
  std::uint64_t next();
  double real();  // [0, 1)
  double real(double lo, double hi) { return lo + (hi - lo) * real(); }
  int below(int n) { return static_cast<int>(next() % static_cast<std::uint64_t>(n)); }

 private:
  std::uint64_t state;
};

// --- Shapes: each helper only builds a path, the fill helpers paint it.
void set(cairo_t* cr, const Rgb& c);
void rect(cairo_t* cr, double x, double y, double w, double h);
void rrect(cairo_t* cr, double x, double y, double w, double h, double r);
void ellipse(cairo_t* cr, double cx, double cy, double rx, double ry);
void circle(cairo_t* cr, double cx, double cy, double r);
void poly(cairo_t* cr, std::initializer_list<double> xy);
void poly(cairo_t* cr, const std::vector<double>& xy);
// Fills the path and outlines it with a darker shade of the fill (the house style).
void ink(cairo_t* cr, const Rgb& fill, double line = 1.25);
void ink(cairo_t* cr, const Rgb& fill, const Rgb& line_color, double line);
void fill(cairo_t* cr, const Rgb& c);
void stroke(cairo_t* cr, const Rgb& c, double w);
void line(cairo_t* cr, double x0, double y0, double x1, double y1, const Rgb& c, double w);
// A vertical or any linear gradient, and a radial one, as the source.
void linear(cairo_t* cr, double x0, double y0, double x1, double y1,
            std::initializer_list<std::pair<double, Rgb>> stops);
void radial(cairo_t* cr, double cx, double cy, double r0, double r1,
            std::initializer_list<std::pair<double, Rgb>> stops);
// Fills the path with a top-to-bottom gradient from light to dark shades of c, outlined.
void ink_shaded(cairo_t* cr, const Rgb& c, double y0, double y1, double line = 1.25);
// A soft light spot.
void glow(cairo_t* cr, double cx, double cy, double r, const Rgb& c);

// --- Common parts of pictures
void window(cairo_t* cr, double x, double y, double w, double h, const Rgb& glass);
void door(cairo_t* cr, double x, double y, double w, double h);
void roof(cairo_t* cr, double x0, double x1, double base, double top, const Rgb& c);
void brick_wall(cairo_t* cr, double x, double y, double w, double h, const Rgb& c);
void log(cairo_t* cr, double x, double y, double len, double r, double angle);
void smoke_puff(cairo_t* cr, double cx, double cy, double r, const Rgb& c);
void text(cairo_t* cr, const std::string& s, double x, double y, double size, const Rgb& c, bool bold = true,
          bool mono = false);

// --- The atlas pieces: a name maps to its frames, each a size and a drawing. World pictures
// stand on the horizontal middle line of their frame (the ground), so only their upper half
// shows above a planet's surface.
struct Art {
  int w = 0, h = 0;
  std::function<void(cairo_t*, double w, double h)> draw;
};
using ArtMap = std::map<std::string, std::vector<Art>>;

void add_world_art(ArtMap& art);     // planets, halos, sun, stars, plants, rocks, deposits
void add_building_art(ArtMap& art);  // buildings, landmarks, bridges, flats, scaffolding
void add_item_art(ArtMap& art);      // item icons, weapons and their shots
void add_unit_art(ArtMap& art);      // animals, vehicles, the pigeon
void add_ui_art(ArtMap& art);        // menu icons, markers, ranks, effects, clouds

// --- Other outputs
struct Output {
  std::string dir;            // the asset folder
  std::string contact_sheet;  // the reviewer's overview of the atlas
};
void write_png(cairo_surface_t* surface, const std::string& path);
void make_dirs(const std::string& path);
void write_atlas(const Output& out);
void write_characters(const Output& out);
void write_font_and_screens(const Output& out);
void write_sounds(const Output& out);
// A scene of pieces and characters at the game's start zoom, read back from the written files.
void write_scene_preview(const Output& out, const std::string& path);
// The font files the generator draws text with.
const char* font_file(bool bold, bool mono = false);
