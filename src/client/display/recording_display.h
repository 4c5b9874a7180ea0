// A display without a window: it records every draw with the tint in force, so that drawing
// logic can be checked without a screen. Input events are queued by the test.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "client/display/display.h"

struct DrawCall {
  std::string op;  // "blit", "blit_rotated", "blit_stretched", "clear", or a shape's name
  const Opengles1Image* image = nullptr;
  double x = 0;
  double y = 0;
  double angle = 0;
  Color tint;
  DrawMode mode = DrawMode::triangles;
  std::vector<float> xyz;   // 3 per vertex (blit_stretched: the four corners a, b, c, d as x, y, 0)
  std::vector<float> uv;    // 2 per vertex
  std::vector<float> rgba;  // 4 per vertex, empty when the tint applies
  float scale = 1;          // the image's scale at the call (blits)
};

class RecordingDisplay : public Display {
 public:
  RecordingDisplay(std::int64_t width, std::int64_t height) : width_(width), height_(height) {}

  std::int64_t width() const override { return width_; }
  std::int64_t height() const override { return height_; }
  void begin() override { ++frames_begun; }
  void finish() override { ++frames_finished; }
  std::vector<InputEvent*> poll_events() override;

  void set_viewport(double x, double y, double w, double h) override;
  void clear(double r, double g, double b) override;
  void color(double r, double g, double b, double a) override { tint_ = Color{r, g, b, a}; }
  Color current_color() const override { return tint_; }

  // A record of the file's name and size only: a PNG file's size is read from its header (the
  // loading code checks what it cuts against it), any other file counts as 64 x 64 pixels.
  // Images of the given size come from image_from_pixels.
  Opengles1Image* load_image_file(const std::string& path, const std::string& name) override;
  Opengles1Image* image_from_pixels(std::int64_t w, std::int64_t h, const std::uint8_t* rgba) override;

  void blit(const Opengles1Image* image, double x, double y) override;
  void blit_rotated(const Opengles1Image* image, double x, double y, double angle) override;
  void blit_stretched(const Opengles1Image* image, double ax, double ay, double bx, double by, double cx, double cy,
                      double dx, double dy) override;
  void draw_arrays(const char* shape, const Opengles1Image* image, double x, double y, double angle, DrawMode mode,
                   const float* xyz, const float* uv, const float* rgba, std::int64_t vertices) override;
  // Recorded with no image and no texture coordinates.
  void draw_colored(const char* shape, const float* xyz, const float* rgba, std::int64_t vertices) override;

  std::vector<DrawCall> calls;
  std::deque<InputEvent*> pending;  // handed out by the next poll_events
  std::vector<std::string> loaded;  // paths given to load_image_file, in order
  double viewport[4] = {0, 0, 0, 0};
  std::int64_t frames_begun = 0;
  std::int64_t frames_finished = 0;

 private:
  void record_blit(const char* op, const Opengles1Image* image, double x, double y, double angle);

  std::int64_t width_;
  std::int64_t height_;
  Color tint_{1, 1, 1, 1};
  std::uint32_t next_texture_ = 1;
};
