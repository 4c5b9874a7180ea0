// Image files in the real window: a PNG gives its image from its header, and its picture reaches
// the texture later (read ahead by threads of their own, or at its first draw), the same as the
// decoded picture handed over as pixels would draw. A file the window cannot hold or the decoder
// would not decode is refused at load with the asset's line.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "client/assets/asset_folder.h"
#include "client/display/png_file.h"
#include "client/png_fixtures.h"
#include "client/process/program.h"
#include "client/test_screen.h"

namespace {

namespace fs = std::filesystem;

// Writes RGBA pixels through libpng's full writer: 8 or 16 bits a channel (16-bit values are the
// 8-bit ones times 257, which cut back to 8 bits give them again), interlaced or not.
void write_png_full(const std::string& path, std::int64_t w, std::int64_t h, const std::vector<std::uint8_t>& rgba,
                    int bit_depth, bool interlaced) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(w), static_cast<png_uint_32>(h), bit_depth, PNG_COLOR_TYPE_RGB_ALPHA,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  const std::size_t channels = static_cast<std::size_t>(w) * 4;
  std::vector<std::uint8_t> rows(channels * static_cast<std::size_t>(h) * static_cast<std::size_t>(bit_depth / 8));
  for (std::size_t i = 0; i < rgba.size(); ++i)
    if (bit_depth == 16)
      rows[2 * i] = rows[2 * i + 1] = rgba[i];
    else
      rows[i] = rgba[i];
  std::vector<png_bytep> pointers;
  for (std::int64_t y = 0; y < h; ++y)
    pointers.push_back(rows.data() + static_cast<std::size_t>(y) * channels * static_cast<std::size_t>(bit_depth / 8));
  png_set_rows(png, info, pointers.data());
  png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

// A PNG of a signature, a header chunk of the given fields, an image data chunk of `data` and the
// end, every checksum right: 45 bytes with no data.
std::vector<unsigned char> png_of_header(std::uint32_t width, std::uint32_t height, int bit_depth, int color_type,
                                         int compression, int filter, int interlace,
                                         const std::vector<unsigned char>& data = {}) {
  std::vector<unsigned char> bytes = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&](const char* type, const std::vector<unsigned char>& body) {
    const std::uint32_t length = static_cast<std::uint32_t>(body.size());
    for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<unsigned char>(length >> (8 * k)));
    const std::size_t typed = bytes.size();
    bytes.insert(bytes.end(), type, type + 4);
    bytes.insert(bytes.end(), body.begin(), body.end());
    const uLong crc = crc32(crc32(0, nullptr, 0), &bytes[typed], static_cast<uInt>(4 + length));
    for (int k = 3; k >= 0; --k) bytes.push_back(static_cast<unsigned char>(crc >> (8 * k)));
  };
  std::vector<unsigned char> header;
  for (std::uint32_t value : {width, height})
    for (int k = 3; k >= 0; --k) header.push_back(static_cast<unsigned char>(value >> (8 * k)));
  for (int field : {bit_depth, color_type, compression, filter, interlace})
    header.push_back(static_cast<unsigned char>(field));
  chunk("IHDR", header);
  if (!data.empty()) chunk("IDAT", data);
  chunk("IEND", {});
  return bytes;
}

void save(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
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
};

// The window's pixels with the image drawn at scale 1 from the top-left corner over blue.
std::vector<std::uint8_t> drawn(Opengles1Display& display, Opengles1Image* image) {
  display.begin();
  display.clear(0, 0, 1);
  image->set_scale(1.0);
  display.blit(image, 0, 0);
  return display.read_pixels(0, 0, screen_size, screen_size);
}

// The reference: the file decoded by libpng's own simplified reader, handed over as pixels.
Opengles1Image* decoded_by_reference(Opengles1Display& display, const std::string& path) {
  png_image reference{};
  reference.version = PNG_IMAGE_VERSION;
  if (png_image_begin_read_from_file(&reference, path.c_str()) == 0) return nullptr;
  reference.format = PNG_FORMAT_RGBA;
  std::vector<std::uint8_t> pixels(PNG_IMAGE_SIZE(reference));
  if (png_image_finish_read(&reference, nullptr, pixels.data(), 0, nullptr) == 0) return nullptr;
  return display.image_from_pixels(reference.width, reference.height, pixels.data());
}

