#include "client/interactions/radial_menu.h"

#include <cmath>
#include <numbers>

#include "client/assets/drawing.h"
#include "client/assets/sprites.h"
#include "client/display/display.h"
#include "game/position.h"

namespace {
constexpr double pi = std::numbers::pi;
}

void Menu::add(MenuItem* item) {
  items.push_back(item);
  item->parent = this;
}

bool sector_hit(std::size_t index, double anchor_angle, double angle) {
  double lo = normalize_angle(static_cast<double>(index) * pi / 5 - anchor_angle);
  double hi = normalize_angle(pi / 5 + lo);
  if (lo < hi) return lo < angle && angle < hi;
  return angle > lo || angle < hi;
}

double sector_middle(std::size_t index, double anchor_angle) {
  return normalize_angle(static_cast<double>(index) * pi / 5 - anchor_angle + pi / 10);
}

MenuItem* entry_at(const Menu& ring, double angle) {
  MenuItem* hit = nullptr;
  for (std::size_t i = 0; i < ring.items.size(); ++i) {
    if (!sector_hit(i, ring.anchor_angle, angle)) continue;
    hit = ring.items[i];
    if (hit->as_menu() != nullptr) break;
  }
  return hit;
}

RingStep step_rings(Menu*& open, std::int64_t d2, double angle, bool stop_inside_top) {
  while (d2 < open->min_radius * open->min_radius) {
    if (open->parent == nullptr) {
      if (stop_inside_top) return RingStep{RingStep::Kind::inside_top};
      break;
    }
    open = open->parent;
  }
  std::int64_t max2 = open->max_radius * open->max_radius;
  MenuItem* hit = entry_at(*open, angle);
  if (hit == nullptr) return RingStep{RingStep::Kind::no_entry};
  if (Menu* ring = hit->as_menu()) {
    open = ring;
    return RingStep{RingStep::Kind::hover, hit};
  }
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
  for (Menu* ring = open; ring != nullptr; ring = ring->parent) {
    double rmin = static_cast<double>(ring->min_radius);
    double rmax = static_cast<double>(ring->max_radius);
    for (std::size_t i = 0; i < ring->items.size(); ++i) {
      double lo = static_cast<double>(i) * pi / 5 - ring->anchor_angle;
      double hi = lo + pi / 5;
      display.blit_stretched(assets.but(), cx + rmax * std::cos(lo), cy + rmax * std::sin(lo), cx + rmax * std::cos(hi),
                             cy + rmax * std::sin(hi), cx + rmin * std::cos(hi), cy + rmin * std::sin(hi),
                             cx + rmin * std::cos(lo), cy + rmin * std::sin(lo));
      ring->items[i]->draw(display, assets, half_angle(lo, hi), (rmin + rmax) / 2, cx, cy);
    }
  }
}

Opengles1Image* human_icon(const DrawingImages& assets) {
  if (assets.human_sprites.empty()) return nullptr;
  return assets.human_sprites.front()->walking_left(0);
}
