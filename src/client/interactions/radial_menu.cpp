/*
 * Maps a pointer's distance and angle from a menu centre onto nested rings of entries, moves the
 * open ring in or out as the pointer goes, and draws every ring from the open one up to the top.
 * Each Menu places its entries in sectors of π/5 counted from its anchor angle. step_rings reads
 * those sectors through entry_at and climbs parent links back toward the top ring. RingLayout
 * turns window pixels into ring units in a projection that ring_layout fits beside the event
 * column and the popup's corner. point_rings and draw_rings_in both use that layout, so they agree
 * on where the rings are.
 */
#include "client/interactions/radial_menu.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "client/assets/drawing.h"
#include "client/assets/sprites.h"
#include "client/display/display.h"
#include "client/world/camera.h"
#include "game/position.h"

namespace {
constexpr double pi = std::numbers::pi;
}

// The parent link set here is what step_rings and draw_rings climb from a sub-ring back to its
// holder; adding the same item to a second ring repoints its parent there.
void Menu::add(MenuItem* item) {
  items.push_back(item);
  item->parent = this;
}

// lo and hi are folded into the same 0..2π range as the angle. Example: index 0 with anchor π/10
// gives lo = 19π/10 and hi = π/10, so lo > hi, the sector wraps, and it is hit above 19π/10 or
// below π/10. The strict comparisons mean an angle exactly on a boundary hits neither neighbour.
bool sector_hit(std::size_t index, double anchor_angle, double angle) {
  double lo = normalize_angle(static_cast<double>(index) * pi / 5 - anchor_angle);
  double hi = normalize_angle(pi / 5 + lo);
  if (lo < hi) return lo < angle && angle < hi;
  return angle > lo || angle < hi;
}

double sector_middle(std::size_t index, double anchor_angle) {
  // π/10 is half a sector's width; index 2 with anchor 0 gives π/2.
  return normalize_angle(static_cast<double>(index) * pi / 5 - anchor_angle + pi / 10);
}

// Example: with twelve entries, where entry 1 is a leaf and entry 11 a sub-ring, an angle in
// sector 1 returns entry 11. Were entry 1 the sub-ring, it would be returned at once.
MenuItem* entry_at(const Menu& ring, double angle) {
  MenuItem* hit = nullptr;
  for (std::size_t i = 0; i < ring.items.size(); ++i) {
    if (!sector_hit(i, ring.anchor_angle, angle)) continue;
    hit = ring.items[i];
    if (hit->as_menu() != nullptr) break;
  }
  return hit;
}

namespace {
// Radii are compared squared throughout, so no square roots are taken.
double square(double r) { return r * r; }
}  // namespace

// The caller must pass a ring with a parent. Example: a holder with radii 100 and 200 has its
// middle at 150. A pointer 120 away over a neighbouring entry gives 14400 < 22500, so the holder
// takes over; at 170 away the sub-ring still holds.
bool sub_ring_holds(const Menu& open, double d2, double angle) {
  const Menu& holder = *open.parent;
  if (d2 < square(static_cast<double>(holder.min_radius))) return false;
  MenuItem* under = entry_at(holder, angle);
  const double middle = static_cast<double>(holder.min_radius + holder.max_radius) / 2;
  return under == nullptr || under == &open || d2 > square(middle);
}

// open is rewritten in place. The loop climbs only while the pointer is inside the open ring's
// inner edge and that ring has a holder, so it ends at the top ring or at the first ring whose
// inner edge the pointer is past.
RingStep step_rings(Menu*& open, double d2, double angle) {
  while (open->parent != nullptr && d2 < square(static_cast<double>(open->min_radius))) {
    // A held sub-ring reports itself as the entry under the pointer.
    if (sub_ring_holds(*open, d2, angle)) return RingStep{RingStep::Kind::hover, open};
    open = open->parent;
  }
  // The loop only leaves the pointer inside an inner edge when the open ring is the top one.
  if (d2 < square(static_cast<double>(open->min_radius))) return RingStep{RingStep::Kind::inside_top};
  const double max2 = square(static_cast<double>(open->max_radius));
  MenuItem* hit = entry_at(*open, angle);
  // This covers angles on a sector boundary and sectors with no entry, for example sectors 5 to 9
  // of a ring with five entries.
  if (hit == nullptr) return RingStep{RingStep::Kind::no_entry};
  // A sub-ring opens as soon as its sector is pointed at, at any distance; the next call measures
  // against its own radii.
  if (Menu* ring = hit->as_menu()) {
    open = ring;
    return RingStep{RingStep::Kind::hover, hit};
  }
  // A leaf acts only strictly beyond the open ring's outer edge; on or inside that edge it is only
  // hovered.
  return RingStep{d2 > max2 ? RingStep::Kind::act : RingStep::Kind::hover, hit};
}

