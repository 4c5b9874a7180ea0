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
  std::size_t read = 0;  // how far the decoder has read it
};

// The decoder reads a file in memory through this.
void read_from_memory(png_structp png, png_bytep out, std::size_t length) {
  auto* bytes = static_cast<FileBytes*>(png_get_io_ptr(png));
  if (length > bytes->size() - bytes->read) png_error(png, "past the end of the file");
  std::memcpy(out, bytes->data + bytes->read, length);
  bytes->read += length;
}

// Everything a decoding holds, released in one place whether it ends well or not.
struct Decoding {
  std::FILE* file = nullptr;
  png_structp png = nullptr;
  png_infop info = nullptr;
  std::uint8_t* rows = nullptr;
  Decoding() {
    png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, on_png_error, on_png_warning);
    if (png != nullptr) info = png_create_info_struct(png);
  }
  ~Decoding() {
    if (png != nullptr) png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
    std::free(rows);
    if (file != nullptr) std::fclose(file);
  }
  Decoding(const Decoding&) = delete;
  Decoding& operator=(const Decoding&) = delete;
  bool ready() const { return info != nullptr; }
};

// The header as the decoder has read it: the one place that says what a PNG's header gives.
PngHeader header_of(const Decoding& d) {
  PngHeader header;
  header.kind = PngHeader::Kind::whole;
  // The decoder refuses a side over a million pixels, so these fit.
  header.width = static_cast<std::int32_t>(png_get_image_width(d.png, d.info));
  header.height = static_cast<std::int32_t>(png_get_image_height(d.png, d.info));
  header.alpha = (png_get_color_type(d.png, d.info) & PNG_COLOR_MASK_ALPHA) != 0 ||
                 png_get_valid(d.png, d.info, PNG_INFO_tRNS) != 0;
  header.interlaced = png_get_interlace_type(d.png, d.info) != PNG_INTERLACE_NONE;
  header.grey = (png_get_color_type(d.png, d.info) & PNG_COLOR_MASK_COLOR) == 0;
  return header;
}

// The libpng parts, in functions of their own with nothing to destroy between setjmp and longjmp.
bool read_info(Decoding& d, PngHeader& header) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_read_info(d.png, d.info);
  header = header_of(d);
  return true;
}

bool decode(Decoding& d, const PngHeader& expected, std::int32_t strip_rows, PngStripSink take, void* context) {
  if (setjmp(png_jmpbuf(d.png))) return false;
  png_read_info(d.png, d.info);
  if (!(header_of(d) == expected)) return false;
  const std::uint32_t width = static_cast<std::uint32_t>(expected.width);
  const std::uint32_t height = static_cast<std::uint32_t>(expected.height);
  // Every kind of PNG to 8-bit RGBA, or grey and alpha: palettes and small greys expanded,
  // transparent colours to alpha, 16 bits cut to 8, opaque where the file has no alpha.
  png_set_expand(d.png);
  png_set_strip_16(d.png);
  if (!expected.alpha) png_set_add_alpha(d.png, 0xff, PNG_FILLER_AFTER);
  const int passes = png_set_interlace_handling(d.png);
  png_read_update_info(d.png, d.info);
  const std::size_t row_bytes = std::size_t{width} * static_cast<std::size_t>(png_channels(expected));
  if (png_get_rowbytes(d.png, d.info) != row_bytes) return false;
  // The passes of an interlaced picture each cover the whole of it.
  const std::uint32_t at_once = expected.interlaced ? height : static_cast<std::uint32_t>(strip_rows);
  d.rows = static_cast<std::uint8_t*>(std::malloc(row_bytes * at_once));
  if (d.rows == nullptr) return false;
  for (std::uint32_t first = 0; first < height; first += at_once) {
    const std::uint32_t rows = std::min(at_once, height - first);
    for (int pass = 0; pass < passes; ++pass)
      for (std::uint32_t row = 0; row < rows; ++row) png_read_row(d.png, d.rows + row * row_bytes, nullptr);
    if (!take(context, static_cast<std::int32_t>(first), static_cast<std::int32_t>(rows), d.rows)) return false;
  }
  png_read_end(d.png, nullptr);
  return true;
}

}  // namespace

PngHeader read_png_header(const std::string& path) {
  PngHeader header;
  FileBytes bytes(path);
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
    if ((std::memcmp(type, "IHDR", 4) == 0) != (chunk == 0)) return header;
    ended = std::memcmp(type, "IEND", 4) == 0;
    at += 12 + length;
  }
  Decoding d;
  if (!d.ready()) return header;
  png_set_read_fn(d.png, &bytes, read_from_memory);
  PngHeader read;
  if (!read_info(d, read)) return header;
  return read;
}

bool read_png_strips(const std::string& path, const PngHeader& header, std::int32_t strip_rows, PngStripSink take,
                     void* context) {
  if (header.kind != PngHeader::Kind::whole || strip_rows <= 0) return false;
  Decoding d;
  if (!d.ready()) return false;
  d.file = std::fopen(path.c_str(), "rb");
  if (d.file == nullptr) return false;
  png_init_io(d.png, d.file);
  return decode(d, header, strip_rows, take, context);
}
