// The display in a window: SDL 1.2 opens the window and delivers input, EGL puts an OpenGL ES
// 1.1 context on its X11 window, and image files become RGBA textures (linear filtering without
// mipmaps, so pieces of an atlas do not bleed into each other): PNG files through libpng, others
// through SDL_image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/display/display.h"
#include "client/display/egl_window.h"
#include "client/display/unread_pictures.h"

class Opengles1Display : public Display {
 public:
  // Opens the window and the context; a failure stops the program with the reason.
  Opengles1Display(std::int64_t width, std::int64_t height, const std::string& title);

  std::int64_t width() const override { return width_; }
  std::int64_t height() const override { return height_; }
  void begin() override;
  void finish() override;
  std::vector<InputEvent*> poll_events() override;

  void set_viewport(double x, double y, double w, double h) override;
  void clear(double r, double g, double b) override;
  void color(double r, double g, double b, double a) override;
  Color current_color() const override { return tint_; }

  // A PNG file gives its image from its header alone: its picture is read into its texture later
  // (see unread_pictures.h). A PNG that is damaged, or larger than a texture can be, is refused at
  // once. Other files are decoded here.
  Opengles1Image* load_image_file(const std::string& path, const std::string& name) override;
  Opengles1Image* image_from_pixels(std::int64_t w, std::int64_t h, const std::uint8_t* rgba) override;
  void read_pictures_ahead(std::int64_t spare) override;
  void read_every_picture(const std::function<void(std::int64_t unread)>& waiting = {}) override;
  std::int64_t unread_pictures() const override;
  std::int64_t unread_picture_bytes() const override;
  // Off: the window's thread makes every texture's storage, as on a driver that cannot have
  // another thread make it (for tests of that path).
  void set_texture_images(bool on) { pictures_->set_texture_images(on); }
  // On: each picture is read as its image is made, as the start-up once did (for comparisons).
  void set_read_at_load(bool on) { read_at_load_ = on; }
  // The widest and highest picture a texture holds (GL_MAX_TEXTURE_SIZE, or the power of two at
  // or below it without non-power-of-two textures).
  std::int64_t largest_picture_side() const { return largest_side_; }

  void blit(const Opengles1Image* image, double x, double y) override;
  void blit_rotated(const Opengles1Image* image, double x, double y, double angle) override;
  void blit_stretched(const Opengles1Image* image, double ax, double ay, double bx, double by, double cx, double cy,
                      double dx, double dy) override;
  void draw_arrays(const char* shape, const Opengles1Image* image, double x, double y, double angle, DrawMode mode,
                   const float* xyz, const float* uv, const float* rgba, std::int64_t vertices) override;
  void draw_colored(const char* shape, const float* xyz, const float* rgba, std::int64_t vertices) override;

  // The window's pixels in the rectangle (x, y from the top left), RGBA rows from the top, as
  // drawn so far in the current frame (before finish presents it).
  std::vector<std::uint8_t> read_pixels(std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h) const;

  // Consecutive draws of one texture and blending go to the driver as one call: each draw's
  // vertices are placed on the processor and gathered, with the tint as per-vertex colours,
  // until a draw of another texture or blending, a change of the projection, a clear, a read
  // or the end of the frame sends them. Draws wholly outside the projection are dropped. Off:
  // each draw is its own call, placed by the driver (tests compare the pixels of the two).
  void set_batching(bool on);
  bool batching() const { return batching_; }
  // Sends the gathered draws.
  void flush() const;

  // GL draw calls since the window opened, and in the last frame that finish presented.
  std::int64_t draw_calls() const { return draw_calls_; }
  std::int64_t frame_draw_calls() const { return frame_draw_calls_; }

 private:
  struct Batch;
  void batch_draw(const Opengles1Image* image, double x, double y, double angle, bool unit_square, DrawMode mode,
                  const float* xyz, const float* uv, const float* rgba, std::int64_t vertices);
  void immediate_draw(const Opengles1Image* image, double x, double y, double angle, bool unit_square, DrawMode mode,
                      const float* xyz, const float* uv, const float* rgba, std::int64_t vertices);

  // A texture named without its pixels, of w x h (its source rectangle set); blended 0.
  Opengles1Image* empty_texture(std::int64_t w, std::int64_t h);
  // The refusal of a picture of w x h that no texture holds; false when it fits.
  bool refused_for_size(std::int64_t w, std::int64_t h);

  UnreadPictures* pictures_ = nullptr;
  bool read_at_load_ = false;
  std::int64_t largest_side_ = 0;
  bool batching_ = true;
  Batch* batch_;
  mutable std::int64_t draw_calls_ = 0;
  std::int64_t frame_start_calls_ = 0;
  std::int64_t frame_draw_calls_ = 0;
  double view_x_ = 0, view_y_ = 0, view_w_ = 1, view_h_ = 1;

  std::int64_t width_;
  std::int64_t height_;
  Color tint_{1, 1, 1, 1};
  bool npot_textures_ = false;
  EglWindow window_;
};