// Every kind of PNG draws as its picture given as pixels draws, with blending where the file has
// alpha: greys and palettes expanded, a missing alpha opaque, 16 bits cut to 8, interlaced passes
// put together, rows past the first strip (2048 wide: 32 rows a strip) in place.
TEST(ImageFiles, APngDrawsAsItsPixelsWould) {
  struct Case {
    std::string what;
    png_uint_32 format;  // written through the simplified writer in this format, or
    int bit_depth;       // RGBA through the full writer at this depth (0: the simplified one)
    bool interlaced;
    std::int64_t w, h;
    bool alpha;
  };
  const Case cases[] = {
      {"RGBA", PNG_FORMAT_RGBA, 0, false, 90, 70, true},
      {"RGB", PNG_FORMAT_RGB, 0, false, 90, 70, false},
      {"grey", PNG_FORMAT_GRAY, 0, false, 90, 70, false},
      {"grey and alpha", PNG_FORMAT_GA, 0, false, 90, 70, true},
      {"palette with transparent entries", PNG_FORMAT_RGBA_COLORMAP, 0, false, 40, 30, true},
      {"wider than a strip's rows", PNG_FORMAT_RGBA, 0, false, 2048, 70, true},
      {"16 bits a channel", 0, 16, false, 90, 70, true},
      {"interlaced", 0, 8, true, 90, 70, true},
      {"interlaced, 16 bits", 0, 16, true, 37, 23, true},
  };
  Scratch scratch;
  for (const Case& c : cases) {
    const std::string path = scratch.dir + "image.png";
    const std::vector<std::uint8_t> rgba = pattern(c.w, c.h, c.alpha);
    if (c.bit_depth == 0)
      write_png(path, c.w, c.h, rgba, c.format);
    else
      write_png_full(path, c.w, c.h, rgba, c.bit_depth, c.interlaced);
    Opengles1Display& display = test_screen();
    Opengles1Image* from_file = display.load_image_file(path, "image.png");
    ASSERT_NE(from_file, nullptr) << c.what;
    EXPECT_EQ(from_file->width, c.w) << c.what;
    EXPECT_EQ(from_file->height, c.h) << c.what;
    EXPECT_EQ(from_file->blended, c.alpha ? 1 : 0) << c.what;
    Opengles1Image* from_pixels =
        c.bit_depth == 0 ? decoded_by_reference(display, path) : display.image_from_pixels(c.w, c.h, rgba.data());
    ASSERT_NE(from_pixels, nullptr) << c.what;
    from_pixels->blended = from_file->blended;
    EXPECT_TRUE(drawn(display, from_file) == drawn(display, from_pixels)) << c.what;
    EXPECT_EQ(display.last_error, 0) << c.what;
  }
}

// The generator writes a picture whose every pixel that shows is grey (the white pieces tinted as
// they are drawn, the font) as grey and alpha, which the display keeps in half the memory; the
// rows of grey pictures above draw as their pixels would.
TEST(ImageFiles, TheGameGreyPicturesAreGreyFiles) {
  const std::string assets = VELMORA_ASSET_DIR;
  EXPECT_TRUE(read_png_header(assets + "/fonts/default.png").grey);
  EXPECT_TRUE(read_png_header(assets + "/lpc-sprites/legs/pants/male/white_pants_male.png").grey);
  EXPECT_FALSE(read_png_header(assets + "/images/drawing.png").grey);
  EXPECT_FALSE(read_png_header(assets + "/images/splash.png").grey);
}

