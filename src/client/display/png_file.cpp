#include "client/display/png_file.h"

#include <png.h>
#include <zlib.h>

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::uint32_t big_endian(const unsigned char* at) {
  return (std::uint32_t{at[0]} << 24) | (std::uint32_t{at[1]} << 16) | (std::uint32_t{at[2]} << 8) | at[3];
}

// The decoder's complaints end the decoding; the caller names the file in its own line.
void on_png_error(png_structp png, png_const_charp) { png_longjmp(png, 1); }
void on_png_warning(png_structp, png_const_charp) {}

// Everything the decoding holds, released in one place whether it ends well or not.
struct Decoding {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::uint8_t* strip = nullptr;
  ~Decoding() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    std::free(strip);
    if (file != nullptr) std::fclose(file);
  }
};

// The libpng part, in a function of its own with nothing to destroy between setjmp and longjmp.
bool decode(Decoding& d, std::int32_t strip_rows, PngStripSink take, void* context) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_init_io(d.png, d.file);
  png_read_info(d.png, d.info);
  const std::uint32_t width = png_get_image_width(d.png, d.info);
  const std::uint32_t height = png_get_image_height(d.png, d.info);
  const int color_type = png_get_color_type(d.png, d.info);
  if (png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE) return false;
  // Every kind of PNG to 8-bit RGBA: palettes and small greys expanded, transparent colours to
  // alpha, 16 bits cut to 8, greys to RGB, opaque where the file has no alpha.
  png_set_expand(d.png);
  png_set_strip_16(d.png);
  if (color_type == PNG_COLOR_TYPE_GRAY || color_type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(d.png);
  if ((color_type & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(d.png, d.info, PNG_INFO_tRNS))
    png_set_add_alpha(d.png, 0xff, PNG_FILLER_AFTER);
  png_read_update_info(d.png, d.info);
  if (png_get_rowbytes(d.png, d.info) != std::size_t{width} * 4) return false;
  const std::size_t row_bytes = std::size_t{width} * 4;
  d.strip = static_cast<std::uint8_t*>(std::malloc(row_bytes * static_cast<std::size_t>(strip_rows)));
  if (d.strip == nullptr) return false;
  for (std::uint32_t first = 0; first < height; first += static_cast<std::uint32_t>(strip_rows)) {
    const std::uint32_t rows = std::min<std::uint32_t>(static_cast<std::uint32_t>(strip_rows), height - first);
    for (std::uint32_t row = 0; row < rows; ++row) png_read_row(d.png, d.strip + row * row_bytes, nullptr);
    take(context, static_cast<std::int32_t>(first), static_cast<std::int32_t>(rows), d.strip);
  }
  return true;
}

// The whole file in memory outside the collected heap: the collector need not clear or scan it.
struct FileBytes {
  explicit FileBytes(const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) return;
    std::size_t capacity = 1 << 16;
    data = static_cast<unsigned char*>(std::malloc(capacity));
    for (std::size_t got = 1; data != nullptr && got > 0;) {
      if (length == capacity) {
        capacity *= 2;
        auto* grown = static_cast<unsigned char*>(std::realloc(data, capacity));
        if (grown == nullptr) break;
        data = grown;
      }
      got = std::fread(data + length, 1, capacity - length, file);
      length += got;
    }
    std::fclose(file);
  }
  ~FileBytes() { std::free(data); }
  FileBytes(const FileBytes&) = delete;
  FileBytes& operator=(const FileBytes&) = delete;
  std::size_t size() const { return length; }
  const unsigned char& operator[](std::size_t i) const { return data[i]; }

  unsigned char* data = nullptr;
  std::size_t length = 0;
};

}  // namespace

PngHeader read_png_header(const std::string& path) {
  PngHeader header;
  const FileBytes bytes(path);
  if (bytes.size() < sizeof(signature) || std::memcmp(bytes.data, signature, sizeof(signature)) != 0) return header;
  header.kind = PngHeader::Kind::damaged;
  bool ended = false;
  std::size_t at = sizeof(signature);
  for (int chunk = 0; !ended; ++chunk) {
    if (bytes.size() - at < 12) return header;
    const std::uint32_t length = big_endian(&bytes[at]);
    if (length > bytes.size() - at - 12) return header;
    const unsigned char* type = &bytes[at + 4];
    const unsigned char* data = type + 4;
    if (crc32(crc32(0, nullptr, 0), type, 4 + length) != big_endian(data + length)) return header;
    const bool is_header = std::memcmp(type, "IHDR", 4) == 0;
    if (is_header != (chunk == 0)) return header;
    if (is_header) {
      if (length != 13) return header;
      header.width = static_cast<std::int32_t>(big_endian(data));
      header.height = static_cast<std::int32_t>(big_endian(data + 4));
      header.alpha = (data[9] & PNG_COLOR_MASK_ALPHA) != 0;
      header.interlaced = data[12] != PNG_INTERLACE_NONE;
      if (header.width <= 0 || header.height <= 0) return header;
    }
    if (std::memcmp(type, "tRNS", 4) == 0) header.alpha = true;
    ended = std::memcmp(type, "IEND", 4) == 0;
    at += 12 + length;
  }
  header.kind = PngHeader::Kind::whole;
  return header;
}

bool read_png_strips(const std::string& path, std::int32_t strip_rows, PngStripSink take, void* context) {
  Decoding d;
  d.file = std::fopen(path.c_str(), "rb");
  if (d.file == nullptr || strip_rows <= 0) return false;
  d.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
  if (d.png == nullptr) return false;
  d.info = png_create_info_struct(d.png);
  if (d.info == nullptr) return false;
  return decode(d, strip_rows, take, context);
}
