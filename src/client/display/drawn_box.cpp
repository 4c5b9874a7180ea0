/*
 * Places the shown part of an image in drawing coordinates and tests points against it. drawn_box
 * builds the unturned box about the image's centre; covers, distance_to and take_in each first
 * bring a point into the box's own frame through local, and from_local takes a frame point back
 * out.
 */
#include "client/display/drawn_box.h"

#include <algorithm>
#include <cmath>

#include "client/display/display.h"

namespace {

// The turn as the display makes it.
double display_turn(double angle) { return display_degrees(angle) * M_PI / 180; }

}  // namespace

// Moves the point to be about `at`, then turns it back by the angle; the turn goes through
// display_degrees, so it matches the display's own turn rather than exact radians.
PositionF DrawnBox::local(const PositionF& p) const {
  const double dx = p.x - at.x, dy = p.y - at.y;
  const double c = std::cos(display_turn(angle)), s = std::sin(display_turn(angle));
  return PositionF{c * dx + s * dy, -s * dx + c * dy};
}

PositionF DrawnBox::from_local(const PositionF& q) const {
  const double c = std::cos(display_turn(angle)), s = std::sin(display_turn(angle));
  return PositionF{at.x + c * q.x - s * q.y, at.y + s * q.x + c * q.y};
}

bool DrawnBox::covers(const PositionF& p) const {
  const PositionF q = local(p);
  return q.x >= left && q.x <= right && q.y >= top && q.y <= bottom;
}

double DrawnBox::distance_to(const PositionF& p) const {
  const PositionF q = local(p);
  // Each axis gives how far the point lies past the nearer edge, or 0 between the edges: q.x of 5
  // with right at 3 gives 2.
  const double dx = std::max({left - q.x, 0.0, q.x - right});
  const double dy = std::max({top - q.y, 0.0, q.y - bottom});
  return std::hypot(dx, dy);
}

void DrawnBox::take_in(const DrawnBox& other) {
  const PositionF o = local(other.at);
  left = std::min(left, o.x + other.left);
  right = std::max(right, o.x + other.right);
  top = std::min(top, o.y + other.top);
  bottom = std::max(bottom, o.y + other.bottom);
}

DrawnBox drawn_box(double width, double height, double scale, const PixelRect& shown, double x, double y,
                   double angle) {
  // The display spans the image over its scaled size about the centre (no rounding).
  const double half_w = width * scale / 2, half_h = height * scale / 2;
  DrawnBox box;
  box.at = PositionF{x, y};
  box.angle = angle;
  box.left = shown.x * scale - half_w;
  box.right = (shown.x + shown.w) * scale - half_w;
  box.top = shown.y * scale - half_h;
  box.bottom = (shown.y + shown.h) * scale - half_h;
  return box;
}

DrawnBox drawn_box(const Opengles1Image& image, double x, double y, double angle) {
  return drawn_box(image.width, image.height, image.scale, image.drawn, x, y, angle);
}
