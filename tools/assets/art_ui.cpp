// Menu icons, markers, rank insignia, effect particles and clouds.
#include <cmath>

#include "art.h"

namespace {

Art square(int s, std::function<void(cairo_t*, double c)> draw) {
  // The drawing gets only c = w/2, the centre on both axes. Glyphs are placed as c plus an offset,
  // and the height argument goes unused.
  return {s, s, [draw](cairo_t* cr, double w, double) { draw(cr, w / 2); }};
}

// A round badge behind a menu icon, so icons read on any background.
void badge(cairo_t* cr, double c, const Rgb& color) {
  // The radius c - 2 leaves a 2-pixel margin, so the 1.5-wide outline stays on the canvas.
  circle(cr, c, c, c - 2);
  // The gradient centre sits up and left at c - c/3 and fades from shade 1.35 to 0.7 over 1.4c.
  // For a 44 icon (c = 22) that is centre 14.7 and radius 30.8.
  radial(cr, c - c / 3, c - c / 3, 0, c * 1.4, {{0, color.shade(1.35)}, {1, color.shade(0.7)}});
  cairo_fill_preserve(cr);
  stroke(cr, hex(0x1a1a20), 1.5);
}

void arrow_up(cairo_t* cr, double c, double len, double wid, const Rgb& color) {
  // Seven points: the tip at c - len/2, the barbs at c ± wid, the shaft of half-width wid/2.4 and
  // the base at c + len/2. With len 20 and wid 8: tip at c - 10, barbs at c - 2, shaft 6.7 wide.
  poly(cr, {c, c - len / 2, c + wid, c - len / 2 + wid, c + wid / 2.4, c - len / 2 + wid, c + wid / 2.4, c + len / 2,
            c - wid / 2.4, c + len / 2, c - wid / 2.4, c - len / 2 + wid, c - wid, c - len / 2 + wid});
  ink(cr, color, 1.4);
}

void arrow_down(cairo_t* cr, double c, double len, double wid, const Rgb& color) {
  cairo_save(cr);
  // Translating by (2c, 2c) and then turning π maps (x, y) to (2c - x, 2c - y), a half-turn about
  // (c, c). The up arrow therefore lands upside down in the same place; swapping the two calls
  // would move it off the canvas.
  cairo_translate(cr, 2 * c, 2 * c);
  cairo_rotate(cr, M_PI);
  arrow_up(cr, c, len, wid, color);
  cairo_restore(cr);
}

void house_glyph(cairo_t* cr, double c) {
  // Five points trace a house: the walls at c ± 11, the roof peak at c - 12 and the floor at c +
  // 10.
  poly(cr, {c - 11, c + 10, c - 11, c - 2, c, c - 12, c + 11, c - 2, c + 11, c + 10});
  ink(cr, hex(0xf4ecd8), 1.2);
  rect(cr, c - 3, c + 2, 6, 8);
  fill(cr, hex(0x8a5a2a));
}

void bell_glyph(cairo_t* cr, double x, double y, double s) {
  // The bell spans x ± s, from its crown at y - s to its mouth at y + 0.7s. The clapper of radius
  // 0.22s sits just below, at y + 0.85s.
  cairo_move_to(cr, x - s, y + s * 0.7);
  cairo_curve_to(cr, x - s * 0.7, y + s * 0.2, x - s * 0.8, y - s, x, y - s);
  cairo_curve_to(cr, x + s * 0.8, y - s, x + s * 0.7, y + s * 0.2, x + s, y + s * 0.7);
  cairo_close_path(cr);
  ink(cr, hex(0xf0c030), 1.2);
  circle(cr, x, y + s * 0.85, s * 0.22);
  fill(cr, hex(0x8a6a20));
}

void cloud(cairo_t* cr, double w, double h, const Rgb& c) {
  // Each blob is x, y and radius as fractions of the canvas. The radius scales with w only, so on
  // 48x32 the second blob sits at (24, 14.4) with radius 13.4.
  const double blobs[][3] = {{0.3, 0.6, 0.22}, {0.5, 0.45, 0.28}, {0.72, 0.6, 0.2}, {0.45, 0.68, 0.2}};
  for (auto& b : blobs) smoke_puff(cr, w * b[0], h * b[1], w * b[2], c);
}

}  // namespace

