// The play screen's view of the world: an offset from world to view coordinates, a zoom from
// view coordinates to window pixels, and the units selected for the next order.
//
// The world is drawn in a projection of whole view units across the window (the display's
// viewport), trunc(width / zoom) by trunc(height / zoom): a view unit is then a little more than
// `zoom` pixels where the division is not whole. Every mapping between view and window goes
// through the projection below, so that a press lands on what is drawn under it.
//
// Three spaces: the window (pixels), the view (units of the projection) and the world. The
// camera's own mappings are named `<gives>_of_<takes>`: window_of_world takes a world point and
// gives its window point. Three older names keep their many callers: screen_to_logic takes a
// window pixel and gives the whole world point under it, logic_to_screen and logic_to_screen_f
// take a world point and give its view point (their "screen" is the window in the first and the
// view in the others).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "client/effects/view_mapping.h"
#include "game/position.h"

class Display;
class Unit;

// A disc of the window, in pixels: what an open menu covers.
struct WindowDisc {
  double x = 0, y = 0, radius = 0;
};

class Camera : public ViewMapping {
 public:
  // The display is the application's: zooming and the window tests measure its window.
  explicit Camera(Display* display) : display(display) {}

  // The projection: the view units across and down the window, whole and at least 1.
  double view_width() const;
  double view_height() const;
  // Window pixels per view unit, across and down: the zoom, give or take the truncation.
  double scale_x() const;
  double scale_y() const;
  // The window point where a view point shows, and the view point under a window point.
  PositionF window_of_view(const PositionF& view) const { return PositionF{view.x * scale_x(), view.y * scale_y()}; }
  PositionF view_of_window(double x, double y) const { return PositionF{x / scale_x(), y / scale_y()}; }
  // The window point where a world point shows.
  PositionF window_of_world(const PositionF& world) const { return window_of_view(logic_to_screen_f(world)); }

  // The whole world position under a window pixel: the view point's coordinates truncated.
  Position screen_to_logic(const Position& p) const;
  // World to view coordinates.
  Position logic_to_screen(const Position& p) const { return Position(p.x + dx, p.y + dy); }
  PositionF logic_to_screen_f(const PositionF& p) const {
    return PositionF{p.x + static_cast<double>(dx), p.y + static_cast<double>(dy)};
  }
  PositionF view_of_world(const PositionF& world) const override { return logic_to_screen_f(world); }
  // View to world coordinates.
  PositionF world_of_view(const PositionF& view) const {
    return PositionF{view.x - static_cast<double>(dx), view.y - static_cast<double>(dy)};
  }
  // The exact world point under a window point (screen_to_logic truncates to whole units).
  PositionF world_of_window(double x, double y) const { return world_of_view(view_of_window(x, y)); }
  // Shifts the view by the difference of two points.
  void move(const Position& from, const Position& to);
  // Puts a world point at the middle of the window, keeping the zoom.
  void center_on(const Position& position, const Display& on);
  // One step in (x 1.1) or out (x 0.9) about a window pixel, or about the middle.
  void zoom_at(bool inn, const std::optional<Position>& at);
  // Keeps the world point under the window pixel (or under the middle) where it is.
  void zoom_at_custom(double new_zoom, const std::optional<Position>& at);
  // Whether a view position shows inside the window (its borders excluded).
  bool within_screen(const PositionF& pos) const;
  // The direction from the middle of the window to where a view position shows, in (-π, π].
  double angle_from_center_to(const PositionF& pos) const;
  // The window pixel of an ellipse 32 pixels inside the window's border in that direction.
  PositionF border_pos_at_angle(double angle) const;

  std::int64_t dx = 400;
  std::int64_t dy = 400;
  double zoom = 1.0;  // window pixels per view unit
  std::vector<Unit*> selected;
  Display* display;

 private:
  double window_width() const;
  double window_height() const;
};
