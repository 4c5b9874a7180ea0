// The two-dimensional display the client draws on: images as rectangles of textures, the
// projection, the colour tint, the blits and text, and the program's own shapes (health bars,
// fading halves, planet fans shaded by fog of war, buildings rising brick by brick).
//
// `Display` is the interface: `Opengles1Display` draws with OpenGL ES 1.1 in a window, and
// `RecordingDisplay` only records what it is asked to draw, for tests. The shapes are built
// here once, as vertex arrays in an image's unit square, and handed to `draw_arrays`.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "lib/color.h"

class InputEvent;
class Nation;
class NativeFloatArray;
class Planet;

// A rectangle of an image's source pixels.
struct PixelRect {
  std::int32_t x = 0, y = 0, w = 0, h = 0;
};
class TileSetFont;

// One drawable image: a rectangle of a texture. A piece cut from a larger image shares its
// texture and narrows the source rectangle. Records live until the program ends.
class Opengles1Image {
 public:
  // A new record outside the collected heap; nothing frees it.
  static Opengles1Image* make();
  // A whole texture of w x h pixels at scale 1.0, blended when some pixel of rgba (4 bytes
  // each; null for none) is not opaque.
  static Opengles1Image* make_whole(std::uint32_t texture, std::int64_t w, std::int64_t h, const std::uint8_t* rgba);

  // Sets the scale and the centres, half the scaled size, truncated.
  void set_scale(double new_scale);
  // The w x h pixel rectangle at (x, y) of this image: same texture, scale and blending.
  Opengles1Image* subimage(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const;
  // The same image flipped left to right (same centres).
  Opengles1Image* mirror() const;

  // Drawn size in drawing units.
  double scaled_width() const { return width * static_cast<double>(scale); }
  double scaled_height() const { return height * static_cast<double>(scale); }

  std::uint32_t texture = 0;
  float src_xo = 0;         // texture coordinate of the left edge
  float src_yo = 0;         // of the top edge
  float src_xi = 1;         // of the right edge
  float src_yi = 1;         // of the bottom edge
  std::int32_t width = 0;   // source pixels
  std::int32_t height = 0;  // source pixels
  std::int32_t center_x = 0;
  std::int32_t center_y = 0;
  float scale = 1;
  std::int32_t blended = 0;  // non-zero: drawn with alpha blending
  // The part of the image that shows something, in its own pixels: a press measures against it.
  // The whole image unless the asset says otherwise.
  PixelRect drawn;
};

// How draw_arrays joins its vertices: separate triangles, one strip, or strips of four each.
enum class DrawMode { triangles, triangle_strip, strips_of_four };

class Display {
 public:
  virtual ~Display() = default;

  // --- Window
  // Window size in pixels.
  virtual std::int64_t width() const = 0;
  virtual std::int64_t height() const = 0;
  // Start of a frame: clears the colour buffer and resets the transform.
  virtual void begin() = 0;
  // End of a frame: presents it.
  virtual void finish() = 0;
  // The input events that arrived since the last call, in arrival order.
  virtual std::vector<InputEvent*> poll_events() = 0;
  // For the steps behind the splash, which hold nothing to finish or save: the input that came is
  // dropped, and a closed window ends the program at once.
  void end_if_closed();

  // --- Projection: the rectangle (x, y, w, h) of drawing coordinates fills the whole window,
  // y growing downwards.
  virtual void set_viewport(double x, double y, double w, double h) = 0;
  // Clears the colour (and depth) buffer to (r, g, b, 1).
  virtual void clear(double r, double g, double b) = 0;

  // --- Colour tint: multiplies every later textured draw that has no colours of its own.
  virtual void color(double r, double g, double b, double a) = 0;
  void color2(const Color& c) { color(c.red, c.green, c.blue, c.alpha); }
  void reset_color() { color(1, 1, 1, 1); }
  virtual Color current_color() const = 0;

  // --- Images
  // The image of the file at `path`, scale 1.0, named `name` in the program's lines (as the asset
  // folder names it); null when the display refuses the file, with the reason in `refusal`.
  virtual Opengles1Image* load_image_file(const std::string& path, const std::string& name) = 0;
  // An image of w x h RGBA pixels (4 bytes each, rows from the top), scale 1.0; blended when
  // some pixel is not opaque.
  virtual Opengles1Image* image_from_pixels(std::int64_t w, std::int64_t h, const std::uint8_t* rgba) = 0;
  // Why the last load_image_file gave null, said of the file: "is not an image." for one.
  std::string refusal;

  // --- Pictures: a display may make an image from its file's header alone and read the picture
  // into its texture later; the first draw that needs it reads it then, at the latest, and that
  // draw waits for it (for the thread decoding it, when one has begun it): the one wait of a frame
  // on the pictures, which the program never meets after its start-up. Nothing to do on a display
  // that keeps no pixels. A display that reads with threads of its own stops them when the
  // process ends through `exit` (a test's or a benchmark's return from main) before the driver
  // goes; the program ends through `exit_program`, which stops nothing.
  // Goes on reading the unread pictures beside the frames (decoded by threads of their own), this
  // thread spending about `spare` nanoseconds at most on its part of it.
  virtual void read_pictures_ahead(std::int64_t /*spare*/) {}
  // Returns once every picture is read (a picture that will not decode ends the program with its
  // asset's line): after this no frame reads one, until more images are loaded. `waiting` is told
  // the pictures still unread at each one read and at least every 50 ms meanwhile.
  virtual void read_every_picture(const std::function<void(std::int64_t unread)>& /*waiting*/ = {}) {}
  // The pictures not read yet, and their decoded bytes not in their textures yet.
  virtual std::int64_t unread_pictures() const { return 0; }
  virtual std::int64_t unread_picture_bytes() const { return 0; }

