/*
 * Implements the display with OpenGL ES 1.1 on an EGL window. Images become textures, either
 * filled at once from decoded pixels or, for PNG files whose header reads whole, made empty and
 * filled later through UnreadPictures. Every textured draw goes through batch_draw or
 * immediate_draw, as batching_ says: the batch turns each shape into separate triangles already
 * placed in drawing coordinates and tinted per vertex, and it is sent when the texture or blending
 * changes, a frame begins or ends, the projection changes, or the context is used for other work.
 * The immediate path sets the model-view matrix and draws at once. The tint lives in tint_ and is
 * given back to GL after every draw that used a colour array.
 */
#include "client/display/opengles1_display.h"

#include <GLES/gl.h>
#include <SDL/SDL.h>
#include <SDL/SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "client/display/egl_window.h"
#include "client/display/gl_texture_store.h"
#include "client/display/input_event.h"
#include "client/display/png_file.h"
#include "lib/fatal.h"
#include "lib/memory.h"

namespace {

// Decodes the file with the decoder's own complaint about a damaged one kept off standard error:
// the caller reports the failure in one line that names the asset.
SDL_Surface* load_quietly(const std::string& path) {
  // Output already buffered for standard error is written now, so it reaches the real stream and
  // not the null device.
  std::fflush(stderr);
  const int saved = dup(2), silent = open("/dev/null", O_WRONLY);
  // The decoder's stream is redirected only when the saved copy, the null device and the dup2 all
  // succeed; otherwise decoding goes on with standard error as it was.
  const bool redirected = saved >= 0 && silent >= 0 && dup2(silent, 2) >= 0;
  SDL_Surface* loaded = IMG_Load(path.c_str());
  // Descriptor 2 gets back its saved copy before both spare descriptors are closed.
  if (redirected) dup2(saved, 2);
  if (silent >= 0) close(silent);
  if (saved >= 0) close(saved);
  return loaded;
}

// The unit quad as a strip: top-left, bottom-left, top-right, bottom-right.
const float unit_quad[12] = {0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0};

// Texture coordinates in unit_quad's vertex order (top-left, bottom-left, top-right,
// bottom-right), taken from the image's source edges, so a piece of a larger texture draws only
// its own rectangle.
void quad_uv(const Opengles1Image* image, float* uv) {
  const float values[8] = {image->src_xo, image->src_yo, image->src_xo, image->src_yi,
                           image->src_xi, image->src_yo, image->src_xi, image->src_yi};
  std::memcpy(uv, values, sizeof(values));
}

// Steps shared by every textured draw once the model-view matrix is set: texture, arrays,
// blending, draw, and the state put back as it was found.
void draw_textured(const Opengles1Image* image, DrawMode mode, const float* xyz, const float* uv, const float* rgba,
                   std::int64_t vertices, std::int64_t& draw_calls) {
  // Without rgba the colour array stays off, and GL's current colour, the tint, applies to every
  // vertex.
  glBindTexture(GL_TEXTURE_2D, image->texture);
  glEnableClientState(GL_VERTEX_ARRAY);
  glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  if (rgba != nullptr) glEnableClientState(GL_COLOR_ARRAY);
  if (image->blended != 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glVertexPointer(3, GL_FLOAT, 0, xyz);
  glTexCoordPointer(2, GL_FLOAT, 0, uv);
  if (rgba != nullptr) glColorPointer(4, GL_FLOAT, 0, rgba);
  switch (mode) {
    case DrawMode::triangles:
      glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
      ++draw_calls;
      break;
    case DrawMode::triangle_strip:
      glDrawArrays(GL_TRIANGLE_STRIP, 0, static_cast<GLsizei>(vertices));
      ++draw_calls;
      break;
    case DrawMode::strips_of_four:
      // Each group of four is its own strip and its own draw call; vertices left over are dropped:
      // 10 vertices make 2 calls, and vertices 8 and 9 are not drawn.
      for (std::int64_t first = 0; first + 4 <= vertices; first += 4) {
        glDrawArrays(GL_TRIANGLE_STRIP, static_cast<GLint>(first), 4);
        ++draw_calls;
      }
      break;
  }
  glDisableClientState(GL_VERTEX_ARRAY);
  glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  if (rgba != nullptr) glDisableClientState(GL_COLOR_ARRAY);
  if (image->blended != 0) glDisable(GL_BLEND);
  glDisable(GL_TEXTURE_2D);
}

// Unit-square geometry at the image's scaled size, centred on (x, y), turned by angle.
void set_unit_square_transform(const Opengles1Image* image, double x, double y, double angle) {
  // The matrix steps apply to a vertex in reverse order: the unit square is scaled to w x h, moved
  // so its centre sits at the origin, turned, then moved to (x, y). For a 64 x 32 image at scale
  // 0.5, (1, 1) becomes (32, 16), then (16, 8), before the turn and the move.
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glTranslatef(static_cast<float>(x), static_cast<float>(y), 0);
  if (angle != 0) glRotatef(static_cast<float>(display_degrees(angle)), 0, 0, 1);
  float w = static_cast<float>(image->scaled_width());
  float h = static_cast<float>(image->scaled_height());
  glTranslatef(-w * 0.5f, -h * 0.5f, 0);
  glScalef(w, h, 1);
}

// The order in which a strip's vertices make separate triangles: the driver's own order, the
// odd triangles turned back, so the batched triangles cover the very same pixels.
template <typename Emit>
void as_triangles(DrawMode mode, std::int64_t vertices, Emit emit) {
  // Triangle i of a strip uses vertices i, i+1 and i+2; odd ones are emitted with the first two
  // swapped, keeping the winding. A strip 0 1 2 3 gives (0 1 2) and (2 1 3), the same pair
  // strips_of_four emits for each group. Separate triangles drop vertices that do not make a whole
  // triangle.
  switch (mode) {
    case DrawMode::triangles:
      for (std::int64_t i = 0; i + 3 <= vertices; i += 3) emit(i), emit(i + 1), emit(i + 2);
      break;
    case DrawMode::triangle_strip:
      for (std::int64_t i = 0; i + 3 <= vertices; ++i) {
        if (i % 2 == 0)
          emit(i), emit(i + 1), emit(i + 2);
        else
          emit(i + 1), emit(i), emit(i + 2);
      }
      break;
    case DrawMode::strips_of_four:
      for (std::int64_t i = 0; i + 4 <= vertices; i += 4)
        emit(i), emit(i + 1), emit(i + 2), emit(i + 2), emit(i + 1), emit(i + 3);
      break;
  }
}

// The number of vertices as_triangles emits for the same input, which batch_draw reserves before
// writing: a strip of 4 gives 6, a strip of 2 gives 0, 7 separate vertices give 6, and 10 in
// strips of four give 12.
std::int64_t triangle_vertices(DrawMode mode, std::int64_t vertices) {
  switch (mode) {
    case DrawMode::triangles:
      return vertices / 3 * 3;
    case DrawMode::triangle_strip:
      return vertices >= 3 ? (vertices - 2) * 3 : 0;
    case DrawMode::strips_of_four:
      return vertices / 4 * 6;
  }
  return 0;
}

}  // namespace

// The batch's texture name for coloured triangles without a texture (GL never gives out 0).
constexpr std::uint32_t untextured = 0;

// The gathered draws: separate triangles of one texture and blending, in arrays outside the
// collected heap (the collector need not scan floats), kept and reused from frame to frame.
struct Opengles1Display::Batch {
  // The texture and blending every gathered triangle shares; a draw with another pair sends the
  // batch first.
  std::uint32_t texture = 0;
  std::int32_t blended = 0;
  std::int64_t count = 0;  // vertices
  std::int64_t capacity = 0;
  float* xyz = nullptr;
  float* uv = nullptr;
  float* rgba = nullptr;

