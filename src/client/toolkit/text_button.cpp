/*
 * Draws a text button's label centred in its rectangle, grey while dimmed and yellow while the
 * pointer is over it. Pointer handling goes to button_input.
 */
#include "client/toolkit/text_button.h"

#include "client/display/display.h"
#include "client/display/tile_set_font.h"
#include "client/toolkit/button.h"
#include "client/toolkit/text_metrics.h"

void TextButton::draw(Display& display) {
  if (font == nullptr) return;
  TextSize size = text_size(label, *font);
  // E.g. a width of 100 and a label 40 wide put the label at left+30.
  double x = static_cast<double>(left) + (static_cast<double>(width) - size.width) / 2;
  double y = static_cast<double>(top) + (static_cast<double>(height) - glyph_height(*font)) / 2;
  // Dimmed wins over hover. Either tint must be reset after drawing so later text keeps the
  // default colour.
  bool tinted = dimmed || pointer_over();
  if (dimmed)
    display.color(0.5, 0.52, 0.58, 1);
  else if (tinted)
    display.color(1.0, 0.9, 0.5, 1);
  // The position is truncated to whole pixels before drawing.
  display.text(label, font, static_cast<double>(static_cast<std::int64_t>(x)),
               static_cast<double>(static_cast<std::int64_t>(y)));
  if (tinted) display.reset_color();
}

bool TextButton::input(InputEvent* event) { return button_input(*this, receiver, event); }
