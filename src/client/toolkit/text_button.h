// A button showing a text label in the bitmap font, centred. It takes every pointer event inside
// its rectangle, so none falls through to what lies below, and calls its receiver's hit when
// the primary button is released over it. The label brightens while the pointer is over it.
#pragma once

#include <string>

#include "client/toolkit/control.h"

class ButtonReceiver;
class TileSetFont;

class TextButton : public Control {
 public:
  TextButton(std::string label, const TileSetFont* font, ButtonReceiver* receiver)
      : label(std::move(label)), font(font), receiver(receiver) {}

  void draw(Display& display) override;
  bool input(InputEvent* event) override;

  std::string label;
  const TileSetFont* font;
  ButtonReceiver* receiver;
};
