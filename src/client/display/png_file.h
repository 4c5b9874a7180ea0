// PNG files as the display reads them: a check of the whole file and its size, cheap enough for
// every image at start-up, and the decoding of its rows into RGBA bytes a strip at a time, for
// when its pixels are needed.
#pragma once

#include <cstdint>
#include <string>

struct PngHeader {
  enum class Kind { not_png, damaged, whole };
  Kind kind = Kind::not_png;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool alpha = false;  // an alpha channel or a transparent colour
  bool interlaced = false;
};

// Reads the file through: a PNG signature, then chunks that lie inside the file with their
// checksums right, the header first and the end last. A file without the signature is not_png
// (another format, or no image at all); a PNG that fails the rest is damaged.
PngHeader read_png_header(const std::string& path);

// Decodes a non-interlaced PNG into RGBA rows (4 bytes a pixel, alpha 255 where the file has
// none), handing them to `take` in order, up to `strip_rows` at a time. False when the file
// cannot be decoded; `take` may have had some strips by then.
using PngStripSink = void (*)(void* context, std::int32_t first_row, std::int32_t rows, const std::uint8_t* rgba);
bool read_png_strips(const std::string& path, std::int32_t strip_rows, PngStripSink take, void* context);