void draw_icon_at(Display& display, const Opengles1Image* icon, double angle, double radius, double cx, double cy) {
  if (icon == nullptr) return;
  display.blit_rotated(icon, cx + radius * std::cos(angle), cy + radius * std::sin(angle), angle + pi / 2);
}

void MenuItem::draw(Display& display, const DrawingImages& assets, double angle, double radius, double cx, double cy) {
  draw_icon_at(display, image(assets), angle, radius, cx, cy);
}

void draw_rings(Display& display, const DrawingImages& assets, Menu* open, double cx, double cy) {
  // Sector angles are left unnormalized here, unlike in sector_hit, since cos and sin repeat every
  // 2π. Each sector's quad runs along the outer edge from lo to hi, then back along the inner
  // edge, so the arc is drawn as straight chords.
  for (Menu* ring = open; ring != nullptr; ring = ring->parent) {
    double rmin = static_cast<double>(ring->min_radius);
    double rmax = static_cast<double>(ring->max_radius);
    for (std::size_t i = 0; i < ring->items.size(); ++i) {
      double lo = static_cast<double>(i) * pi / 5 - ring->anchor_angle;
      double hi = lo + pi / 5;
      display.blit_stretched(assets.but(), cx + rmax * std::cos(lo), cy + rmax * std::sin(lo), cx + rmax * std::cos(hi),
                             cy + rmax * std::sin(hi), cx + rmin * std::cos(hi), cy + rmin * std::sin(hi),
                             cx + rmin * std::cos(lo), cy + rmin * std::sin(lo));
      // The entry is placed at the sector's mid-radius.
      ring->items[i]->draw(display, assets, half_angle(lo, hi), (rmin + rmax) / 2, cx, cy);
    }
  }
}

Opengles1Image* human_icon(const DrawingImages& assets) {
  // With no human sprites the icon is null, and draw_icon_at then draws nothing.
  if (assets.human_sprites.empty()) return nullptr;
  return assets.human_sprites.front()->walking_left(0);
}

// ---------------------------------------------------------------------------------------------
// Where the rings show

namespace {
// Projection sizes are whole units, as the play screen's own.
double whole(double value) { return std::max(1.0, static_cast<double>(static_cast<std::int64_t>(value))); }

// The distance from a window pixel to the popup's corner.
double distance_to_popup(const PositionF& p) {
  // This is zero anywhere inside the corner's rectangle. Outside it, it is the distance to the
  // rectangle's nearest point; for example (500, 100) is 8 away.
  return std::hypot(std::max(0.0, p.x - menu_popup_room_width), std::max(0.0, p.y - menu_popup_room_height));
}

// The centre nearest p for a disc of radius r that stays inside the window left of the event
// column and off the popup's corner.
PositionF nearest_room(const PositionF& p, double r, double right, double bottom) {
  // The disc is kept between the window's top-left and (right, bottom). max(r, right − r) keeps
  // the clamp range valid when the room is narrower than 2r, and in that case pins the centre at
  // r.
  auto inside = [&](PositionF c) {
    return PositionF{std::clamp(c.x, r, std::max(r, right - r)), std::clamp(c.y, r, std::max(r, bottom - r))};
  };
  PositionF held = inside(p);
  if (distance_to_popup(held) >= r) return held;
  // Pushed right of the corner, below it, or round its rounded edge: the nearest that is clear.
  double round = std::atan2(held.y - menu_popup_room_height, held.x - menu_popup_room_width);
  // Each candidate is clamped again, so it may still overlap the corner; such candidates are
  // skipped below.
  const PositionF candidates[] = {
      inside(PositionF{std::max(held.x, menu_popup_room_width + r), held.y}),
      inside(PositionF{held.x, std::max(held.y, menu_popup_room_height + r)}),
      inside(PositionF{menu_popup_room_width + r * std::cos(round), menu_popup_room_height + r * std::sin(round)}),
  };
  // When no candidate is clear of the corner, the first candidate is returned.
  PositionF best = candidates[0];
  double best_d2 = -1;
  for (const PositionF& c : candidates) {
    // The 1e-6 slack lets the radial candidate, exactly r away, pass despite rounding.
    if (distance_to_popup(c) < r - 1e-6) continue;
    double d2 = c.squared_dist_to(p);
    if (best_d2 < 0 || d2 < best_d2) {
      best = c;
      best_d2 = d2;
    }
  }
  return best;
}
}  // namespace

