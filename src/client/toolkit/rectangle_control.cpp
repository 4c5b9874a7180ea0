/*
 * Draws the control's rectangle in its own skin, or in the toolkit's default skin when it has
 * none.
 */
#include "client/toolkit/rectangle_control.h"

#include "client/toolkit/border_images.h"

BorderImageSet* RectangleControl::current_skin() const { return skin != nullptr ? skin : control_skins().default_skin; }

void RectangleControl::draw(Display& display) {
  // When neither skin exists, nothing is drawn.
  if (BorderImageSet* background = current_skin())
    background->draw(display, static_cast<double>(left), static_cast<double>(top), static_cast<double>(width),
                     static_cast<double>(height));
}
