// Buildings, landmarks, bridges, housing flats and scaffolding. Every building stands on the
// middle line of its frame; its width follows the lots it covers (about 40, 64 and 96 pixels
// for one, two and three lots).
#include <cmath>

#include "art.h"

namespace {

using Draw = std::function<void(cairo_t*, double x, double g, double w, double h)>;

// A frame of the given size whose drawing gets the centre x and the ground line g.
Art building(int w, int visible, Draw draw) {
  // The frame is twice the visible height, so the ground line g = h / 2 sits on its middle.
  // building(40, 76, ...) makes a 40 by 152 frame whose drawing gets x = 20 and g = 76; the frame
  // width and height are passed on as well.
  return {w, 2 * visible, [draw](cairo_t* cr, double w, double h) { draw(cr, w / 2, h / 2, w, h); }};
}

// A plain house body: walls, a pitched roof, windows and a door.
void house(cairo_t* cr, double x0, double x1, double g, double wall, double roof_h, const Rgb& walls,
           const Rgb& roofing, int windows = 2, bool with_door = true) {
  // The wall rectangle reaches one pixel below g, and its gradient runs from the wall top down to
  // the ground.
  rect(cr, x0, g - wall, x1 - x0, wall + 1);
  ink_shaded(cr, walls, g - wall, g);
  // A roof height of zero or less leaves a flat top.
  if (roof_h > 0) roof(cr, x0, x1, g - wall, g - wall - roof_h, roofing);
  double span = x1 - x0;
  for (int i = 0; i < windows; ++i) {
    // Window centres split the span into windows + 1 equal parts, and 3 is half of the 6-pixel
    // pane. A 46-wide house with one window gets it centred 23 from x0. Panes sit 4 below the wall
    // top.
    double wx = x0 + span * (i + 1) / (windows + 1) - 3;
    window(cr, wx, g - wall + 4, 6, 6, hex(0xf0d890));
  }
  // The door stands on g, 7 wide and centred, with a height of wall - 2 capped at 12: a 20-high
  // wall gets 12, and a 10-high wall gets 8.
  if (with_door) door(cr, (x0 + x1) / 2 - 3.5, g - std::min(wall - 2, 12.0), 7, std::min(wall - 2, 12.0));
}

// Two puffs drift up and to the right from the chimney top; the upper one is larger and more
// transparent.
void chimney_smoke(cairo_t* cr, double x, double top) {
  smoke_puff(cr, x + 1, top - 4, 3, hex(0xc8c8c8, 0.8));
  smoke_puff(cr, x + 4, top - 9, 4, hex(0xd8d8d8, 0.6));
}

// The stack runs from top down to g, which callers set to the ground or to a roof line. A cap 2
// pixels wider and 3 high finishes the top.
void chimney(cairo_t* cr, double x, double g, double top, double wid, const Rgb& c) {
  rect(cr, x - wid / 2, top, wid, g - top);
  ink_shaded(cr, c, top, g);
  rect(cr, x - wid / 2 - 1, top, wid + 2, 3);
  ink(cr, c.shade(0.8), 0.8);
}

// A sign board with a small picture.
void sign(cairo_t* cr, double x, double y, const std::function<void(cairo_t*, double, double)>& icon) {
  // A 12 by 12 board centred on (x, y); the icon callback receives that same centre.
  rrect(cr, x - 6, y - 6, 12, 12, 2);
  ink(cr, hex(0xe8d8b0), 1);
  icon(cr, x, y);
}

// A mine: a hill with a timbered entrance, a cart and a heap of what it digs.
Draw mine(Rgb ore, bool books = false) {
  // The returned drawing captures the ore colour and the flag by value and ignores the frame size,
  // so every mine has the same layout at the same lot width.
  return [ore, books](cairo_t* cr, double x, double g, double, double) {
    cairo_move_to(cr, x - 30, g + 1);
    // The hill is one curve from x - 30 to x + 20, closed along the ground one pixel below g.
    cairo_curve_to(cr, x - 24, g - 30, x + 8, g - 34, x + 20, g + 1);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0x8a7a5a), g - 30, g);
    // entrance
    cairo_move_to(cr, x - 15, g + 1);
    cairo_line_to(cr, x - 15, g - 12);
    // The arch has radius 8 and is centred on x - 7, so the dark mouth spans x - 15 to x + 1. Two
    // posts and a lintel 16 high, drawn as thick lines, frame it.
    cairo_arc(cr, x - 7, g - 12, 8, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 1, g + 1);
    cairo_close_path(cr);
    fill(cr, hex(0x1a1410));
    line(cr, x - 16, g, x - 16, g - 16, hex(0x8a5a2a), 3);
    line(cr, x + 2, g, x + 2, g - 16, hex(0x8a5a2a), 3);
    line(cr, x - 18, g - 16, x + 4, g - 16, hex(0x8a5a2a), 3);
    line(cr, x - 28, g - 0.5, x + 30, g - 0.5, hex(0x5a4a3a), 1.5);  // rails
    // cart with ore
    rect(cr, x + 8, g - 9, 14, 7);
    ink(cr, hex(0x6a6a70), 1);
    circle(cr, x + 11, g - 2, 2.2);
    circle(cr, x + 19, g - 2, 2.2);
    fill(cr, hex(0x2a2a2a));
    // With books set, the cart carries four thin upright blocks in alternating red and blue
    // instead of four ore lumps, and the heap uses a brown tone instead of the ore colour.
    if (books) {
      for (int i = 0; i < 4; ++i) {
        rect(cr, x + 9 + i * 3.2, g - 14, 2.8, 6);
        ink(cr, i % 2 ? hex(0xa83a2a) : hex(0x2a5aa8), 0.6);
      }
    } else {
      for (int i = 0; i < 4; ++i) {
        circle(cr, x + 10 + i * 3.5, g - 10 - (i % 2) * 1.5, 2.6);
        ink(cr, ore, 0.7);
      }
    }
    // heap beside the entrance
    for (int i = 0; i < 5; ++i) {
      // Five lumps step 2.5 to the right, with heights cycling through three levels by i % 3.
      circle(cr, x - 26 + i * 2.5, g - 2 - (i % 3) * 2, 2.4);
      ink(cr, books ? hex(0x8a6a4a) : ore, 0.7);
    }
  };
}

void wheel(cairo_t* cr, double x, double y, double r, const Rgb& c) {
  // The rim is stroked twice on the same circle, first wide and dark, then narrow in c, which
  // gives an outlined ring.
  circle(cr, x, y, r);
  stroke(cr, c.shade(0.5), 3);
  circle(cr, x, y, r);
  stroke(cr, c, 1.5);
  // Four diameters at 45° steps make eight spokes.
  for (int i = 0; i < 4; ++i)
    line(cr, x - r * std::cos(i * M_PI / 4), y - r * std::sin(i * M_PI / 4), x + r * std::cos(i * M_PI / 4),
         y + r * std::sin(i * M_PI / 4), c, 1);
}

void gear(cairo_t* cr, double x, double y, double r, const Rgb& c) {
  std::vector<double> pts;
  // Sixteen steps of π/8 alternate between radius r and 0.75r. Each step adds two points 0.15
  // radians to either side, so the outline has eight flat-topped teeth with flat valleys between
  // them.
  for (int i = 0; i < 16; ++i) {
    double a = i * M_PI / 8, rr = i % 2 ? r * 0.75 : r;
    pts.push_back(x + rr * std::cos(a - 0.15));
    pts.push_back(y + rr * std::sin(a - 0.15));
    pts.push_back(x + rr * std::cos(a + 0.15));
    pts.push_back(y + rr * std::sin(a + 0.15));
  }
  poly(cr, pts);
  ink(cr, c, 0.8);
  // The dark hub spans 0.3 of the radius.
  circle(cr, x, y, r * 0.3);
  fill(cr, c.shade(0.5));
}

void factory_hall(cairo_t* cr, double x, double g, double w, double wall, const Rgb& c, int stacks) {
  // The hall is inset 4 pixels from each side of the lot width w.
  double x0 = x - w / 2 + 4, x1 = x + w / 2 - 4;
  // Stacks stand on the wall top and are drawn before the hall and its roof, so those overlap
  // their bases. Each stack is 10 to the right of the last and 4 taller, with tops at 22, 26 and
  // 30 above the wall.
  for (int i = 0; i < stacks; ++i) {
    double sx = x0 + 8 + i * 10;
    chimney(cr, sx, g - wall, g - wall - 22 - i * 4, 5, hex(0x9a4a3a));
    chimney_smoke(cr, sx, g - wall - 22 - i * 4);
  }
  rect(cr, x0, g - wall, x1 - x0, wall + 1);
  ink_shaded(cr, c, g - wall, g);
  // saw-tooth roof
  int teeth = static_cast<int>((x1 - x0) / 14);
  for (int i = 0; i < teeth; ++i) {
    double tx = x0 + i * (x1 - x0) / teeth, tw = (x1 - x0) / teeth;
    poly(cr, {tx, g - wall, tx, g - wall - 8, tx + tw, g - wall});
    ink(cr, hex(0x6a7480), 1);
  }
  // Windows step 10 apart and stop before the 14-pixel strip kept for the door at the right end.
  for (double wx = x0 + 4; wx + 6 < x1 - 14; wx += 10) window(cr, wx, g - wall + 5, 6, 7, hex(0xa8d0e8));
  rect(cr, x1 - 14, g - 14, 10, 14);
  ink(cr, hex(0x5a5a60), 1);
  // Slats run across the door every 3 pixels.
  for (double yy = g - 12; yy < g; yy += 3) line(cr, x1 - 13, yy, x1 - 5, yy, hex(0x3a3a40), 0.6);
}

