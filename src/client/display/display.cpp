/*
 * Implements the display's images and the shaped drawing calls built on draw_arrays. An image is a
 * texture with a source rectangle in texture coordinates, a pixel size, a scale and a centre;
 * pieces, mirrors and opaque twins are copies of one image with some fields changed. The shaped
 * draws (health bar, faded half, planet pies and discs, brick-by-brick building, textured ring)
 * lay out points in the unit square, derive texture coordinates from the image's source rectangle,
 * and hand both to draw_arrays with the position and angle. fill_ring instead builds coloured
 * points around (x, y) for draw_colored, and opaque_twins_ is the display's one kept cache.
 */
#include "client/display/display.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "client/display/gl_float_array.h"
#include "client/display/input_event.h"
#include "client/display/tile_set_font.h"
#include "client/process/program.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/sight.h"
#include "lib/memory.h"
#include "lib/numbers.h"

Opengles1Image* Opengles1Image::make() {
  UncollectableScope uncollectable;
  return new Opengles1Image();
}

Opengles1Image* Opengles1Image::make_whole(std::uint32_t texture, std::int64_t w, std::int64_t h,
                                           const std::uint8_t* rgba) {
  Opengles1Image* image = make();
  image->texture = texture;
  image->width = static_cast<std::int32_t>(w);
  image->height = static_cast<std::int32_t>(h);
  image->drawn = PixelRect{0, 0, image->width, image->height};
  // The image counts as blended once any pixel's alpha (the fourth byte of each RGBA group) is
  // below 255; the loop stops at the first such pixel, and with no pixel data the flag keeps its
  // initial value.
  for (std::int64_t i = 0; rgba != nullptr && i < w * h && image->blended == 0; ++i)
    if (rgba[4 * i + 3] != 255) image->blended = 1;
  image->set_scale(1.0);
  return image;
}

// The centre is half the scaled size, truncated: 64 pixels wide at scale 0.5 gives center_x 16.
// Width and height must be set before this is called.
void Opengles1Image::set_scale(double new_scale) {
  scale = static_cast<float>(new_scale);
  center_x = static_cast<std::int32_t>(width * scale * 0.5);
  center_y = static_cast<std::int32_t>(height * scale * 0.5);
}

