// Item icons (on the ground, carried, in menus and panels), weapons and what they shoot.
// Icons are 32 pixels; long weapons point their business end to the upper right, and what
// flies (arrows, javelins, stones) points its tip to the left, the way projectiles are turned.
#include <cmath>

#include "art.h"

namespace {

using Icon = std::function<void(cairo_t*, double cx, double cy)>;

// Wraps a drawing that works around a centre point into an Art whose callback gets the canvas
// width and height and halves them, so a 32x20 canvas calls the drawing at (16, 10). Without sizes
// the canvas is 32x32.
Art icon(Icon draw, int w = 32, int h = 32) {
  // The lambda captures draw by value, so the Art holds its own copy of the function after icon
  // returns.
  return {w, h, [draw](cairo_t* cr, double w, double h) { draw(cr, w / 2, h / 2); }};
}

// Draws in a frame turned so that +x runs from the lower left to the upper right.
void diagonal(cairo_t* cr, double cx, double cy, const std::function<void(cairo_t*)>& draw) {
  // The save/restore pair keeps the translation and rotation local, so anything the caller draws
  // after diagonal returns is back in plain icon coordinates.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  // With y pointing down, a turn of -π/4 sends the unit +x vector to about (0.707, -0.707), right
  // and up on screen. A shape drawn from x = -15 to x = 15 therefore runs from the lower left to
  // the upper right of the centre.
  cairo_rotate(cr, -M_PI / 4);
  draw(cr);
  cairo_restore(cr);
}

// The body is a trapezoid 22 wide at its base (cy + 6) and 14 wide at its top (cy - 3), shaded
// over exactly that height. The top face sits on it from cy - 9 to cy - 3 and is inked a lighter
// shade (1.3).
void ingot(cairo_t* cr, double cx, double cy, const Rgb& c) {
  poly(cr, {cx - 11, cy + 6, cx - 7, cy - 3, cx + 7, cy - 3, cx + 11, cy + 6});
  ink_shaded(cr, c, cy - 3, cy + 6);
  poly(cr, {cx - 7, cy - 3, cx - 4, cy - 9, cx + 4, cy - 9, cx + 7, cy - 3});
  ink(cr, c.shade(1.3), 1);
}

// Drawn about the origin along +x, for use inside diagonal. The blade runs from x = -2 to the tip
// at len with a half-width of 2.5, narrowing to the point over its last 4 units. The highlight
// runs down the middle and stops where the narrowing begins.
void blade(cairo_t* cr, double len, const Rgb& metal) {
  poly(cr, {-2, -2.5, len - 4, -2.5, len, 0, len - 4, 2.5, -2, 2.5});
  ink(cr, metal, 1);
  line(cr, 0, 0, len - 4, 0, metal.shade(1.35), 0.8);
}

void lumps(cairo_t* cr, double cx, double cy, const Rgb& c, const std::string& seed) {
  // The jitter below comes from an Rng built from the seed string; coal and rock pass different
  // seeds.
  Rng rng(seed);
  // Five fixed lump centres, offsets from (cx, cy). Later lumps are painted over earlier ones
  // where they overlap.
  const double at[][2] = {{-6, 4}, {5, 4}, {0, -3}, {-9, -2}, {8, -3}};
  for (auto& p : at) {
    std::vector<double> pts;
    // Base radius 4.5 to 6. Each vertex scales it again by 0.75 to 1.1, so a vertex lies roughly
    // 3.4 to 6.6 from the lump centre.
    double r = rng.real(4.5, 6);
    for (int k = 0; k < 7; ++k) {
      // Seven vertices spaced 2π/7 apart make an uneven heptagon.
      double a = k * 2 * M_PI / 7, rr = r * rng.real(0.75, 1.1);
      pts.push_back(cx + p[0] + rr * std::cos(a));
      pts.push_back(cy + p[1] + rr * std::sin(a));
    }
    poly(cr, pts);
    // The shading range uses the base radius r, not the jittered vertex radii.
    ink_shaded(cr, c, cy + p[1] - r, cy + p[1] + r, 1);
  }
}

// Traces a symmetric tunic outline. The shoulders start at cy - 8 and the neckline curves between
// cx ± 5 at cy - 12. The sleeve tips reach out to ±10 at cy - 1 and come back in to the body at
// ±8, and the hem is at cy + 12. The shading spans that full height of 24.
void armor_body(cairo_t* cr, double cx, double cy, const Rgb& c) {
  cairo_move_to(cr, cx - 12, cy - 8);
  cairo_line_to(cr, cx - 5, cy - 12);
  cairo_curve_to(cr, cx - 2, cy - 9, cx + 2, cy - 9, cx + 5, cy - 12);
  cairo_line_to(cr, cx + 12, cy - 8);
  cairo_line_to(cr, cx + 10, cy - 1);
  cairo_line_to(cr, cx + 8, cy - 2);
  cairo_line_to(cr, cx + 8, cy + 12);
  cairo_line_to(cr, cx - 8, cy + 12);
  cairo_line_to(cr, cx - 8, cy - 2);
  cairo_line_to(cr, cx - 10, cy - 1);
  cairo_close_path(cr);
  ink_shaded(cr, c, cy - 12, cy + 12);
}

}  // namespace