  // The three arrays grow together, so index i is the same vertex in each. Capacity starts at 4096
  // vertices and doubles until it fits: with count 4000 and 200 more, 4096 becomes 8192; realloc
  // keeps what is already gathered.
  void reserve(std::int64_t more) {
    if (count + more <= capacity) return;
    std::int64_t grown = capacity == 0 ? 4096 : capacity;
    while (grown < count + more) grown *= 2;
    xyz = static_cast<float*>(std::realloc(xyz, static_cast<std::size_t>(grown) * 3 * sizeof(float)));
    uv = static_cast<float*>(std::realloc(uv, static_cast<std::size_t>(grown) * 2 * sizeof(float)));
    rgba = static_cast<float*>(std::realloc(rgba, static_cast<std::size_t>(grown) * 4 * sizeof(float)));
    VASSERT(xyz != nullptr && uv != nullptr && rgba != nullptr);
    capacity = grown;
  }
};

// The driver keeps what it allocates (a shader compiler's objects among them) in memory the
// collector does not scan, so everything allocated while a GL call runs is uncollectable.

Opengles1Display::Opengles1Display(std::int64_t width, std::int64_t height, const std::string& title)
    : batch_(static_cast<Batch*>(std::calloc(1, sizeof(Batch)))),
      width_(width),
      height_(height),
      window_(open_egl_window(width, height, title)) {
  UncollectableScope driver_memory;
  const char* extensions = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
  // Non-power-of-two support is detected from the extension string; without it, textures are made
  // at power-of-two sides.
  npot_textures_ = extensions != nullptr && (std::strstr(extensions, "GL_OES_texture_npot") != nullptr ||
                                             std::strstr(extensions, "GL_ARB_texture_non_power_of_two") != nullptr);
  GLint largest = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
  largest_side_ = texture_side(largest, npot_textures_);
  // When texture_side gives more than the driver's maximum, the largest accepted side is halved.
  if (largest_side_ > largest) largest_side_ /= 2;
  pictures_ = new UnreadPictures(new GlTextureStore(window_), npot_textures_);
  glViewport(0, 0, static_cast<GLsizei>(width), static_cast<GLsizei>(height));
  glDisable(GL_DEPTH_TEST);
  // Drawing units start as window pixels, and the view rectangle used for culling starts as the
  // whole window.
  set_viewport(0, 0, static_cast<double>(width), static_cast<double>(height));
  reset_color();
}

void Opengles1Display::begin() {
  // Draws gathered after the last finish are sent before the clear, so they do not show up in the
  // new frame on top of its own drawing.
  pictures_->check();
  flush();
  UncollectableScope driver_memory;
  glClear(GL_COLOR_BUFFER_BIT);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

void Opengles1Display::finish() {
  flush();
  // The draw calls of the frame just ended, the final flush included: with draw_calls_ at 500 and
  // the last frame starting at 380, 120.
  frame_draw_calls_ = draw_calls_ - frame_start_calls_;
  frame_start_calls_ = draw_calls_;
  swap_egl_window(window_);
}

// The batch is sent first so that draws keep their order across the switch; color2 then gives GL
// the tint, which color left unsent while batching.
void Opengles1Display::set_batching(bool on) {
  flush();
  batching_ = on;
  color2(tint_);
}

void Opengles1Display::flush() const {
  // A const method that still empties the batch and writes last_error, through the pointer and the
  // const_cast.
  Batch& batch = *batch_;
  if (batch.count == 0) return;
  UncollectableScope driver_memory;
  glMatrixMode(GL_MODELVIEW);
  // Batched vertices are already in drawing coordinates, so only the projection applies.
  glLoadIdentity();
  // An untextured batch (from draw_colored) leaves texturing and the texture coordinate array off.
  const bool textured = batch.texture != untextured;
  if (textured) glBindTexture(GL_TEXTURE_2D, batch.texture);
  glEnableClientState(GL_VERTEX_ARRAY);
  if (textured) glEnableClientState(GL_TEXTURE_COORD_ARRAY);
  glEnableClientState(GL_COLOR_ARRAY);
  if (batch.blended != 0) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  }
  if (textured) glEnable(GL_TEXTURE_2D);
  glDisable(GL_DEPTH_TEST);
  glVertexPointer(3, GL_FLOAT, 0, batch.xyz);
  if (textured) glTexCoordPointer(2, GL_FLOAT, 0, batch.uv);
  glColorPointer(4, GL_FLOAT, 0, batch.rgba);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(batch.count));
  ++draw_calls_;
  glDisableClientState(GL_VERTEX_ARRAY);
  if (textured) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
  glDisableClientState(GL_COLOR_ARRAY);
  if (batch.blended != 0) glDisable(GL_BLEND);
  if (textured) glDisable(GL_TEXTURE_2D);
  // Drawing with a colour array leaves the current colour undefined: the tint is set again.
  glColor4f(static_cast<float>(tint_.red), static_cast<float>(tint_.green), static_cast<float>(tint_.blue),
            static_cast<float>(tint_.alpha));
  batch.count = 0;
  GLenum error = glGetError();
  const_cast<Opengles1Display*>(this)->last_error = static_cast<std::int64_t>(error);
  if (error != GL_NO_ERROR) std::fprintf(stderr, "error drawing: %i\n", static_cast<int>(error));
}

