// A small square button, 32 x 32 window pixels unless sized otherwise: a bordered background
// from its skin (the default one when it has none) and a short label at an offset of its own.
// It takes every pointer event inside it and calls its receiver's hit when the primary button
// is released over it.
#pragma once

#include <cstdint>
#include <string>

#include "client/toolkit/rectangle_control.h"

class ButtonReceiver;
class TileSetFont;

inline constexpr std::int64_t skinned_button_size = 32;

class SkinnedButton : public RectangleControl {
 public:
  SkinnedButton(ButtonReceiver* receiver, std::string label, const TileSetFont* font, double label_dx, double label_dy,
                BorderImageSet* skin = nullptr);

  void draw(Display& display) override;
  bool input(InputEvent* event) override;

  ButtonReceiver* receiver;
  std::string label;
  const TileSetFont* font;
  double label_dx;  // the label's top-left corner from the button's
  double label_dy;
};