Opengles1Image* Opengles1Image::subimage(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const {
  Opengles1Image* piece = make();
  *piece = *this;
  float du = (src_xi - src_xo) / static_cast<float>(width);
  float dv = (src_yi - src_yo) / static_cast<float>(height);
  piece->src_xo = src_xo + du * static_cast<float>(x);
  piece->src_xi = src_xo + du * static_cast<float>(x + w);
  piece->src_yo = src_yo + dv * static_cast<float>(y);
  piece->src_yi = src_yo + dv * static_cast<float>(y + h);
  piece->width = static_cast<std::int32_t>(w);
  piece->height = static_cast<std::int32_t>(h);
  piece->drawn = PixelRect{0, 0, piece->width, piece->height};
  // Recomputes the centre for the piece's own size at the parent's scale.
  piece->set_scale(scale);
  return piece;
}

Opengles1Image* Opengles1Image::mirror() const {
  Opengles1Image* mirrored = make();
  *mirrored = *this;
  // Swapping the source ends samples the texture right to left; the drawn rectangle is reflected
  // within the width, so x 10 and w 20 in a 64-wide image become x 34.
  std::swap(mirrored->src_xo, mirrored->src_xi);
  mirrored->drawn.x = width - drawn.x - drawn.w;
  return mirrored;
}

void Display::end_if_closed() {
  // Any quit event among those polled ends the program; the other events are dropped here.
  for (InputEvent* event : poll_events())
    if (dynamic_cast<QuitEvent*>(event) != nullptr) exit_program(0);
}

void Display::text(std::string_view text, const TileSetFont* font, double x, double y) {
  double pen = x;
  for (char c : text) {
    // The byte is read as unsigned so that codes above 127 index the font. The pen moves by the
    // fixed advance even when a character has no glyph, so the spacing stays even.
    if (const Opengles1Image* glyph = font->char_image(static_cast<unsigned char>(c))) blit(glyph, pen, y);
    pen += font->advance();
  }
}

namespace {

// Texture coordinates of unit-square points: 3 floats per vertex in, 2 out.
void unit_square_uv(const Opengles1Image* image, const float* xyz, std::int64_t vertices, float* uv) {
  // Unit-square point (0, 0) maps to (src_xo, src_yo) and (1, 1) to (src_xi, src_yi), so a
  // mirrored image's u runs backwards; z is skipped.
  float width = image->src_xi - image->src_xo;
  float height = image->src_yi - image->src_yo;
  for (std::int64_t i = 0; i < vertices; ++i) {
    uv[2 * i] = image->src_xo + xyz[3 * i] * width;
    uv[2 * i + 1] = image->src_yo + xyz[3 * i + 1] * height;
  }
}

// Texture coordinates live on the stack for the usual sizes (a planet has at most 120 lots).
class UvBuffer {
 public:
  // Needs above 2048 floats (1024 vertices) go to the heap, and data() then points there.
  explicit UvBuffer(std::int64_t floats) {
    if (floats > static_cast<std::int64_t>(local_.size())) heap_.resize(static_cast<std::size_t>(floats));
  }
  float* data() { return heap_.empty() ? local_.data() : heap_.data(); }

 private:
  std::array<float, 2048> local_;
  std::vector<float> heap_;
};

// The point of the unit square's border seen from its centre in the direction a (y down).
void square_border(double a, GLFloatArray& coords) {
  // Picks the side of the square by the quarter-turn around a and meets it with the tangent: a = 0
  // gives (1, 0.5), a = PI/2 gives (0.5, 1) because 1/tan is near 0 there, and a = PI gives (0,
  // 0.5). From 7*PI/4 on, the right side's formula serves again.
  if (a < PI / 4)
    coords.add_xyz(1, 0.5 + 0.5 * std::tan(a), 0);
  else if (a < 3 * PI / 4)
    coords.add_xyz(0.5 + 0.5 / std::tan(a), 1, 0);
  else if (a < 5 * PI / 4)
    coords.add_xyz(0, 0.5 - 0.5 * std::tan(a), 0);
  else if (a < 7 * PI / 4)
    coords.add_xyz(0.5 - 0.5 / std::tan(a), 0, 0);
  else
    coords.add_xyz(1, 0.5 + 0.5 * std::tan(a), 0);
}

}  // namespace

void Display::blit_health(const Opengles1Image* image, double x, double y, double angle, std::int64_t level) {
  // l is the unfilled fraction, at least 0.2: level 50 gives 0.5, and level 100 gives 0, raised to
  // 0.2. The strip from y 0 to l is red and the strip from l to 1 is green at 0.7, each sampling
  // the matching part of the image; ty is the texture row at l.
  level = std::clamp<std::int64_t>(level, 0, 100);
  float l = 1.0f - static_cast<float>(level) / 100.0f;
  if (l < 0.2f) l = 0.2f;
  float ty = image->src_yo + l * (image->src_yi - image->src_yo);
  const float xo = image->src_xo, xi = image->src_xi, yo = image->src_yo, yi = image->src_yi;
  const float xyz[24] = {0, l, 0, 1, l, 0, 0, 0, 0, 1, 0, 0,   // upper strip
                         0, 1, 0, 1, 1, 0, 0, l, 0, 1, l, 0};  // lower strip
  const float uv[16] = {xo, ty, xi, ty, xo, yo, xi, yo, xo, yi, xi, yi, xo, ty, xi, ty};
  float rgba[32];
  for (int i = 0; i < 8; ++i) {
    bool red = i < 4;
    rgba[4 * i] = red ? 1.0f : 0.0f;
    rgba[4 * i + 1] = red ? 0.0f : 0.7f;
    rgba[4 * i + 2] = 0;
    rgba[4 * i + 3] = 1;
  }
  draw_arrays("blit_health", image, x, y, angle, DrawMode::strips_of_four, xyz, uv, rgba, 8);
}

void Display::blit_rotated_half(const Opengles1Image* image, double x, double y, double angle) {
  const float xo = image->src_xo, xi = image->src_xi, yo = image->src_yo, yi = image->src_yi;
  const float xyz[12] = {0, 1, 0, 1, 1, 0, 0, 0, 0, 1, 0, 0};
  const float uv[8] = {xo, yi, xi, yi, xo, yo, xi, yo};
  // Alpha is 0 on the two vertices at y = 1 and 1 on those at y = 0, so the image fades across its
  // height.
  const float rgba[16] = {1, 1, 1, 0, 1, 1, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1};
  draw_arrays("blit_rotated_half", image, x, y, angle, DrawMode::triangle_strip, xyz, uv, rgba, 4);
}

void Display::blit_planet(const Opengles1Image* image, double xi, double yi, Planet* planet, Nation* local_nation,
                          double color_mod) {
  // One triangle per lot runs from the square's centre to the border points at the lot's two
  // bounding angles; 120 lots make 3-degree slices. n must be above zero, since da divides by it.
  std::int64_t n = static_cast<std::int64_t>(planet->lots.size());
  double da = TWO_PI / static_cast<double>(n);
  GLFloatArray coords;
  // init counts floats: per lot, 3 vertices of 3 coordinates and 3 colours of 4.
  coords.init(9 * n);
  GLFloatArray color;
  color.init(12 * n);
  for (std::int64_t i = 0; i < n; ++i) {
    coords.add_xyz(0.5, 0.5, 0);
    square_border(static_cast<double>(i) * da, coords);
    square_border(static_cast<double>(i + 1) * da, coords);
    Lot* lot = planet->lots[static_cast<std::size_t>(i)];
    // Grey is full for a lot seen at low height, half for one only remembered, and black
    // otherwise, all scaled by color_mod.
    double k = local_nation->sees(lot, Height::low()) ? 1.0 : local_nation->remembers(lot) ? 0.5 : 0.0;
    double c = color_mod * k;
    for (int vertex = 0; vertex < 3; ++vertex) color.add_rgba(c, c, c, 1);
  }
  blit_pie(image, xi, yi, coords.native(), color.native(), n);
  // The arrays' native storage is freed by hand once drawn.
  coords.native()->free();
  color.native()->free();
}

const Opengles1Image* Display::opaque_twin(const Opengles1Image* image) {
  // An image with no transparent pixel is its own twin. Otherwise one twin per image is made on
  // first use and found again by a linear search.
  if (image->blended == 0) return image;
  Opengles1Image* twin = nullptr;
  for (const auto& [of, made] : opaque_twins_)
    if (of == image) twin = made;
  if (twin == nullptr) {
    twin = Opengles1Image::make();
    opaque_twins_.emplace_back(image, twin);
  }
  // Copied at each use: the image's scale changes from one drawing to the next.
  *twin = *image;
  twin->blended = 0;
  return twin;
}

// The disc is an inner fan out to radius opaque, drawn with the opaque twin, and a rim from opaque
// out to clear, drawn with the image as it is, so only the rim blends. Lots are shaded as in
// blit_planet.
void Display::blit_planet_disc(const Opengles1Image* image, double xi, double yi, Planet* planet, Nation* local_nation,
                               double color_mod, double opaque, double clear) {
  const std::int64_t n = static_cast<std::int64_t>(planet->lots.size());
  if (n == 0) return;
  // Each lot in as many chords as keep the rim's outer chords inside the image's square.
  const std::int64_t per_lot = std::max<std::int64_t>(1, (96 + n - 1) / n);
  const std::int64_t chords = n * per_lot;
  // A chord's middle dips to r * cos(PI / chords), so dividing by that cosine puts the chords'
  // midpoints on the circle of radius clear.
  const double outer = clear / std::cos(PI / static_cast<double>(chords));
  GLFloatArray inside, inside_colors, rim, rim_colors;
  inside.init(9 * chords);
  inside_colors.init(12 * chords);
  rim.init(18 * chords);
  rim_colors.init(24 * chords);
  const double da = TWO_PI / static_cast<double>(chords);
  for (std::int64_t i = 0; i < n; ++i) {
    Lot* lot = planet->lots[static_cast<std::size_t>(i)];
    const double k = local_nation->sees(lot, Height::low()) ? 1.0 : local_nation->remembers(lot) ? 0.5 : 0.0;
    const double c = color_mod * k;
    for (std::int64_t j = 0; j < per_lot; ++j) {
      const double a0 = static_cast<double>(i * per_lot + j) * da, a1 = a0 + da;
      const double c0 = std::cos(a0), s0 = std::sin(a0), c1 = std::cos(a1), s1 = std::sin(a1);
      inside.add_xyz(0.5, 0.5, 0);
      inside.add_xyz(0.5 + opaque * c0, 0.5 + opaque * s0, 0);
      inside.add_xyz(0.5 + opaque * c1, 0.5 + opaque * s1, 0);
      // The rim of each chord is the quad between the inner and outer point pairs, drawn as two
      // triangles.
      rim.add_xyz(0.5 + opaque * c0, 0.5 + opaque * s0, 0);
      rim.add_xyz(0.5 + outer * c0, 0.5 + outer * s0, 0);
      rim.add_xyz(0.5 + opaque * c1, 0.5 + opaque * s1, 0);
      rim.add_xyz(0.5 + opaque * c1, 0.5 + opaque * s1, 0);
      rim.add_xyz(0.5 + outer * c0, 0.5 + outer * s0, 0);
      rim.add_xyz(0.5 + outer * c1, 0.5 + outer * s1, 0);
      for (int vertex = 0; vertex < 3; ++vertex) inside_colors.add_rgba(c, c, c, 1);
      for (int vertex = 0; vertex < 6; ++vertex) rim_colors.add_rgba(c, c, c, 1);
    }
  }
  blit_pie(opaque_twin(image), xi, yi, inside.native(), inside_colors.native(), chords);
  blit_pie(image, xi, yi, rim.native(), rim_colors.native(), 2 * chords);
  inside.native()->free();
  inside_colors.native()->free();
  rim.native()->free();
  rim_colors.native()->free();
}

void Display::blit_pie(const Opengles1Image* image, double x, double y, const NativeFloatArray* coords,
                       const NativeFloatArray* colors, std::int64_t parts) {
  // parts counts triangles: coords holds 9 floats per triangle, colors 12, and uv needs 6. The
  // draw is unrotated.
  UvBuffer uv(6 * parts);
  unit_square_uv(image, coords->data, 3 * parts, uv.data());
  draw_arrays("blit_pie", image, x, y, 0, DrawMode::triangles, coords->data, uv.data(), colors->data, 3 * parts);
}

void Display::blit_brick_by_brick(const Opengles1Image* image, double x, double y, double angle,
                                  std::int64_t progress_mil) {
  // Bricks are 12-pixel cells; progress_mil is thousandths. Whole layers take the full width, and
  // the remaining bricks sit on the next layer from the left. The half from y 0.5 to 1 always
  // shows, and the layers fill the upper half, each 0.5 / bricks_high tall. Example: 48 by 36
  // gives 4 by 3 = 12 bricks; progress 500 gives at_brick 6, one layer (high 0.333) and 2 bricks
  // reaching right 0.5 between y 0.167 and 0.333.
  std::int64_t bricks_wide = image->width / 12;
  std::int64_t bricks_high = image->height / 12;
  // An image smaller than a brick has no layers to build: it shows whole.
  if (bricks_wide == 0 || bricks_high == 0) progress_mil = 1000, bricks_wide = bricks_high = 1;
  progress_mil = std::clamp<std::int64_t>(progress_mil, 0, 1000);
  std::int64_t bricks_total = bricks_wide * bricks_high;
  std::int64_t at_brick = progress_mil * bricks_total / 1000;
  std::int64_t built_layers = at_brick / bricks_wide;
  std::int64_t bricks_on_partial_layer = at_brick % bricks_wide;
  double high = 0.5 - static_cast<double>(built_layers) * 0.5 / static_cast<double>(bricks_high);

  GLFloatArray coords;
  // Each quad is 6 vertices of 3 floats; the second quad exists only while a layer is partly
  // built.
  coords.init(bricks_on_partial_layer > 0 ? 36 : 18);
  coords.add_xyz(0, 1, 0);
  coords.add_xyz(0, high, 0);
  coords.add_xyz(1, high, 0);
  coords.add_xyz(1, high, 0);
  coords.add_xyz(1, 1, 0);
  coords.add_xyz(0, 1, 0);
  if (bricks_on_partial_layer > 0) {
    double low = 0.5 - static_cast<double>(built_layers + 1) * 0.5 / static_cast<double>(bricks_high);
    double right = static_cast<double>(bricks_on_partial_layer) / static_cast<double>(bricks_wide);
    coords.add_xyz(0, low, 0);
    coords.add_xyz(0, high, 0);
    coords.add_xyz(right, high, 0);
    coords.add_xyz(right, high, 0);
    coords.add_xyz(right, low, 0);
    coords.add_xyz(0, low, 0);
  }
  native_blit_brick_by_brick(image, x, y, angle, coords.native(), bricks_on_partial_layer > 0 ? 4 : 2);
  coords.native()->free();
}

void Display::native_blit_brick_by_brick(const Opengles1Image* image, double x, double y, double angle,
                                         const NativeFloatArray* coords, std::int64_t triangles) {
  UvBuffer uv(6 * triangles);
  unit_square_uv(image, coords->data, 3 * triangles, uv.data());
  // The same texture mapping as blit_pie, with no colour array passed.
  draw_arrays("native_blit_brick_by_brick", image, x, y, angle, DrawMode::triangles, coords->data, uv.data(), nullptr,
              3 * triangles);
}

void Display::blit_ring(const Opengles1Image* image, double x, double y, double inner, double outer,
                        std::int64_t segments) {
  // Draws the band between inner and outer around the unit square's centre, textured from the
  // image, in 3 to 128 segments of two triangles each.
  constexpr std::int64_t most = 128;
  segments = std::clamp<std::int64_t>(segments, 3, most);
  // Only the outer edge is pushed out, so its straight chords touch the circle from outside; 6
  // segments give outer / 0.866.
  const double reach = outer / std::cos(PI / static_cast<double>(segments));
  // Fixed arrays sized for 128 segments: per segment, 6 vertices of 3 coordinates and 2 texture
  // coordinates.
  std::array<float, most * 18> xyz;
  std::array<float, most * 12> uv;
  float* to = xyz.data();
  auto corner = [&](std::int64_t segment, double r) {
    const double a = TWO_PI * static_cast<double>(segment) / static_cast<double>(segments);
    *to++ = static_cast<float>(0.5 + r * std::cos(a));
    *to++ = static_cast<float>(0.5 + r * std::sin(a));
    *to++ = 0;
  };
  for (std::int64_t segment = 0; segment < segments; ++segment) {
    corner(segment, inner);
    corner(segment, reach);
    corner(segment + 1, inner);
    corner(segment + 1, inner);
    corner(segment, reach);
    corner(segment + 1, reach);
  }
  unit_square_uv(image, xyz.data(), 6 * segments, uv.data());
  draw_arrays("blit_ring", image, x, y, 0, DrawMode::triangles, xyz.data(), uv.data(), nullptr, 6 * segments);
}

void Display::fill_ring(double x, double y, const double* radii, const Color* colors, std::int64_t rings,
                        std::int64_t segments) {
  constexpr std::int64_t sector = 8;  // segments per draw
  constexpr std::int64_t most_rings = 40;
  constexpr std::int64_t most_segments = 1024;
  // radii and colors hold one entry per circle, and the points on circle k take colors[k]. Fewer
  // than 2 circles or 3 segments draw nothing, and past 40 circles or 1024 segments the rest are
  // ignored.
  if (rings < 2 || segments < 3) return;
  rings = std::min(rings, most_rings);
  segments = std::min(segments, most_segments);
  std::array<float, most_segments + 1> cosines, sines;
  // The angles are computed for segments + 1 points, the last equal to the first, so that segment
  // + 1 always indexes inside.
  for (std::int64_t i = 0; i <= segments; ++i) {
    const double a = TWO_PI * static_cast<double>(i) / static_cast<double>(segments);
    cosines[static_cast<std::size_t>(i)] = static_cast<float>(std::cos(a));
    sines[static_cast<std::size_t>(i)] = static_cast<float>(std::sin(a));
  }
  // The outermost chords are pushed out so that they touch its circle from outside.
  const double outward = 1.0 / std::cos(PI / static_cast<double>(segments));
  std::array<float, most_rings> reach;
  std::array<float, most_rings * 4> rgba_of;
  for (std::int64_t ring = 0; ring < rings; ++ring) {
    // Only the last circle is pushed out by 1 / cos(PI / segments); inner circles keep their
    // radius.
    reach[static_cast<std::size_t>(ring)] = static_cast<float>(radii[ring] * (ring == rings - 1 ? outward : 1.0));
    const Color& c = colors[ring];
    const float values[4] = {static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue),
                             static_cast<float>(c.alpha)};
    std::copy(values, values + 4, rgba_of.begin() + ring * 4);
  }
  const auto fx = static_cast<float>(x), fy = static_cast<float>(y);
  // Each buffer holds one batch: 8 segments, 39 bands, 6 vertices.
  std::array<float, sector*(most_rings - 1) * 6 * 3> xyz;
  std::array<float, sector*(most_rings - 1) * 6 * 4> rgba;
  // Segments go 8 to a draw: 20 segments make batches of 8, 8 and 4.
  for (std::int64_t first = 0; first < segments; first += sector) {
    float* to_xyz = xyz.data();
    float* to_rgba = rgba.data();
    auto corner = [&](std::int64_t segment, std::int64_t ring) {
      const float r = reach[static_cast<std::size_t>(ring)];
      *to_xyz++ = fx + cosines[static_cast<std::size_t>(segment)] * r;
      *to_xyz++ = fy + sines[static_cast<std::size_t>(segment)] * r;
      *to_xyz++ = 0;
      to_rgba = std::copy(rgba_of.begin() + ring * 4, rgba_of.begin() + ring * 4 + 4, to_rgba);
    };
    for (std::int64_t segment = first; segment < std::min(first + sector, segments); ++segment)
      for (std::int64_t ring = 0; ring + 1 < rings; ++ring) {
        // Each band of a segment is a quad of two triangles, with corners on circles ring and ring
        // + 1.
        corner(segment, ring);
        corner(segment + 1, ring);
        corner(segment, ring + 1);
        corner(segment + 1, ring);
        corner(segment + 1, ring + 1);
        corner(segment, ring + 1);
      }
    // The vertex count is what was written, at 3 floats a vertex.
    draw_colored("fill_ring", xyz.data(), rgba.data(), (to_xyz - xyz.data()) / 3);
  }
}