void Opengles1Display::batch_draw(const Opengles1Image* image, double x, double y, double angle, bool unit_square,
                                  DrawMode mode, const float* xyz, const float* uv, const float* rgba,
                                  std::int64_t vertices) {
  // Nothing is gathered for fewer vertices than one triangle.
  std::int64_t count = triangle_vertices(mode, vertices);
  if (count == 0) return;
  // The placement the driver would make of the unit square: scaled to the image's size, its
  // centre moved to the origin, turned, then moved to (x, y); in single precision as the
  // driver's matrices are.
  float a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;  // x' = a u + c v + e, y' = b u + d v + f
  // The same placement as set_unit_square_transform, worked by hand. With angle 0, a 32 x 16
  // scaled image at (100, 50) gives a 32, d 16, e 84, f 42, so (1, 1) lands at (116, 58).
  // blit_stretched passes coordinates already in drawing units and keeps the identity.
  if (unit_square) {
    float w = static_cast<float>(image->scaled_width());
    float h = static_cast<float>(image->scaled_height());
    float cosine = 1, sine = 0;
    if (angle != 0) {
      // Through display_degrees and back with pi, as glRotatef would turn the degrees the
      // immediate path gives it.
      float radians = static_cast<float>(display_degrees(angle)) * static_cast<float>(M_PI / 180.0);
      cosine = std::cos(radians);
      sine = std::sin(radians);
    }
    a = cosine * w, b = sine * w, c = -sine * h, d = cosine * h;
    e = static_cast<float>(x) + cosine * (-w * 0.5f) - sine * (-h * 0.5f);
    f = static_cast<float>(y) + sine * (-w * 0.5f) + cosine * (-h * 0.5f);
  }
  // Dropped when wholly outside the projection.
  float min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
  for (std::int64_t i = 0; i < vertices; ++i) {
    float u = xyz[i * 3], v = xyz[i * 3 + 1];
    float px = a * u + c * v + e, py = b * u + d * v + f;
    min_x = std::min(min_x, px), max_x = std::max(max_x, px);
    min_y = std::min(min_y, py), max_y = std::max(max_y, py);
  }
  // The draw is skipped only when its bounding box lies wholly on one side of the view rectangle;
  // a culled draw never causes its picture to be read.
  if (max_x < view_x_ || min_x > view_x_ + view_w_ || max_y < view_y_ || min_y > view_y_ + view_h_) return;
  // An unread picture is read before its texture joins the batch, which may be sent much later.
  if (pictures_->unread(image->texture)) pictures_->read(image->texture);

  Batch& batch = *batch_;
  // A batch holds one texture and one blending; a change of either sends what was gathered first.
  if (batch.count > 0 && (batch.texture != image->texture || batch.blended != image->blended)) flush();
  batch.texture = image->texture;
  batch.blended = image->blended;
  batch.reserve(count);
  float tint[4] = {static_cast<float>(tint_.red), static_cast<float>(tint_.green), static_cast<float>(tint_.blue),
                   static_cast<float>(tint_.alpha)};
  float* to_xyz = batch.xyz + batch.count * 3;
  float* to_uv = batch.uv + batch.count * 2;
  float* to_rgba = batch.rgba + batch.count * 4;
  as_triangles(mode, vertices, [&](std::int64_t i) {
    float u = xyz[i * 3], v = xyz[i * 3 + 1];
    *to_xyz++ = a * u + c * v + e;
    *to_xyz++ = b * u + d * v + f;
    *to_xyz++ = xyz[i * 3 + 2];
    *to_uv++ = uv[i * 2];
    *to_uv++ = uv[i * 2 + 1];
    // Each vertex carries its own colour or the tint at this moment, so a tint change between
    // batched draws needs no flush.
    const float* colour = rgba != nullptr ? rgba + i * 4 : tint;
    for (int k = 0; k < 4; ++k) *to_rgba++ = colour[k];
  });
  batch.count += count;
}

