/*
 * Cuts rows of character sheets into frames and picks the frame to show for a tick. The LPC sprite
 * steps through its six walking-left frames every 4 ticks, the simple sprites through their own
 * lists every 3 ticks. The base Sprite has no frames and stops the program if asked for one.
 */
#include "client/assets/sprites.h"

#include "client/display/display.h"
#include "lib/fatal.h"

std::vector<Opengles1Image*> cut_lpc_row(const Opengles1Image* sheet, std::int64_t row_y) {
  std::vector<Opengles1Image*> frames;
  // Frame i starts at x = i * 64, so a row spans pixels 0 to 384 across, all at height row_y.
  for (std::int64_t i = 0; i < lpc_frames; ++i)
    frames.push_back(sheet->subimage(i * lpc_cell, row_y, lpc_cell, lpc_cell));
  return frames;
}

Opengles1Image* Sprite::walking_left(std::int64_t) const {
  VFATAL("Abstract method `walking_left` called on `Sprite`");
}

void LpcSprite::init(const Opengles1Image* image) {
  VASSERT(image != nullptr);
  walking_left_imgs = cut_lpc_row(image, lpc_row_walking_left);
  // Scale 0.5 puts each 64-pixel frame's centre at (16, 16).
  for (Opengles1Image* frame : walking_left_imgs) frame->set_scale(0.5);
}

Opengles1Image* LpcSprite::walking_left(std::int64_t tick) const {
  // The list must not be empty, since the index is taken modulo its size. Tick 30: 30 / 4 = 7, 7 %
  // 6 = 1, the second frame.
  return walking_left_imgs[static_cast<std::size_t>((tick / 4) % static_cast<std::int64_t>(walking_left_imgs.size()))];
}

Opengles1Image* SimpleSprite::walking_left(std::int64_t tick) const {
  return left_images[static_cast<std::size_t>((tick / 3) % static_cast<std::int64_t>(left_images.size()))];
}

Opengles1Image* SimpleSprite::walking_right(std::int64_t tick) const {
  return right_images[static_cast<std::size_t>((tick / 3) % static_cast<std::int64_t>(right_images.size()))];
}