// A picture is read once: at the first draw that shows it (a draw wholly outside the view reads
// nothing), or ahead of any draw, decoded by threads of their own and put into its texture in the
// frames' spare time, which a draw of a picture being decoded waits for; reading every picture
// leaves none unread, each drawn as its pixels would. The same whether another thread makes the
// textures' storage or, as on a driver that cannot, the window's thread (a texture larger than
// a frame could spare the time for then at load).
TEST(ImageFiles, APictureIsReadAheadOrAtTheFirstDrawThatShowsIt) {
  Scratch scratch;
  Opengles1Display& display = test_screen();
  display.read_every_picture();  // what earlier tests left unread
  auto load = [&](const std::string& name, std::int64_t w, std::int64_t h) {
    write_png(scratch.dir + name, w, h, pattern(w, h, true), PNG_FORMAT_RGBA);
    return display.load_image_file(scratch.dir + name, name);
  };
  for (const bool texture_images : {true, false}) {
    display.set_texture_images(texture_images);
    const std::string how = texture_images ? "storage made elsewhere" : "storage made by the window's thread";
    Opengles1Image* first = load("first.png", 32, 32);
    Opengles1Image* second = load("second.png", 32, 32);
    ASSERT_TRUE(first != nullptr && second != nullptr);
    EXPECT_EQ(display.unread_pictures(), 2) << how;
    display.begin();
    display.blit(first, -500, -500);  // off the view
    display.flush();
    EXPECT_EQ(display.unread_pictures(), 2) << how;
    display.blit(first->subimage(4, 4, 8, 8), 10, 10);  // a piece shares its texture
    display.blit(first, 20, 20);
    display.flush();
    EXPECT_EQ(display.unread_pictures(), 1) << how;
    display.read_every_picture();
    EXPECT_EQ(display.unread_pictures(), 0) << how;

    // Ahead: large pictures, so that draws come while the threads are at work on them; the
    // last larger than a frame could make room for.
    std::vector<Opengles1Image*> ahead;
    const std::int64_t last_w = 2100, last_h = 2100;
    for (int i = 0; i < 6; ++i)
      ahead.push_back(load("ahead" + std::to_string(i) + ".png", i < 5 ? 1500 + i : last_w, i < 5 ? 900 : last_h));
    EXPECT_EQ(display.unread_pictures(), 6) << how;
    EXPECT_EQ(display.unread_picture_bytes(), (1500 + 1501 + 1502 + 1503 + 1504) * 900 * 4 + last_w * last_h * 4)
        << how;
    display.read_pictures_ahead(0);
    display.read_pictures_ahead(20'000'000);  // once running, the same threads go on
    const std::vector<std::uint8_t> last_at_once = drawn(display, ahead.back());
    // The bytes left to read only go down as the wait is told of them, to none.
    std::vector<std::int64_t> bytes_told;
    display.read_every_picture([&](std::int64_t) { bytes_told.push_back(display.unread_picture_bytes()); });
    EXPECT_TRUE(std::is_sorted(bytes_told.rbegin(), bytes_told.rend())) << how;
    EXPECT_EQ(display.unread_picture_bytes(), 0) << how;
    EXPECT_EQ(display.unread_pictures(), 0) << how;
    for (int i = 0; i < 6; ++i) {
      const std::int64_t w = i < 5 ? 1500 + i : last_w, h = i < 5 ? 900 : last_h;
      Opengles1Image* from_pixels = display.image_from_pixels(w, h, pattern(w, h, true).data());
      from_pixels->blended = 1;
      const std::vector<std::uint8_t> expected = drawn(display, from_pixels);
      EXPECT_TRUE(drawn(display, ahead[static_cast<std::size_t>(i)]) == expected) << how << " " << i;
      if (i == 5) {
        EXPECT_TRUE(last_at_once == expected) << how;
      }
    }
    EXPECT_EQ(display.last_error, 0) << how;
  }
  display.set_texture_images(true);

  // A picture's bytes go down strip by strip, before it is all in: a bar that counts them moves.
  load("strips.png", 1500, 900);
  const std::int64_t whole = display.unread_picture_bytes();
  bool partly_in = false;
  const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (display.unread_pictures() > 0 && std::chrono::steady_clock::now() < until) {
    display.read_pictures_ahead(100'000);  // a strip or two at a time
    const std::int64_t left = display.unread_picture_bytes();
    partly_in = partly_in || (left > 0 && left < whole);
  }
  EXPECT_EQ(display.unread_pictures(), 0);
  EXPECT_TRUE(partly_in);
}

// A picture that will not decode, met only by a decoding thread while the window's thread draws
// frames and reads nothing itself, ends the program with its line at the next frame.
TEST(ImageFilesDeathTest, APictureThatWillNotDecodeOffTheWindowsThreadEndsTheProgramAtTheNextFrame) {
  Scratch scratch;
  write_png(scratch.dir + "good.png", 64, 64, pattern(64, 64, true), PNG_FORMAT_RGBA);
  PngBytes broken(scratch.dir + "good.png");
  broken.bytes[broken.idat + broken.idat_length / 2] ^= 0x10;
  broken.mend_idat_checksum();
  fs::create_directories(scratch.dir + "sub");
  save(scratch.dir + "sub/broken.png", broken.bytes);
  // The frames draw: the driver's threads must be there, so the test runs in a process of its own.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  for (const bool texture_images : {true, false}) {
    EXPECT_EXIT(
        {
          Opengles1Display& display = test_screen();
          display.set_texture_images(texture_images);
          AssetFolder(&display, scratch.dir).load_image("sub/broken.png");
          display.read_pictures_ahead(0);  // the decoders start; nothing goes into a texture
          const auto until = std::chrono::steady_clock::now() + std::chrono::minutes(2);
          while (std::chrono::steady_clock::now() < until) {
            display.begin();
            display.finish();
          }
          std::exit(3);
        },
        testing::ExitedWithCode(1), "^" + program_name() + " error: asset <sub/broken\\.png> cannot be decoded\\.\n$")
        << texture_images;
  }
}

