// A rectangle with a bordered background: its own skin, or the toolkit's default skin when it
// has none (nothing is drawn before the skins are loaded). The base of panels, popups and
// skinned buttons.
#pragma once

#include "client/toolkit/control.h"

class BorderImageSet;

class RectangleControl : public Control {
 public:
  explicit RectangleControl(BorderImageSet* skin = nullptr) : skin(skin) {}
  void draw(Display& display) override;
  // The skin the background is drawn with.
  BorderImageSet* current_skin() const;

  BorderImageSet* skin;
};