// Every item name is given a braced list holding one Art. Lambdas that use steel, wood or gold_c
// capture by value ([=]). Lambdas with [] can use only literal colours.
void add_item_art(ArtMap& art) {
  const Rgb steel = hex(0xc8ccd4), wood = hex(0x9a6a3a), gold_c = hex(0xf0c030);
  // Canvas 32x20, so cx = 16 and cy = 10.
  art["air"] = {icon(
      [](cairo_t* cr, double cx, double cy) {
        for (auto [dx, dy, r] :
             std::initializer_list<std::tuple<double, double, double>>{{-7, 2, 6}, {0, -2, 7}, {8, 2, 5.5}}) {
          // Three overlapping circles, each filled and outlined on its own, so a later circle
          // covers part of an earlier one's outline.
          circle(cr, cx + dx, cy + dy, r);
          ink(cr, hex(0xe8f6ff), hex(0x6aa0c8), 1);
        }
        // This band from cy + 2 to cy + 7 is painted over the circles' lower halves, hiding their
        // outlines there and giving the cloud a flat base.
        rect(cr, cx - 12, cy + 2, 24, 5);
        fill(cr, hex(0xe8f6ff));
        // Angles from π to 2.5π start at the left point, go over the top and round the right side,
        // and end at the bottom: a three-quarter swirl.
        cairo_arc(cr, cx - 1, cy + 1, 4, M_PI, 2.5 * M_PI);
        stroke(cr, hex(0x6aa0c8), 1.1);
      },
      32, 20)};
  art["energy"] = {icon([](cairo_t* cr, double cx, double cy) {
    glow(cr, cx, cy, 14, hex(0xfff080, 0.5));
    // Six points trace a zig-zag bolt from the tip at the top right (cx + 3, cy - 14) down to the
    // tip at the bottom left (cx - 4, cy + 14).
    poly(cr, {cx + 3, cy - 14, cx - 8, cy + 2, cx - 1, cy + 2, cx - 4, cy + 14, cx + 8, cy - 3, cx + 1, cy - 3});
    ink(cr, hex(0xffe030), 1.2);
  })};
  art["ice"] = {icon([](cairo_t* cr, double cx, double cy) {
    poly(cr, {cx - 10, cy - 4, cx, cy - 10, cx + 10, cy - 4, cx + 10, cy + 7, cx, cy + 12, cx - 10, cy + 7});
    linear(cr, cx - 10, cy - 10, cx + 10, cy + 12, {{0, hex(0xf4fcff, 0.95)}, {1, hex(0x8ac8f0, 0.95)}});
    // The fill keeps its path so the stroke below can outline the same hexagon.
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x3a78a8), 1.1);
    // The facet lines meet at (cx, cy + 2). The top edges form a V, and the line below drops from
    // that point to the bottom vertex.
    poly(cr, {cx - 10, cy - 4, cx, cy + 2, cx + 10, cy - 4});
    stroke(cr, hex(0x3a78a8, 0.7), 0.8);
    line(cr, cx, cy + 2, cx, cy + 12, hex(0x3a78a8, 0.7), 0.8);
  })};
  art["oil"] = {icon([](cairo_t* cr, double cx, double cy) {
    // Barrel 18x24. The two hoops below cross it at cy ± 4.
    rrect(cr, cx - 9, cy - 12, 18, 24, 3);
    ink_shaded(cr, hex(0x3a3a44), cy - 12, cy + 12);
    line(cr, cx - 9, cy - 4, cx + 9, cy - 4, hex(0x6a6a78), 1.2);
    line(cr, cx - 9, cy + 4, cx + 9, cy + 4, hex(0x6a6a78), 1.2);
    // The two curves meet at the drop's point (cx, cy - 8) and its round base (cx, cy + 2).
    cairo_move_to(cr, cx, cy - 8);
    cairo_curve_to(cr, cx + 4, cy - 2, cx + 4, cy + 2, cx, cy + 2);
    cairo_curve_to(cr, cx - 4, cy + 2, cx - 4, cy - 2, cx, cy - 8);
    fill(cr, hex(0xf0c030));
  })};
  // Coal and rock share lumps, moved 2 down, and differ only in colour and seed.
  art["coal"] = {icon([](cairo_t* cr, double cx, double cy) { lumps(cr, cx, cy + 2, hex(0x35322f), "coal"); })};
  art["rock"] = {icon([](cairo_t* cr, double cx, double cy) { lumps(cr, cx, cy + 2, hex(0xa8a298), "rock"); })};
  art["water"] = {icon([](cairo_t* cr, double cx, double cy) {
    // Four curves trace a drop from its tip at cy - 13 round a base 20 wide that ends at cy + 13.
    cairo_move_to(cr, cx, cy - 13);
    cairo_curve_to(cr, cx + 6, cy - 4, cx + 10, cy + 1, cx + 10, cy + 5);
    cairo_curve_to(cr, cx + 10, cy + 11, cx + 5, cy + 13, cx, cy + 13);
    cairo_curve_to(cr, cx - 5, cy + 13, cx - 10, cy + 11, cx - 10, cy + 5);
    cairo_curve_to(cr, cx - 10, cy + 1, cx - 6, cy - 4, cx, cy - 13);
    // Both ends of the gradient have x = 0, so it varies only with y and spans the drop's full
    // height, 26.
    linear(cr, 0, cy - 13, 0, cy + 13, {{0, hex(0x9ad8ff)}, {1, hex(0x2a6ad0)}});
    cairo_fill_preserve(cr);
    stroke(cr, hex(0x1a4a90), 1.1);
    ellipse(cr, cx - 4, cy + 3, 2, 4);
    fill(cr, hex(0xffffff, 0.7));
  })};
  art["book"] = {icon([](cairo_t* cr, double cx, double cy) {
    rect(cr, cx - 10, cy - 12, 20, 24);
    ink_shaded(cr, hex(0xa8382a), cy - 12, cy + 12);
    // The 20x4 band along the bottom edge, painted over the cover.
    rect(cr, cx - 10, cy + 8, 20, 4);
    ink(cr, hex(0xf4ecd8), 0.8);
    rect(cr, cx - 5, cy - 7, 10, 5);
    ink(cr, hex(0xe8c050), 0.7);
  })};
  art["wood"] = {icon([](cairo_t* cr, double cx, double cy) {
    // Three logs. The top one is shorter (18 against 24) and thinner.
    log(cr, cx - 1, cy + 6, 24, 4.2, 0);
    log(cr, cx + 1, cy - 2, 24, 4.2, 0);
    log(cr, cx, cy - 9, 18, 3.6, -0.1);
  })};
  art["plank"] = {icon([](cairo_t* cr, double cx, double cy) {
    for (int i = 0; i < 3; ++i) {
      // Plank i sits 6 higher and 1.5 further right than the one before: its top is at cy + 4, cy
      // - 2 and cy - 8. Its grain line moves 3 to the right each time.
      rect(cr, cx - 13 + i * 1.5, cy + 4 - i * 6, 26, 5);
      ink_shaded(cr, hex(0xd8b078), cy + 4 - i * 6, cy + 9 - i * 6, 1);
      line(cr, cx - 8 + i * 3, cy + 6.5 - i * 6, cx + 2 + i * 3, cy + 6.5 - i * 6, hex(0xa07840), 0.6);
    }
  })};
  art["silver"] = {icon([](cairo_t* cr, double cx, double cy) { ingot(cr, cx, cy + 2, hex(0xc8d0d8)); })};
  // Needs [=] to capture gold_c, unlike silver's literal colour.
  art["gold"] = {icon([=](cairo_t* cr, double cx, double cy) { ingot(cr, cx, cy + 2, gold_c); })};
  art["metal"] = {icon([](cairo_t* cr, double cx, double cy) {
    // The upper ingot is drawn second, so it covers part of the lower one.
    ingot(cr, cx - 3, cy + 6, hex(0x8a929c));
    ingot(cr, cx + 3, cy - 3, hex(0x9aa2ac));
  })};
  art["meat"] = {icon([](cairo_t* cr, double cx, double cy) {
    ellipse(cr, cx - 2, cy + 1, 10, 8);
    ink_shaded(cr, hex(0xc85040), cy - 7, cy + 9);
    ellipse(cr, cx - 3, cy, 5, 3.5);
    fill(cr, hex(0xf0a090));
    // The bone is a 3-wide line with a knob at its upper right end.
    line(cr, cx + 6, cy - 3, cx + 12, cy - 9, hex(0xf4ecd8), 3);
    circle(cr, cx + 12.5, cy - 10, 2.2);
    ink(cr, hex(0xf4ecd8), 0.7);
  })};
  art["bread"] = {icon([](cairo_t* cr, double cx, double cy) {
    ellipse(cr, cx, cy + 2, 13, 8);
    ink_shaded(cr, hex(0xd89a48), cy - 6, cy + 10);
    // Three score marks at x offsets -6, 0 and 6, each slanting down to the right.
    for (int i = -1; i <= 1; ++i) line(cr, cx + i * 6 - 2, cy - 2, cx + i * 6 + 2, cy + 3, hex(0x8a5a20), 1.2);
  })};
  art["food"] = {icon([](cairo_t* cr, double cx, double cy) {
    circle(cr, cx - 6, cy - 3, 5);
    ink(cr, hex(0xd83a2a), 0.8);
    circle(cr, cx + 4, cy - 5, 5);
    ink(cr, hex(0xe8c030), 0.8);
    ellipse(cr, cx + 1, cy - 1, 5, 3);
    ink(cr, hex(0x6ab040), 0.8);
    // The basket is drawn after the fruit, so its rim at cy - 1 hides their lower parts.
    poly(cr, {cx - 13, cy - 1, cx + 13, cy - 1, cx + 10, cy + 12, cx - 10, cy + 12});
    ink_shaded(cr, hex(0xc89050), cy - 1, cy + 12);
    for (int i = 0; i < 3; ++i) line(cr, cx - 12 + i, cy + 3 + i * 3, cx + 12 - i, cy + 3 + i * 3, hex(0x8a5a20), 0.7);
  })};
  art["sword"] = {icon([=](cairo_t* cr, double cx, double cy) {
    diagonal(cr, cx, cy, [=](cairo_t* cr) {
      // In the turned frame the blade runs from -2 to the tip at 15. The guard covers x = -4 to
      // -1, the grip -11 to -4, and the pommel sits at -12.
      blade(cr, 15, steel);
      rect(cr, -4, -6, 3, 12);
      ink(cr, gold_c, 0.8);
      rect(cr, -11, -1.8, 7, 3.6);
      ink(cr, hex(0x6a4020), 0.8);
      circle(cr, -12, 0, 2);
      ink(cr, gold_c, 0.7);
    });
  })};
  art["halberd"] = {icon([=](cairo_t* cr, double cx, double cy) {
    diagonal(cr, cx, cy, [=](cairo_t* cr) {
      // The shaft runs from -15 to 13 along the turned axis.
      line(cr, -15, 0, 13, 0, wood, 2.4);
      // The axe head bulges out on the -y side of the shaft between x = 6 and 10. The small spike
      // on the +y side and the point from 12 to 17 are drawn after it.
      cairo_move_to(cr, 6, -1);
      cairo_curve_to(cr, 4, -6, 6, -10, 10, -10);
      cairo_line_to(cr, 10, -1);
      cairo_close_path(cr);
      ink(cr, steel, 0.9);
      poly(cr, {9, 1, 6, 5, 9, 5});
      ink(cr, steel, 0.8);
      poly(cr, {12, -2, 17, 0, 12, 2});
      ink(cr, steel, 0.8);
    });
  })};
  art["javelin"] = {icon(
      [=](cairo_t* cr, double cx, double cy) {
        // Drawn flat, not turned, with the steel tip at the left, the way projectiles are turned.
        // The canvas is 32x12, so cx = 16.
        line(cr, cx - 8, cy, cx + 15, cy, wood, 2);
        poly(cr, {cx - 15, cy, cx - 7, cy - 3, cx - 7, cy + 3});
        ink(cr, steel, 0.8);
        // A red fletch triangle at the tail, cx + 11 to cx + 15.
        poly(cr, {cx + 11, cy, cx + 15, cy - 3, cx + 15, cy + 3});
        ink(cr, hex(0xd84a3a), 0.6);
      },
      32, 12)};
  art["arrow"] = {icon(
      [=](cairo_t* cr, double cx, double cy) {
        // Canvas 26x10. The shaft runs from cx - 8 to cx + 11, and the head from cx - 12 to cx - 7
        // covers its front end.
        line(cr, cx - 8, cy, cx + 11, cy, hex(0xc89a5a), 1.4);
        poly(cr, {cx - 12, cy, cx - 7, cy - 2.5, cx - 7, cy + 2.5});
        ink(cr, steel, 0.7);
        // The two vane halves mirror each other about the shaft and share the notch point (cx +
        // 10, cy).
        poly(cr, {cx + 7, cy, cx + 12, cy - 3.5, cx + 10, cy});
        ink(cr, hex(0xe8e0d0), 0.5);
        poly(cr, {cx + 7, cy, cx + 12, cy + 3.5, cx + 10, cy});
        ink(cr, hex(0xe8e0d0), 0.5);
      },
      26, 10)};
  art["bow"] = {icon([=](cairo_t* cr, double cx, double cy) {
    // The same curve is traced twice: a dark 3.5-wide stroke, then a lighter 2-wide one over it,
    // which leaves a 0.75 dark rim on each side.
    cairo_move_to(cr, cx - 4, cy - 13);
    cairo_curve_to(cr, cx + 10, cy - 8, cx + 10, cy + 8, cx - 4, cy + 13);
    stroke(cr, hex(0x5a3a1a), 3.5);
    cairo_move_to(cr, cx - 4, cy - 13);
    cairo_curve_to(cr, cx + 10, cy - 8, cx + 10, cy + 8, cx - 4, cy + 13);
    stroke(cr, hex(0xb07a3a), 2);
    // The string joins the two limb tips in a straight vertical line at cx - 4.
    line(cr, cx - 4, cy - 13, cx - 4, cy + 13, hex(0xf0ece0), 0.8);
  })};
  art["sling"] = {icon(
      [](cairo_t* cr, double cx, double cy) {
        // Both cords start at the right and end at the pouch point (cx - 2, cy). The move_to
        // starts a second subpath, so one stroke draws both cords.
        cairo_move_to(cr, cx + 12, cy - 6);
        cairo_curve_to(cr, cx + 4, cy - 4, cx + 2, cy - 1, cx - 2, cy);
        cairo_move_to(cr, cx + 12, cy + 6);
        cairo_curve_to(cr, cx + 4, cy + 4, cx + 2, cy + 1, cx - 2, cy);
        stroke(cr, hex(0x8a6a40), 1.2);
        ellipse(cr, cx - 4, cy, 4, 5);
        ink(cr, hex(0xa07848), 0.8);
        // The stone is drawn last, over the left part of the pouch.
        circle(cr, cx - 6, cy, 3.5);
        ink(cr, hex(0x9a948c), 0.8);
      },
      28, 16)};
  art["jaw"] = {icon([](cairo_t* cr, double cx, double cy) {
    // The outer arc of radius 11 goes from 0.1π through the bottom to 0.9π. The inner arc of
    // radius 6 comes back the other way, and closing the path leaves a U-shaped band below (cx, cy
    // - 2).
    cairo_arc(cr, cx, cy - 2, 11, 0.1 * M_PI, 0.9 * M_PI);
    cairo_arc_negative(cr, cx, cy - 2, 6, 0.9 * M_PI, 0.1 * M_PI);
    cairo_close_path(cr);
    ink(cr, hex(0xf0e8d0), 1);
    for (int i = 0; i < 5; ++i) {
      // Five teeth on the inner edge at 0.2π to 0.8π, 0.15π apart.
      double a = (0.2 + i * 0.15) * M_PI;
      double x = cx + 6 * std::cos(a), y = cy - 2 + 6 * std::sin(a);
      // The tooth tip is 5 above its base and pulled 35% toward cx. At 0.2π the base is about 4.85
      // right of cx, so the tip sits about 1.7 further in.
      poly(cr, {x - 1.5, y, x + 1.5, y, x - (x - cx) * 0.35, y - 5});
      ink(cr, hex(0xffffff), 0.6);
    }
  })};
  art["gun"] = {icon([=](cairo_t* cr, double cx, double cy) {
    diagonal(cr, cx, cy, [=](cairo_t* cr) {
      // In the turned frame the barrel runs from x = -4 to 16. The wooden stock spans x = -16 to
      // -3 on the left, and the trigger hangs below at x = -3 to 2.
      rect(cr, -4, -2, 20, 3.4);
      ink(cr, hex(0x4a4a52), 0.8);
      poly(cr, {-16, 0, -5, -3, -3, 3, -14, 5});
      ink(cr, wood, 0.9);
      poly(cr, {-3, 1, 0, 6, 2, 1});
      ink(cr, hex(0x4a4a52), 0.7);
    });
  })};
  art["laser"] = {icon([](cairo_t* cr, double cx, double cy) {
    diagonal(cr, cx, cy, [](cairo_t* cr) {
      rrect(cr, -8, -4, 18, 7, 2);
      ink(cr, hex(0xe8ecf4), 0.9);
      // The muzzle runs from x = 10 to 16. In screen terms its end lies about (11.3, -11.3) from
      // the centre.
      rect(cr, 10, -1.5, 6, 3);
      ink(cr, hex(0x8a9aaa), 0.7);
      poly(cr, {-6, 2, -3, 9, 1, 9, 0, 2});
      ink(cr, hex(0x6a7a8a), 0.8);
      circle(cr, 3, -0.5, 2);
      fill(cr, hex(0xff3050));
    });
    // Drawn after diagonal has restored the frame, so it uses plain offsets: (cx + 12, cy - 12)
    // lands at the muzzle end.
    glow(cr, cx + 12, cy - 12, 5, hex(0xff4060, 0.8));
  })};
  art["textile"] = {icon([](cairo_t* cr, double cx, double cy) {
    rect(cr, cx - 12, cy - 6, 20, 14);
    ink_shaded(cr, hex(0x4a7ad0), cy - 6, cy + 8);
    // The rolled end of the bolt, an ellipse over the rectangle's right edge.
    ellipse(cr, cx + 8, cy + 1, 4, 7);
    ink(cr, hex(0x6a9ae8), 1);
    for (int i = 0; i < 3; ++i) line(cr, cx - 12, cy - 2 + i * 4, cx + 6, cy - 2 + i * 4, hex(0xe8b030), 1);
  })};
  art["threads"] = {icon([](cairo_t* cr, double cx, double cy) {
    // Flanges top and bottom, with the thread body between them from cy - 9 to cy + 9.
    rect(cr, cx - 8, cy - 12, 16, 3);
    ink(cr, hex(0xb88a50), 0.8);
    rect(cr, cx - 8, cy + 9, 16, 3);
    ink(cr, hex(0xb88a50), 0.8);
    rect(cr, cx - 6, cy - 9, 12, 18);
    ink_shaded(cr, hex(0xe8e0f0), cy - 9, cy + 9);
    // Slanted windings start at cy - 7 and step 2.5 while below cy + 8: six lines, the last at cy
    // + 5.5.
    for (double y = cy - 7; y < cy + 8; y += 2.5) line(cr, cx - 6, y, cx + 6, y + 1, hex(0xb8a8c8), 0.6);
    cairo_move_to(cr, cx + 6, cy + 4);
    cairo_curve_to(cr, cx + 12, cy + 6, cx + 8, cy + 12, cx + 13, cy + 13);
    stroke(cr, hex(0xb8a8c8), 0.8);
  })};
  art["jetpack"] = {icon([](cairo_t* cr, double cx, double cy) {
    // i takes only -1 and 1, so there are two tanks at cx ± 5, each with a flame below it.
    for (int i = -1; i <= 1; i += 2) {
      rrect(cr, cx + i * 5 - 4, cy - 12, 8, 19, 4);
      ink_shaded(cr, hex(0xc8ccd8), cy - 12, cy + 7);
      poly(cr, {cx + i * 5 - 3, cy + 7, cx + i * 5, cy + 14, cx + i * 5 + 3, cy + 7});
      ink(cr, hex(0xff8a20), 0.7);
    }
    rect(cr, cx - 2, cy - 6, 4, 6);
    ink(cr, hex(0xd84a3a), 0.7);
  })};
  art["spyglass"] = {icon([=](cairo_t* cr, double cx, double cy) {
    diagonal(cr, cx, cy, [=](cairo_t* cr) {
      // Three tube sections from the eyepiece to the wide end at x = 14: heights 6, 7.6 and 9.2.
      // The lens ellipse sits at that end.
      rect(cr, -14, -3, 9, 6);
      ink(cr, hex(0x8a5a2a), 0.8);
      rect(cr, -5, -3.8, 10, 7.6);
      ink(cr, gold_c, 0.8);
      rect(cr, 5, -4.6, 9, 9.2);
      ink(cr, hex(0x8a5a2a), 0.8);
      ellipse(cr, 14, 0, 1.4, 4.6);
      ink(cr, hex(0xa8d8f8), 0.6);
    });
  })};
  art["nuke"] = {icon([](cairo_t* cr, double cx, double cy) {
    // The body runs from cy - 9 to cy + 13. The tail fins sit above it at cy - 14 to cy - 7.
    ellipse(cr, cx, cy + 2, 9, 11);
    ink_shaded(cr, hex(0x5a6a4a), cy - 9, cy + 13);
    poly(cr, {cx - 6, cy - 7, cx - 8, cy - 14, cx + 8, cy - 14, cx + 6, cy - 7});
    ink(cr, hex(0x4a5a3a), 0.8);
    circle(cr, cx, cy + 3, 5);
    fill(cr, hex(0xf0d030));
    for (int i = 0; i < 3; ++i) {
      // Starting each wedge at the centre makes arc plus close a pie slice. The three start 2π/3
      // apart and each spans 1 radian (-1.1 to -0.1).
      cairo_move_to(cr, cx, cy + 3);
      cairo_arc(cr, cx, cy + 3, 4.5, i * 2 * M_PI / 3 - 1.1, i * 2 * M_PI / 3 - 0.1);
      cairo_close_path(cr);
      fill(cr, hex(0x2a2a2a));
    }
  })};
  art["gate_item"] = {icon([](cairo_t* cr, double cx, double cy) {
    rrect(cr, cx - 12, cy - 8, 24, 18, 3);
    ink_shaded(cr, hex(0x8a80a8), cy - 8, cy + 10);
    // Arc from π to 2π is the upper half-circle. The two line_to calls drop to the sill at cy + 8,
    // closing an arched doorway.
    cairo_arc(cr, cx, cy + 2, 6, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 6, cy + 8);
    cairo_line_to(cr, cx - 6, cy + 8);
    cairo_close_path(cr);
    radial(cr, cx, cy + 3, 0, 8, {{0, hex(0xffffff)}, {1, hex(0x7040e0)}});
    cairo_fill(cr);
    rect(cr, cx - 4, cy - 12, 8, 4);
    ink(cr, hex(0x6a5a3a), 0.8);
  })};
  art["catapult_item"] = {icon([](cairo_t* cr, double cx, double cy) {
    rrect(cr, cx - 13, cy - 2, 26, 13, 2);
    ink_shaded(cr, hex(0xc89a5a), cy - 2, cy + 11);
    line(cr, cx - 13, cy + 4, cx + 13, cy + 4, hex(0x7a5030), 0.8);
    // The throwing arm rises from (cx - 6, cy - 2) to (cx + 10, cy - 13). The arc from 0 to π
    // there is the lower half-circle of the bucket.
    line(cr, cx - 6, cy - 2, cx + 10, cy - 13, hex(0x7a5030), 2.2);
    cairo_arc(cr, cx + 10, cy - 13, 3, 0, M_PI);
    ink(cr, hex(0x6a4a2a), 0.8);
  })};
  art["helmet"] = {icon([](cairo_t* cr, double cx, double cy) {
    // The dome is the upper half-circle of radius 11. The brim widens to ±13 at cy + 6.
    cairo_arc(cr, cx, cy + 2, 11, M_PI, 2 * M_PI);
    cairo_line_to(cr, cx + 13, cy + 6);
    cairo_line_to(cr, cx - 13, cy + 6);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xe8ecf4), cy - 9, cy + 6);
    ellipse(cr, cx + 2, cy - 1, 7, 5);
    radial(cr, cx + 2, cy - 1, 0, 8, {{0, hex(0xa8e0ff)}, {1, hex(0x3a7ab0)}});
    cairo_fill(cr);
  })};
  art["metal_armor"] = {icon([](cairo_t* cr, double cx, double cy) {
    armor_body(cr, cx, cy, hex(0xb8c0cc));
    line(cr, cx, cy - 8, cx, cy + 11, hex(0x7a828c), 0.8);
    line(cr, cx - 7, cy + 4, cx + 7, cy + 4, hex(0x7a828c), 0.8);
  })};
  art["chainmail_armor"] = {icon([](cairo_t* cr, double cx, double cy) {
    armor_body(cr, cx, cy, hex(0x9aa0a8));
    cairo_save(cr);
    // This second armor_body uses zero alpha.
    armor_body(cr, cx, cy, hex(0x9aa0a8, 0));
    cairo_new_path(cr);
    // Rows every 3 from cy - 9 while below cy + 12: seven rows. Odd integer y shifts a row by 1,
    // so on a 32 canvas (cy = 16) the rows at y = 7, 13, 19 and 25 shift and the others don't.
    for (double y = cy - 9; y < cy + 12; y += 3)
      for (double x = cx - 10 + (static_cast<int>(y) % 2); x < cx + 10; x += 3) {
        circle(cr, x, y, 1);
        stroke(cr, hex(0x5a6068, 0.6), 0.5);
      }
    cairo_restore(cr);
  })};
  art["leather_armor"] = {icon([](cairo_t* cr, double cx, double cy) {
    armor_body(cr, cx, cy, hex(0x9a6a3a));
    // Three horizontal laces, 4 apart, from cy - 2.
    for (int i = 0; i < 3; ++i) line(cr, cx - 7, cy - 2 + i * 4, cx + 7, cy - 2 + i * 4, hex(0x6a4020), 0.8);
  })};
  art["material"] = {icon([](cairo_t* cr, double cx, double cy) {
    // Brick block on the lower left. The two planks drawn after it lie on its upper right.
    brick_wall(cr, cx - 12, cy - 1, 16, 12, hex(0xb05a3a));
    for (int i = 0; i < 2; ++i) {
      rect(cr, cx - 2, cy - 9 + i * 4, 15, 3.5);
      ink(cr, hex(0xd8b078), 0.7);
    }
  })};
  art["wheat_item"] = {icon([](cairo_t* cr, double cx, double cy) {
    for (int i = -2; i <= 2; ++i) {
      // Stalks start 1.5 apart at the bottom (cy + 13) and fan out to 4 apart at cy - 4. The ears
      // sit 4.5 apart above them.
      line(cr, cx + i * 1.5, cy + 13, cx + i * 4, cy - 4, hex(0xb8983a), 1.1);
      ellipse(cr, cx + i * 4.5, cy - 8, 2, 5.5);
      ink(cr, hex(0xe8c858), 0.6);
    }
    // The tie across all stalks at cy + 5.
    line(cr, cx - 4, cy + 5, cx + 4, cy + 5, hex(0x8a6a2a), 2);
  })};
  art["flag"] = {icon([](cairo_t* cr, double cx, double cy) {
    line(cr, cx - 8, cy + 14, cx - 8, cy - 13, hex(0x6a4a2a), 1.8);
    cairo_move_to(cr, cx - 7, cy - 12);
    // The top and bottom edges follow matching wave curves between the pole and x = cx + 12.
    cairo_curve_to(cr, cx, cy - 15, cx + 5, cy - 8, cx + 12, cy - 11);
    cairo_line_to(cr, cx + 12, cy);
    cairo_curve_to(cr, cx + 5, cy + 3, cx, cy - 4, cx - 7, cy - 1);
    cairo_close_path(cr);
    ink(cr, hex(0xf4f4f4), 1);
    circle(cr, cx + 2, cy - 6, 2.5);
    fill(cr, hex(0xd84a3a));
  })};
  art["standard_item"] = {icon([=](cairo_t* cr, double cx, double cy) {
    line(cr, cx, cy + 14, cx, cy - 14, hex(0x6a4a2a), 1.8);
    line(cr, cx - 10, cy - 10, cx + 10, cy - 10, hex(0x6a4a2a), 1.5);
    // Banner hung from the crossbar at cy - 10, with its point at the bottom (cx, cy + 8).
    poly(cr, {cx - 9, cy - 10, cx + 9, cy - 10, cx + 9, cy + 4, cx, cy + 8, cx - 9, cy + 4});
    ink(cr, hex(0x3a5ab0), 1);
    circle(cr, cx, cy - 2, 3.5);
    fill(cr, gold_c);
  })};
  art["chute"] = {icon([](cairo_t* cr, double cx, double cy) {
    // Upper half-circle of radius 13. Closing it adds the flat rim at cy - 2, and the shading
    // spans cy - 15 to cy - 2.
    cairo_arc(cr, cx, cy - 2, 13, M_PI, 2 * M_PI);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xe8683a), cy - 15, cy - 2);
    // Panel seams 4.3 apart at the top and 6 apart at the rim.
    for (int i = -1; i <= 1; ++i) line(cr, cx + i * 4.3, cy - 15, cx + i * 6, cy - 2, hex(0xf4f4f4), 1.4);
    // i is -1 and 1: two cords from the rim ends at ±13 to the crate corners at ±2.
    for (int i = -1; i <= 1; i += 2) line(cr, cx + i * 13, cy - 2, cx + i * 2, cy + 10, hex(0x5a5a5a), 0.7);
    rect(cr, cx - 3, cy + 8, 6, 6);
    ink(cr, hex(0x8a6a40), 0.8);
  })};
  art["cape"] = {icon([](cairo_t* cr, double cx, double cy) {
    cairo_move_to(cr, cx - 5, cy - 12);
    // The sides flare from ±5 at the collar to ±13 at the hem, cy + 13.
    cairo_curve_to(cr, cx - 10, cy - 10, cx - 12, cy, cx - 13, cy + 13);
    cairo_line_to(cr, cx + 13, cy + 13);
    cairo_curve_to(cr, cx + 12, cy, cx + 10, cy - 10, cx + 5, cy - 12);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0x4a8a4a), cy - 12, cy + 13);
    ellipse(cr, cx, cy - 5, 6, 7);
    fill(cr, hex(0x1a2a1a));
  })};
  // What shots leave behind.
  art["gun_shot"] = {{8, 32, [](cairo_t* cr, double w, double h) {
                        // Canvas 8x32. The gradient runs across the width only, clear at both
                        // edges and opaque in the middle, so the streak looks the same along its
                        // length.
                        rect(cr, 0, 0, w, h);
                        linear(cr, 0, 0, w, 0, {{0, hex(0xffe080, 0)}, {0.5, hex(0xffffd0, 1)}, {1, hex(0xffe080, 0)}});
                        cairo_fill(cr);
                      }}};
  art["laser_shot"] = {{12, 32, [](cairo_t* cr, double w, double h) {
                          rect(cr, 0, 0, w, h);
                          // Stops mirror each other about 0.5, giving a white core with red
                          // falling off to clear at both edges.
                          linear(cr, 0, 0, w, 0,
                                 {{0, hex(0xff2050, 0)},
                                  {0.3, hex(0xff4070, 0.8)},
                                  {0.5, hex(0xffffff, 1)},
                                  {0.7, hex(0xff4070, 0.8)},
                                  {1, hex(0xff2050, 0)}});
                          cairo_fill(cr);
                        }}};
  art["laser_effect"] = {{12, 12, [](cairo_t* cr, double w, double) {
                            // The canvas is square, so w/2 serves as both centre coordinates and
                            // the height argument goes unused.
                            glow(cr, w / 2, w / 2, w / 2, hex(0xff6080, 0.9));
                            circle(cr, w / 2, w / 2, 1.5);
                            fill(cr, hex(0xffffff));
                          }}};
  art["gun_smoke"] = {{20, 20, [](cairo_t* cr, double w, double) {
                         // Two puffs offset from the centre in opposite directions, the second
                         // smaller and lighter.
                         smoke_puff(cr, w / 2 - 2, w / 2 + 1, 5, hex(0xd8d8d8, 0.8));
                         smoke_puff(cr, w / 2 + 3, w / 2 - 2, 4, hex(0xe8e8e8, 0.7));
                       }}};
}