void add_ui_art(ArtMap& art) {
  // The radial menu's sector: the left edge lies on the outer rim, the right edge on the inner one.
  art["but"] = {{480, 448, [](cairo_t* cr, double w, double h) {
                   // The fill and frame are inset 10. The 10-wide stroke's outer edge ends 5 from
                   // the canvas edge, and a thin light line is inset 22.
                   rect(cr, 10, 10, w - 20, h - 20);
                   linear(cr, 0, 0, w, 0, {{0, hex(0x26324a, 0.82)}, {1, hex(0x3a4a6a, 0.7)}});
                   cairo_fill(cr);
                   rect(cr, 10, 10, w - 20, h - 20);
                   stroke(cr, hex(0xa8c0e8, 0.9), 10);
                   rect(cr, 22, 22, w - 44, h - 44);
                   stroke(cr, hex(0xffffff, 0.18), 4);
                 }}};
  art["build_general"] = {square(44, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0x4a7ab8));
    house_glyph(cr, c);
  })};
  art["build_primary"] = {square(44, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0x6a9a3a));
    // A handle from the lower left to (c + 6, c - 6). The head is a half-circle of radius 10
    // around that end, from 0.75π to 1.75π.
    line(cr, c - 8, c + 10, c + 6, c - 6, hex(0x8a5a2a), 3);
    cairo_arc(cr, c + 6, c - 6, 10, M_PI * 0.75, M_PI * 1.75);
    stroke(cr, hex(0xd8dce4), 3);
  })};
  art["build_secondary"] = {square(44, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0xb87a3a));
    std::vector<double> pts;
    for (int i = 0; i < 16; ++i) {
      // 16 angles π/8 apart, alternating between tooth radius 12 and gap radius 8.5. Each angle
      // adds two points at ±0.17 rad, giving flat-topped teeth and 32 vertices in all.
      double a = i * M_PI / 8, r = i % 2 ? 8.5 : 12;
      pts.push_back(c + r * std::cos(a - 0.17));
      pts.push_back(c + r * std::sin(a - 0.17));
      pts.push_back(c + r * std::cos(a + 0.17));
      pts.push_back(c + r * std::sin(a + 0.17));
    }
    poly(cr, pts);
    ink(cr, hex(0xd8dce4), 1);
    circle(cr, c, c, 4);
    fill(cr, hex(0x5a3a1a));
  })};
  art["more"] = {square(40, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0x7a6aa8));
    for (int i = -1; i <= 1; ++i) {
      // Three dots at c - 8, c and c + 8.
      circle(cr, c + i * 8, c, 3);
      fill(cr, hex(0xffffff));
    }
  })};
  art["destroy"] = {square(40, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0xc83a2a));
    line(cr, c - 8, c - 8, c + 8, c + 8, hex(0xffffff), 4);
    line(cr, c + 8, c - 8, c - 8, c + 8, hex(0xffffff), 4);
  })};
  art["drop"] = {square(40, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0x4a8a9a));
    arrow_down(cr, c, 20, 8, hex(0xffffff));
    // A ground line under the arrow's base, at c + 12.
    line(cr, c - 10, c + 12, c + 10, c + 12, hex(0xffffff), 2);
  })};
  // Menu arrows point up; the menus turn them.
  art["trade"] = {square(32, [](cairo_t* cr, double c) { arrow_up(cr, c, 26, 10, hex(0xf0c030)); })};
  art["trade_in"] = {square(40, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0xc89a30));
    arrow_down(cr, c, 20, 8, hex(0xffffff));
  })};
  art["upgrade"] = {square(36, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0x3a9a4a));
    arrow_up(cr, c, 22, 9, hex(0xffffff));
  })};
  art["transform"] = {square(36, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0xb87a3a));
    // Two arcs, over the top and under the bottom, each with its own arrowhead, forming a loop.
    cairo_arc(cr, c, c, 9, M_PI * 1.1, M_PI * 1.9);
    stroke(cr, hex(0xffffff), 2.5);
    poly(cr, {c + 9, c - 7, c + 12, c - 1, c + 5, c - 2});
    fill(cr, hex(0xffffff));
    cairo_arc(cr, c, c, 9, M_PI * 0.1, M_PI * 0.9);
    stroke(cr, hex(0xffffff), 2.5);
    poly(cr, {c - 9, c + 7, c - 12, c + 1, c - 5, c + 2});
    fill(cr, hex(0xffffff));
  })};
  art["ui_arrow"] = {square(32, [](cairo_t* cr, double c) { arrow_up(cr, c, 28, 10, hex(0xffffff)); })};
  art["wind"] = {square(32, [](cairo_t* cr, double c) {
    for (int i = 0; i < 3; ++i) {
      // Three gusts 8 apart. Each is 3 shorter than the one above.
      double y = c - 8 + i * 8;
      cairo_move_to(cr, c - 13, y);
      cairo_line_to(cr, c + 6 - i * 3, y);
      // The curl's circle is centred 3.5 above the line's end, so its start angle π/2 is exactly
      // that end. Going backwards to -π curls three-quarters round over the top.
      cairo_arc_negative(cr, c + 6 - i * 3, y - 3.5, 3.5, M_PI / 2, -M_PI);
      // Each gust is traced twice, dark and 4 wide, then light and 2 wide over it, for an outlined
      // line.
      stroke(cr, hex(0x3a6a9a), 4);
      cairo_move_to(cr, c - 13, y);
      cairo_line_to(cr, c + 6 - i * 3, y);
      cairo_arc_negative(cr, c + 6 - i * 3, y - 3.5, 3.5, M_PI / 2, -M_PI);
      stroke(cr, hex(0xe8f6ff), 2);
    }
  })};
  art["wind_or_air"] = {square(32, [](cairo_t* cr, double c) {
    for (auto [dx, dy, r] :
         std::initializer_list<std::tuple<double, double, double>>{{-6, 6, 5}, {1, 3, 6}, {8, 6, 4.5}}) {
      circle(cr, c + dx, c + dy, r);
      ink(cr, hex(0xe8f6ff), hex(0x6aa0c8), 1);
    }
    cairo_move_to(cr, c - 13, c - 8);
    cairo_line_to(cr, c + 6, c - 8);
    cairo_arc_negative(cr, c + 6, c - 11.5, 3.5, M_PI / 2, -M_PI);
    stroke(cr, hex(0x3a6a9a), 2.5);
  })};
  // Markers under units and buildings: white, tinted with the nation's colour.
  art["triangle"] = {{16, 14, [](cairo_t* cr, double w, double h) {
                        // Insets of 2 keep the 1.4 outline on the canvas.
                        poly(cr, {w / 2, 2, w - 2, h - 2, 2, h - 2});
                        ink(cr, hex(0xffffff), hex(0x202020), 1.4);
                      }}};
  art["triangle_selected"] = {{16, 14, [](cairo_t* cr, double w, double h) {
                                 // A white outline inset 1, then a half-clear dark triangle inset
                                 // further inside it.
                                 poly(cr, {w / 2, 1, w - 1, h - 1, 1, h - 1});
                                 stroke(cr, hex(0xffffff), 2.5);
                                 poly(cr, {w / 2, 5, w - 5, h - 3.5, 5, h - 3.5});
                                 fill(cr, hex(0x000000, 0.5));
                               }}};
  art["health_bar"] = {{28, 6, [](cairo_t* cr, double w, double h) {
                          // Half-pixel offsets centre the 1-wide outline on pixel rows and
                          // columns.
                          rect(cr, 0.5, 0.5, w - 1, h - 1);
                          ink(cr, hex(0xffffff), hex(0x404040), 1);
                        }}};
  // Rank insignia: one to three chevrons, then stars over them (the rectangles are fixed).
  const int rank_size[7][2] = {{20, 16}, {28, 20}, {28, 24}, {28, 32}, {28, 36}, {28, 40}, {28, 40}};
  for (int r = 0; r < 7; ++r) {
    // Each pass appends to art["rank"], so that entry ends up with seven Arts in order r = 0 to 6.
    // r is captured by value for each one.
    art["rank"].push_back({rank_size[r][0], rank_size[r][1], [r](cairo_t* cr, double w, double h) {
                             // Chevrons are 1, 2, then 3 from r = 2 on. Stars are r - 2 from r = 3
                             // on: 1, 2, 3. r = 6 is set to three stars, drawn white below.
                             int chevrons = std::min(r + 1, 3), stars = std::max(0, r - 2);
                             if (r == 6) stars = 3;
                             // y starts 4 above the bottom and rises 6 per chevron. After the loop
                             // it lies above the top chevron, and the stars sit at y - 4. For r =
                             // 3 (h = 32) the chevrons are at 28, 22 and 16, and the star is at 6.
                             double y = h - 4;
                             for (int i = 0; i < chevrons; ++i, y -= 6) {
                               // A V of thickness 4 with its apex up at w/2. The arms end at x = 2
                               // and w - 2.
                               poly(cr, {2, y - 4, w / 2, y - 8, w - 2, y - 4, w - 2, y, w / 2, y - 4, 2, y});
                               ink(cr, hex(0xf0c030), hex(0x5a4010), 1);
                             }
                             for (int s = 0; s < std::min(stars, 3); ++s) {
                               // One star goes in the centre. Two or three are spread from 6 to w
                               // - 6: on w = 28, two stars sit at 6 and 22, three at 6, 14 and 22.
                               double sx = stars == 1 ? w / 2 : 6 + s * (w - 12) / std::max(1, std::min(stars, 3) - 1),
                                      sy = y - 4;
                               std::vector<double> pts;
                               for (int k = 0; k < 10; ++k) {
                                 // Ten points starting straight up, 36° apart, alternating radius
                                 // 4.6 and 2: a five-pointed star.
                                 double a = -M_PI / 2 + k * M_PI / 5, rr = k % 2 ? 2 : 4.6;
                                 pts.push_back(sx + rr * std::cos(a));
                                 pts.push_back(sy + rr * std::sin(a));
                               }
                               poly(cr, pts);
                               ink(cr, r == 6 ? hex(0xffffff) : hex(0xf0c030), hex(0x5a4010), 0.8);
                             }
                           }});
  }
  // Effect particles.
  art["heal_effect"] = {square(20, [](cairo_t* cr, double c) {
    // The glow's radius c fills the whole square behind the cross.
    glow(cr, c, c, c, hex(0x80ff80, 0.5));
    rect(cr, c - 2.5, c - 7, 5, 14);
    rect(cr, c - 7, c - 2.5, 14, 5);
    ink(cr, hex(0x40d040), hex(0xffffff), 1);
  })};
  art["hit_effect"] = {square(24, [](cairo_t* cr, double c) {
    std::vector<double> pts;
    for (int k = 0; k < 16; ++k) {
      // Sixteen points alternating radius 11 and 4 make an eight-spiked burst.
      double a = k * M_PI / 8, rr = k % 2 ? 4 : 11;
      pts.push_back(c + rr * std::cos(a));
      pts.push_back(c + rr * std::sin(a));
    }
    poly(cr, pts);
    ink(cr, hex(0xff5030), hex(0xffe060), 1.2);
  })};
  art["death_effect"] = {square(24, [](cairo_t* cr, double c) {
    // The cranium circle and the jaw rectangle are inked in one call. The eye sockets and teeth
    // gaps go on top.
    circle(cr, c, c - 2, 8);
    rect(cr, c - 5, c + 3, 10, 6);
    ink(cr, hex(0xf4f4f0), hex(0x303030), 1);
    circle(cr, c - 3, c - 2, 2.2);
    circle(cr, c + 3, c - 2, 2.2);
    fill(cr, hex(0x202020));
    line(cr, c - 2, c + 5, c - 2, c + 8, hex(0x303030), 0.8);
    line(cr, c + 2, c + 5, c + 2, c + 8, hex(0x303030), 0.8);
  })};
  art["falling_effect"] = {square(12, [](cairo_t* cr, double c) { smoke_puff(cr, c, c, 4.5, hex(0xc8b898, 0.85)); })};
  art["nuke_effect_shaft"] = {square(20, [](cairo_t* cr, double c) {
    smoke_puff(cr, c, c, 8, hex(0xff8a30, 0.85));
    glow(cr, c, c, 5, hex(0xffe080, 0.8));
  })};
  art["nuke_effect_ground"] = {square(16, [](cairo_t* cr, double c) { smoke_puff(cr, c, c, 6, hex(0x8a7060, 0.85)); })};
  art["white_cloud"] = {{48, 32, [](cairo_t* cr, double w, double h) { cloud(cr, w, h, hex(0xf8f8f8, 0.9)); }}};
  art["black_cloud"] = {{48, 32, [](cairo_t* cr, double w, double h) { cloud(cr, w, h, hex(0x383430, 0.85)); }}};
  // The off-screen alarm of a watch tower: a bell with a pointer towards the tower.
  art["bell_away_left"] = {square(36, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0xc83a2a));
    bell_glyph(cr, c, c, 9);
    // Pointer at the left edge, x = 1 to 8. The right-hand version mirrors it at 2c - 1 to 2c - 8.
    poly(cr, {1, c, 8, c - 5, 8, c + 5});
    fill(cr, hex(0xffffff));
  })};
  art["bell_away_right"] = {square(36, [](cairo_t* cr, double c) {
    badge(cr, c, hex(0xc83a2a));
    bell_glyph(cr, c, c, 9);
    poly(cr, {2 * c - 1, c, 2 * c - 8, c - 5, 2 * c - 8, c + 5});
    fill(cr, hex(0xffffff));
  })};
}
