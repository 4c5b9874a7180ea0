// The help panel of the play screen: a title line and a body of rich text in a framed rectangle,
// sized to its content at each drawing. Its links are the rectangles of the latest drawing; the
// pointer dispatch asks which link a release hit and shows that rule's popup instead.
#pragma once

#include <cstdint>
#include <vector>

#include "client/toolkit/rectangle_control.h"
#include "client/toolkit/rich_text.h"
#include "game/rich_text.h"

class InputEvent;
class NamedRule;
class TileSetFont;

class Popup : public RectangleControl {
 public:
  // Drawn with the font, framed with the toolkit's default skin.
  Popup(RichText title, RichText text, TileSetFont* font);

  // Lays the popup out at its current left and top: the size taken from the content, the frame
  // at that size, then over it the title, and the body below it.
  void draw(Display& display) override;
  // Takes every pointer event inside its rectangle, so that nothing under it sees them.
  bool input(InputEvent* event) override;
  // The rule of the first link (in layout order) under a released pointer button; null for any
  // other event, where no link lies, or before the first drawing. The wheel's steps are no
  // release.
  const NamedRule* hit_link(const InputEvent* event) const;

  RichText title;
  RichText text;
  std::int64_t border = 4;  // not drawn with: the frame takes its border from the skin
  std::int64_t margin = 4;  // inner margin, window pixels
  TileSetFont* font;
  // The link rectangles of the title and then of the body, as the last drawing laid them out.
  std::vector<OpulentLinkControl> links;

 private:
  void take_size(const RichTextSize& title_size, const RichTextSize& text_size);
};
