// Animals and vehicles, drawn facing right and standing on the middle line of their frame, and
// the merchant pigeon's flapping frames (whole frames: it flies).
#include <cmath>

#include "art.h"

namespace {

// Sizes are in pixels. The body is an ellipse `length` wide and `height` tall, and its bottom sits
// `leg` above the ground line. The cow {30, 15, 10} has its body centre at g-17.5 and its top at
// g-25.
struct Beast {
  double length, height, leg;  // body size and leg length
  // `coat` colours the body and the legs; `dark` colours the hooves and the tail.
  Rgb coat, dark;
  // The head anchor sits `neck` body heights above the body centre. At the default 0.5 it is on
  // the body's top edge, at 1.0 (camel) half a body height above that top edge, and at 0.2
  // (elephant) inside the body.
  double neck = 0.5;  // head height over the body, in body heights
};

// A four-legged animal; extra draws markings over it.
void quadruped(cairo_t* cr, double x, double g, const Beast& b,
               const std::function<void(cairo_t*, double bx, double by)>& head,
               const std::function<void(cairo_t*, double bx, double by)>& extra = nullptr) {
  // For the cow, by = g - 10 - 7.5 = g - 17.5. The body's bottom is then at g - 10, which leaves
  // exactly `leg` pixels of leg down to the ground.
  double by = g - b.leg - b.height / 2;  // body centre
  for (int i = 0; i < 4; ++i) {          // legs, the far ones darker
    // `i / 2` picks the rear pair (0, at x - 0.35L) or the front pair (1, at x + 0.31L), and `i %
    // 2` shifts the far leg of each pair 3 px right. For L = 30 the legs stand at x-10.5, x-7.5,
    // x+9.3 and x+12.3.
    double lx = x - b.length * 0.35 + (i / 2) * b.length * 0.66 + (i % 2) * 3;
    // Each leg is stroked twice: wide in the shade(0.45) colour, then narrower in the coat colour,
    // so a rim of the darker colour outlines it. Near legs slant their foot one pixel forward and
    // far legs one pixel back.
    line(cr, lx, by, lx + (i % 2 ? -1 : 1), g - 1, (i % 2 ? b.coat.shade(0.7) : b.coat).shade(0.45), 4.2);
    line(cr, lx, by, lx + (i % 2 ? -1 : 1), g - 1, i % 2 ? b.coat.shade(0.75) : b.coat, 2.6);
    line(cr, lx - 1, g - 1, lx + 2, g - 1, b.dark, 2);
  }
  // Legs and tail come before the body ellipse, so the body hides where they join it.
  cairo_move_to(cr, x - b.length / 2, by - b.height * 0.2);  // tail
  cairo_curve_to(cr, x - b.length / 2 - 5, by, x - b.length / 2 - 4, by + b.height * 0.5, x - b.length / 2 - 6,
                 by + b.height * 0.6);
  stroke(cr, b.dark, 1.6);
  ellipse(cr, x, by, b.length / 2, b.height / 2);
  ink_shaded(cr, b.coat, by - b.height / 2, by + b.height / 2);
  // Markings get the body centre and are drawn after the body fill, so they lie on top of the
  // coat.
  if (extra) extra(cr, x, by);
  // The head is drawn last, at the front end of the body, so it overlaps the body.
  head(cr, x + b.length / 2, by - b.height * b.neck);
}

void eye(cairo_t* cr, double x, double y) {
  circle(cr, x, y, 1.1);
  fill(cr, hex(0x101010));
}

// `visible` is the height above the ground. Doubling it for the frame height puts the ground on
// the frame's middle line. The animal is centred 2 px left of the frame centre.
Art animal(int w, int visible, std::function<void(cairo_t*, double x, double g)> draw) {
  return {w, 2 * visible, [draw](cairo_t* cr, double w, double h) { draw(cr, w / 2 - 2, h / 2); }};
}

// A wing from the shoulder to its tip: a broad leaf, its leading edge on the side of `up`, its
// trailing edge feathered.
void wing(cairo_t* cr, double sx, double sy, double tx, double ty, const Rgb& c) {
  // `width` is how far the leaf bulges from the shoulder-to-tip axis.
  double len = std::hypot(tx - sx, ty - sy), width = 7;
  cairo_save(cr);
  cairo_translate(cr, sx, sy);
  // After the rotation, the x axis runs from the shoulder to the tip, so the outline below is
  // built as if the wing lay flat along x.
  cairo_rotate(cr, std::atan2(ty - sy, tx - sx));
  cairo_move_to(cr, 0, 0);
  // The leading edge bulges to negative y in the rotated frame, up to `width` near a third of the
  // length.
  cairo_curve_to(cr, len * 0.3, -width, len * 0.8, -width * 0.6, len, 0);
  // The trailing edge returns from the tip to the shoulder in four scallops, each ending a quarter
  // length further back at 0.35 width. The fourth ends at x = 0, and close_path joins it to the
  // shoulder.
  for (int k = 1; k <= 4; ++k) {
    double x = len * (1 - k / 4.0);
    cairo_curve_to(cr, x + len * 0.1, width * 0.9, x + len * 0.05, width * 0.9, x, width * 0.35);
  }
  cairo_close_path(cr);
  // Cairo keeps the built path through the restore, so the fill happens unrotated. The shading
  // span is therefore taken from the shoulder and tip y values, padded by the wing width.
  cairo_restore(cr);
  ink_shaded(cr, c, std::min(sy, ty) - width, std::max(sy, ty) + width, 1);
}

// `frame` indexes the tip tables (0 wings up, 1 level, 2 down). `left` mirrors the frame about its
// vertical centre line by translating by w and flipping x.
void pigeon_frame(cairo_t* cr, double w, double h, int frame, bool left) {
  cairo_save(cr);
  if (left) {
    cairo_translate(cr, w, 0);
    cairo_scale(cr, -1, 1);
  }
  // Frame 0 is 40 tall and its body sits 5 px below centre (cy = 25), which leaves room for the
  // raised tip at cy-17 = 8. Frames 1 and 2 are 36 tall with cy = 20, so the lowered tip at cy+11
  // = 31 stays inside the frame.
  double cx = w / 2, cy = h / 2 + (frame == 0 ? 5 : 2);
  Rgb grey = hex(0xa8acb8), dark = hex(0x5a5e6a);
  const double tip_y[3] = {-17, -3, 11}, tip_x[3] = {-8, -16, -10};
  // The far wing is shifted 3 px forward and 2 px up, takes a shade(0.8) tint, and is drawn first
  // so the body covers its root.
  wing(cr, cx, cy - 3, cx + tip_x[frame] + 3, cy + tip_y[frame] - 2, grey.shade(0.8));  // far wing
  poly(cr, {cx - 11, cy, cx - 21, cy - 3, cx - 22, cy + 3, cx - 11, cy + 4});           // tail
  ink(cr, dark, 1);
  ellipse(cr, cx, cy, 12.5, 6.2);
  ink_shaded(cr, grey, cy - 6, cy + 6);
  // The head circle sits forward and above the body; the beak and eye below are placed relative to
  // it.
  circle(cr, cx + 12, cy - 5, 4.6);
  ink(cr, hex(0x7a8090), 1);
  ellipse(cr, cx + 8.5, cy - 1.5, 3, 2.5);
  fill(cr, hex(0x6ab0a0, 0.8));  // the green sheen of the neck
  poly(cr, {cx + 16, cy - 6, cx + 20.5, cy - 4, cx + 16, cy - 3});
  ink(cr, hex(0xe8a060), 0.6);
  eye(cr, cx + 13.2, cy - 6);
  // a small parcel under the body: it carries goods
  line(cr, cx, cy + 5, cx, cy + 7, dark, 0.8);
  // The parcel hangs from a 2 px string below the body; the near wing is drawn after it and can
  // overlap it.
  rect(cr, cx - 3.5, cy + 7, 7, 5);
  ink(cr, hex(0xc89a5a), 0.8);
  // The near wing is drawn last, over the body and the parcel, in a shade(1.1) tint.
  wing(cr, cx - 2, cy - 2, cx + tip_x[frame], cy + tip_y[frame], grey.shade(1.1));  // near wing
  cairo_restore(cr);
}

}  // namespace

