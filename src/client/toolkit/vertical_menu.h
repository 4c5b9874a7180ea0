// A menu placed by its top-left anchor: a bordered background from a skin, and its children
// stacked from top to bottom in the order they are added, each keeping its own size.
//
// Children sit inside the border: the first one's top-left corner is the anchor moved by the
// border on both axes, and the menu is as wide as its widest child and as high as all its
// children, plus the border on each side.
#pragma once

#include <cstdint>

#include "client/toolkit/control.h"

class BorderImageSet;

class VerticalMenu : public Container {
 public:
  // skin null: the toolkit's default skin.
  VerticalMenu(std::int64_t anchor_left, std::int64_t anchor_top, std::int64_t border, BorderImageSet* skin = nullptr);

  // Places the child (sized beforehand) below the ones added before.
  void add(Control* child) override;
  void draw(Display& display) override;

  std::int64_t border;
  BorderImageSet* skin;
};
