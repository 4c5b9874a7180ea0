#include "client/world/camera.h"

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

Position Camera::screen_to_logic(const Position& p) const {
  return Position(static_cast<std::int64_t>(static_cast<double>(p.x) / zoom) - dx,
                  static_cast<std::int64_t>(static_cast<double>(p.y) / zoom) - dy);
}

void Camera::move(const Position& from, const Position& to) {
  dx += to.x - from.x;
  dy += to.y - from.y;
}

void Camera::center_on(const Position& position, const Display& on) {
  double old_zoom = zoom;
  zoom_at_custom(1.0, std::nullopt);
  dx = static_cast<std::int64_t>(static_cast<double>(on.width() / 2 - position.x) / zoom);
  dy = static_cast<std::int64_t>(static_cast<double>(on.height() / 2 - position.y) / zoom);
  zoom_at_custom(old_zoom, std::nullopt);
}

void Camera::zoom_at(bool inn, const std::optional<Position>& at) { zoom_at_custom(zoom * (inn ? 1.1 : 0.9), at); }

void Camera::zoom_at_custom(double new_zoom, const std::optional<Position>& at) {
  double w = window_width(), h = window_height();
  double old_w = w / zoom, old_h = h / zoom;
  zoom = new_zoom;
  double mx = w / zoom - old_w, my = h / zoom - old_h;
  double px = at ? static_cast<double>(at->x) / w : 0.5;
  double py = at ? static_cast<double>(at->y) / h : 0.5;
  dx += static_cast<std::int64_t>(mx * px);
  dy += static_cast<std::int64_t>(my * py);
}

bool Camera::within_screen(const PositionF& pos) const {
  return pos.x > 0 && pos.x * zoom < window_width() && pos.y > 0 && pos.y * zoom < window_height();
}

double Camera::angle_from_center_to(const PositionF& pos) const {
  return std::atan2(pos.y * zoom - window_height() * 0.5, pos.x * zoom - window_width() * 0.5);
}

PositionF Camera::border_pos_at_angle(double angle) const {
  double hw = window_width() * 0.5 - 32, hh = window_height() * 0.5 - 32;
  return PositionF{32 + hw + hw * std::cos(angle), 32 + hh + hh * std::sin(angle)};
}