// Refused at load with the asset's one line naming the file: whatever is no PNG picture, whatever
// the decoder would refuse, whatever is larger than the display's largest texture. A file that
// passes the check but will not decode ends the program, with its line, when every picture is read
// (before any game), read ahead or not.
TEST(ImageFilesDeathTest, AFileThatWillNotDrawEndsTheProgramWithItsLineBeforeAnyGame) {
  Scratch scratch;
  write_png(scratch.dir + "good.png", 64, 64, pattern(64, 64, true), PNG_FORMAT_RGBA);
  const PngBytes good(scratch.dir + "good.png");
  ASSERT_GT(good.idat_length, 8u);
  const std::int64_t largest = test_screen().largest_picture_side();
  ASSERT_GE(largest, 64);

  PngBytes flipped = good;
  flipped.bytes[flipped.idat + 4] ^= 0x40;
  PngBytes cut = good;
  cut.bytes.resize(cut.idat + cut.idat_length / 2);
  PngBytes garbled = good;
  for (std::size_t i = 2; i < garbled.idat_length; ++i) garbled.bytes[garbled.idat + i] = 0xff;
  garbled.mend_idat_checksum();
  PngBytes deflate_flipped = good;
  deflate_flipped.bytes[deflate_flipped.idat + deflate_flipped.idat_length / 2] ^= 0x10;
  deflate_flipped.mend_idat_checksum();

  const std::uint32_t wide = static_cast<std::uint32_t>(largest) + 1;
  const std::string not_an_image = "is not an image\\.\n$";
  const std::string too_large = "is " + std::to_string(wide) + " x 1 pixels, more than the " + std::to_string(largest) +
                                " x " + std::to_string(largest) + " of the display's largest picture\\.\n$";
  const std::string cannot_decode = "cannot be decoded\\.\n$";
  struct Case {
    std::string what;
    std::vector<unsigned char> bytes;
    std::string fault;  // after "asset <NAME> ", as a regular expression
    bool read_ahead = false;
    bool texture_images = true;
  };
  const Case cases[] = {
      {"empty", {}, not_an_image},
      {"no PNG at all", {'G', 'I', 'F', '8', '9', 'a', 0, 0}, not_an_image},
      {"a checksum wrong", flipped.bytes, not_an_image},
      {"cut short", cut.bytes, not_an_image},
      {"2^26 wide", png_of_header(1u << 26, 1, 8, 6, 0, 0, 0), not_an_image},
      {"2^28 wide", png_of_header(1u << 28, 1, 8, 6, 0, 0, 0), not_an_image},
      {"2^30 wide", png_of_header(1u << 30, 1, 8, 6, 0, 0, 0), not_an_image},
      {"2^31 high", png_of_header(1, 1u << 31, 8, 6, 0, 0, 0), not_an_image},
      {"30000 x 30000", png_of_header(30000, 30000, 8, 2, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}),
       "is 30000 x 30000 pixels, more than the " + std::to_string(largest) + " x " + std::to_string(largest) +
           " of the display's largest picture\\.\n$"},
      {"one pixel wider than the largest", png_of_header(wide, 1, 8, 6, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}), too_large},
      {"3 bits of RGB", png_of_header(8, 8, 3, 2, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}), not_an_image},
      {"colour type 5", png_of_header(8, 8, 8, 5, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}), not_an_image},
      {"compression method 1", png_of_header(8, 8, 8, 6, 1, 0, 0, {0x78, 0x9c, 0x03, 0x00}), not_an_image},
      {"filter method 1", png_of_header(8, 8, 8, 6, 0, 1, 0, {0x78, 0x9c, 0x03, 0x00}), not_an_image},
      {"interlace method 2", png_of_header(8, 8, 8, 6, 0, 0, 2, {0x78, 0x9c, 0x03, 0x00}), not_an_image},
      {"a palette without its colours", png_of_header(8, 8, 8, 3, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}), not_an_image},
      {"data garbled under a right checksum", garbled.bytes, cannot_decode},
      {"a deflate byte flipped under a right checksum", deflate_flipped.bytes, cannot_decode},
      {"a deflate byte flipped, read ahead", deflate_flipped.bytes, cannot_decode, true},
      {"a deflate byte flipped, read ahead, storage made by the window's thread", deflate_flipped.bytes, cannot_decode,
       true, false},
      {"no data under a right checksum", png_of_header(8, 8, 8, 6, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}), cannot_decode},
      // Past the size check to the decoding:
      {"as wide as the largest", png_of_header(wide - 1, 1, 8, 6, 0, 0, 0, {0x78, 0x9c, 0x03, 0x00}), cannot_decode},
  };
  fs::create_directories(scratch.dir + "sub");
  test_screen().read_every_picture();  // no thread at work when the test forks
  for (const Case& c : cases) {
    save(scratch.dir + "sub/picture.png", c.bytes);
    EXPECT_EXIT(
        {
          Opengles1Display& display = test_screen();
          display.set_texture_images(c.texture_images);
          AssetFolder(&display, scratch.dir).load_image("sub/picture.png");
          if (c.read_ahead) display.read_pictures_ahead(0);
          display.read_every_picture();
          std::exit(3);  // drawn after all: not what is tested here
        },
        testing::ExitedWithCode(1), "^" + program_name() + " error: asset <sub/picture\\.png> " + c.fault)
        << c.what;
  }
}

}  // namespace
