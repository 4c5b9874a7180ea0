#include "client/popups/popup.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/display/tile_set_font.h"
#include "lib/fatal.h"

namespace {
// The popups' line spacing; set on the shared font, which keeps it for later users.
constexpr double popup_vspace = -12;
}  // namespace

Popup::Popup(RichText title, RichText text, TileSetFont* font)
    : title(std::move(title)), text(std::move(text)), font(font) {
  VASSERT(font != nullptr);
}

// Drawing stages, in this order. The content is measured before anything is drawn, so that the
// frame, drawn under the letters, holds the content of this very drawing: a new popup or a
// changed one never shows its letters unframed or in a frame of another size. Lines holding
// pictures are as tall as their pictures, so the frame that holds the lines holds the pictures too.
void Popup::draw(Display& display) {
  font->vspace = popup_vspace;
  const RichTextSize title_size = rich_text_size(title, *font);
  const RichTextSize text_size = rich_text_size(text, *font);
  take_size(title_size, text_size);
  RectangleControl::draw(display);
  links.clear();
  const double title_top = static_cast<double>(top + margin);
  opulent_text(display, title, *font, static_cast<double>(left + margin), title_top, links);
  opulent_text(display, text, *font, static_cast<double>(left + margin),
               title_top + title_size.height + static_cast<double>(margin), links);
}

void Popup::take_size(const RichTextSize& title_size, const RichTextSize& text_size) {
  width = static_cast<std::int64_t>(std::max(text_size.width, title_size.width)) + 4 * margin;
  height = static_cast<std::int64_t>(std::ceil(title_size.height + text_size.height)) + 2 * margin;
}

bool Popup::input(InputEvent* event) {
  const auto* pointer = dynamic_cast<const PointerEvent*>(event);
  return pointer != nullptr && contains(pointer->x, pointer->y);
}

const NamedRule* Popup::hit_link(const InputEvent* event) const {
  const auto* button = dynamic_cast<const PointerButtonEvent*>(event);
  if (button == nullptr || button->is_down || button->button == 4 || button->button == 5) return nullptr;
  for (const OpulentLinkControl& link : links)
    if (link.contains(button->x, button->y)) return link.rule;
  return nullptr;
}