  // --- Blits
  // The whole image, top-left corner at (x, y), width x scale by height x scale.
  virtual void blit(const Opengles1Image* image, double x, double y) = 0;
  void blit_centered(const Opengles1Image* image, double x, double y) {
    blit(image, x - image->center_x, y - image->center_y);
  }
  // Centred at (x, y), turned clockwise by angle radians about its centre.
  virtual void blit_rotated(const Opengles1Image* image, double x, double y, double angle) = 0;
  // The image as a quadrilateral: a its top-left corner, b bottom-left, c bottom-right, d top-right.
  virtual void blit_stretched(const Opengles1Image* image, double ax, double ay, double bx, double by, double cx,
                              double cy, double dx, double dy) = 0;

  // --- Text: each byte's glyph from (x, y) to the right, top-left corner at the pen, the pen
  // moving by the font's advance whether or not the byte has a glyph.
  void text(std::string_view text, const TileSetFont* font, double x, double y);

  // --- Shapes of the program's own, each in one draw through draw_arrays.
  // A health bar: green over the lower level percent (level 0 to 100), red above, the red part
  // never thinner than a fifth.
  void blit_health(const Opengles1Image* image, double x, double y, double angle, std::int64_t level);
  // Opaque at the top edge, fading to transparent at the bottom edge (blended images only).
  void blit_rotated_half(const Opengles1Image* image, double x, double y, double angle);
  // A planet disc as one triangle per lot, each lot at color_mod where the nation sees it, half
  // of that where it only remembers it, black elsewhere.
  void blit_planet(const Opengles1Image* image, double xi, double yi, Planet* planet, Nation* local_nation,
                   double color_mod);
  // The same disc for an image known to be opaque within the circle of `opaque` and clear beyond
  // that of `clear` (radii as fractions of the image's width, about its middle): the inside is
  // drawn without blending, and only the rim between the two circles blended; the image's
  // corners are left out.
  void blit_planet_disc(const Opengles1Image* image, double xi, double yi, Planet* planet, Nation* local_nation,
                        double color_mod, double opaque, double clear);
  // Separate triangles: coords 9 floats per part (x, y, z in the unit square), colors 12.
  void blit_pie(const Opengles1Image* image, double x, double y, const NativeFloatArray* coords,
                const NativeFloatArray* colors, std::int64_t parts);
  // The built part of a building: the lower half always, then layers of 12 x 12 pixel bricks.
  void blit_brick_by_brick(const Opengles1Image* image, double x, double y, double angle, std::int64_t progress_mil);
  // Separate triangles (9 floats each), turned by angle, tinted by the current colour.
  void native_blit_brick_by_brick(const Opengles1Image* image, double x, double y, double angle,
                                  const NativeFloatArray* coords, std::int64_t triangles);

  // A ring about (x, y) without a texture: colors[k] at radii[k] (drawing units, growing), blended
  // linearly between them, over `segments` chords around. The circle of the first radius stays
  // out of it (its chords lie inside), the last radius is reached all round (its chords lie
  // outside). Drawn in sectors, so that a display may leave out those outside the view.
  void fill_ring(double x, double y, const double* radii, const Color* colors, std::int64_t rings,
                 std::int64_t segments);

  // The band of the image between the circles of radii `inner` and `outer` (fractions of its
  // width, about its middle), centred on (x, y) at its scaled size, over `segments` chords (at
  // most 128): the inner circle stays out, the outer one is covered all round. Tinted by the
  // current colour.
  void blit_ring(const Opengles1Image* image, double x, double y, double inner, double outer, std::int64_t segments);

  // The drawing step the shapes share: vertices given in the image's unit square (u from the
  // left edge to the right, v from the top to the bottom, z 0), drawn at the image's scaled
  // size centred on (x, y) and turned clockwise by angle radians; uv are texture coordinates;
  // rgba per-vertex colours, or null for the current tint. `shape` names the caller.
  virtual void draw_arrays(const char* shape, const Opengles1Image* image, double x, double y, double angle,
                           DrawMode mode, const float* xyz, const float* uv, const float* rgba,
                           std::int64_t vertices) = 0;

  // Separate triangles without a texture, blended, with per-vertex colours (4 floats each),
  // in drawing coordinates (3 floats per vertex, z 0). `shape` names the caller.
  virtual void draw_colored(const char* shape, const float* xyz, const float* rgba, std::int64_t vertices) = 0;

  // The GL error read after the last shape, 0 for none.
  std::int64_t last_error = 0;

 private:
  // The image drawn without blending, made once for each image asked for.
  const Opengles1Image* opaque_twin(const Opengles1Image* image);
  std::vector<std::pair<const Opengles1Image*, Opengles1Image*>> opaque_twins_;
};

// Degrees as the display turns radians into them (the divisor is 3.14156, not pi).
inline double display_degrees(double radians) { return radians * 180.0 / 3.14156; }
