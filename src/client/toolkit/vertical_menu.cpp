/*
 * Lays out a vertical menu: each added child is placed just below the last one, and the menu grows
 * to fit it; draw paints the skinned background, then the children.
 */
#include "client/toolkit/vertical_menu.h"

#include <algorithm>

#include "client/toolkit/border_images.h"

VerticalMenu::VerticalMenu(std::int64_t anchor_left, std::int64_t anchor_top, std::int64_t border, BorderImageSet* skin)
    : border(border), skin(skin) {
  // An empty menu is just its border on every side.
  set_rect(anchor_left, anchor_top, 2 * border, 2 * border);
}

void VerticalMenu::add(Control* child) {
  // The height already includes the bottom border, so this lands just below the previous child.
  // With a border of 4, the first child goes at top+4; after a child 20 high the height is 28, so
  // the next goes at top+24.
  child->set_rect(left + border, top + height - border, child->width, child->height);
  Container::add(child);
  // The menu widens to the widest child plus the border on both sides.
  width = std::max(width, child->width + 2 * border);
  height += child->height;
}

void VerticalMenu::draw(Display& display) {
  BorderImageSet* background = skin != nullptr ? skin : control_skins().default_skin;
  if (background != nullptr)
    background->draw(display, static_cast<double>(left), static_cast<double>(top), static_cast<double>(width),
                     static_cast<double>(height));
  Container::draw(display);
}