void Opengles1Display::immediate_draw(const Opengles1Image* image, double x, double y, double angle, bool unit_square,
                                      DrawMode mode, const float* xyz, const float* uv, const float* rgba,
                                      std::int64_t vertices) {
  UncollectableScope driver_memory;
  if (pictures_->unread(image->texture)) pictures_->read(image->texture);
  if (unit_square) {
    set_unit_square_transform(image, x, y, angle);
  } else {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
  }
  draw_textured(image, mode, xyz, uv, rgba, vertices, draw_calls_);
  // Drawing with a colour array leaves the current colour undefined: the tint is set again.
  if (rgba != nullptr) color2(tint_);
  GLenum error = glGetError();
  last_error = static_cast<std::int64_t>(error);
  if (error != GL_NO_ERROR) std::fprintf(stderr, "error drawing: %i\n", static_cast<int>(error));
}

void Opengles1Display::draw_colored(const char*, const float* xyz, const float* rgba, std::int64_t vertices) {
  // Vertices are cut to whole triangles: 8 become 6.
  vertices = vertices / 3 * 3;
  if (vertices == 0) return;
  if (!batching_) {
    UncollectableScope driver_memory;
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_COLOR_ARRAY);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_DEPTH_TEST);
    glVertexPointer(3, GL_FLOAT, 0, xyz);
    glColorPointer(4, GL_FLOAT, 0, rgba);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices));
    ++draw_calls_;
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_COLOR_ARRAY);
    glDisable(GL_BLEND);
    color2(tint_);
    GLenum error = glGetError();
    last_error = static_cast<std::int64_t>(error);
    if (error != GL_NO_ERROR) std::fprintf(stderr, "error drawing: %i\n", static_cast<int>(error));
    return;
  }
  float min_x = INFINITY, min_y = INFINITY, max_x = -INFINITY, max_y = -INFINITY;
  for (std::int64_t i = 0; i < vertices; ++i) {
    min_x = std::min(min_x, xyz[i * 3]), max_x = std::max(max_x, xyz[i * 3]);
    min_y = std::min(min_y, xyz[i * 3 + 1]), max_y = std::max(max_y, xyz[i * 3 + 1]);
  }
  if (max_x < view_x_ || min_x > view_x_ + view_w_ || max_y < view_y_ || min_y > view_y_ + view_h_) return;
  Batch& batch = *batch_;
  // Coloured triangles share a batch only with other untextured, blended ones.
  if (batch.count > 0 && (batch.texture != untextured || batch.blended == 0)) flush();
  batch.texture = untextured;
  batch.blended = 1;
  batch.reserve(vertices);
  std::memcpy(batch.xyz + batch.count * 3, xyz, static_cast<std::size_t>(vertices) * 3 * sizeof(float));
  // The texture coordinates are never sent for an untextured batch; they are zeroed so the three
  // arrays stay in step.
  std::memset(batch.uv + batch.count * 2, 0, static_cast<std::size_t>(vertices) * 2 * sizeof(float));
  std::memcpy(batch.rgba + batch.count * 4, rgba, static_cast<std::size_t>(vertices) * 4 * sizeof(float));
  batch.count += vertices;
}

