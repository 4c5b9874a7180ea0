/*
 * Cuts a skin image into nine pieces and draws them over a rectangle, the corners at a fixed size
 * and the edges and centre filling the space between. The skins sit in one process-wide
 * ControlSkins that is created on its first access. load_control_skins fills both of its sets,
 * after checking that each image is large enough for its borders.
 */
#include "client/toolkit/border_images.h"

#include <algorithm>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "lib/fatal.h"

BorderImageSet::BorderImageSet(Opengles1Image* skin, std::int64_t border) : skin(skin), border(border) {
  VASSERT(skin != nullptr && border > 0 && 2 * border < skin->width && 2 * border < skin->height);
  const std::int64_t w = skin->width, h = skin->height;
  // Example: a 24 x 24 skin with border 8 leaves an 8 x 8 centre, and the right-hand pieces start
  // at x 16.
  const std::int64_t inner_w = w - 2 * border, inner_h = h - 2 * border;
  tl = skin->subimage(0, 0, border, border);
  t = skin->subimage(border, 0, inner_w, border);
  tr = skin->subimage(w - border, 0, border, border);
  l = skin->subimage(0, border, border, inner_h);
  c = skin->subimage(border, border, inner_w, inner_h);
  r = skin->subimage(w - border, border, border, inner_h);
  bl = skin->subimage(0, h - border, border, border);
  b = skin->subimage(border, h - border, inner_w, border);
  br = skin->subimage(w - border, h - border, border, border);
  for (Opengles1Image* piece : {tl, tr, bl, br, b, l, r, c}) piece->set_scale(1.0);
}

namespace {

void stretch(Display& display, const Opengles1Image* piece, double x0, double y0, double x1, double y1) {
  // Empty or inverted rectangles, such as the centre of a clamped box, draw nothing.
  if (x1 <= x0 || y1 <= y0) return;
  display.blit_stretched(piece, x0, y0, x0, y1, x1, y1, x1, y0);
}

}  // namespace

void BorderImageSet::draw(Display& display, double left, double top, double width, double height) const {
  // Example: width 10 with border 8 gives bw 5, so x1 equals x2 and the top edge, bottom edge and
  // centre are skipped.
  const double bw = std::min(static_cast<double>(border), width / 2);
  const double bh = std::min(static_cast<double>(border), height / 2);
  const double x0 = left, x1 = left + bw, x2 = left + width - bw, x3 = left + width;
  const double y0 = top, y1 = top + bh, y2 = top + height - bh, y3 = top + height;
  // The centre goes first, so the edges and corners are drawn over it.
  stretch(display, c, x1, y1, x2, y2);
  stretch(display, t, x1, y0, x2, y1);
  stretch(display, b, x1, y2, x2, y3);
  stretch(display, l, x0, y1, x1, y2);
  stretch(display, r, x2, y1, x3, y2);
  stretch(display, tl, x0, y0, x1, y1);
  stretch(display, tr, x2, y0, x3, y1);
  stretch(display, bl, x0, y2, x1, y3);
  stretch(display, br, x2, y2, x3, y3);
}

ControlSkins& control_skins() {
  // Made on the first call; each later call returns the same sets.
  static ControlSkins* skins = new ControlSkins();
  return *skins;
}

BorderImageSet* load_skin(AssetFiles& files, const std::string& path) {
  Opengles1Image* skin = files.load_image(path);
  // With skin_border 8 this is 17 pixels in each direction.
  const std::int64_t least = 2 * skin_border + 1;  // the corners and one pixel of edge between them
  check_image_size(skin, path, least, least, "its borders of " + std::to_string(skin_border) + " pixels");
  return new BorderImageSet(skin, skin_border);
}

void load_control_skins(AssetFiles& files) {
  ControlSkins& skins = control_skins();
  skins.default_skin = load_skin(files, default_skin_path);
  // Loading green here means green_control_background finds it already set.
  skins.green = load_skin(files, green_skin_path);
}
