/*
 * Records each draw it is asked for as a DrawCall in `calls`, stamped with the tint last set by
 * color(), instead of drawing anything. Blits, stretched blits and shapes all end in that list in
 * call order. Images are only numbered textures from Opengles1Image::make_whole, each with the
 * next number from next_texture_, so loading and cutting code can be checked against their sizes.
 */
#include "client/display/recording_display.h"

#include <cstring>
#include <fstream>

#include "client/display/input_event.h"

// Hands out every queued event once, oldest first, and empties the queue, so a second call with
// nothing queued gets an empty list.
std::vector<InputEvent*> RecordingDisplay::poll_events() {
  std::vector<InputEvent*> events(pending.begin(), pending.end());
  pending.clear();
  return events;
}

void RecordingDisplay::set_viewport(double x, double y, double w, double h) {
  viewport[0] = x;
  viewport[1] = y;
  viewport[2] = w;
  viewport[3] = h;
}

void RecordingDisplay::clear(double r, double g, double b) {
  DrawCall call;
  call.op = "clear";
  call.tint = Color{r, g, b, 1};
  calls.push_back(call);
}

Opengles1Image* RecordingDisplay::load_image_file(const std::string& path, const std::string&) {
  loaded.push_back(path);
  // Any file shorter than 24 bytes, or without the PNG signature, keeps this 64 x 64.
  std::int64_t width = 64, height = 64;
  unsigned char header[24] = {};
  std::ifstream file(path, std::ios::binary);
  // The 8-byte signature, then the header chunk's length and type (8 more), put the width at bytes
  // 16 to 19 and the height at 20 to 23, both big-endian.
  if (file.read(reinterpret_cast<char*>(header), sizeof(header)) && std::memcmp(header, "\x89PNG\r\n\x1a\n", 8) == 0) {
    auto big_endian = [&](int at) {
      // The first byte is widened to 64 bits before its shift, so a set top bit does not land in
      // an int's sign; bytes 00 00 01 00 give 256.
      return (std::int64_t{header[at]} << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
    };
    width = big_endian(16);
    height = big_endian(20);
  }
  return Opengles1Image::make_whole(next_texture_++, width, height, nullptr);
}

Opengles1Image* RecordingDisplay::image_from_pixels(std::int64_t w, std::int64_t h, const std::uint8_t* rgba) {
  return Opengles1Image::make_whole(next_texture_++, w, h, rgba);
}

void RecordingDisplay::blit(const Opengles1Image* image, double x, double y) { record_blit("blit", image, x, y, 0); }

void RecordingDisplay::blit_rotated(const Opengles1Image* image, double x, double y, double angle) {
  record_blit("blit_rotated", image, x, y, angle);
}

void RecordingDisplay::record_blit(const char* op, const Opengles1Image* image, double x, double y, double angle) {
  DrawCall call;
  call.op = op;
  call.image = image;
  call.x = x;
  call.y = y;
  call.angle = angle;
  call.tint = tint_;
  // A null image is recorded with the field's default scale of 1.
  if (image != nullptr) call.scale = image->scale;
  calls.push_back(call);
}

void RecordingDisplay::blit_stretched(const Opengles1Image* image, double ax, double ay, double bx, double by,
                                      double cx, double cy, double dx, double dy) {
  DrawCall call;
  call.op = "blit_stretched";
  call.image = image;
  call.tint = tint_;
  // Each corner becomes x, y, 0 so that xyz holds three floats a vertex like every other call: 12
  // floats for the four corners.
  for (double value : {ax, ay, 0.0, bx, by, 0.0, cx, cy, 0.0, dx, dy, 0.0})
    call.xyz.push_back(static_cast<float>(value));
  calls.push_back(call);
}

void RecordingDisplay::draw_arrays(const char* shape, const Opengles1Image* image, double x, double y, double angle,
                                   DrawMode mode, const float* xyz, const float* uv, const float* rgba,
                                   std::int64_t vertices) {
  DrawCall call;
  call.op = shape;
  call.image = image;
  call.x = x;
  call.y = y;
  call.angle = angle;
  call.tint = tint_;
  call.mode = mode;
  // Copies 3 floats a vertex, then 2 of uv: 4 vertices give 12 and 8. rgba is copied only when
  // given; empty means the tint applies.
  call.xyz.assign(xyz, xyz + 3 * vertices);
  call.uv.assign(uv, uv + 2 * vertices);
  if (rgba != nullptr) call.rgba.assign(rgba, rgba + 4 * vertices);
  calls.push_back(call);
}

void RecordingDisplay::draw_colored(const char* shape, const float* xyz, const float* rgba, std::int64_t vertices) {
  DrawCall call;
  call.op = shape;
  call.tint = tint_;
  call.xyz.assign(xyz, xyz + 3 * vertices);
  call.rgba.assign(rgba, rgba + 4 * vertices);
  calls.push_back(call);
}