// Only quit, key, motion and button events become InputEvents; every other SDL event is dropped.
std::vector<InputEvent*> Opengles1Display::poll_events() {
  std::vector<InputEvent*> events;
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    switch (event.type) {
      case SDL_QUIT:
        events.push_back(new QuitEvent());
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP:
        events.push_back(new KeyEvent(SDL_GetKeyName(event.key.keysym.sym), event.type == SDL_KEYDOWN));
        break;
      case SDL_MOUSEMOTION:
        // A motion counts as pressed when any button is held.
        events.push_back(new PointerMotionEvent(event.motion.x, event.motion.y, event.motion.state != 0));
        break;
      case SDL_MOUSEBUTTONDOWN:
      case SDL_MOUSEBUTTONUP:
        events.push_back(new PointerButtonEvent(event.button.x, event.button.y, event.button.button,
                                                event.type == SDL_MOUSEBUTTONDOWN));
        break;
      default:
        break;
    }
  }
  return events;
}

void Opengles1Display::set_viewport(double x, double y, double w, double h) {
  flush();
  // Kept for the culling in batch_draw and draw_colored.
  view_x_ = x, view_y_ = y, view_w_ = w, view_h_ = h;
  UncollectableScope driver_memory;
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glViewport(0, 0, static_cast<GLsizei>(width_), static_cast<GLsizei>(height_));
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Bottom at y + h and top at y, so drawing y grows downwards to match window pixels.
  glOrthof(static_cast<float>(x), static_cast<float>(x + w), static_cast<float>(y + h), static_cast<float>(y), 0, 1);
  glMatrixMode(GL_MODELVIEW);
}