// Each map entry is a list of frames. Every unit here has one frame except the pigeons, which get
// three.
void add_unit_art(ArtMap& art) {
  // The frame is 52 by 68 with the ground at y 34. The cow's body top is at 34 - 10 - 15 = 9.
  art["cow"] = {animal(52, 34, [](cairo_t* cr, double x, double g) {
    Beast b{30, 15, 10, hex(0xf4f0e8), hex(0x3a3430)};
    quadruped(
        cr, x, g, b,
        [](cairo_t* cr, double hx, double hy) {
          // Head coordinates are relative to the anchor that quadruped passes: the front end of
          // the body, raised by `neck`.
          ellipse(cr, hx + 2, hy + 2, 5.5, 4.5);
          ink(cr, hex(0xf4f0e8), 1);
          ellipse(cr, hx + 6, hy + 4, 3, 2.5);
          ink(cr, hex(0xf0b0a8), 0.8);
          line(cr, hx - 1, hy - 2, hx - 3, hy - 6, hex(0xe8e0c8), 1.5);
          eye(cr, hx + 3, hy);
        },
        [](cairo_t* cr, double bx, double by) {
          // Markings are relative to the body centre; these two spots fall inside the 30 by 15
          // body.
          ellipse(cr, bx - 5, by - 2, 5, 4);
          fill(cr, hex(0x2a2624));
          ellipse(cr, bx + 7, by + 2, 4, 3);
          fill(cr, hex(0x2a2624));
        });
  })};
  art["horse"] = {animal(56, 40, [](cairo_t* cr, double x, double g) {
    // The horse uses the default neck 0.5, so its anchor is on the body's top edge. The head
    // polygon reaches down to hy+8, into the body, to form the neck.
    Beast b{30, 13, 15, hex(0x9a6030), hex(0x3a2210)};
    quadruped(cr, x, g, b, [](cairo_t* cr, double hx, double hy) {
      poly(cr, {hx - 6, hy + 8, hx - 3, hy - 6, hx + 4, hy - 8, hx + 10, hy - 2, hx + 8, hy + 1, hx + 2, hy - 1, hx + 2,
                hy + 8});
      ink(cr, hex(0x9a6030), 1);
      // The mane runs along the back of the neck: a curve stroked wide in the dark colour.
      cairo_move_to(cr, hx - 4, hy - 6);
      cairo_curve_to(cr, hx - 8, hy - 2, hx - 8, hy + 4, hx - 7, hy + 8);
      stroke(cr, hex(0x3a2210), 2.4);
      eye(cr, hx + 3, hy - 4);
    });
  })};
  art["wolf"] = {animal(44, 26, [](cairo_t* cr, double x, double g) {
    Beast b{24, 9, 9, hex(0x8a8a90), hex(0x3a3a40)};
    // The wolf's head is a single polygon around the anchor, with the eye drawn over it.
    quadruped(cr, x, g, b, [](cairo_t* cr, double hx, double hy) {
      poly(cr, {hx - 3, hy + 4, hx - 2, hy - 3, hx, hy - 7, hx + 2, hy - 3, hx + 10, hy + 1, hx + 3, hy + 5});
      ink(cr, hex(0x8a8a90), 1);
      eye(cr, hx + 2, hy);
      line(cr, hx + 4, hy + 3.5, hx + 9, hy + 2, hex(0xffffff), 0.8);
    });
  })};
  art["cheetah"] = {animal(48, 26, [](cairo_t* cr, double x, double g) {
    Beast b{28, 8, 11, hex(0xe8b850), hex(0x3a2a10)};
    quadruped(
        cr, x, g, b,
        [](cairo_t* cr, double hx, double hy) {
          circle(cr, hx + 1, hy + 1, 4.5);
          ink(cr, hex(0xe8b850), 1);
          line(cr, hx + 2, hy + 1, hx + 2, hy + 5, hex(0x3a2a10), 0.8);
          eye(cr, hx + 2, hy - 0.5);
        },
        [](cairo_t* cr, double bx, double by) {
          // The Rng is built inside the drawing lambda, so each draw starts again from the
          // "cheetah" seed.
          Rng rng("cheetah");
          for (int i = 0; i < 12; ++i) {
            // Spots spread over ±12 by ±3 around the centre, inside the 28 by 8 body, which
            // reaches ±14 by ±4.
            circle(cr, bx + rng.real(-12, 12), by + rng.real(-3, 3), 0.9);
            fill(cr, hex(0x2a2010));
          }
        });
  })};
  art["camel"] = {animal(56, 44, [](cairo_t* cr, double x, double g) {
    // With neck 1.0 the anchor is 12 px above the body centre. The neck line below therefore
    // starts at hy+12, level with the centre, and rises to the head.
    Beast b{28, 12, 16, hex(0xc8a060), hex(0x6a4a20), 1.0};
    quadruped(
        cr, x, g, b,
        [](cairo_t* cr, double hx, double hy) {
          // The neck is stroked twice, 5 wide and then 3.5 wide over it, which outlines it like
          // the legs.
          line(cr, hx - 4, hy + 12, hx + 2, hy - 2, hex(0xc8a060).shade(0.45), 5);
          line(cr, hx - 4, hy + 12, hx + 2, hy - 2, hex(0xc8a060), 3.5);
          ellipse(cr, hx + 4, hy - 2, 5, 3);
          ink(cr, hex(0xc8a060), 1);
          eye(cr, hx + 4, hy - 3);
        },
        [](cairo_t* cr, double bx, double by) {
          // An arc from π to 2π is the upper half circle, since y grows downwards. Centred 4 above
          // the body centre with radius 8, the hump reaches 12 above the centre, 6 above the
          // body's top.
          cairo_arc(cr, bx - 2, by - 4, 8, M_PI, 2 * M_PI);
          ink(cr, hex(0xc8a060), 1);
        });
  })};
  art["elephant"] = {animal(64, 48, [](cairo_t* cr, double x, double g) {
    // Neck 0.2 puts the anchor 4.4 px above the body centre, so the radius-9 head overlaps the
    // front of the body.
    Beast b{38, 22, 14, hex(0x9a9aa4), hex(0x4a4a52), 0.2};
    quadruped(cr, x, g, b, [](cairo_t* cr, double hx, double hy) {
      circle(cr, hx, hy, 9);
      ink(cr, hex(0x9a9aa4), 1);
      // The trunk path is built and stroked twice, 5 wide in the dark colour and then 3.4 in the
      // coat colour, because each stroke consumes the path.
      cairo_move_to(cr, hx + 6, hy + 2);
      cairo_curve_to(cr, hx + 12, hy + 8, hx + 10, hy + 16, hx + 13, hy + 20);
      stroke(cr, hex(0x4a4a52), 5);
      cairo_move_to(cr, hx + 6, hy + 2);
      cairo_curve_to(cr, hx + 12, hy + 8, hx + 10, hy + 16, hx + 13, hy + 20);
      stroke(cr, hex(0x9a9aa4), 3.4);
      ellipse(cr, hx - 5, hy + 1, 6, 9);
      ink(cr, hex(0x8a8a94), 1);
      line(cr, hx + 5, hy + 6, hx + 10, hy + 9, hex(0xf4f0e0), 2);
      eye(cr, hx + 3, hy - 2);
    });
  })};
  // The dino is drawn directly rather than through quadruped. The far leg comes first, then the
  // tail and body, the near leg, the head, the teeth, the eye and the arm, each over the last.
  art["dino"] = {animal(64, 60, [](cairo_t* cr, double x, double g) {
    Rgb skin = hex(0x5a9a48);
    line(cr, x - 2, g - 24, x + 2, g - 3, skin.shade(0.5), 6);  // far leg
    cairo_move_to(cr, x - 6, g - 30);                           // tail and body
    cairo_curve_to(cr, x - 20, g - 30, x - 26, g - 22, x - 30, g - 16);
    cairo_curve_to(cr, x - 22, g - 20, x - 12, g - 18, x - 4, g - 16);
    cairo_curve_to(cr, x + 6, g - 14, x + 12, g - 24, x + 12, g - 34);
    cairo_curve_to(cr, x + 10, g - 42, x, g - 40, x - 6, g - 30);
    cairo_close_path(cr);
    ink_shaded(cr, skin, g - 42, g - 14);
    // The near leg uses the same two-stroke outline as the animals' legs.
    line(cr, x + 2, g - 22, x + 6, g - 3.5, skin.shade(0.45), 7);
    line(cr, x + 2, g - 22, x + 6, g - 3.5, skin, 5);
    poly(cr, {x + 6, g - 40, x + 12, g - 50, x + 26, g - 48, x + 28, g - 42, x + 18, g - 40, x + 22, g - 36, x + 12,
              g - 34});
    ink(cr, skin, 1);
    for (int i = 0; i < 4; ++i) {
      // Four white teeth, 3 px apart, hang along the jaw line at g-41.
      poly(cr, {x + 16 + i * 3, g - 41, x + 17.5 + i * 3, g - 38.5, x + 19 + i * 3, g - 41});
      fill(cr, hex(0xffffff));
    }
    eye(cr, x + 17, g - 46);
    line(cr, x + 10, g - 30, x + 15, g - 27, skin.shade(0.5), 1.6);  // the small arm
  })};
  // The frame is 44 by 128, with the ground on the middle line. The basket stands on the ground,
  // and ropes run from its top corners out to the envelope's base at g-30.
  art["small_balloon"] = {animal(44, 64, [](cairo_t* cr, double x, double g) {
    rect(cr, x - 6, g - 9, 12, 9);
    ink(cr, hex(0xa07848), 1);
    for (int i = -1; i <= 1; i += 2) line(cr, x + i * 5, g - 9, x + i * 12, g - 30, hex(0x5a4a3a), 0.8);
    cairo_move_to(cr, x - 8, g - 28);
    // The envelope runs from g-28 up to g-62; the two curves mirror each other about x.
    cairo_curve_to(cr, x - 24, g - 40, x - 18, g - 62, x, g - 62);
    cairo_curve_to(cr, x + 18, g - 62, x + 24, g - 40, x + 8, g - 28);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xe85a3a), g - 62, g - 28);
    // Three seams run from the base (at x-3, x, x+3) to the crown point (x, g-62), curving out by
    // i*14.
    for (int i = -1; i <= 1; ++i) {
      cairo_move_to(cr, x + i * 3, g - 28);
      cairo_curve_to(cr, x + i * 14, g - 40, x + i * 10, g - 58, x, g - 62);
      stroke(cr, hex(0xf8e060), 1.6);
    }
  })};
  // The gondola carries four windows 7 px apart. The envelope is an ellipse 80 by 26 centred 32 px
  // above the ground.
  art["large_balloon"] = {animal(88, 48, [](cairo_t* cr, double x, double g) {
    rect(cr, x - 14, g - 10, 28, 9);
    ink(cr, hex(0x8a6a40), 1);
    for (int i = 0; i < 4; ++i) window(cr, x - 12 + i * 7, g - 8, 4, 4, hex(0xf0d890));
    for (int i = -1; i <= 1; i += 2) line(cr, x + i * 12, g - 10, x + i * 22, g - 22, hex(0x5a4a3a), 0.8);
    ellipse(cr, x, g - 32, 40, 13);
    ink_shaded(cr, hex(0xd8dce4), g - 45, g - 19);
    // Ribs move inwards 1.5 px at each end per step from the centre, so the outer ribs at ±26 stay
    // inside the curved envelope.
    for (int i = -2; i <= 2; ++i)
      line(cr, x + i * 13, g - 44 + std::abs(i) * 1.5, x + i * 13, g - 20 - std::abs(i) * 1.5, hex(0xa8acb8), 0.8);
    // A tail fin, drawn behind the envelope's left end.
    poly(cr, {x - 38, g - 32, x - 46, g - 44, x - 44, g - 32, x - 46, g - 20});
    ink(cr, hex(0xd84a3a), 1);
  })};
  // A hull, a mast up to g-50 and a sail in three turns 11 px apart, starting at y0 = g-16, g-27
  // and g-38.
  art["screw"] = {animal(56, 56, [](cairo_t* cr, double x, double g) {
    Rgb wood = hex(0x9a6a3a);
    rect(cr, x - 18, g - 7, 36, 5);
    ink(cr, wood, 1);
    for (int i = -1; i <= 1; i += 2) line(cr, x + i * 14, g - 2, x + i * 16, g - 1, wood, 2);
    line(cr, x, g - 7, x, g - 50, wood.shade(0.7), 2.5);
    for (int k = 0; k < 3; ++k) {  // the sail wound round the mast
      double y0 = g - 16 - k * 11;
      cairo_move_to(cr, x - 2, y0);
      // Each turn sweeps left of the mast and back across to the right. The inner curves return to
      // the start to close it into a band.
      cairo_curve_to(cr, x - 22, y0 - 2, x - 20, y0 - 8, x, y0 - 9);
      cairo_curve_to(cr, x + 20, y0 - 10, x + 22, y0 - 16, x + 2, y0 - 17);
      cairo_line_to(cr, x + 2, y0 - 12);
      cairo_curve_to(cr, x + 14, y0 - 10, x + 12, y0 - 6, x, y0 - 5);
      cairo_curve_to(cr, x - 14, y0 - 4, x - 12, y0, x - 2, y0 + 3);
      cairo_close_path(cr);
      ink(cr, hex(0xf0e4c8), 1);
    }
  })};
  // The parts are drawn back to front: wheels, upper wing, struts, fuselage and tail, then the
  // lower wing across the fuselage, the pilot and the propeller.
  art["plane"] = {animal(64, 28, [](cairo_t* cr, double x, double g) {
    for (int i = -1; i <= 1; i += 2) {
      circle(cr, x - 4 + i * 6, g - 3, 3);
      ink(cr, hex(0x2a2a2a), 0.8);
    }
    rect(cr, x - 14, g - 26, 30, 3);
    ink(cr, hex(0xd8b030), 1);  // upper wing
    line(cr, x - 10, g - 23, x - 10, g - 12, hex(0x5a4a3a), 1);
    line(cr, x + 10, g - 23, x + 10, g - 12, hex(0x5a4a3a), 1);
    cairo_move_to(cr, x - 26, g - 14);
    cairo_curve_to(cr, x - 10, g - 20, x + 14, g - 20, x + 22, g - 15);
    cairo_line_to(cr, x + 22, g - 8);
    cairo_curve_to(cr, x + 10, g - 6, x - 10, g - 8, x - 26, g - 12);
    cairo_close_path(cr);
    ink_shaded(cr, hex(0xd84a3a), g - 20, g - 7);
    poly(cr, {x - 26, g - 13, x - 30, g - 24, x - 23, g - 15});
    ink(cr, hex(0xd84a3a), 1);
    rect(cr, x - 14, g - 11, 30, 3);
    ink(cr, hex(0xd8b030), 1);  // lower wing
    circle(cr, x + 2, g - 17, 2.5);
    fill(cr, hex(0x6a4a2a));  // the pilot
    rect(cr, x + 22, g - 18, 2, 13);
    ink(cr, hex(0x8a8a92), 0.6);
  })};
  // The rocket lies with its nose to the right, in the right half of its frame: standing, the
  // frame is turned so that its right points up from the ground.
  art["rocket"] = {{128, 24, [](cairo_t* cr, double w, double h) {
                      // The origin moves to the frame's middle and w is halved. Everything after
                      // this lies in the right half, and the nose tip at w-2 = 62 lands 2 px
                      // inside the frame's right edge.
                      cairo_translate(cr, w / 2, 0);
                      w /= 2;
                      double cy = h / 2;
                      // The two fins are drawn before the body so the body covers their roots.
                      poly(cr, {4, cy - 6, 10, cy - 11, 14, cy - 6});
                      ink(cr, hex(0xd84a3a), 0.8);
                      poly(cr, {4, cy + 6, 10, cy + 11, 14, cy + 6});
                      ink(cr, hex(0xd84a3a), 0.8);
                      cairo_move_to(cr, 6, cy - 6);
                      cairo_line_to(cr, 46, cy - 6);
                      cairo_curve_to(cr, 54, cy - 6, 60, cy - 2, w - 2, cy);
                      cairo_curve_to(cr, 60, cy + 2, 54, cy + 6, 46, cy + 6);
                      cairo_line_to(cr, 6, cy + 6);
                      cairo_close_path(cr);
                      // A vertical gradient from white at the top edge to grey at the bottom.
                      // fill_preserve keeps the path for the outline stroke.
                      linear(cr, 0, cy - 6, 0, cy + 6, {{0, hex(0xffffff)}, {1, hex(0xb8bcc8)}});
                      cairo_fill_preserve(cr);
                      stroke(cr, hex(0x5a5e6a), 1);
                      rect(cr, 30, cy - 6, 4, 12);
                      fill(cr, hex(0xd84a3a));
                      circle(cr, 42, cy, 2.5);
                      ink(cr, hex(0x6ab0e0), 0.8);
                      // The flame points left out of the tail at x = 1.
                      poly(cr, {6, cy - 4, 1, cy, 6, cy + 4});
                      ink(cr, hex(0xffa030), 0.6);
                    }}};
  // The pigeon's frames are fixed in size: wings up, level, down.
  const int heights[3] = {40, 36, 36};
  // Frames are pushed in the order f = 0, 1, 2, so a frame's index is its wing position. Each
  // lambda captures f by value.
  for (int f = 0; f < 3; ++f) {
    art["pigeon"].push_back(
        {52, heights[f], [f](cairo_t* cr, double w, double h) { pigeon_frame(cr, w, h, f, false); }});
    // The left-facing list gets the same three sizes, drawn mirrored.
    art["pigeon_l"].push_back(
        {52, heights[f], [f](cairo_t* cr, double w, double h) { pigeon_frame(cr, w, h, f, true); }});
  }
}
