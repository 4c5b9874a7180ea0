// PNG files as the display reads them: at load, a check of the whole file and of its header,
// cheap enough for every image at start-up; later, the decoding of its rows into RGBA (or grey and alpha) bytes a
// strip at a time.
#pragma once

#include <cstdint>
#include <string>

struct PngHeader {
  enum class Kind { not_png, damaged, whole };
  Kind kind = Kind::not_png;
  std::int32_t width = 0;
  std::int32_t height = 0;
  bool alpha = false;  // an alpha channel or a transparent colour: the picture is blended
  bool interlaced = false;
  bool grey = false;  // no colour: decoded, and kept, as grey and alpha
  bool operator==(const PngHeader&) const = default;
};

// Reads the file through: a PNG signature, then chunks that lie inside the file with their
// checksums right (the decoder checks those only as it decodes), the header first and the end
// last; then the header as the decoder reads it, which refuses the sizes and the combinations of
// depth, colour type and methods that it would not decode. A file without the signature is
// not_png (another format, or no image at all); a PNG that fails the rest is damaged.
PngHeader read_png_header(const std::string& path);

// Bytes a pixel once decoded: 2 for a grey picture (grey and alpha), else 4 (RGBA).
inline int png_channels(const PngHeader& header) { return header.grey ? 2 : 4; }

// Decodes the PNG into rows of png_channels bytes a pixel (alpha 255 where the file has none), handing
// them to `take` in order, up to `strip_rows` at a time; an interlaced picture comes whole, as one
// strip. False when the file cannot be decoded, or its header is no longer `header` (the file
// changed since it was checked), or `take` returned false to stop it; `take` may have had some
// strips by then.
using PngStripSink = bool (*)(void* context, std::int32_t first_row, std::int32_t rows, const std::uint8_t* rgba);
bool read_png_strips(const std::string& path, const PngHeader& header, std::int32_t strip_rows, PngStripSink take,
                     void* context);