void Opengles1Display::clear(double r, double g, double b) {
  flush();
  UncollectableScope driver_memory;
  glClearColor(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void Opengles1Display::color(double r, double g, double b, double a) {
  tint_ = Color{r, g, b, a};
  // Batched draws carry the tint in their vertices.
  if (batching_) return;
  UncollectableScope driver_memory;
  glColor4f(static_cast<float>(r), static_cast<float>(g), static_cast<float>(b), static_cast<float>(a));
}

Opengles1Image* Opengles1Display::load_image_file(const std::string& path, const std::string& name) {
  // The generic reason is set first; a refusal for size replaces it, and success leaves it unused.
  refusal = "is not an image.";
  const PngHeader header = read_png_header(path);
  if (header.kind == PngHeader::Kind::damaged) return nullptr;
  // A PNG whose header reads whole gets an empty texture now and is handed to pictures_; it is
  // decoded then only when read_at_load_ is set. Any other file, unless damaged, is decoded
  // through SDL_image right here.
  if (header.kind == PngHeader::Kind::whole) {
    if (refused_for_size(header.width, header.height)) return nullptr;
    flush();
    UncollectableScope driver_memory;
    Opengles1Image* image = empty_texture(header.width, header.height);
    // Blending follows the header's alpha, as no pixels are there yet to scan.
    image->blended = header.alpha ? 1 : 0;
    pictures_->add(image->texture, path, name, header);
    if (read_at_load_) pictures_->read(image->texture);
    return image;
  }
  UncollectableScope driver_memory;
  SDL_Surface* loaded = load_quietly(path);
  if (loaded == nullptr) return nullptr;
  if (refused_for_size(loaded->w, loaded->h)) {
    SDL_FreeSurface(loaded);
    return nullptr;
  }
  // A colour key counts as alpha, so colour-keyed images are drawn blended.
  bool has_alpha = loaded->format->Amask != 0 || (loaded->flags & SDL_SRCCOLORKEY) != 0;
  // Copied as it is into RGBA bytes, alpha included, when it decodes into that very layout.
  const SDL_PixelFormat* format = loaded->format;
  bool rgba_bytes = format->BitsPerPixel == 32 && format->Rmask == 0x000000ff && format->Gmask == 0x0000ff00 &&
                    format->Bmask == 0x00ff0000 && format->Amask == 0xff000000;
  SDL_Surface* rgba = loaded;
  if (!rgba_bytes) {
    rgba =
        SDL_CreateRGBSurface(SDL_SWSURFACE, loaded->w, loaded->h, 32, 0x000000ff, 0x0000ff00, 0x00ff0000, 0xff000000);
    // Alpha blending on the source is turned off so the blit copies its pixels, alpha included,
    // instead of blending them onto the new surface.
    SDL_SetAlpha(loaded, 0, SDL_ALPHA_OPAQUE);
    SDL_BlitSurface(loaded, nullptr, rgba, nullptr);
  }
  SDL_LockSurface(rgba);
  std::int64_t w = rgba->w, h = rgba->h;
  const auto* data = static_cast<const std::uint8_t*>(rgba->pixels);
  std::vector<std::uint8_t> pixels;
  // A copy is needed when rows carry padding past w x 4 bytes, or when alpha must be forced: an
  // image without alpha gets 255 in every fourth byte, whatever the conversion left there.
  if (rgba->pitch != rgba->w * 4 || !has_alpha) {  // rows packed, alpha made opaque
    pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
    for (int row = 0; row < rgba->h; ++row)
      std::memcpy(pixels.data() + static_cast<std::size_t>(row) * rgba->w * 4,
                  data + static_cast<std::size_t>(row) * rgba->pitch, static_cast<std::size_t>(rgba->w) * 4);
    if (!has_alpha)
      for (std::size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    data = pixels.data();
  }
  Opengles1Image* image = image_from_pixels(w, h, data);
  // The surface stays locked until the texture is made, since data may point into its pixels.
  SDL_UnlockSurface(rgba);
  if (rgba != loaded) SDL_FreeSurface(rgba);
  SDL_FreeSurface(loaded);
  // The file's format decides blending, replacing the pixel scan done in image_from_pixels.
  image->blended = has_alpha ? 1 : 0;
  return image;
}

bool Opengles1Display::refused_for_size(std::int64_t w, std::int64_t h) {
  if (w <= largest_side_ && h <= largest_side_) return false;
  const std::string side = std::to_string(largest_side_);
  // With 2048 as the largest side, a 4096 x 100 file reads "is 4096 x 100 pixels, more than the
  // 2048 x 2048 of the display's largest picture."
  refusal = "is " + std::to_string(w) + " x " + std::to_string(h) + " pixels, more than the " + side + " x " + side +
            " of the display's largest picture.";
  return true;
}

Opengles1Image* Opengles1Display::empty_texture(std::int64_t w, std::int64_t h) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Linear filters without mipmaps: GL's default minifying filter needs mipmaps, and a texture
  // lacking them would not draw.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  Opengles1Image* image = Opengles1Image::make_whole(texture, w, h, nullptr);
  if (!npot_textures_) {
    // Without non-power-of-two textures the image fills the top-left corner of a larger one.
    image->src_xi = static_cast<float>(w) / static_cast<float>(texture_side(w, false));
    image->src_yi = static_cast<float>(h) / static_cast<float>(texture_side(h, false));
  }
  return image;
}

Opengles1Image* Opengles1Display::image_from_pixels(std::int64_t w, std::int64_t h, const std::uint8_t* rgba) {
  flush();
  UncollectableScope driver_memory;
  Opengles1Image* image = empty_texture(w, h);
  // The scan stops at the first pixel that is not opaque; with null rgba the image stays
  // unblended.
  for (std::int64_t i = 0; rgba != nullptr && i < w * h && image->blended == 0; ++i)
    if (rgba[4 * i + 3] != 255) image->blended = 1;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  if (npot_textures_) {
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(w), static_cast<GLsizei>(h), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, rgba);
  } else {
    // The power-of-two texture is first sized empty, then its top-left w x h filled with the
    // pixels.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, static_cast<GLsizei>(texture_side(w, false)),
                 static_cast<GLsizei>(texture_side(h, false)), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, static_cast<GLsizei>(w), static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE,
                    rgba);
  }
  return image;
}

