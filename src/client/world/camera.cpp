/*
 * Maps between window pixels, view units and world points for the play screen. The window's size
 * is read from the display on each call, so the whole-unit projection and the per-axis scales
 * follow resizes without stored state. Moving, centring and zooming only change the integer offset
 * dx, dy and the zoom.
 */
#include "client/world/camera.h"

#include <algorithm>
#include <cmath>

#include "client/display/display.h"
#include "lib/fatal.h"

double Camera::window_width() const {
  VASSERT(display != nullptr);
  return static_cast<double>(display->width());
}

double Camera::window_height() const {
  VASSERT(display != nullptr);
  return static_cast<double>(display->height());
}

namespace {
// The projection's sizes are whole view units, truncated, and never none.
double whole_units(double window, double zoom) {
  // Example: an 800-pixel window at zoom 1.5 gives 533 units (533.33 truncated), so scale_x is
  // about 1.5009. A zoom larger than the window would truncate to 0, and the floor of 1 keeps the
  // scales finite.
  return std::max(1.0, static_cast<double>(static_cast<std::int64_t>(window / zoom)));
}
}  // namespace

double Camera::view_width() const { return whole_units(window_width(), zoom); }
double Camera::view_height() const { return whole_units(window_height(), zoom); }
double Camera::scale_x() const { return window_width() / view_width(); }
double Camera::scale_y() const { return window_height() / view_height(); }

Position Camera::screen_to_logic(const Position& p) const {
  const PositionF view = view_of_window(static_cast<double>(p.x), static_cast<double>(p.y));
  // The casts truncate toward zero, so view points left of or above the origin round toward it,
  // not down.
  return Position(static_cast<std::int64_t>(view.x) - dx, static_cast<std::int64_t>(view.y) - dy);
}

void Camera::move(const Position& from, const Position& to) {
  dx += to.x - from.x;
  dy += to.y - from.y;
}

void Camera::center_on(const Position& position, const Display& on) {
  double old_zoom = zoom;
  // At zoom 1 a view unit is one pixel, so the offset is set in pixels. Restoring the old zoom
  // about the middle then keeps the point centred.
  zoom_at_custom(1.0, std::nullopt);
  dx = static_cast<std::int64_t>(static_cast<double>(on.width() / 2 - position.x) / zoom);
  dy = static_cast<std::int64_t>(static_cast<double>(on.height() / 2 - position.y) / zoom);
  zoom_at_custom(old_zoom, std::nullopt);
}

void Camera::zoom_at(bool inn, const std::optional<Position>& at) { zoom_at_custom(zoom * (inn ? 1.1 : 0.9), at); }

void Camera::zoom_at_custom(double new_zoom, const std::optional<Position>& at) {
  // The world point stays under the pixel: the view point there keeps its share of the projection.
  double old_w = view_width(), old_h = view_height();
  zoom = new_zoom;
  double mx = view_width() - old_w, my = view_height() - old_h;
  double px = at ? static_cast<double>(at->x) / window_width() : 0.5;
  double py = at ? static_cast<double>(at->y) / window_height() : 0.5;
  // Example: a view of 800 units zoomed to 2 becomes 400, so mx is -400, and about the middle dx
  // falls by 200. The world point under the middle, 400 - dx before, is 200 - (dx - 200) after,
  // the same point.
  dx += static_cast<std::int64_t>(mx * px);
  dy += static_cast<std::int64_t>(my * py);
}

bool Camera::within_screen(const PositionF& pos) const {
  const PositionF at = window_of_view(pos);
  return at.x > 0 && at.x < window_width() && at.y > 0 && at.y < window_height();
}

double Camera::angle_from_center_to(const PositionF& pos) const {
  const PositionF at = window_of_view(pos);
  return std::atan2(at.y - window_height() * 0.5, at.x - window_width() * 0.5);
}

PositionF Camera::border_pos_at_angle(double angle) const {
  double hw = window_width() * 0.5 - 32, hh = window_height() * 0.5 - 32;
  return PositionF{32 + hw + hw * std::cos(angle), 32 + hh + hh * std::sin(angle)};
}