PositionF RingLayout::pixel_at(double angle, double radius) const {
  // Each axis is scaled separately, window pixels per ring unit.
  return PositionF{(cx + radius * std::cos(angle)) * window_width / view_width,
                   (cy + radius * std::sin(angle)) * window_height / view_height};
}

PositionF RingLayout::offset_of(double x, double y) const {
  return PositionF{x * view_width / window_width - cx, y * view_height / window_height - cy};
}

WindowDisc RingLayout::disc() const {
  PositionF c = centre_pixel();
  return WindowDisc{c.x, c.y, reach_pixels};
}

double RingLayout::squared_distance(double x, double y) const {
  PositionF o = offset_of(x, y);
  return o.x * o.x + o.y * o.y;
}

double RingLayout::angle(double x, double y) const {
  PositionF o = offset_of(x, y);
  return normalize_angle(std::atan2(o.y, o.x));
}

// Example: with a window of 1920 by 1080, right is 1512 and most is max(1, min(540, max(510, 334))
// − 2) = 508. A reach of 300 then caps the scale at about 1.69 pixels per unit, so the camera's
// zoom is only ever lowered here, never raised.
RingLayout ring_layout(const Camera& camera, const Position& centre, double reach) {
  RingLayout layout;
  const double w = static_cast<double>(camera.display->width()), h = static_cast<double>(camera.display->height());
  layout.window_width = w;
  layout.window_height = h;
  const double right = w - menu_column_width;
  // The widest disc that has room beside the popup's corner or below it; two pixels spare for
  // the rounding of the projection.
  const double most = std::max(
      1.0, std::min(h / 2, std::max((right - menu_popup_room_width) / 2, (h - menu_popup_room_height) / 2)) - 2);
  const double scale = std::min(camera.zoom, most / reach);
  layout.view_width = whole(w / scale);
  layout.view_height = whole(h / scale);
  // Where the world shows the centre.
  const PositionF drawn = camera.window_of_world(centre.to_f());
  const double sx = w / layout.view_width, sy = h / layout.view_height;
  // The view sizes are truncated, so sx and sy can differ slightly. Taking the larger one keeps
  // the disc covering the rings on both axes.
  layout.reach_pixels = reach * std::max(sx, sy);
  PositionF c = nearest_room(drawn, layout.reach_pixels, right, h);
  // The centre is chosen in window pixels, then turned into projection units on each axis.
  layout.cx = c.x / sx;
  layout.cy = c.y / sy;
  return layout;
}

// The arming test uses the top ring's outer radius even while a sub-ring is open. armed is only
// ever set here, never cleared.
RingStep point_rings(const RingLayout& layout, Menu*& open, bool& armed, double x, double y) {
  const double d2 = layout.squared_distance(x, y);
  if (!armed) {
    const Menu* top = open;
    while (top->parent != nullptr) top = top->parent;
    const auto outer = static_cast<double>(top->max_radius);
    if (d2 >= outer * outer) return RingStep{RingStep::Kind::outside};
    armed = true;
  }
  return step_rings(open, d2, layout.angle(x, y));
}

void draw_rings_in(Display& display, const DrawingImages& assets, Menu* open, const RingLayout& layout,
                   const Camera& camera) {
  // The rings are drawn between switching to the menu's projection and restoring the camera's own.
  display.set_viewport(0, 0, layout.view_width, layout.view_height);
  draw_rings(display, assets, open, layout.cx, layout.cy);
  display.set_viewport(0, 0, camera.view_width(), camera.view_height());
}
