// The asset folder the build generated, read for tests: images are recorded by a recording
// display with the pixel size of their file and scale 0.5, as the application loads them.
#pragma once

#include <SDL/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/recording_display.h"
#include "client/doubles/folder_assets.h"

inline const std::string asset_dir = VELMORA_ASSET_DIR;

// Width and height from a PNG file's header; (0, 0) when it is missing.
inline std::pair<std::int64_t, std::int64_t> png_size(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), 24)) return {0, 0};
  auto be32 = [&](int at) {
    return (std::int64_t{header[at]} << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3];
  };
  return {be32(16), be32(20)};
}

// The build's folder on a recording display of its own, which takes each image's size from its file.
struct OwnRecordingDisplay {
  RecordingDisplay recording{640, 480};
};

class BuildAssets : private OwnRecordingDisplay, public FolderAssets {
 public:
  BuildAssets() : FolderAssets(recording, asset_dir) {}
};

// The catalogue loaded once for all tests of the binary.
inline DrawingImages& build_images() {
  static DrawingImages* images = [] {
    static BuildAssets files;
    return new DrawingImages(files);
  }();
  return *images;
}

// A decoded image file and the alpha of its pixels.
struct Picture {
  explicit Picture(const std::string& file) : surface(IMG_Load(file.c_str())) {}
  ~Picture() {
    if (surface) SDL_FreeSurface(surface);
  }
  int alpha(int x, int y) const {
    auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
    std::uint32_t pixel = 0;
    std::memcpy(&pixel, row + x * surface->format->BytesPerPixel, surface->format->BytesPerPixel);
    Uint8 r, g, b, a;
    SDL_GetRGBA(pixel, surface->format, &r, &g, &b, &a);
    return a;
  }
  // Whether any pixel of the rectangle is not fully transparent.
  bool inked(int x, int y, int w, int h) const {
    for (int yy = y; yy < y + h; ++yy)
      for (int xx = x; xx < x + w; ++xx)
        if (alpha(xx, yy) > 0) return true;
    return false;
  }
  SDL_Surface* surface;
};
