// The display in a window: SDL 1.2 opens the window and delivers input, EGL puts an OpenGL ES
// 1.1 context on its X11 window, and SDL_image decodes image files into RGBA textures
// (linear filtering without mipmaps, so pieces of an atlas do not bleed into each other).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/display/display.h"
#include "client/display/egl_window.h"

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

  // A whole PNG file gives its image from its header alone: its pixels are decoded at the first
  // draw of its texture (or by load_pixels), so that the start-up reads no picture that its
  // first screens do not show. A damaged PNG gives null at once. Other files are decoded here.
  Opengles1Image* load_image_file(const std::string& path) override;
  Opengles1Image* image_from_pixels(std::int64_t w, std::int64_t h, const std::uint8_t* rgba) override;
  void load_pixels(const Opengles1Image* image) override;
  // Off: every file is decoded through SDL_image when its image is made, as the start-up once
  // did (for comparisons).
  void set_lazy_files(bool on) { lazy_files_ = on; }
  // The textures whose file has not been decoded yet.
  std::int64_t files_waiting() const;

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
  // The file's pixels into the texture, which stops the program with one line when they cannot
  // be decoded (the file changed or was damaged since its check).
  void read_waiting_file(std::uint32_t texture);
  bool waits(std::uint32_t texture) const { return texture < waiting_.size() && !waiting_[texture].path.empty(); }

  // The file of each texture whose pixels wait, by texture name.
  struct WaitingFile {
    std::string path;
    std::int32_t width = 0;
    std::int32_t height = 0;
  };
  std::vector<WaitingFile> waiting_;
  bool lazy_files_ = true;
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