void Opengles1Display::read_pictures_ahead(std::int64_t spare) {
  // The batch goes out before the picture reader uses the context.
  flush();
  pictures_->read_ahead(spare);
}

void Opengles1Display::read_every_picture(const std::function<void(std::int64_t unread)>& waiting) {
  flush();
  pictures_->read_all(waiting);
}

std::int64_t Opengles1Display::unread_pictures() const { return pictures_->count(); }

std::int64_t Opengles1Display::unread_picture_bytes() const { return pictures_->bytes(); }

void Opengles1Display::blit(const Opengles1Image* image, double x, double y) {
  // Top-left to centre: a 64 x 32 image at scale 0.5 placed at (10, 20) is drawn centred on (26,
  // 28).
  blit_rotated(image, x + image->scaled_width() * 0.5, y + image->scaled_height() * 0.5, 0);
}

void Opengles1Display::blit_rotated(const Opengles1Image* image, double x, double y, double angle) {
  float uv[8];
  quad_uv(image, uv);
  if (batching_)
    batch_draw(image, x, y, angle, true, DrawMode::triangle_strip, unit_quad, uv, nullptr, 4);
  else
    immediate_draw(image, x, y, angle, true, DrawMode::triangle_strip, unit_quad, uv, nullptr, 4);
}