void columns_building(cairo_t* cr, double x, double g, double w, double wall, const Rgb& c, const Rgb& roofing) {
  double x0 = x - w / 2 + 4, x1 = x + w / 2 - 4;
  // A plinth 5 high runs across the front, 2 wider than the body on each side; the body ends 4
  // above the ground, on top of it.
  rect(cr, x0 - 2, g - 4, x1 - x0 + 4, 5);
  ink(cr, c.shade(0.9), 1);
  rect(cr, x0, g - wall, x1 - x0, wall - 4);
  ink_shaded(cr, c, g - wall, g - 4);
  // Columns are spaced every 9 pixels, starting 6 inside the left wall; each is 4 wide and lighter
  // than the wall.
  for (double cx = x0 + 6; cx < x1 - 3; cx += 9) {
    rect(cr, cx - 2, g - wall + 3, 4, wall - 8);
    ink(cr, c.shade(1.15), 0.8);
  }
  // The pediment overhangs the body by 4 on each side and rises 16 to a point above x.
  poly(cr, {x0 - 4, g - wall, x, g - wall - 16, x1 + 4, g - wall});
  ink_shaded(cr, roofing, g - wall - 16, g - wall);
}

// A rocket upright on its fins: centre x, base line, body width and height.
void standing_rocket(cairo_t* cr, double x, double base, double wid, double hgt) {
  // The body is a pentagon: straight sides up to the shoulders, 20% of the height below the nose,
  // then in to the nose at the top.
  double half = wid / 2, top = base - hgt;
  poly(cr, {x - half, base, x - half, top + hgt * 0.2, x, top, x + half, top + hgt * 0.2, x + half, base});
  ink_shaded(cr, hex(0xf2f2f6), top, base);
  // side takes -1 and 1 to mirror one fin on each side. The fins reach 40% of the width outward
  // and end 2 below base.
  for (double side : {-1.0, 1.0}) {
    poly(cr, {x + side * half, base - hgt * 0.12, x + side * (half + wid * 0.4), base + 2, x + side * half, base + 2});
    ink(cr, hex(0xd84a3a), 0.8);
  }
  // A porthole with a radius of a quarter of the width, 35% of the height down from the nose.
  circle(cr, x, top + hgt * 0.35, wid * 0.25);
  ink(cr, hex(0x6ab0e0), 0.7);
}

void flag(cairo_t* cr, double x, double g, double top, const Rgb& c) {
  // The pole runs from g up to top. The cloth hangs 0.8 to its right and is 15 wide and 9 high,
  // with wavy top and bottom edges.
  line(cr, x, g, x, top, hex(0x5a4a3a), 1.6);
  cairo_move_to(cr, x + 0.8, top + 1);
  cairo_curve_to(cr, x + 6, top - 1, x + 10, top + 3, x + 15, top + 1);
  cairo_line_to(cr, x + 15, top + 10);
  cairo_curve_to(cr, x + 10, top + 12, x + 6, top + 8, x + 0.8, top + 10);
  cairo_close_path(cr);
  ink(cr, c, 1);
}

void cross(cairo_t* cr, double x, double y, double s, const Rgb& c) {
  // The two bars are each a third of s thick; they share one path and are inked together.
  rect(cr, x - s / 6, y - s / 2, s / 3, s);
  rect(cr, x - s / 2, y - s / 6, s, s / 3);
  ink(cr, c, 0.8);
}

void scaffold(cairo_t* cr, double w, double h) {
  // Posts and ledgers span from the ground line at h / 2 up to 4 below the frame top.
  double g = h / 2, top = 4;
  Rgb wood = hex(0xb8864a);
  // The post step divides the inner width into the nearest whole number of bays about 14 wide, at
  // least one. w = 32 gives 26 / round(1.86) = 13, so posts stand at 3, 16 and 29; w = 84 gives 78
  // / 6 = 13 and seven posts.
  for (double x = 3; x <= w - 3; x += (w - 6) / std::max(1.0, std::round((w - 6) / 14)))
    line(cr, x, g + 1, x, top, wood, 2);
  // Ledgers run every 12 pixels upward from just under the ground line, each with a diagonal brace
  // that drops 11 across the frame.
  for (double y = g - 2; y > top; y -= 12) {
    line(cr, 1, y, w - 1, y, wood.shade(0.85), 2.2);
    line(cr, 3, y, w - 3, y - 11, wood.shade(0.7), 1);
  }
}

Art bridge(const std::string& kind) {
  // Bridge frames are 32 by 256 with no ground line, and the picture fills the whole height. kind
  // selects the style; any kind other than the two named ones gets the vine.
  return {
      32, 256, [kind](cairo_t* cr, double w, double h) {
        if (kind == "tower_bridge") {
          rect(cr, 3, 0, w - 6, h);
          fill(cr, hex(0x6a7a8a, 0.35));
          line(cr, 4, 0, 4, h, hex(0x5a6a7a), 3);
          line(cr, w - 4, 0, w - 4, h, hex(0x5a6a7a), 3);
          // Every 16 pixels there is an X brace between the posts and a crossbar at the top of the
          // bay.
          for (double y = 0; y < h; y += 16) {
            line(cr, 4, y, w - 4, y + 16, hex(0x7a8a9a), 1.6);
            line(cr, w - 4, y, 4, y + 16, hex(0x7a8a9a), 1.6);
            line(cr, 3, y, w - 3, y, hex(0x4a5a6a), 2);
          }
        } else if (kind == "ice_bridge") {
          rect(cr, 4, 0, w - 8, h);
          // The gradient varies only across x: it is darker at the edges and light in the middle.
          linear(cr, 4, 0, w - 4, 0, {{0, hex(0x8ac8f0, 0.9)}, {0.5, hex(0xe8f8ff, 0.95)}, {1, hex(0x6aa8e0, 0.9)}});
          cairo_fill(cr);
          // Diagonal glints every 23 pixels.
          for (double y = 10; y < h; y += 23) line(cr, 8, y, w - 10, y + 9, hex(0xffffff, 0.8), 1.2);
          line(cr, 4, 0, 4, h, hex(0x3a78a8), 1);
          line(cr, w - 4, 0, w - 4, h, hex(0x3a78a8), 1);
        } else {  // the giant bean's vine
          // Two strands mirror each other around the centre with amplitude 8 and sin(y / 20),
          // which makes one full wave about 126 pixels long.
          for (int s = 0; s < 2; ++s) {
            cairo_move_to(cr, w / 2, 0);
            // The path is rebuilt before the second stroke because stroke consumes it. The dark
            // 6-wide pass followed by the light 3.5-wide pass gives each strand an outline.
            for (double y = 0; y <= h; y += 4) cairo_line_to(cr, w / 2 + (s ? 1 : -1) * 8 * std::sin(y / 20), y);
            stroke(cr, hex(0x2a6a20), 6);
            cairo_move_to(cr, w / 2, 0);
            for (double y = 0; y <= h; y += 4) cairo_line_to(cr, w / 2 + (s ? 1 : -1) * 8 * std::sin(y / 20), y);
            stroke(cr, hex(0x5ab040), 3.5);
          }
          // A leaf every 20 pixels, placed 6 to the right of the second strand's position at that
          // height.
          for (double y = 8; y < h; y += 20) {
            double x = w / 2 + 8 * std::sin(y / 20);
            ellipse(cr, x + 6, y, 6, 3);
            ink(cr, hex(0x6ac048), 0.8);
          }
        }
      }};
}

Art flat(const std::string& kind) {
  // Flats are 36 by 18 with no ground line.
  return {36, 18, [kind](cairo_t* cr, double w, double h) {
            Rgb walls = hex(0xd8c8a8);
            rect(cr, 2, 0.5, w - 4, h - 1);
            ink_shaded(cr, walls, 0, h);
            // kind picks the glass colour; "empty" and any unmatched kind fall through to the last
            // and darkest one.
            Rgb glass = kind == "occupied"  ? hex(0xffd860)
                        : kind == "working" ? hex(0x90b8d8)
                        : kind == "away"    ? hex(0x505868)
                                            : hex(0x2a2a30);
            // Three panes, 9.5 apart.
            for (int i = 0; i < 3; ++i) window(cr, 6 + i * 9.5, 4, 6, 8, glass);
            if (kind == "occupied") glow(cr, w / 2, h / 2, 12, hex(0xffe080, 0.25));
            // An empty flat also gets a faint diagonal across the window row.
            if (kind == "empty") line(cr, 5, 4, w - 5, 12, hex(0x8a7a6a, 0.6), 1);
            if (kind == "working") {  // a tool on the sill: out at work
              line(cr, w - 6, 3, w - 3, 13, hex(0x6a4a2a), 1.3);
              line(cr, w - 8, 4, w - 3, 2, hex(0x7a7a80), 1.6);
            }
          }};
}

}  // namespace

