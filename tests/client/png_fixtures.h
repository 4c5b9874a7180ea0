// PNG files for the tests: a scratch folder, a pattern of pixels and a writer.
#pragma once

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// A scratch folder for the test's files, removed afterwards.
struct Scratch {
  Scratch() { std::filesystem::create_directories(dir); }
  ~Scratch() { std::filesystem::remove_all(dir); }
  std::string dir =
      (std::filesystem::temp_directory_path() / ("velmora_image_files_" + std::to_string(getpid()))).string() + "/";
};

// w x h RGBA pixels, each different from its neighbours; alpha varies when `clear` is set.
inline std::vector<std::uint8_t> pattern(std::int64_t w, std::int64_t h, bool clear) {
  std::vector<std::uint8_t> rgba;
  for (std::int64_t y = 0; y < h; ++y)
    for (std::int64_t x = 0; x < w; ++x) {
      rgba.push_back(static_cast<std::uint8_t>(x * 7 + y));
      rgba.push_back(static_cast<std::uint8_t>(y * 5 + 40));
      rgba.push_back(static_cast<std::uint8_t>((x + y) % 2 * 200 + 20));
      rgba.push_back(clear ? static_cast<std::uint8_t>(x % 3 == 0 ? 0 : 128 + y % 100) : 255);
    }
  return rgba;
}

// Writes the RGBA pixels as a PNG of the given format (libpng's simplified formats).
inline void write_png(const std::string& path, std::int64_t w, std::int64_t h, const std::vector<std::uint8_t>& rgba,
                      png_uint_32 format) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = static_cast<png_uint_32>(w);
  image.height = static_cast<png_uint_32>(h);
  image.format = PNG_FORMAT_RGBA;
  // Converted by libpng on the way: written as RGBA, read back in the asked format, written.
  png_alloc_size_t size = 0;
  ASSERT_TRUE(png_image_write_to_memory(&image, nullptr, &size, 0, rgba.data(), 0, nullptr) != 0);
  std::vector<std::uint8_t> memory(size);
  ASSERT_TRUE(png_image_write_to_memory(&image, memory.data(), &size, 0, rgba.data(), 0, nullptr) != 0);
  png_image reread{};
  reread.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_memory(&reread, memory.data(), size) != 0);
  reread.format = format;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(reread));
  std::vector<std::uint8_t> colormap(PNG_IMAGE_COLORMAP_SIZE(reread));
  ASSERT_TRUE(png_image_finish_read(&reread, nullptr, pixels.data(), 0, colormap.data()) != 0);
  ASSERT_TRUE(png_image_write_to_file(&reread, path.c_str(), 0, pixels.data(), 0, colormap.data()) != 0);
}
