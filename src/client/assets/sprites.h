// Animated characters cut from sprite sheets: the simple sprites of the menus and the pigeon.
#pragma once

#include <cstdint>
#include <vector>

class Opengles1Image;

// The cells of the character sheets: 64-pixel squares, six frames per used row.
inline constexpr std::int64_t lpc_cell = 64;
inline constexpr std::int64_t lpc_frames = 6;
inline constexpr std::int64_t lpc_row_walking_left = 576;
inline constexpr std::int64_t lpc_row_walking_right = 704;
inline constexpr std::int64_t lpc_row_slash_left = 832;
inline constexpr std::int64_t lpc_row_slash_right = 960;

// The six frames of one row of a sheet, in order.
std::vector<Opengles1Image*> cut_lpc_row(const Opengles1Image* sheet, std::int64_t row_y);

class Sprite {
 public:
  virtual ~Sprite() = default;
  // The frame to draw at the tick, walking left.
  virtual Opengles1Image* walking_left(std::int64_t tick) const;
};

// The walking-left row of one character sheet.
class LpcSprite : public Sprite {
 public:
  // Cuts the frames of the sheet (a display image).
  void init(const Opengles1Image* image);
  Opengles1Image* walking_left(std::int64_t tick) const override;

  std::vector<Opengles1Image*> walking_left_imgs;
};

// Two ready lists of frames, one per direction.
class SimpleSprite {
 public:
  Opengles1Image* walking_left(std::int64_t tick) const;
  Opengles1Image* walking_right(std::int64_t tick) const;

  std::vector<Opengles1Image*> left_images;
  std::vector<Opengles1Image*> right_images;
};