// Each name maps to a list of frames. Most have one, while wall, center, farm, wood_workshop,
// factory and scaffolding list several. The lambdas capture the palette by copy with [=], so the
// stored drawings keep their own colours after this function returns.
void add_building_art(ArtMap& art) {
  const Rgb plaster = hex(0xe0d0b0), stone = hex(0xb0aaa0), timber = hex(0xa87a4a), brick = hex(0xb05a3a);
  const Rgb red_roof = hex(0xb8483a), blue_roof = hex(0x4a6a9a), grey_roof = hex(0x6a6a72);

  // --- One lot
  art["bell_tower"] = {building(40, 76, [=](cairo_t* cr, double x, double g, double, double) {
    // The belfry is a dark square near the top with a gold bell shape inside it, under a red roof
    // that runs from 60 to 74 above the ground.
    rect(cr, x - 8, g - 60, 16, 61);
    ink_shaded(cr, stone, g - 60, g);
    rect(cr, x - 6, g - 56, 12, 12);
    fill(cr, hex(0x3a3028));
    poly(cr, {x - 5, g - 45, x - 3, g - 53, x + 3, g - 53, x + 5, g - 45});
    ink(cr, hex(0xd8a830), 1);
    roof(cr, x - 10, x + 10, g - 60, g - 74, red_roof);
    door(cr, x - 3.5, g - 11, 7, 11);
  })};
  // Only the ringing overlay: a glow centred on the bell at g - 49, and three pairs of arcs to its
  // left and right at radii 10, 14 and 18, fading in alpha from 0.8 to 0.4. It has the same frame
  // size as bell_tower and the same bell position.
  art["bell_tower_ring"] = {building(40, 76, [](cairo_t* cr, double x, double g, double, double) {
    glow(cr, x, g - 49, 12, hex(0xffe070, 0.6));
    for (int i = 1; i <= 3; ++i) {
      // Each arc is stroked before the next is added, so no line joins the right arc to the left
      // one.
      cairo_arc(cr, x, g - 49, 6 + i * 4, -M_PI / 4, M_PI / 4);
      stroke(cr, hex(0xffe070, 1 - i * 0.2), 1.6);
      cairo_arc(cr, x, g - 49, 6 + i * 4, 3 * M_PI / 4, 5 * M_PI / 4);
      stroke(cr, hex(0xffe070, 1 - i * 0.2), 1.6);
    }
  })};
  art["tower"] = {building(36, 68, [=](cairo_t* cr, double x, double g, double, double) {
    rect(cr, x - 8, g - 54, 16, 55);
    ink_shaded(cr, stone, g - 54, g);
    // Four merlons, 5.5 apart, sit on top over a ledge that is 2 wider than the shaft on each
    // side.
    for (int i = 0; i < 4; ++i) {
      rect(cr, x - 10 + i * 5.5, g - 62, 3.5, 8);
      ink(cr, stone, 1);
    }
    rect(cr, x - 10, g - 56, 20, 3);
    ink(cr, stone.shade(0.9), 1);
    window(cr, x - 2, g - 46, 4, 8, hex(0x2a2a30));
    window(cr, x - 2, g - 30, 4, 8, hex(0x2a2a30));
    door(cr, x - 3.5, g - 11, 7, 11);
  })};
  art["observatory"] = {building(40, 60, [=](cairo_t* cr, double x, double g, double, double) {
    rect(cr, x - 11, g - 30, 22, 31);
    ink_shaded(cr, stone, g - 30, g);
    // The dome is a half circle of radius 13 resting on the top of the body and closed along its
    // base.
    cairo_arc(cr, x, g - 30, 13, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xc8ccd8), g - 43, g - 30);
    // The telescope is drawn twice on the same line, thick and dark, then thin and light, which
    // gives an outlined tube.
    line(cr, x, g - 36, x + 14, g - 52, hex(0x5a5a68), 4);
    line(cr, x, g - 36, x + 14, g - 52, hex(0x9aa0b0), 2);
    door(cr, x - 3.5, g - 11, 7, 11);
  })};
  art["wind_turbine"] = {building(48, 84, [](cairo_t* cr, double x, double g, double, double) {
    // The mast tapers from 6 wide at the ground to 2.4 at the hub, 64 above the ground.
    poly(cr, {x - 3, g + 1, x - 1.2, g - 64, x + 1.2, g - 64, x + 3, g + 1});
    ink_shaded(cr, hex(0xf0f0f0), g - 64, g);
    for (int i = 0; i < 3; ++i) {
      // Three blades 120° apart, turned 0.3 radians from straight up. Each blade is drawn along +x
      // in a frame translated to the hub and rotated, and restore returns to the building frame.
      double a = -M_PI / 2 + i * 2 * M_PI / 3 + 0.3;
      cairo_save(cr);
      cairo_translate(cr, x, g - 64);
      cairo_rotate(cr, a);
      poly(cr, {0, -1.8, 22, -0.5, 22, 0.8, 0, 2.5});
      ink(cr, hex(0xf8f8f8), 0.8);
      cairo_restore(cr);
    }
    circle(cr, x, g - 64, 2.5);
    ink(cr, hex(0xd0d0d0), 0.8);
  })};
  art["pigeons_tower"] = {building(40, 68, [=](cairo_t* cr, double x, double g, double, double) {
    rect(cr, x - 9, g - 48, 18, 49);
    ink_shaded(cr, plaster, g - 48, g);
    roof(cr, x - 11, x + 11, g - 48, g - 64, blue_roof);
    // Two rows of three arched nest holes, 5.5 apart across and 11 apart down.
    for (int r = 0; r < 2; ++r)
      for (int i = 0; i < 3; ++i) {
        cairo_arc(cr, x - 5.5 + i * 5.5, g - 38 + r * 11, 2, M_PI, 2 * M_PI);
        cairo_line_to(cr, x - 3.5 + i * 5.5, g - 35 + r * 11);
        cairo_line_to(cr, x - 7.5 + i * 5.5, g - 35 + r * 11);
        cairo_close_path(cr);
        fill(cr, hex(0x2a2420));
      }
    ellipse(cr, x + 7, g - 66, 4, 2.5);  // a pigeon on the roof
    ink(cr, hex(0xa8a8b8), 0.7);
    circle(cr, x + 10, g - 68, 1.8);
    ink(cr, hex(0xa8a8b8), 0.7);
    door(cr, x - 3.5, g - 11, 7, 11);
  })};
  art["well"] = {building(40, 40, [=](cairo_t* cr, double x, double g, double, double) {
    // Two posts carry a pitched roof and a crossbar, and a rope hangs from the crossbar to a small
    // bucket above the stone rim.
    line(cr, x - 10, g - 6, x - 10, g - 26, timber.shade(0.8), 2.2);
    line(cr, x + 10, g - 6, x + 10, g - 26, timber.shade(0.8), 2.2);
    poly(cr, {x - 14, g - 24, x, g - 34, x + 14, g - 24});
    ink(cr, red_roof, 1);
    line(cr, x - 10, g - 20, x + 10, g - 20, timber, 1.5);
    line(cr, x + 2, g - 20, x + 2, g - 12, hex(0x4a4a4a), 0.8);
    rect(cr, x, g - 12, 4, 4);
    ink(cr, timber, 0.7);
    rect(cr, x - 12, g - 8, 24, 9);
    brick_wall(cr, x - 12, g - 8, 24, 9, stone);
  })};
  art["oil_rig"] = {building(40, 76, [](cairo_t* cr, double x, double g, double, double) {
    Rgb steel = hex(0x5a5a66);
    // The legs meet at x ± 2, 62 above the ground. The five cross levels are 11 apart, and their
    // half widths shrink by 10/6 per level to roughly follow the legs, from 12 at the ground to
    // about 3.7 at the top level.
    line(cr, x - 12, g, x - 2, g - 62, steel, 2);
    line(cr, x + 12, g, x + 2, g - 62, steel, 2);
    for (int i = 1; i < 6; ++i) {
      double y = g - i * 11, half = 12 - i * 10.0 / 6;
      line(cr, x - half, y, x + half, y, steel, 1.2);
      // Each level also gets a lighter diagonal brace up to the level above.
      line(cr, x - half, y, x + half - 1.5, y - 11, steel.shade(1.3), 0.8);
    }
    rect(cr, x - 16, g - 8, 10, 8);
    ink(cr, hex(0xc8a030), 1);
    rect(cr, x + 6, g - 10, 10, 10);
    ink(cr, hex(0x2a2a2a), 1);  // a barrel
    line(cr, x + 6, g - 5, x + 16, g - 5, hex(0x6a6a6a), 0.8);
  })};
  art["geothermal_plant"] = {building(44, 52, [=](cairo_t* cr, double x, double g, double, double) {
    rect(cr, x - 14, g - 20, 28, 21);
    ink_shaded(cr, hex(0xc0c8d0), g - 20, g);
    // Two cooling stacks 14 apart, each topped by two puffs.
    for (int i = 0; i < 2; ++i) {
      rect(cr, x - 11 + i * 14, g - 34, 8, 14);
      ink_shaded(cr, hex(0xe0e4e8), g - 34, g - 20);
      smoke_puff(cr, x - 7 + i * 14, g - 38, 4, hex(0xf8f8f8, 0.85));
      smoke_puff(cr, x - 5 + i * 14, g - 45, 5, hex(0xf8f8f8, 0.6));
    }
    line(cr, x - 18, g - 3, x + 18, g - 3, hex(0xe06020), 2);
    window(cr, x - 4, g - 15, 8, 6, hex(0xa8d0e8));
  })};
  art["wind_mill"] = {building(52, 80, [=](cairo_t* cr, double x, double g, double, double) {
    // A tapered tower 22 wide at the ground and 14 at the top, with a small red cap.
    poly(cr, {x - 11, g + 1, x - 7, g - 44, x + 7, g - 44, x + 11, g + 1});
    ink_shaded(cr, plaster, g - 44, g);
    poly(cr, {x - 9, g - 44, x, g - 56, x + 9, g - 44});
    ink(cr, red_roof, 1);
    door(cr, x - 3.5, g - 11, 7, 11);
    window(cr, x - 2.5, g - 32, 5, 6, hex(0xf0d890));
    // Four sails a quarter turn apart, offset by 0.4 radians. Each is a spar with a cloth panel
    // beside it, drawn in a frame rotated about the hub at g - 46.
    for (int i = 0; i < 4; ++i) {
      cairo_save(cr);
      cairo_translate(cr, x, g - 46);
      cairo_rotate(cr, i * M_PI / 2 + 0.4);
      rect(cr, 2, -0.8, 23, 1.6);
      fill(cr, timber.shade(0.7));
      rect(cr, 6, 0.8, 19, 5);
      ink(cr, hex(0xf0ece0), 0.7);
      cairo_restore(cr);
    }
    circle(cr, x, g - 46, 2);
    fill(cr, hex(0x4a3a2a));
  })};
  art["herd"] = {building(52, 40, [=](cairo_t* cr, double x, double g, double w, double) {
    // The fence spans the full frame width w rather than just the centre, with posts every 8
    // pixels and two rails.
    for (double fx = 3; fx < w; fx += 8) line(cr, fx, g, fx, g - 10, timber, 1.5);
    line(cr, 2, g - 8, w - 2, g - 8, timber, 1.2);
    line(cr, 2, g - 4, w - 2, g - 4, timber, 1.2);
    // two sheep
    for (int i = 0; i < 2; ++i) {
      // The second sheep stands 18 to the right and 2 higher than the first.
      double sx = x - 10 + i * 18, sy = g - 10 - i * 2;
      // Each fleece is five overlapping circles stepping 2 across, with alternate circles raised
      // by 2; an outline ellipse is then stroked over them.
      for (int k = 0; k < 5; ++k) {
        circle(cr, sx - 4 + k * 2, sy - (k % 2) * 2, 3.5);
        fill(cr, hex(0xf4f0e8));
      }
      ellipse(cr, sx, sy - 1, 7, 4.5);
      stroke(cr, hex(0x8a8478), 0.8);
      ellipse(cr, sx + 7, sy - 2, 2.5, 2);
      ink(cr, hex(0x3a3430), 0.6);
      line(cr, sx - 3, sy + 3, sx - 3, g - 1, hex(0x3a3430), 1.2);
      line(cr, sx + 3, sy + 3, sx + 3, g - 1, hex(0x3a3430), 1.2);
    }
  })};
  art["training_dummy"] = {building(32, 44, [](cairo_t* cr, double x, double g, double, double) {
    // A post with a crossbar for arms, a straw body and head, and a red target ring on the body.
    line(cr, x, g, x, g - 36, hex(0x7a5030), 2.5);
    line(cr, x - 12, g - 26, x + 12, g - 26, hex(0x7a5030), 2.2);
    ellipse(cr, x, g - 22, 7, 9);
    ink(cr, hex(0xd8c088), 1);
    circle(cr, x, g - 35, 5);
    ink(cr, hex(0xd8c088), 1);
    circle(cr, x, g - 22, 4);
    stroke(cr, hex(0xc03020), 1.2);
    circle(cr, x, g - 22, 1.5);
    fill(cr, hex(0xc03020));
  })};
  art["gate"] = {building(44, 60, [=](cairo_t* cr, double x, double g, double, double) {
    // One path makes the arch band: the outer half circle of radius 16, down the right leg, back
    // over the inner half circle of radius 10 drawn in reverse with arc_negative, and down the
    // left leg.
    cairo_arc(cr, x, g - 28, 16, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 16, g + 1);
    cairo_line_to(cr, x + 10, g + 1);
    cairo_line_to(cr, x + 10, g - 28);
    cairo_arc_negative(cr, x, g - 28, 10, 2 * M_PI, M_PI);
    cairo_line_to(cr, x - 10, g + 1);
    cairo_line_to(cr, x - 16, g + 1);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0x8a80a8), g - 44, g);
    // The opening inside the band is rebuilt as its own path and filled with a radial gradient
    // from near-white at the centre to deep violet at radius 20.
    cairo_move_to(cr, x - 10, g + 1);
    cairo_line_to(cr, x - 10, g - 28);
    cairo_arc(cr, x, g - 28, 10, M_PI, 2 * M_PI);
    cairo_line_to(cr, x + 10, g + 1);
    cairo_close_path(cr);
    radial(cr, x, g - 22, 0, 20, {{0, hex(0xffffff, 0.95)}, {0.4, hex(0xa070ff, 0.85)}, {1, hex(0x4020a0, 0.8)}});
    cairo_fill(cr);
    for (int i = 0; i < 3; ++i) {
      circle(cr, x, g - 44 + 2, 2);
      fill(cr, hex(0xe0d0ff));
    }
  })};
  art["moat"] = {building(40, 16, [](cairo_t* cr, double x, double g, double, double) {
    // A bank trapezoid, a water strip 4 high with a vertical gradient, then five stakes 9 apart
    // along the top edge.
    poly(cr, {x - 18, g - 6, x - 12, g + 4, x + 12, g + 4, x + 18, g - 6});
    ink(cr, hex(0x6a5a40), 1);
    rect(cr, x - 14, g - 3, 28, 4);
    linear(cr, 0, g - 3, 0, g + 1, {{0, hex(0x6ab0e0)}, {1, hex(0x2a6ab0)}});
    cairo_fill(cr);
    for (int i = 0; i < 5; ++i) {
      poly(cr, {x - 18 + i * 9, g - 6, x - 16 + i * 9, g - 12, x - 14 + i * 9, g - 6});
      ink(cr, hex(0x8a6a4a), 0.7);
    }
  })};
  // Two frames: a low wall with four merlons, and a taller wall with a dark slit.
  art["wall"] = {building(36, 28,
                          [=](cairo_t* cr, double x, double g, double, double) {
                            brick_wall(cr, x - 14, g - 20, 28, 21, stone);
                            for (int i = 0; i < 4; ++i) {
                              rect(cr, x - 14 + i * 8, g - 25, 5, 5);
                              ink(cr, stone, 1);
                            }
                          }),
                 building(36, 48, [=](cairo_t* cr, double x, double g, double, double) {
                   brick_wall(cr, x - 15, g - 40, 30, 41, stone.shade(0.95));
                   for (int i = 0; i < 4; ++i) {
                     rect(cr, x - 15 + i * 8.3, g - 46, 5, 6);
                     ink(cr, stone.shade(0.95), 1);
                   }
                   rect(cr, x - 2, g - 32, 4, 9);
                   fill(cr, hex(0x2a2420));
                 })};
  // Three frames: a flag on a small mound, a stone block with a plaque and a flag, and a tall
  // spire on a base.
  art["center"] = {building(36, 60,
                            [](cairo_t* cr, double x, double g, double, double) {
                              poly(cr, {x - 6, g + 1, x - 4, g - 4, x + 4, g - 4, x + 6, g + 1});
                              ink(cr, hex(0x8a8478), 1);
                              flag(cr, x - 1, g - 3, g - 54, hex(0xffffff));
                            }),
                   building(36, 48,
                            [=](cairo_t* cr, double x, double g, double, double) {
                              rect(cr, x - 12, g - 18, 24, 19);
                              ink_shaded(cr, stone, g - 18, g);
                              rect(cr, x - 8, g - 15, 16, 10);
                              ink(cr, hex(0xc8a040), 1);
                              line(cr, x - 5, g - 12, x + 5, g - 12, hex(0x6a5020), 0.8);
                              line(cr, x - 5, g - 9, x + 4, g - 9, hex(0x6a5020), 0.8);
                              flag(cr, x + 9, g - 18, g - 44, hex(0xffffff));
                            }),
                   building(36, 72, [=](cairo_t* cr, double x, double g, double, double) {
                     rect(cr, x - 11, g - 6, 22, 7);
                     ink_shaded(cr, stone, g - 6, g);
                     poly(cr, {x - 6, g - 6, x - 4, g - 58, x, g - 66, x + 4, g - 58, x + 6, g - 6});
                     ink_shaded(cr, hex(0xd8d0c0), g - 66, g - 6);
                     line(cr, x - 2, g - 50, x + 2, g - 50, hex(0xc8a040), 1.5);
                     line(cr, x - 2, g - 44, x + 2, g - 44, hex(0xc8a040), 1.5);
                   })};
  // Built as a raw Art rather than through building, so the frame is exactly 40 by 24 and the
  // ground line h / 2 is computed inside.
  art["flat_basement"] = {{40, 24, [=](cairo_t* cr, double w, double h) {
                             double g = h / 2;
                             rect(cr, 2, g - 8, w - 4, 9);
                             ink_shaded(cr, stone, g - 8, g);
                             rect(cr, w / 2 - 4, g - 7, 8, 7);
                             fill(cr, hex(0x6b4226));
                             line(cr, 2, g - 8, w - 2, g - 8, stone.shade(0.6), 1.2);
                           }}};
  // One piece per occupancy kind, named flat_ followed by the kind, each made by flat().
  for (const char* kind : {"empty", "occupied", "working", "away"}) art[std::string("flat_") + kind] = {flat(kind)};
  art["flat_roof"] = {{40, 20, [=](cairo_t* cr, double w, double h) {
                         poly(cr, {1, h - 4, w / 2, 2, w - 1, h - 4});
                         ink_shaded(cr, red_roof, 2, h - 4);
                         // The chimney stands on a line at h - 9 on the roof slope, with its top 3
                         // from the frame top.
                         chimney(cr, w - 11, h - 9, 3, 4, brick);
                       }}};
  art["housing_scaffolding"] = {{40, 40, [](cairo_t* cr, double w, double h) { scaffold(cr, w, h); }}};
  // Pointed pickets every 7 pixels, with two rails across the full width; the ground is at h / 2.
  art["fence"] = {{20, 24, [=](cairo_t* cr, double w, double h) {
                     double g = h / 2;
                     for (double x = 3; x < w; x += 7) {
                       poly(cr, {x - 1.5, g + 1, x - 1.5, g - 8, x, g - 10, x + 1.5, g - 8, x + 1.5, g + 1});
                       ink(cr, hex(0xd8b078), 0.7);
                     }
                     line(cr, 0, g - 6, w, g - 6, hex(0xb88a50), 1.4);
                     line(cr, 0, g - 2.5, w, g - 2.5, hex(0xb88a50), 1.4);
                   }}};
  art["high_tree"] = {building(64, 170, [](cairo_t* cr, double x, double g, double, double) {
    poly(cr, {x - 7, g + 1, x - 3, g - 150, x + 3, g - 150, x + 7, g + 1});
    ink_shaded(cr, hex(0x7a5032), g - 150, g);
    // Seven branches every 18 pixels, starting 40 above the ground and alternating sides by i % 2.
    // Each ends in a leaf clump whose radius shrinks by 0.5 per level from 9.
    for (int i = 0; i < 7; ++i) {
      double y = g - 40 - i * 18, side = i % 2 ? 1 : -1;
      line(cr, x, y, x + side * 16, y - 8, hex(0x7a5032), 2);
      circle(cr, x + side * 18, y - 10, 9 - i * 0.5);
      ink_shaded(cr, hex(0x3f8a3c), y - 20, y);
    }
    // The crown circle sits on top of the 150-high trunk.
    circle(cr, x, g - 156, 14);
    ink_shaded(cr, hex(0x4c9a34), g - 170, g - 142);
  })};
  art["giant_bean"] = {building(48, 180, [](cairo_t* cr, double x, double g, double, double) {
    // The two strands use amplitude 7 and sin(y / 16). Each is stroked dark and wide, then light
    // and narrow, with the path rebuilt in between because stroke consumes it.
    for (int s = 0; s < 2; ++s) {
      cairo_move_to(cr, x, g + 1);
      for (double y = 0; y <= 170; y += 4) cairo_line_to(cr, x + (s ? 1 : -1) * 7 * std::sin(y / 16), g - y);
      stroke(cr, hex(0x2a6a20), 6);
      cairo_move_to(cr, x, g + 1);
      for (double y = 0; y <= 170; y += 4) cairo_line_to(cr, x + (s ? 1 : -1) * 7 * std::sin(y / 16), g - y);
      stroke(cr, hex(0x5ab040), 3.5);
    }
    for (double y = 14; y < 172; y += 16) {
      // Leaves every 16 pixels alternate sides by y / 16: y = 14 gives 0 and the left side, and y
      // = 30 gives 1 and the right side.
      double side = static_cast<int>(y / 16) % 2 ? 1 : -1;
      ellipse(cr, x + side * 12, g - y, 8, 4);
      ink(cr, hex(0x6ac048), 0.8);
    }
  })};
  art["geyser"] = {building(40, 92, [](cairo_t* cr, double x, double g, double, double) {
    cairo_move_to(cr, x - 4, g);
    // The column narrows upward and flares into a crown about 84 to 90 above the ground. It is
    // filled with a horizontal gradient that is lightest down the middle.
    cairo_curve_to(cr, x - 6, g - 40, x - 2, g - 70, x - 10, g - 84);
    cairo_curve_to(cr, x, g - 90, x + 4, g - 90, x + 10, g - 84);
    cairo_curve_to(cr, x + 2, g - 70, x + 6, g - 40, x + 4, g);
    cairo_close_path(cr);
    linear(cr, x - 10, 0, x + 10, 0, {{0, hex(0xa8d8f8, 0.8)}, {0.5, hex(0xffffff, 0.95)}, {1, hex(0x80c0f0, 0.8)}});
    cairo_fill(cr);
    // Five spray puffs across the crown, with alternate puffs 4 higher.
    for (int i = 0; i < 5; ++i) smoke_puff(cr, x - 10 + i * 5, g - 84 - (i % 2) * 4, 5, hex(0xf4fbff, 0.85));
    poly(cr, {x - 16, g + 1, x - 8, g - 6, x + 8, g - 6, x + 16, g + 1});
    ink(cr, hex(0x9a8a78), 1);
  })};
  art["tornado"] = {building(64, 124, [](cairo_t* cr, double x, double g, double, double) {
    // Twelve rings 9.5 apart grow by 2.2 in radius per level, so the funnel widens upward from 4
    // to about 28; off sways each ring sideways by up to 4.
    for (int i = 0; i < 12; ++i) {
      double y = g - 6 - i * 9.5, r = 4 + i * 2.2;
      double off = 4 * std::sin(i * 0.9);
      ellipse(cr, x + off, y, r, 4 + i * 0.3);
      // Each ring is drawn twice, dark and wide, then light and narrow, with the ellipse rebuilt
      // because stroke consumes it.
      stroke(cr, hex(0x8a8a9a, 0.9), 2.5);
      ellipse(cr, x + off, y, r, 4 + i * 0.3);
      stroke(cr, hex(0xd0d0dc, 0.9), 1.2);
    }
    // Five small debris bits climb up and to the right.
    for (int i = 0; i < 5; ++i) {
      rect(cr, x - 14 + i * 7, g - 16 - i * 13, 3, 2);
      fill(cr, hex(0x6a5030));
    }
  })};

  // --- Two lots
  art["blacksmith"] = {building(64, 52, [=](cairo_t* cr, double x, double g, double, double) {
    // The chimney starts on the wall top at g - 20 and is drawn before the house, so the house
    // overlaps its base.
    chimney(cr, x + 14, g - 20, g - 40, 6, brick);
    chimney_smoke(cr, x + 14, g - 40);
    house(cr, x - 26, x + 20, g, 20, 14, stone, grey_roof, 1);
    // The forge glow is drawn after the house, so it shows over the wall.
    glow(cr, x - 14, g - 8, 8, hex(0xff8020, 0.8));  // the forge's glow
    // The small block and the tapered top share one path and are inked together as the anvil
    // beside the house.
    rect(cr, x + 20, g - 8, 8, 2);                   // anvil
    poly(cr, {x + 20, g - 8, x + 30, g - 8, x + 27, g - 5, x + 23, g - 5});
    ink(cr, hex(0x4a4a52), 0.8);
    rect(cr, x + 23, g - 5, 4, 5);
    ink(cr, hex(0x4a4a52), 0.8);
  })};
  // All five mines share one layout; only the ore colour and the books flag differ.
  art["coal_mine"] = {building(64, 44, mine(hex(0x2a2826)))};
  art["iron_mine"] = {building(64, 44, mine(hex(0xa86a50)))};
  art["gold_mine"] = {building(64, 44, mine(hex(0xf0c030)))};
  art["rock_mine"] = {building(64, 44, mine(hex(0xa8a298)))};
  art["book_mine"] = {building(64, 44, mine(hex(0x8a6a4a), true))};
  art["rock_quarry"] = {building(64, 40, [](cairo_t* cr, double x, double g, double, double) {
    // The cut face is a stepped outline from a peak 28 above the ground down to a ledge. Cut
    // blocks are piled beside it, with one block resting across two.
    poly(cr, {x - 30, g + 1, x - 30, g - 22, x - 18, g - 28, x - 8, g - 18, x - 8, g - 8, x + 4, g - 8, x + 4, g + 1});
    ink_shaded(cr, hex(0xa8a298), g - 28, g);
    line(cr, x - 26, g - 18, x - 12, g - 18, hex(0x7a746c), 1);
    for (int i = 0; i < 3; ++i) {
      rect(cr, x + 8 + i * 7, g - 6, 6, 6);
      ink_shaded(cr, hex(0xc0bab0), g - 6, g);
    }
    rect(cr, x + 11, g - 12, 6, 6);
    ink_shaded(cr, hex(0xc0bab0), g - 12, g - 6);
    // A handle and an arc for the head form a pickaxe.
    line(cr, x - 2, g - 26, x + 4, g - 14, hex(0x7a5030), 1.6);  // a pickaxe stuck in
    cairo_arc(cr, x - 2, g - 26, 6, M_PI * 1.1, M_PI * 1.9);
    stroke(cr, hex(0x6a6a72), 1.8);
  })};
  art["ice_camp"] = {building(64, 40, [](cairo_t* cr, double x, double g, double, double) {
    // The dome is a half circle of radius 18 centred on the ground at x - 8.
    cairo_arc(cr, x - 8, g, 18, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xf0f8ff), g - 18, g);
    for (int r = 1; r < 4; ++r) {
      cairo_arc(cr, x - 8, g, 18, M_PI, 2 * M_PI);
      cairo_new_path(cr);
      // Block courses sit 5, 10 and 15 above the ground. Each is as wide as the dome's chord at
      // that height, less a pixel at each end: the half width sqrt(18² - (5r)²) is about 17.3,
      // 15.0 and 9.9.
      line(cr, x - 8 - std::sqrt(324.0 - 25 * r * r) + 1, g - 5 * r, x - 8 + std::sqrt(324.0 - 25 * r * r) - 1,
           g - 5 * r, hex(0xa8c8e0), 0.8);
    }
    // A dark half circle of radius 5 for the entrance.
    cairo_arc(cr, x - 8, g, 5, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fill(cr, hex(0x2a3a4a));
    for (int i = 0; i < 3; ++i) {
      // i % 2 and i / 2 place two ice blocks on the ground and a third on top of the first.
      rect(cr, x + 14 + (i % 2) * 5, g - 6 - (i / 2) * 6, 7, 6);
      ink(cr, hex(0xb8e0f8, 0.9), 0.8);
    }
  })};
  art["thread_camp"] = {building(64, 40, [=](cairo_t* cr, double x, double g, double, double) {
    // A triangular tent with a narrow dark doorway, then three upright ovals, the middle one blue,
    // each crossed by a thin diagonal.
    poly(cr, {x - 28, g + 1, x - 12, g - 26, x + 4, g + 1});
    ink_shaded(cr, hex(0xe8dcc0), g - 26, g);
    poly(cr, {x - 14, g + 1, x - 12, g - 14, x - 10, g + 1});
    fill(cr, hex(0x5a4a3a));
    for (int i = 0; i < 3; ++i) {
      ellipse(cr, x + 12 + i * 6, g - 5, 2.8, 5);
      ink(cr, i == 1 ? hex(0x6aa0d8) : hex(0xe8e0d0), 0.8);
      line(cr, x + 9.2 + i * 6, g - 7, x + 14.8 + i * 6, g - 3, hex(0x9a9080), 0.5);
    }
  })};
  art["lumber_camp"] = {building(64, 44, [=](cairo_t* cr, double x, double g, double, double) {
    // The house covers the left side, and plank lines every 4 pixels cross its wall. Three logs
    // are stacked on the right, getting shorter toward the top.
    house(cr, x - 28, x + 2, g, 16, 12, timber, hex(0x7a5030), 1);
    for (double y = g - 14; y < g; y += 4) line(cr, x - 28, y, x + 2, y, timber.shade(0.7), 0.6);
    log(cr, x + 16, g - 3, 22, 3, 0);
    log(cr, x + 13, g - 9, 20, 3, 0);
    log(cr, x + 17, g - 15, 16, 3, 0);
    // The axe handle leans against the pile, with a grey head at its top.
    line(cr, x + 26, g - 20, x + 30, g - 6, hex(0x7a5030), 1.5);  // an axe
    poly(cr, {x + 24, g - 22, x + 29, g - 24, x + 28, g - 18});
    ink(cr, hex(0xa0a0a8), 0.7);
  })};
  art["farm"] = {building(64, 48,
                          [=](cairo_t* cr, double x, double g, double, double) {
                            // A small house with four grain stalks beside it; the second frame
                            // adds a silo and a barn with a cross-braced door.
                            house(cr, x - 26, x + 4, g, 18, 14, plaster, red_roof, 1);
                            for (int i = 0; i < 4; ++i) {
                              line(cr, x + 10 + i * 5, g, x + 10 + i * 5, g - 12, hex(0xc8a040), 1);
                              ellipse(cr, x + 10 + i * 5, g - 13, 1.6, 3.5);
                              ink(cr, hex(0xe8c858), 0.5);
                            }
                          }),
                 building(64, 56, [=](cairo_t* cr, double x, double g, double, double) {
                   rect(cr, x + 14, g - 36, 12, 37);
                   ink_shaded(cr, hex(0xc0c8d0), g - 36, g);
                   cairo_arc(cr, x + 20, g - 36, 6, M_PI, 2 * M_PI);
                   ink(cr, hex(0x8a9aa8), 1);
                   rect(cr, x - 28, g - 22, 40, 23);
                   ink_shaded(cr, hex(0xb8382a), g - 22, g);
                   poly(cr, {x - 30, g - 22, x - 24, g - 34, x + 8, g - 34, x + 14, g - 22});
                   ink_shaded(cr, hex(0x6a3a2a), g - 34, g - 22);
                   rect(cr, x - 14, g - 14, 12, 14);
                   ink(cr, hex(0xf0e8d8), 1);
                   line(cr, x - 14, g - 14, x - 2, g, hex(0xb8382a), 1);
                   line(cr, x - 2, g - 14, x - 14, g, hex(0xb8382a), 1);
                 })};
  art["marketplace"] = {building(64, 44, [=](cairo_t* cr, double x, double g, double, double) {
    // Three stalls 18 apart, each with its own awning colour from the array, two posts, a counter
    // and three goods on it.
    const Rgb awnings[] = {hex(0xd84a3a), hex(0x3a8ad8), hex(0xe8b030)};
    for (int i = 0; i < 3; ++i) {
      double sx = x - 26 + i * 18;
      line(cr, sx, g, sx, g - 20, timber, 1.5);
      line(cr, sx + 14, g, sx + 14, g - 20, timber, 1.5);
      rect(cr, sx - 1, g - 9, 16, 4);
      ink(cr, timber, 0.8);
      poly(cr, {sx - 3, g - 18, sx + 7, g - 28, sx + 17, g - 18});
      ink(cr, awnings[i], 1);
      for (int k = 0; k < 3; ++k) {
        circle(cr, sx + 3 + k * 4, g - 11, 1.8);
        fill(cr, k == 1 ? hex(0x6ac048) : hex(0xe86a3a));
      }
    }
  })};
  art["market_rocket"] = {building(64, 64, [=](cairo_t* cr, double x, double g, double, double) {
    // A small shed with a roof on the left, a launch tower, and a rocket 40 high standing on fins
    // 6 above the ground.
    rect(cr, x - 28, g - 14, 26, 15);
    ink_shaded(cr, hex(0xc8ccd8), g - 14, g);
    poly(cr, {x - 30, g - 14, x - 15, g - 22, x, g - 14});
    ink(cr, hex(0x3a8ad8), 1);
    line(cr, x + 8, g, x + 8, g - 46, hex(0x6a6a78), 2);  // the launch tower
    standing_rocket(cr, x + 18, g - 6, 8, 40);
  })};
  art["stone_cutter"] = {building(64, 44, [=](cairo_t* cr, double x, double g, double, double) {
    // A house on the left, with two stone blocks and a tool with a grey head beside it.
    house(cr, x - 28, x, g, 16, 12, stone, grey_roof, 1);
    rect(cr, x + 4, g - 10, 12, 10);
    ink_shaded(cr, hex(0xd0ccc4), g - 10, g);
    rect(cr, x + 18, g - 6, 9, 6);
    ink_shaded(cr, hex(0xc0bab0), g - 6, g);
    line(cr, x + 10, g - 12, x + 16, g - 20, hex(0x7a5030), 1.6);
    rect(cr, x + 14, g - 23, 5, 4);
    ink(cr, hex(0x8a8a92), 0.8);
  })};
  art["textile_workshop"] = {building(64, 48, [=](cairo_t* cr, double x, double g, double, double) {
    // A wide two-window house with three coloured cloths above it, alternate cloths 1 lower.
    house(cr, x - 28, x + 28, g, 20, 14, hex(0xe8d8e8), hex(0x8a4a8a), 2);
    for (int i = 0; i < 3; ++i) {  // cloth drying on a line
      rect(cr, x - 20 + i * 14, g - 30 + (i % 2), 8, 10);
      ink(cr, i == 0 ? hex(0xd84a3a) : i == 1 ? hex(0x3a8ad8) : hex(0xe8b030), 0.7);
    }
  })};
  art["wood_workshop"] = {building(64, 48,
                                   [=](cairo_t* cr, double x, double g, double, double) {
                                     // Two frames: a smaller house with a stack of boards, and a
                                     // wider house with a wheel and boards on the left.
                                     house(cr, x - 28, x + 8, g, 18, 14, timber, hex(0x7a5030), 1);
                                     for (int i = 0; i < 3; ++i) {
                                       rect(cr, x + 12, g - 3 - i * 3, 16, 2.5);
                                       ink(cr, hex(0xd8b078), 0.6);
                                     }
                                   }),
                          building(64, 56, [=](cairo_t* cr, double x, double g, double, double) {
                            house(cr, x - 30, x + 30, g, 24, 16, timber, hex(0x7a5030), 3);
                            wheel(cr, x + 22, g - 30, 6, hex(0xd8b078));
                            for (int i = 0; i < 3; ++i) {
                              rect(cr, x - 30, g - 3 - i * 3, 14, 2.5);
                              ink(cr, hex(0xd8b078), 0.6);
                            }
                          })};
  art["workshop"] = {building(64, 48, [=](cairo_t* cr, double x, double g, double, double) {
    house(cr, x - 28, x + 20, g, 18, 14, plaster, grey_roof, 1);
    gear(cr, x + 24, g - 8, 7, hex(0xa0a0aa));
    // The sign callback's own cr parameter receives the same context, and the icon is two crossed
    // lines.
    sign(cr, x - 16, g - 24, [](cairo_t* cr, double sx, double sy) {
      line(cr, sx - 3, sy + 3, sx + 3, sy - 3, hex(0x6a4a2a), 1.2);
      line(cr, sx - 3, sy - 3, sx + 3, sy + 3, hex(0x6a6a72), 1.2);
    });
  })};
  art["catapult"] = {building(64, 48, [](cairo_t* cr, double x, double g, double, double) {
    // A beam on two wheels, a triangular upright, and an arm raised to the left with a cup holding
    // a stone.
    Rgb wood = hex(0x8a5a32);
    rect(cr, x - 22, g - 10, 44, 5);
    ink(cr, wood, 1);
    wheel(cr, x - 14, g - 5, 5, wood);
    wheel(cr, x + 14, g - 5, 5, wood);
    poly(cr, {x - 4, g - 10, x, g - 26, x + 4, g - 10});
    ink(cr, wood, 1);
    line(cr, x, g - 22, x - 24, g - 38, wood, 3);
    cairo_arc(cr, x - 25, g - 38, 5, 0, M_PI);
    ink(cr, hex(0x6a4a2a), 1);
    circle(cr, x - 25, g - 40, 3.5);
    ink(cr, hex(0x9a948c), 0.8);
  })};
  art["wolf_den"] = {building(56, 36, [](cairo_t* cr, double x, double g, double, double) {
    // A mound curve with a dark half-circle mouth of radius 9, two yellow eyes inside it, and
    // three short bones to the left.
    cairo_move_to(cr, x - 26, g + 1);
    cairo_curve_to(cr, x - 20, g - 30, x + 18, g - 32, x + 26, g + 1);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0x7a6a58), g - 26, g);
    cairo_arc(cr, x, g, 9, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    fill(cr, hex(0x1a1410));
    circle(cr, x - 3, g - 4, 1);
    circle(cr, x + 3, g - 4, 1);
    fill(cr, hex(0xffd030));
    for (int i = 0; i < 3; ++i) line(cr, x - 20 + i * 4, g - 2, x - 17 + i * 4, g - 6, hex(0xf0ece0), 1.2);  // bones
  })};
  art["cow_pasture"] = {building(64, 32, [=](cairo_t* cr, double x, double g, double w, double) {
    // The grass ellipse is centred on the ground line, so only its top half shows above the
    // ground. The fence again spans the full frame width, with posts every 10.
    ellipse(cr, x, g, 30, 5);
    fill(cr, hex(0x6ab848));
    for (double fx = 3; fx < w; fx += 10) line(cr, fx, g, fx, g - 12, timber, 1.6);
    line(cr, 2, g - 10, w - 2, g - 10, timber, 1.2);
    line(cr, 2, g - 5, w - 2, g - 5, timber, 1.2);
    rect(cr, x - 8, g - 22, 16, 12);
    ink(cr, hex(0xe8c858), 0.8);  // a hay bale
    line(cr, x - 8, g - 16, x + 8, g - 16, hex(0xb8983a), 0.8);
  })};

  // --- Three lots
  art["air_treatment"] = {building(96, 60, [=](cairo_t* cr, double x, double g, double, double) {
    // A long low hall with three half domes along its top, a gear in the wall under each one, and
    // three puffs above.
    rect(cr, x - 40, g - 24, 80, 25);
    ink_shaded(cr, hex(0xd8e0e8), g - 24, g);
    for (int i = 0; i < 3; ++i) {
      cairo_arc(cr, x - 24 + i * 24, g - 24, 10, M_PI, 2 * M_PI);
      cairo_close_path(cr);
      ink_shaded(cr, hex(0x9ad0e8), g - 34, g - 24);
      gear(cr, x - 24 + i * 24, g - 12, 6, hex(0x7a8a9a));
    }
    for (int i = 0; i < 3; ++i) smoke_puff(cr, x - 20 + i * 20, g - 42 - (i % 2) * 4, 4, hex(0xe8fcff, 0.8));
  })};
  art["bureaucracy"] = {building(96, 60, [=](cairo_t* cr, double x, double g, double w, double) {
    // The columned front is 90% of the frame width, with a flag on the pediment peak at g - 48 and
    // a door in the middle.
    columns_building(cr, x, g, w * 0.9, 32, plaster, grey_roof);
    flag(cr, x, g - 48, g - 60, hex(0xffffff));
    door(cr, x - 4, g - 14, 8, 10);
  })};
  art["government_center"] = {building(96, 72, [=](cairo_t* cr, double x, double g, double w, double) {
    columns_building(cr, x, g, w * 0.95, 34, hex(0xf0e8d8), blue_roof);
    // A gold half dome of radius 11 sits on the pediment peak at g - 50, and the flag rises from
    // its top.
    cairo_arc(cr, x, g - 50, 11, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xd8b040), g - 61, g - 50);
    flag(cr, x, g - 60, g - 72, hex(0xffffff));
    door(cr, x - 4, g - 14, 8, 10);
  })};
  art["hospital"] = {building(96, 60, [=](cairo_t* cr, double x, double g, double, double) {
    rect(cr, x - 40, g - 34, 80, 35);
    ink_shaded(cr, hex(0xf4f4f8), g - 34, g);
    rect(cr, x - 42, g - 37, 84, 4);
    ink(cr, hex(0xc8ccd8), 1);
    // Two rows of six windows, 13 apart. On the lower row, i = 2 and 3 are skipped, which leaves x
    // - 10 to x + 10 clear for the door spanning x - 5 to x + 5.
    for (int r = 0; r < 2; ++r)
      for (int i = 0; i < 6; ++i)
        if (!(r == 1 && (i == 2 || i == 3))) window(cr, x - 36 + i * 13, g - 30 + r * 14, 7, 7, hex(0xa8d0e8));
    // A white disc with a red cross above the roof line.
    circle(cr, x, g - 44, 8);
    ink(cr, hex(0xffffff), 1);
    cross(cr, x, g - 44, 11, hex(0xe03030));
    door(cr, x - 5, g - 12, 10, 12);
  })};
  art["university"] = {building(96, 64, [=](cairo_t* cr, double x, double g, double w, double) {
    columns_building(cr, x, g, w * 0.9, 32, hex(0xd8c8a0), red_roof);
    // Two crossed grey lines above the pediment.
    line(cr, x - 8, g - 54, x + 8, g - 38, hex(0x8a8a92), 2);  // crossed swords
    line(cr, x + 8, g - 54, x - 8, g - 38, hex(0x8a8a92), 2);
    door(cr, x - 4, g - 14, 8, 10);
  })};
  art["coal_plant"] = {building(96, 64, [=](cairo_t* cr, double x, double g, double w, double) {
    // A hall with two stacks, plus four dark lumps in a 2 by 2 pile beside it, placed by i % 2 and
    // i / 2.
    factory_hall(cr, x, g, w, 26, brick, 2);
    for (int i = 0; i < 4; ++i) {
      circle(cr, x + 22 + (i % 2) * 6, g - 30 - (i / 2) * 5, 3);
      ink(cr, hex(0x2a2826), 0.6);
    }
  })};
  // Three frames with one, two and three stacks, each with a taller wall and a taller frame than
  // the last.
  art["factory"] = {building(96, 60,
                             [=](cairo_t* cr, double x, double g, double w, double) {
                               factory_hall(cr, x, g, w, 24, hex(0xa8a098), 1);
                             }),
                    building(96, 64,
                             [=](cairo_t* cr, double x, double g, double w, double) {
                               factory_hall(cr, x, g, w, 26, hex(0x98a0a8), 2);
                             }),
                    building(96, 68, [=](cairo_t* cr, double x, double g, double w, double) {
                      factory_hall(cr, x, g, w, 28, hex(0x9aa8a0), 3);
                    })};
  art["factory_aero"] = {building(96, 64, [=](cairo_t* cr, double x, double g, double, double) {
    // A wide curved hall closed along the ground and ribbed by seven lines fanning up from the
    // ground, with a dark doorway and a balloon above it on two cords.
    cairo_move_to(cr, x - 42, g + 1);
    cairo_curve_to(cr, x - 40, g - 40, x + 40, g - 40, x + 42, g + 1);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xb8c0c8), g - 30, g);
    for (int i = -3; i <= 3; ++i) line(cr, x + i * 11, g, x + i * 9, g - 26 + std::abs(i) * 3, hex(0x8a929a), 0.8);
    rect(cr, x - 12, g - 16, 24, 16);
    fill(cr, hex(0x3a3a44));
    ellipse(cr, x + 2, g - 48, 22, 7);  // a balloon being fitted
    ink_shaded(cr, hex(0xe86a3a), g - 55, g - 41);
    line(cr, x - 16, g - 44, x - 6, g - 30, hex(0x6a6a6a), 0.6);
    line(cr, x + 20, g - 44, x + 10, g - 30, hex(0x6a6a6a), 0.6);
  })};
  art["factory_astro"] = {building(96, 84, [=](cairo_t* cr, double x, double g, double, double) {
    // A low hall with four windows, a gantry with six short arms, and a rocket 64 high beside it.
    rect(cr, x - 42, g - 26, 50, 27);
    ink_shaded(cr, hex(0xd8dce4), g - 26, g);
    for (int i = 0; i < 4; ++i) window(cr, x - 38 + i * 12, g - 20, 7, 8, hex(0xa8d0e8));
    line(cr, x + 16, g, x + 16, g - 70, hex(0x6a6a78), 2.5);
    for (int i = 1; i < 7; ++i) line(cr, x + 16, g - i * 10, x + 22, g - i * 10 + 4, hex(0x6a6a78), 1);
    standing_rocket(cr, x + 30, g - 6, 12, 64);
  })};
  art["nuclear_plant"] = {building(96, 72, [=](cairo_t* cr, double x, double g, double, double) {
    // The tower's sides curve in toward the middle and out again, joined by a straight top 36
    // wide.
    cairo_move_to(cr, x - 6, g + 1);
    cairo_curve_to(cr, x - 2, g - 30, x - 12, g - 44, x - 8, g - 56);
    cairo_line_to(cr, x + 28, g - 56);
    cairo_curve_to(cr, x + 32, g - 44, x + 22, g - 30, x + 26, g + 1);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xd8d8dc), g - 56, g);
    smoke_puff(cr, x + 6, g - 60, 7, hex(0xf8f8f8, 0.85));
    smoke_puff(cr, x + 16, g - 66, 8, hex(0xf8f8f8, 0.7));
    rect(cr, x - 42, g - 22, 34, 23);
    ink_shaded(cr, hex(0xb8c0a8), g - 22, g);
    // The hall carries a yellow disc with three dark wedges, each a sector of 1 radian, spaced
    // 120° apart.
    circle(cr, x - 25, g - 11, 7);
    ink(cr, hex(0xf0d030), 1);
    for (int i = 0; i < 3; ++i) {
      cairo_move_to(cr, x - 25, g - 11);
      cairo_arc(cr, x - 25, g - 11, 6, i * 2 * M_PI / 3 - 0.5, i * 2 * M_PI / 3 + 0.5);
      cairo_close_path(cr);
      fill(cr, hex(0x2a2a2a));
    }
  })};
  art["steam_engine"] = {building(96, 60, [=](cairo_t* cr, double x, double g, double, double) {
    // The chimney runs the whole height from the ground to 48 above it, with smoke at its top.
    chimney(cr, x + 28, g, g - 48, 8, brick);
    chimney_smoke(cr, x + 28, g - 48);
    rect(cr, x - 40, g - 24, 62, 25);
    ink_shaded(cr, brick, g - 24, g);
    // The boiler and the wheel sit above the roof line of the brick hall.
    ellipse(cr, x - 16, g - 30, 18, 8);  // the boiler
    ink_shaded(cr, hex(0x6a6a72), g - 38, g - 22);
    wheel(cr, x + 8, g - 30, 9, hex(0x4a4a52));
    for (int i = 0; i < 3; ++i) window(cr, x - 34 + i * 14, g - 16, 7, 7, hex(0xffc060));
  })};
  art["stable"] = {building(96, 52, [=](cairo_t* cr, double x, double g, double, double) {
    // The house is drawn with no windows and no door. Three stall doors, each split across the
    // middle, stand in their place, followed by a fence and a hay bale to the right.
    house(cr, x - 42, x + 20, g, 22, 16, hex(0xa85a3a), hex(0x6a3a2a), 0, false);
    for (int i = 0; i < 3; ++i) {
      rect(cr, x - 36 + i * 18, g - 15, 12, 15);
      ink(cr, hex(0x5a3a22), 1);
      line(cr, x - 36 + i * 18, g - 7, x - 24 + i * 18, g - 7, hex(0x3a2a1a), 1);
    }
    ellipse(cr, x - 30, g - 12, 3, 3);  // a horse's head over the door
    ink(cr, hex(0x8a5a30), 0.8);
    for (double fx = x + 22; fx < x + 46; fx += 7) line(cr, fx, g, fx, g - 10, timber, 1.5);
    line(cr, x + 21, g - 8, x + 46, g - 8, timber, 1.2);
    rect(cr, x + 26, g - 20, 12, 8);
    ink(cr, hex(0xe8c858), 0.8);
  })};

  // --- Landmarks
  art["cn_tower"] = {building(72, 230, [](cairo_t* cr, double x, double g, double, double) {
    // A tapered shaft up to 150 above the ground with a pod there, a thin mast up to 220, and a
    // red light at 228, near the visible top of 230.
    poly(cr, {x - 10, g + 1, x - 3, g - 150, x + 3, g - 150, x + 10, g + 1});
    ink_shaded(cr, hex(0xd8d8dc), g - 150, g);
    ellipse(cr, x, g - 150, 13, 7);
    ink_shaded(cr, hex(0xb8bcc8), g - 157, g - 143);
    line(cr, x - 12, g - 150, x + 12, g - 150, hex(0x4a6a9a), 2);
    rect(cr, x - 2, g - 220, 4, 64);
    ink(cr, hex(0xe0e0e4), 0.8);
    line(cr, x, g - 220, x, g - 228, hex(0xd84a3a), 1.5);
    glow(cr, x, g - 228, 4, hex(0xff4020, 0.8));
  })};
  art["empire_state"] = {building(88, 210, [](cairo_t* cr, double x, double g, double, double) {
    Rgb c = hex(0xc8c0b0);
    // Each step holds a half width and a top height above the ground. Each tier is filled from its
    // own top down to the previous tier's top, starting one pixel below the ground: the first
    // spans g + 1 up to g - 60, and the second g - 60 up to g - 110.
    const double steps[][2] = {{34, 60}, {26, 110}, {18, 150}, {11, 172}, {6, 186}};
    double base = g + 1;
    for (auto& s : steps) {
      rect(cr, x - s[0], g - s[1], 2 * s[0], base - (g - s[1]));
      ink_shaded(cr, c, g - s[1], base);
      // Vertical window strips every 5 pixels on each tier.
      for (double wx = x - s[0] + 3; wx < x + s[0] - 3; wx += 5)
        line(cr, wx, g - s[1] + 3, wx, base - 3, hex(0x6a7a9a, 0.6), 1.6);
      base = g - s[1];
    }
    line(cr, x, g - 186, x, g - 206, hex(0x9a9aa0), 2);
  })};
  // The three bridge kinds, each under its own name.
  for (const char* kind : {"tower_bridge", "ice_bridge", "giant_bean_bridge"}) art[kind] = {bridge(kind)};

  // --- Scaffolding, one per building width (the rectangles are fixed)
  art["scaffolding"] = {};
  // Four scaffold frames, given as width by full height. The first two are the same, and their
  // ground lines fall at 50, 50, 46 and 70.
  const int sizes[4][2] = {{32, 100}, {32, 100}, {52, 92}, {84, 140}};
  // Every frame draws the same scaffold function at its own size.
  for (auto& s : sizes)
    art["scaffolding"].push_back({s[0], s[1], [](cairo_t* cr, double w, double h) { scaffold(cr, w, h); }});
}
