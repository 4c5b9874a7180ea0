// Image files in the real window: a PNG gives its image from its header, and its pixels reach the
// texture at its first draw, the same as the decoded picture handed over as pixels would draw.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/test_screen.h"

namespace {

namespace fs = std::filesystem;

// A scratch folder for the test's files, removed afterwards.
struct Scratch {
  Scratch() { fs::create_directories(dir); }
  ~Scratch() { fs::remove_all(dir); }
  std::string dir = (fs::temp_directory_path() / ("velmora_image_files_" + std::to_string(getpid()))).string() + "/";
};

// w x h RGBA pixels, each different from its neighbours; alpha varies when `clear` is set.
std::vector<std::uint8_t> pattern(std::int64_t w, std::int64_t h, bool clear) {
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
void write_png(const std::string& path, std::int64_t w, std::int64_t h, const std::vector<std::uint8_t>& rgba,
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

// The file's bytes, and the offset of its first IDAT chunk's data and that data's length.
struct PngBytes {
  std::vector<unsigned char> bytes;
  std::size_t idat = 0, idat_length = 0;
  explicit PngBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    for (std::size_t at = 8; at + 12 <= bytes.size();) {
      const std::size_t length = (std::size_t{bytes[at]} << 24) | (std::size_t{bytes[at + 1]} << 16) |
                                 (std::size_t{bytes[at + 2]} << 8) | bytes[at + 3];
      if (std::memcmp(&bytes[at + 4], "IDAT", 4) == 0) {
        idat = at + 8;
        idat_length = length;
        return;
      }
      at += 12 + length;
    }
  }
  // The chunk's checksum made right again after its data changed.
  void mend_idat_checksum() {
    const uLong crc = crc32(crc32(0, nullptr, 0), &bytes[idat - 4], static_cast<uInt>(4 + idat_length));
    for (int k = 0; k < 4; ++k) bytes[idat + idat_length + k] = static_cast<unsigned char>(crc >> (24 - 8 * k));
  }
  void save(const std::string& path) const {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
};

// The window's pixels with the image drawn at scale 1 from the top-left corner over blue.
std::vector<std::uint8_t> drawn(Opengles1Display& display, Opengles1Image* image) {
  display.begin();
  display.clear(0, 0, 1);
  image->set_scale(1.0);
  display.blit(image, 0, 0);
  return display.read_pixels(0, 0, screen_size, screen_size);
}

// Every kind of PNG draws as its picture given as pixels draws, with blending where the file has
// alpha: greys and palettes expanded, a missing alpha opaque, rows past the first strip (2048 wide:
// 32 rows a strip) in place.
TEST(ImageFiles, APngDrawsAtItsFirstDrawAsItsPixelsWould) {
  struct Case {
    std::string what;
    png_uint_32 format;
    std::int64_t w, h;
    bool alpha;
  };
  const Case cases[] = {
      {"RGBA", PNG_FORMAT_RGBA, 90, 70, true},
      {"RGB", PNG_FORMAT_RGB, 90, 70, false},
      {"grey", PNG_FORMAT_GRAY, 90, 70, false},
      {"grey and alpha", PNG_FORMAT_GA, 90, 70, true},
      {"palette with transparent entries", PNG_FORMAT_RGBA_COLORMAP, 40, 30, true},
      {"wider than a strip's rows", PNG_FORMAT_RGBA, 2048, 70, true},
  };
  Scratch scratch;
  for (const Case& c : cases) {
    const std::string path = scratch.dir + "image.png";
    write_png(path, c.w, c.h, pattern(c.w, c.h, c.alpha), c.format);
    Opengles1Display& display = test_screen();
    Opengles1Image* from_file = display.load_image_file(path);
    ASSERT_NE(from_file, nullptr) << c.what;
    EXPECT_EQ(from_file->width, c.w) << c.what;
    EXPECT_EQ(from_file->height, c.h) << c.what;
    EXPECT_EQ(from_file->blended, c.alpha ? 1 : 0) << c.what;
    // The reference: the file decoded by libpng's own simplified reader, handed over as pixels.
    png_image reference{};
    reference.version = PNG_IMAGE_VERSION;
    ASSERT_TRUE(png_image_begin_read_from_file(&reference, path.c_str()) != 0) << c.what;
    reference.format = PNG_FORMAT_RGBA;
    std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(reference));
    ASSERT_TRUE(png_image_finish_read(&reference, nullptr, pixels.data(), 0, nullptr) != 0) << c.what;
    Opengles1Image* from_pixels = display.image_from_pixels(c.w, c.h, pixels.data());
    from_pixels->blended = from_file->blended;
    EXPECT_TRUE(drawn(display, from_file) == drawn(display, from_pixels)) << c.what;
    EXPECT_EQ(display.last_error, 0) << c.what;
  }
}

// A file is read when a draw that shows it needs its pixels, once; a draw wholly outside the view
// reads nothing; load_pixels reads it ahead.
TEST(ImageFiles, AFileIsReadAtTheFirstDrawThatShowsItOnly) {
  Scratch scratch;
  const std::string path = scratch.dir + "image.png";
  write_png(path, 32, 32, pattern(32, 32, true), PNG_FORMAT_RGBA);
  Opengles1Display& display = test_screen();
  const std::int64_t before = display.files_waiting();
  Opengles1Image* first = display.load_image_file(path);
  Opengles1Image* second = display.load_image_file(path);
  ASSERT_TRUE(first != nullptr && second != nullptr);
  EXPECT_EQ(display.files_waiting(), before + 2);
  display.begin();
  display.blit(first, -500, -500);  // off the view
  display.flush();
  EXPECT_EQ(display.files_waiting(), before + 2);
  display.blit(first->subimage(4, 4, 8, 8), 10, 10);  // a piece shares its texture
  display.blit(first, 20, 20);
  display.flush();
  EXPECT_EQ(display.files_waiting(), before + 1);
  display.load_pixels(second);
  display.load_pixels(second);
  EXPECT_EQ(display.files_waiting(), before);
  EXPECT_EQ(display.last_error, 0);
}

// A PNG damaged where its chunks' checksums see it is no image at once; one whose compressed data
// was replaced under a right checksum passes that check and stops the program at its first draw,
// with one line naming the file.
TEST(ImageFilesDeathTest, ADamagedPngIsNoImageOrEndsTheProgramAtItsFirstDraw) {
  Scratch scratch;
  const std::string path = scratch.dir + "image.png";
  write_png(path, 64, 64, pattern(64, 64, true), PNG_FORMAT_RGBA);
  PngBytes bytes(path);
  ASSERT_GT(bytes.idat_length, 8u);

  PngBytes flipped = bytes;
  flipped.bytes[flipped.idat + 4] ^= 0x40;
  flipped.save(scratch.dir + "flipped.png");
  EXPECT_EQ(test_screen().load_image_file(scratch.dir + "flipped.png"), nullptr);
  PngBytes cut = bytes;
  cut.bytes.resize(cut.idat + cut.idat_length / 2);
  cut.save(scratch.dir + "cut.png");
  EXPECT_EQ(test_screen().load_image_file(scratch.dir + "cut.png"), nullptr);

  PngBytes garbled = bytes;
  for (std::size_t i = 2; i < garbled.idat_length; ++i) garbled.bytes[garbled.idat + i] = 0xff;
  garbled.mend_idat_checksum();
  const std::string garbled_path = scratch.dir + "garbled.png";
  garbled.save(garbled_path);
  EXPECT_EXIT(
      {
        Opengles1Display& display = test_screen();
        Opengles1Image* image = display.load_image_file(garbled_path);
        if (image == nullptr) std::exit(3);  // refused at once: not what is tested here
        display.blit(image, 0, 0);
        display.flush();
      },
      testing::ExitedWithCode(1), " error: image <" + garbled_path + "> cannot be decoded\\.\n$");
}

}  // namespace
