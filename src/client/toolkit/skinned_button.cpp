/*
 * Draws a square skinned button: the skinned background first, then its label over it at the given
 * offset. Pointer handling goes to button_input with the receiver.
 */
#include "client/toolkit/skinned_button.h"

#include "client/display/display.h"
#include "client/toolkit/button.h"

SkinnedButton::SkinnedButton(ButtonReceiver* receiver, std::string label, const TileSetFont* font, double label_dx,
                             double label_dy, BorderImageSet* skin)
    : RectangleControl(skin),
      receiver(receiver),
      label(std::move(label)),
      font(font),
      label_dx(label_dx),
      label_dy(label_dy) {
  // The square size is only the starting size; callers can change width and height afterwards.
  width = skinned_button_size;
  height = skinned_button_size;
}

void SkinnedButton::draw(Display& display) {
  RectangleControl::draw(display);
  // A button with no font or an empty label shows only its background.
  if (font != nullptr && !label.empty())
    display.text(label, font, static_cast<double>(left) + label_dx, static_cast<double>(top) + label_dy);
}

bool SkinnedButton::input(InputEvent* event) { return button_input(*this, receiver, event); }
