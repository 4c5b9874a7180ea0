// The panel of colony statistics over a planet's centre: for each colony of the local nation
// its starving line and the wares that moved lately (an icon and the average count), for each
// colony of another nation its nation's name. Its size follows the planet and the number of
// lines, smoothed over the last frames; when it shrinks, its place is held for a while so the
// text does not jump. It is drawn at window scale: the glyphs grow with the zoom only between
// the normal text size and twice it, the panel is moved into the window when the planet's
// centre lies outside it, and it is not drawn while an open menu covers it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "client/world/camera.h"
#include "game/position.h"

class Display;
class Game;
class Opengles1Image;
class Planet;
class TileSetFont;

// One line of the panel.
class StatLine {
 public:
  explicit StatLine(std::string text) : text(std::move(text)) {}
  Opengles1Image* icon = nullptr;
  std::string text;
};

// The font's advance at its normal spacing, which sizes the panel.
inline constexpr double panel_normal_advance = 10;
// The panel's text scale for a planet of that radius, n lines and a widest line of width w.
double panel_scale(std::int64_t radius, std::int64_t n, double w);
// The pen's step per character at panel scale s: the font's usual tightening, but never less
// than the normal advance scaled down, so text on small planets still runs left to right.
double panel_advance(double s);
// The top of the panel, from the planet's histories: h is this frame's half-height. Adds h to
// the history (or the height held while the panel has shrunk less than 90 ticks ago).
double panel_half_height(Planet& planet, double h, std::int64_t tick);

// The panel's window pixels per panel unit at a zoom: the glyphs stay legible and bounded.
inline constexpr double panel_least_factor = 1.0;
inline constexpr double panel_most_factor = 2.0;
// Its least distance to the window's edges, in pixels: what it draws stays this far inside.
inline constexpr double panel_edge_room = 4;
// Its layout in panel units: the step from line to line, the size the font's cells and the
// icons are drawn at, and where a line's icon is centred from the start of its text.
inline constexpr double panel_line_height = 16;
inline constexpr double panel_image_scale = 0.5;
inline constexpr double panel_icon_left = 10;
inline constexpr double panel_icon_down = 6;

struct PanelLayout {
  double scale;
  double half_height;  // the first line is this far above the centre
};

class ColonyPanel {
 public:
  // The lines of the planet's colonies, as the local nation sees them. Each call samples the
  // local colonies' starving state and stocks once.
  void collect(Planet& planet, Game& game);
  // The scale and place of this frame's panel, which the planet's histories take in: the
  // panel moves on every frame it has lines, also while the camera does not show it.
  PanelLayout advance(Planet& planet, std::int64_t tick);
  // Draws the collected lines centred on the world point c (the planet's centre), or moved the
  // least to bring every glyph and icon of this frame inside the window, unless they would meet
  // the disc an open menu covers.
  void draw(Display& display, TileSetFont& font, const PanelLayout& layout, const PositionF& c, const Camera& camera,
            const std::optional<WindowDisc>& keep_out);

  // The lines of the last collect: the first `count` of `lines`, whose texts keep their
  // storage from frame to frame.
  std::vector<StatLine> lines;
  std::size_t count = 0;

 private:
  StatLine& add_line(Opengles1Image* icon);
};
