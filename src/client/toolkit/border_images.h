// A nine-piece border set cut from a skin image: four corners, four edges and the centre. A
// bordered background stretches each piece to its own rectangle, so the corners keep their size
// in window pixels whatever the size of the box, and the edges and the centre fill the rest.
#pragma once

#include <cstdint>
#include <string>

class AssetFiles;
class Display;
class Opengles1Image;

class BorderImageSet {
 public:
  // Cuts the nine pieces of a skin whose corners are border x border source pixels. The
  // corners, the left, right and bottom edges and the centre get scale 1.0; the top edge keeps
  // the skin's scale. Borders are drawn stretched to explicit rectangles, so the scales do not
  // change how they look.
  BorderImageSet(Opengles1Image* skin, std::int64_t border);

  // The bordered background filling the rectangle: the corners border x border window pixels,
  // the edges between them, the centre inside. A box narrower or lower than two borders gets
  // corners of half its size.
  void draw(Display& display, double left, double top, double width, double height) const;

  Opengles1Image* skin;
  std::int64_t border;  // source pixels of the skin, and window pixels on screen
  Opengles1Image* tl;
  Opengles1Image* t;
  Opengles1Image* tr;
  Opengles1Image* l;
  Opengles1Image* c;
  Opengles1Image* r;
  Opengles1Image* bl;
  Opengles1Image* b;
  Opengles1Image* br;
};

// The toolkit's two skins, loaded once by the shell: the default one that menus and panels are
// drawn with, and the green one of notices. Both have 8-pixel borders.
struct ControlSkins {
  BorderImageSet* default_skin = nullptr;
  BorderImageSet* green = nullptr;
};

inline constexpr std::int64_t skin_border = 8;
inline constexpr const char* default_skin_path = "controls/default.png";
inline constexpr const char* green_skin_path = "controls/green.png";

// The process-wide skins; empty until load_control_skins.
ControlSkins& control_skins();
// Loads both skin images and cuts their border sets.
void load_control_skins(AssetFiles& files);
// One skin image cut into a border set of 8-pixel corners.
BorderImageSet* load_skin(AssetFiles& files, const std::string& path);