void Opengles1Display::blit_stretched(const Opengles1Image* image, double ax, double ay, double bx, double by,
                                      double cx, double cy, double dx, double dy) {
  // Strip order a, b, d, c: top-left, bottom-left, top-right, bottom-right.
  const float xyz[12] = {
      static_cast<float>(ax), static_cast<float>(ay), 0, static_cast<float>(bx), static_cast<float>(by), 0,
      static_cast<float>(dx), static_cast<float>(dy), 0, static_cast<float>(cx), static_cast<float>(cy), 0};
  float uv[8];
  quad_uv(image, uv);
  // Corners are already in drawing units, so the unit-square placement is off and x, y and angle
  // are unused.
  if (batching_)
    batch_draw(image, 0, 0, 0, false, DrawMode::triangle_strip, xyz, uv, nullptr, 4);
  else
    immediate_draw(image, 0, 0, 0, false, DrawMode::triangle_strip, xyz, uv, nullptr, 4);
}

void Opengles1Display::draw_arrays(const char*, const Opengles1Image* image, double x, double y, double angle,
                                   DrawMode mode, const float* xyz, const float* uv, const float* rgba,
                                   std::int64_t vertices) {
  if (batching_)
    batch_draw(image, x, y, angle, true, mode, xyz, uv, rgba, vertices);
  else
    immediate_draw(image, x, y, angle, true, mode, xyz, uv, rgba, vertices);
}

std::vector<std::uint8_t> Opengles1Display::read_pixels(std::int64_t x, std::int64_t y, std::int64_t w,
                                                        std::int64_t h) const {
  flush();
  UncollectableScope driver_memory;
  // Waits for every drawing command, the batch just sent included, to finish before the pixels are
  // read.
  glFinish();
  std::vector<std::uint8_t> bottom_up(static_cast<std::size_t>(w * h * 4));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  // GL counts rows from the bottom: in a 600-pixel-high window, rows 10 to 29 from the top start
  // at GL row 570.
  glReadPixels(static_cast<GLint>(x), static_cast<GLint>(height_ - y - h), static_cast<GLsizei>(w),
               static_cast<GLsizei>(h), GL_RGBA, GL_UNSIGNED_BYTE, bottom_up.data());
  std::vector<std::uint8_t> rows(bottom_up.size());
  std::size_t stride = static_cast<std::size_t>(w) * 4;
  // Rows are turned back to run from the top, as image_from_pixels expects them.
  for (std::int64_t row = 0; row < h; ++row)
    std::memcpy(rows.data() + static_cast<std::size_t>(row) * stride,
                bottom_up.data() + static_cast<std::size_t>(h - 1 - row) * stride, stride);
  return rows;
}
