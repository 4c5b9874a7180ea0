// The layered characters: sheets of 64-pixel cells whose rows 576, 704, 832 and 960 hold six
// frames of walking left, walking right, slashing left and slashing right. Every layer is drawn
// on one shared skeleton per frame, so body, clothes, hair and weapons line up when stacked.
// Clothes, belt and hair are white and grey so that the game's tint colours them.
#include <cmath>

#include "art.h"

namespace {

// The sheet is six 64-pixel cells wide. Rows 576, 704, 832 and 960 are cell rows 9, 11, 13 and 15,
// and the rest of the sheet stays transparent.
constexpr int cell = 64, sheet_w = 6 * cell, sheet_h = 1024;
constexpr int row_walk_left = 576, row_walk_right = 704, row_slash_left = 832, row_slash_right = 960;

struct P {
  double x = 0, y = 0;
};

// One pose, facing right: +x is forward.
struct Pose {
  P head;  // centre of the head
  double head_r = 6.5;
  P neck, shoulder, hip;
  P elbow[2], hand[2];  // 0 the far arm, 1 the near arm
  P knee[2], foot[2];   // 0 the far leg, 1 the near leg
  // Only the slash pose sets lean. It shifts the head, neck and shoulder forward but not the hip.
  double lean = 0;
  bool female = false;
  bool slashing = false;
};

// Angle 0 points down (+y) and positive angles point forward (+x). For example, at({0,0}, 10, π/2)
// gives about {10, 0}.
P at(P from, double length, double angle) {  // angle from straight down, positive forward
  return {from.x + length * std::sin(angle), from.y + length * std::cos(angle)};
}

Pose pose(bool female, bool slash, int frame) {
  Pose p;
  p.female = female;
  p.slashing = slash;
  const double thigh = 9.5, shin = 9.5, upper = 8, fore = 7.5;
  // Phase for frame f is (f+0.5)·π/3, so sin(phase) runs 0.5, 1, 0.5, -0.5, -1, -0.5 over the six
  // frames.
  double phase = (frame + 0.5) * 2 * M_PI / 6;  // passing and stretched poses in turn
  // Bob is 0 where |sin| is 0.5 and -0.6 (raised) at frames 1 and 4, where a leg passes under the
  // body.
  double bob = slash ? 0 : -std::fabs(std::sin(phase)) * 1.2 + 0.6;
  p.hip = {32, 41 + bob};
  p.shoulder = {32.5, 27.5 + bob};
  p.neck = {33, 24.5 + bob};
  p.head = {33.5, 18.5 + bob};
  if (female) p.head_r = 6.2;
  if (!slash) {
    // Frame 1 gives swing 0.5 rad: the near leg 0.5 forward and the far leg 0.5 back.
    double swing = 0.5 * std::sin(phase);
    for (int leg = 0; leg < 2; ++leg) {
      double a = leg == 1 ? swing : -swing;
      // The knee bends on the leg that swings forward through the air.
      double lift = std::max(0.0, std::cos(phase + (leg == 1 ? 0 : M_PI))) * 0.6;
      // The thigh tips forward by lift·0.5 and the shin back by lift·0.4, which bends the knee.
      p.knee[leg] = at(p.hip, thigh, a + lift * 0.5);
      p.foot[leg] = at(p.knee[leg], shin, a - lift * 0.4);
    }
    for (int arm = 0; arm < 2; ++arm) {
      // Arms swing against the legs on the same side, at 0.9 of the leg swing.
      double a = arm == 1 ? -swing * 0.9 : swing * 0.9;
      p.elbow[arm] = at(p.shoulder, upper, a);
      // The forearm always angles 0.35 rad further forward than the upper arm.
      p.hand[arm] = at(p.elbow[arm], fore, a + 0.35);
    }
  } else {
    // A wide stance, the near arm sweeping from behind the head down to the front.
    p.lean = 0.08 * std::sin(frame * M_PI / 5);
    p.knee[1] = at(p.hip, thigh, 0.45);
    p.foot[1] = at(p.knee[1], shin, 0.1);
    p.knee[0] = at(p.hip, thigh, -0.35);
    p.foot[0] = at(p.knee[0], shin, -0.45);
    // Values near ±π point up. Negative values lie behind the head (frames 0 and 1), and positive
    // values sweep over and down in front, ending at 0.9, forward and low.
    const double sweep[6] = {-2.6, -2.9, 2.8, 2.2, 1.5, 0.9};  // radians from straight down
    double a = sweep[frame];
    p.elbow[1] = at(p.shoulder, upper, a);
    // The forearm bends 0.5 forward while the arm is behind the head, then trails by 0.2 through
    // the swing.
    p.hand[1] = at(p.elbow[1], fore, a + (frame < 2 ? 0.5 : -0.2));
    p.elbow[0] = at(p.shoulder, upper, 0.5);
    p.hand[0] = at(p.elbow[0], fore, 1.3);
    p.head.x += p.lean * 8;
    p.neck.x += p.lean * 6;
    p.shoulder.x += p.lean * 5;
  }
  // Feet never sink under the ground line.
  for (auto& f : p.foot) f.y = std::min(f.y, 60.0);
  return p;
}

// The same polyline is stroked twice: first in the 0.45 shade, 1.6 wider, so 0.8 of it shows as an
// outline on each side of the coloured stroke. Passing b equal to c draws a single straight
// segment.
void limb(cairo_t* cr, P a, P b, P c, double w, const Rgb& color) {
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  stroke(cr, color.shade(0.45), w + 1.6);
  cairo_move_to(cr, a.x, a.y);
  cairo_line_to(cr, b.x, b.y);
  cairo_line_to(cr, c.x, c.y);
  stroke(cr, color, w);
}

// The torso as a path.
void torso_path(cairo_t* cr, const Pose& p, double grow = 0) {
  // Grow pushes every edge outward, so a layer drawn with grow covers the skin torso under it.
  double top = p.shoulder.y - 2 - grow, bottom = p.hip.y + 1 + grow;
  double back = p.female ? 4.2 : 4.8, front = p.female ? 4.6 : 4.8;
  double sx = p.shoulder.x, hx = p.hip.x;
  cairo_move_to(cr, sx - back - grow, top + 1);
  cairo_curve_to(cr, sx - back, top - 1, sx + front, top - 1, sx + front + grow, top + 1.5);
  // Only the female shape adds the chest curve, and its hip corners sit 0.6 further out.
  if (p.female)
    cairo_curve_to(cr, sx + front + 1.8, top + 4, sx + front + 1, top + 7, (sx + hx) / 2 + front - 0.8, top + 8);
  cairo_line_to(cr, hx + front + 0.5 + grow + (p.female ? 0.6 : 0), bottom);
  cairo_line_to(cr, hx - back - 0.5 - grow - (p.female ? 0.6 : 0), bottom);
  // Only the path is built; the caller fills it.
  cairo_close_path(cr);
}

// Draws the far limb, then the torso part, then the near limb; limb-only layers keep the far limb
// off the torso so that it stays behind the chest of earlier layers.
struct Part {
  // Side 0 is the far limb and side 1 the near one; each layer chooses its own shade for side 0.
  std::function<void(cairo_t*, const Pose&, int side)> limbs;  // side 0 far, 1 near
  std::function<void(cairo_t*, const Pose&)> torso;
};

void draw_part(cairo_t* cr, const Pose& p, const Part& part) {
  if (part.limbs) {
    cairo_save(cr);
    // With no torso of its own, the far limb is clipped to the cell minus the torso grown by 0.5.
    // The even-odd rule turns the cell rectangle plus the torso path into a hole there.
    if (!part.torso) {
      rect(cr, 0, 0, cell, cell);
      torso_path(cr, p, 0.5);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
      cairo_clip(cr);
      // The fill rule returns to winding before the limb callback runs, so the limb's own fills
      // are not drawn with even-odd.
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    }
    part.limbs(cr, p, 0);
    cairo_restore(cr);
  }
  if (part.torso) part.torso(cr, p);
  // The near limb goes last, over this layer's torso.
  if (part.limbs) part.limbs(cr, p, 1);
}

using Layer = std::function<void(cairo_t*, const Pose&)>;

// --- The body
Layer body(Rgb skin) {
  return [skin](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [skin](cairo_t* cr, const Pose& p, int s) {
      // Far limbs use shade 0.82 of the skin, and the near limbs the skin itself.
      Rgb c = s ? skin : skin.shade(0.82);
      limb(cr, p.hip, p.knee[s], p.foot[s], 3.6, c);
      limb(cr, p.shoulder, p.elbow[s], p.hand[s], 2.8, c);
      circle(cr, p.hand[s].x, p.hand[s].y, 1.8);
      ink(cr, c, 0.7);
    };
    part.torso = [skin](cairo_t* cr, const Pose& p) {
      torso_path(cr, p);
      ink_shaded(cr, skin, p.shoulder.y - 2, p.hip.y + 1);
      // briefs
      rect(cr, p.hip.x - 5, p.hip.y - 3, 10.3, 5);
      ink(cr, hex(0x6a6a70), 0.7);
    };
    draw_part(cr, p, part);
    // neck and head
    line(cr, p.neck.x, p.neck.y + 2, p.head.x - 0.5, p.head.y + 3, skin.shade(0.9), 3.4);
    circle(cr, p.head.x, p.head.y, p.head_r);
    ink_shaded(cr, skin, p.head.y - p.head_r, p.head.y + p.head_r, 1.1);
    poly(cr, {p.head.x + p.head_r - 0.6, p.head.y - 0.5, p.head.x + p.head_r + 1.6, p.head.y + 2,
              p.head.x + p.head_r - 0.2, p.head.y + 2.6});
    ink(cr, skin, 0.6);  // nose
    circle(cr, p.head.x + 3.4, p.head.y - 1, 0.95);
    fill(cr, hex(0x1a1410));  // eye
    ellipse(cr, p.head.x - 1.2, p.head.y + 0.6, 1.3, 1.9);
    ink(cr, skin.shade(0.9), 0.6);                                                                // ear
    line(cr, p.head.x + 3, p.head.y + 3.6, p.head.x + 5, p.head.y + 3.4, skin.shade(0.55), 0.7);  // mouth
  };
}

// --- Clothes (white and grey, for tinting) and armour (their own colours)
const Rgb white = hex(0xf4f4f4);

Layer shirt(bool long_sleeves) {
  return [long_sleeves](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [long_sleeves](cairo_t* cr, const Pose& p, int s) {
      Rgb c = s ? white : white.shade(0.8);
      if (long_sleeves) {
        // The sleeve ends 6 pixels past the elbow along the forearm. atan2(dx, dy) gives the angle
        // in the same down-is-zero convention that at() uses.
        limb(cr, p.shoulder, p.elbow[s],
             at(p.elbow[s], 6, std::atan2(p.hand[s].x - p.elbow[s].x, p.hand[s].y - p.elbow[s].y)), 3.4, c);
      } else {
        // The short sleeve covers 35% of the upper arm and is drawn as one segment by passing e
        // twice.
        P e = {p.shoulder.x + (p.elbow[s].x - p.shoulder.x) * 0.35,
               p.shoulder.y + (p.elbow[s].y - p.shoulder.y) * 0.35};
        limb(cr, p.shoulder, e, e, 3.6, c);
      }
    };
    part.torso = [](cairo_t* cr, const Pose& p) {
      // Grown by 0.6 so the shirt hides the skin torso's edge.
      torso_path(cr, p, 0.6);
      ink_shaded(cr, white, p.shoulder.y - 2, p.hip.y);
      line(cr, p.shoulder.x + 1, p.shoulder.y - 1.5, p.shoulder.x + 3.5, p.shoulder.y + 2, hex(0xa0a0a0), 0.8);
    };
    draw_part(cr, p, part);
  };
}

Layer pants(const Rgb& c) {
  return [c](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [c](cairo_t* cr, const Pose& p, int s) {
      // Trousers stop at 80% of the shin so an ankle shows above the shoe.
      P ankle = {p.knee[s].x + (p.foot[s].x - p.knee[s].x) * 0.8, p.knee[s].y + (p.foot[s].y - p.knee[s].y) * 0.8};
      limb(cr, p.hip, p.knee[s], ankle, 4.4, s ? c : c.shade(0.8));
    };
    part.torso = [c](cairo_t* cr, const Pose& p) {
      // The waistband rectangle joins the two legs across the hip.
      rect(cr, p.hip.x - 5.4, p.hip.y - 3, 11, 5.5);
      ink_shaded(cr, c, p.hip.y - 3, p.hip.y + 2.5, 0.8);
    };
    draw_part(cr, p, part);
  };
}

Layer shoes(const Rgb& c, double size = 1) {
  return [c, size](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [c, size](cairo_t* cr, const Pose& p, int s) {
      P f = p.foot[s];
      // The box starts 2.6·size behind the foot point and is 6.4·size long, so the toe reaches
      // forward. The boots at size 1.15 are 7.36 wide.
      rrect(cr, f.x - 2.6 * size, f.y - 2.4 * size, 6.4 * size, 3.4 * size, 1.2);
      ink(cr, s ? c : c.shade(0.8), 0.8);
    };
    draw_part(cr, p, part);
  };
}

Layer belt() {
  return [](cairo_t* cr, const Pose& p) {
    // The belt is not a Part, so it draws nothing on the limbs. The buckle sits at the front (+x)
    // of the hip.
    rect(cr, p.hip.x - 5.6, p.hip.y - 4.2, 11.6, 2.6);
    ink(cr, white, hex(0x707070), 0.7);
    rect(cr, p.hip.x + 2.4, p.hip.y - 4.6, 2.8, 3.4);
    ink(cr, hex(0xd0d0d0), hex(0x606060), 0.6);
  };
}

const Rgb steel = hex(0xb8c0cc);

Layer plate_chest() {
  return [](cairo_t* cr, const Pose& p) {
    // The chest plate has no limbs; the arms come from plate_arms as a separate limb-only sheet,
    // so its far arm is clipped behind the chest.
    torso_path(cr, p, 0.9);
    ink_shaded(cr, steel, p.shoulder.y - 3, p.hip.y);
    line(cr, p.shoulder.x + 2, p.shoulder.y, p.hip.x + 2.5, p.hip.y - 3, hex(0xffffff, 0.6), 1);
    line(cr, p.hip.x - 4, p.hip.y - 5, p.hip.x + 5, p.hip.y - 5, hex(0x6a727c), 0.8);
  };
}

Layer plate_arms() {
  return [](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [](cairo_t* cr, const Pose& p, int s) {
      limb(cr, p.shoulder, p.elbow[s],
           at(p.elbow[s], 5.5, std::atan2(p.hand[s].x - p.elbow[s].x, p.hand[s].y - p.elbow[s].y)), 3.6,
           s ? steel : steel.shade(0.8));
      // The shoulder guard is a circle over the shoulder joint, redrawn for each side.
      circle(cr, p.shoulder.x - 0.5, p.shoulder.y + 0.5, 3.4);
      ink(cr, s ? steel.shade(1.1) : steel.shade(0.8), 0.7);
    };
    draw_part(cr, p, part);
  };
}

Layer plate_legs() {
  return [](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [](cairo_t* cr, const Pose& p, int s) {
      P ankle = {p.knee[s].x + (p.foot[s].x - p.knee[s].x) * 0.8, p.knee[s].y + (p.foot[s].y - p.knee[s].y) * 0.8};
      limb(cr, p.hip, p.knee[s], ankle, 4.6, s ? steel : steel.shade(0.8));
      // The knee cap circle is drawn over the leg plate at the knee point.
      circle(cr, p.knee[s].x, p.knee[s].y, 2.4);
      ink(cr, s ? steel.shade(1.15) : steel.shade(0.85), 0.6);
    };
    part.torso = [](cairo_t* cr, const Pose& p) {
      rect(cr, p.hip.x - 5.6, p.hip.y - 3, 11.4, 5.5);
      ink_shaded(cr, steel, p.hip.y - 3, p.hip.y + 2.5, 0.8);
    };
    draw_part(cr, p, part);
  };
}

Layer gloves(const Rgb& c, bool bracer) {
  return [c, bracer](cairo_t* cr, const Pose& p) {
    Part part;
    part.limbs = [c, bracer](cairo_t* cr, const Pose& p, int s) {
      P e = p.elbow[s], h = p.hand[s];
      // A glove covers from 55% of the forearm to the hand and adds a knuckle circle. A bracer
      // covers 30% to 85% and leaves the hand bare.
      P mid = {e.x + (h.x - e.x) * (bracer ? 0.3 : 0.55), e.y + (h.y - e.y) * (bracer ? 0.3 : 0.55)};
      P end = bracer ? P{e.x + (h.x - e.x) * 0.85, e.y + (h.y - e.y) * 0.85} : h;
      limb(cr, mid, end, end, 3.4, s ? c : c.shade(0.8));
      if (!bracer) {
        circle(cr, h.x, h.y, 2.1);
        ink(cr, s ? c : c.shade(0.8), 0.6);
      }
    };
    draw_part(cr, p, part);
  };
}

Layer chainmail() {
  return [](cairo_t* cr, const Pose& p) {
    Rgb chain = hex(0x9aa0a8);
    Part part;
    part.limbs = [chain](cairo_t* cr, const Pose& p, int s) {
      // Mail sleeves cover 70% of the upper arm.
      P e = {p.shoulder.x + (p.elbow[s].x - p.shoulder.x) * 0.7, p.shoulder.y + (p.elbow[s].y - p.shoulder.y) * 0.7};
      limb(cr, p.shoulder, e, e, 3.8, s ? chain : chain.shade(0.8));
    };
    part.torso = [chain](cairo_t* cr, const Pose& p) {
      torso_path(cr, p, 0.9);
      cairo_line_to(cr, p.hip.x - 5, p.hip.y + 4);
      ink_shaded(cr, chain, p.shoulder.y - 3, p.hip.y + 4);
      cairo_save(cr);
      torso_path(cr, p, 0.9);
      cairo_clip(cr);
      // Rings sit 1.6 apart. fmod(y, 3.2)·0.5 shifts every other row by half a step, and the clip
      // keeps the rings inside the torso.
      for (double y = p.shoulder.y - 2; y < p.hip.y + 3; y += 1.6)
        for (double x = p.hip.x - 6 + std::fmod(y, 3.2) * 0.5; x < p.hip.x + 7; x += 1.6) {
          circle(cr, x, y, 0.55);
          stroke(cr, hex(0x5a6068, 0.55), 0.4);
        }
      cairo_restore(cr);
    };
    draw_part(cr, p, part);
  };
}

// --- Heads
Layer helm(const Rgb& c, bool nose_guard, bool crest) {
  return [c, nose_guard, crest](cairo_t* cr, const Pose& p) {
    // Cairo angles turn from +x toward +y, so 0.95π to 2.05π passes through 1.5π, straight up, and
    // covers the top of the head.
    double r = p.head_r + 1.2;
    cairo_arc(cr, p.head.x, p.head.y, r, M_PI * 0.95, M_PI * 2.05);
    cairo_line_to(cr, p.head.x + r * 0.9, p.head.y + 1.5);
    cairo_line_to(cr, p.head.x - r, p.head.y + 3);
    cairo_close_path(cr);
    ink_shaded(cr, c, p.head.y - r, p.head.y + 3);
    line(cr, p.head.x - r, p.head.y + 0.5, p.head.x + r, p.head.y + 0.5, c.shade(0.6), 1);
    // The nose guard hangs at the forward (+x) edge of the helm.
    if (nose_guard) line(cr, p.head.x + r - 1.8, p.head.y, p.head.x + r - 1.5, p.head.y + 4, c.shade(0.7), 1.3);
    if (crest) {
      // The crest is an arc 1.5 outside the helm over its top, stroked red.
      cairo_arc(cr, p.head.x - 1, p.head.y - 1, r + 1.5, M_PI * 1.2, M_PI * 1.7);
      stroke(cr, hex(0xd04030), 2);
    }
  };
}

Layer hood(const Rgb& c, bool chain) {
  return [c, chain](cairo_t* cr, const Pose& p) {
    double r = p.head_r + 1.6;
    cairo_move_to(cr, p.head.x + r * 0.55, p.head.y + r);
    // The face opening is cut by the smaller reverse arc on the forward side before the outer arc
    // goes around the back. The path then ends in a cape down to the shoulders.
    cairo_arc_negative(cr, p.head.x + 0.8, p.head.y + 0.4, r * 0.72, M_PI * 0.35, -M_PI * 0.25);
    cairo_arc_negative(cr, p.head.x, p.head.y, r, -M_PI * 0.15, M_PI * 0.75);
    cairo_line_to(cr, p.neck.x - 5, p.shoulder.y + 2);
    cairo_line_to(cr, p.neck.x + 4, p.shoulder.y + 1.5);
    cairo_close_path(cr);
    ink_shaded(cr, c, p.head.y - r, p.shoulder.y + 2);
    if (chain) {
      cairo_save(cr);
      // Ring marks are clipped to the head circle only, not to the cape.
      cairo_arc(cr, p.head.x, p.head.y, r, 0, 2 * M_PI);
      cairo_clip(cr);
      for (double y = p.head.y - r; y < p.head.y + r; y += 1.6)
        for (double x = p.head.x - r; x < p.head.x + r; x += 1.6) {
          circle(cr, x, y, 0.55);
          stroke(cr, hex(0x5a6068, 0.5), 0.4);
        }
      cairo_restore(cr);
    }
  };
}

struct HairStyle {
  // Length is how far hair falls below the head centre. Brace initialisation fills fields in
  // order, so {4, true} sets length 4 and bangs.
  double length;  // below the head centre: 0 short ... 18 very long
  bool bangs = false;
  double volume = 0;  // puffiness
  int crest = 0;      // 1 short hawk, 2 mohawk, 3 long hawk
  int tail = 0;       // 1 ponytail, 2 high ponytail, 3 bun at the back, 4 bun on top, 5 bunches, 6 small knot
  bool messy = false;
  bool shaved = false;
};

HairStyle style_of(const std::string& s) {
  // Any name not listed below keeps this short, plain style of length 2.
  HairStyle h{2};
  if (s == "bangs")
    h = {4, true};
  else if (s == "bangsshort")
    h = {1, true};
  else if (s == "jewfro")
    h = {4, false, 2.5};
  else if (s == "longknot") {
    h = {10};
    h.tail = 3;
  } else if (s == "messy2") {
    h = {5};
    h.messy = true;
  } else if (s == "page2" || s == "page") {
    // Both page styles have length 6; only "page" has bangs.
    h = {6, s == "page"};
  } else if (s == "plain")
    h = {2};
  else if (s == "princess") {
    h = {12};
    h.tail = 4;
  } else if (s == "shoulderl" || s == "shoulderr")
    h = {8};
  else if (s == "unkempt") {
    h = {6};
    h.messy = true;
    h.volume = 1;
  } else if (s == "bangslong" || s == "bangslong2")
    h = {13, true};
  else if (s == "bedhead") {
    h = {1};
    h.messy = true;
  } else if (s == "long")
    h = {13};
  else if (s == "loose") {
    h = {14};
    h.volume = 1;
  } else if (s == "mohawk") {
    h = {0};
    h.crest = 2;
    h.shaved = true;
  } else if (s == "parted")
    h = {2};
  else if (s == "ponytail") {
    h = {1};
    h.tail = 1;
  } else if (s == "shorthawk") {
    h = {0};
    h.crest = 1;
    h.shaved = true;
  } else if (s == "xlong")
    h = {18};
  else if (s == "bunches") {
    h = {4, true};
    h.tail = 5;
  } else if (s == "longhawk") {
    h = {0};
    h.crest = 3;
    h.shaved = true;
  } else if (s == "messy1") {
    h = {3};
    h.messy = true;
  } else if (s == "pixie") {
    h = {0.5, true};
  } else if (s == "ponytail2") {
    h = {2};
    h.tail = 2;
  } else if (s == "shortknot") {
    h = {1};
    h.tail = 6;
  } else if (s == "swoop") {
    h = {3, true};
    h.volume = 0.5;
  } else if (s == "xlongknot") {
    h = {18};
    h.tail = 3;
  }
  return h;
}

Layer hair(const std::string& name) {
  HairStyle st = style_of(name);
  return [st](cairo_t* cr, const Pose& p) {
    const Rgb light = hex(0xf0f0f0), mid = hex(0xc8c8c8);
    // Volume widens the radius of every hair shape, so "jewfro" at 2.5 is drawn 2.5 wider all
    // round.
    double r = p.head_r + 0.9 + st.volume, hx = p.head.x, hy = p.head.y;
    auto paint = [&](double y0, double y1) { ink_shaded(cr, light, y0, y1, 1); };
    // Behind-the-head parts first.
    if (st.tail == 1 || st.tail == 2) {
      // The high ponytail hangs from 4 pixels higher. Both tails trail 14 pixels down behind the
      // head.
      double ty = st.tail == 2 ? hy - 4 : hy;
      cairo_move_to(cr, hx - r + 1, ty - 1);
      cairo_curve_to(cr, hx - r - 6, ty + 2, hx - r - 5, ty + 10, hx - r - 2, ty + 14);
      cairo_curve_to(cr, hx - r - 1, ty + 9, hx - r, ty + 5, hx - r + 2, ty + 2);
      cairo_close_path(cr);
      paint(ty, ty + 14);
    }
    if (st.tail == 3 || st.tail == 6) {
      // The back bun (3) is a 3.6 circle and the small knot (6) a 2.6 circle, both just behind the
      // skull.
      circle(cr, hx - r - (st.tail == 3 ? 1.5 : 0.5), hy - 1, st.tail == 3 ? 3.6 : 2.6);
      paint(hy - 5, hy + 3);
    }
    if (st.tail == 5)
      for (int i = 0; i < 2; ++i) {
        ellipse(cr, hx - r + 1 + i * 2, hy + 4 + i, 2.8, 4.5);
        paint(hy, hy + 9);
      }
    // Hair only falls behind the neck for lengths over 3. For xlong (18) the bottom is head centre
    // plus 18, and from length 9 up the inner edge stops 2 higher.
    if (st.length > 3 && !st.shaved) {  // hair falling behind the neck
      double bottom = hy + st.length;
      cairo_move_to(cr, hx - r, hy - 1);
      cairo_curve_to(cr, hx - r - 1.5 - st.volume, hy + st.length * 0.5, hx - r - 1, bottom, hx - r + 1.5, bottom);
      cairo_line_to(cr, hx - 1, bottom - (st.length > 8 ? 2 : 0));
      cairo_curve_to(cr, hx - 1, hy + 5, hx + 1, hy + 3, hx + 1, hy);
      cairo_close_path(cr);
      paint(hy, bottom);
      for (double k = 1; k < 3; ++k) line(cr, hx - r + k * 1.4, hy + 2, hx - r + k * 1.2, bottom - 1, mid, 0.6);
    }
    // The cap over the skull.
    if (st.shaved) {
      // A shaved head gets only a stroked stubble arc over the top.
      cairo_arc(cr, hx, hy, p.head_r + 0.4, M_PI * 1.0, M_PI * 1.9);
      stroke(cr, mid.alpha(0.9), 1.2);
    } else {
      // With bangs the cap arc runs 0.12π past the forward horizontal down onto the forehead;
      // otherwise it stops 0.1π short of it.
      double front = st.bangs ? 0.12 : -0.1;
      cairo_move_to(cr, hx - r * 0.95, hy + 2.5);
      cairo_arc(cr, hx, hy, r, M_PI * 0.95, M_PI * (2 + front));
      if (st.bangs)
        cairo_line_to(cr, hx + r * 0.55, hy - 1);
      else
        cairo_line_to(cr, hx + r * 0.45, hy - r * 0.55);
      cairo_curve_to(cr, hx, hy - r * 0.4, hx - 1, hy - 1, hx - r * 0.4, hy + 1.5);
      cairo_close_path(cr);
      paint(hy - r, hy + 2.5);
      if (st.messy)
        for (int i = 0; i < 5; ++i) {
          // The five spikes sit at 1.05π to 1.85π in steps of 0.2π, spread over the top of the
          // cap.
          double a = M_PI * (1.05 + i * 0.2);
          poly(cr, {hx + r * std::cos(a - 0.12), hy + r * std::sin(a - 0.12), hx + (r + 2.4) * std::cos(a),
                    hy + (r + 2.4) * std::sin(a), hx + r * std::cos(a + 0.12), hy + r * std::sin(a + 0.12)});
          paint(hy - r - 2, hy);
        }
      line(cr, hx - 2, hy - r + 1.5, hx + 2, hy - r + 2.2, mid, 0.7);
    }
    if (st.crest) {
      // Crest heights 2.5, 4.5 and 6.5 match crest kinds 1, 2 and 3.
      double hgt = st.crest == 1 ? 2.5 : st.crest == 2 ? 4.5 : 6.5;
      cairo_move_to(cr, hx - r * 0.8, hy - r * 0.3);
      cairo_curve_to(cr, hx - r * 0.6, hy - r - hgt, hx + r * 0.4, hy - r - hgt, hx + r * 0.6, hy - r * 0.6);
      cairo_curve_to(cr, hx + r * 0.2, hy - r + 0.5, hx - r * 0.4, hy - r + 0.5, hx - r * 0.8, hy - r * 0.3);
      cairo_close_path(cr);
      paint(hy - r - hgt, hy);
    }
    if (st.tail == 4) {
      // The top bun sits 1.8 above the cap's top edge.
      circle(cr, hx - 1, hy - r - 1.8, 3);
      paint(hy - r - 5, hy - r + 1);
    }
  };
}

// --- Weapons in the near hand
Layer weapon(const std::string& kind) {
  return [kind](cairo_t* cr, const Pose& p) {
    P h = p.hand[1];
    // With this angle, rotating by -a turns the local +y axis onto the forearm direction. A blade
    // drawn along +y therefore points the way the forearm does.
    double a = std::atan2(h.x - p.elbow[1].x, h.y - p.elbow[1].y);  // along the forearm
    cairo_save(cr);
    cairo_translate(cr, h.x, h.y);
    if (kind == "dagger") {
      // While walking, the dagger tilts a further 1.2 rad from the forearm.
      cairo_rotate(cr, -a + (p.slashing ? 0 : -1.2));
      rect(cr, -0.9, -1, 1.8, 4);
      ink(cr, hex(0x6a4020), 0.5);
      poly(cr, {-1.3, 2.8, 1.3, 2.8, 0.9, 13, 0, 15, -0.9, 13});
      ink(cr, hex(0xd8dce4), hex(0x4a4e58), 0.7);
      line(cr, -2.6, 2.8, 2.6, 2.8, hex(0xd8b030), 1.2);
    } else if (kind == "spear") {
      // While walking, the rotation of -1.5 turns +y almost straight forward, so the spear is
      // carried level with its head in front.
      cairo_rotate(cr, p.slashing ? -a : -1.5);
      line(cr, 0, -12, 0, 20, hex(0x8a5a2a), 1.4);
      poly(cr, {-1.6, 20, 0, 26, 1.6, 20, 0, 18.5});
      ink(cr, hex(0xd8dce4), hex(0x4a4e58), 0.6);
    } else {  // a recurve bow, held out in front
      // While walking, the bow stays upright with its string on the near side (x -1).
      cairo_rotate(cr, p.slashing ? -a + M_PI / 2 : 0);
      cairo_move_to(cr, -1, -12);
      cairo_curve_to(cr, 3, -9, 1, -4, 3, 0);
      cairo_curve_to(cr, 1, 4, 3, 9, -1, 12);
      stroke(cr, hex(0x3a2410), 2.4);
      cairo_move_to(cr, -1, -12);
      cairo_curve_to(cr, 3, -9, 1, -4, 3, 0);
      cairo_curve_to(cr, 1, 4, 3, 9, -1, 12);
      stroke(cr, hex(0xa8723a), 1.3);
      line(cr, -1, -12, -1, 12, hex(0xf0ece0), 0.5);
    }
    cairo_restore(cr);
  };
}

// Draws one layer into a sheet: the four used rows, the left rows as mirrors of the right ones.
cairo_surface_t* sheet(const std::vector<Layer>& layers, bool female) {
  // The pose is computed facing right. Left rows flip it inside the cell by moving right one cell
  // width and scaling x by -1.
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, sheet_w, sheet_h);
  cairo_t* cr = cairo_create(s);
  const struct {
    int y;
    bool slash, left;
  } rows[] = {{row_walk_left, false, true},
              {row_walk_right, false, false},
              {row_slash_left, true, true},
              {row_slash_right, true, false}};
  for (auto& row : rows)
    for (int f = 0; f < 6; ++f) {
      Pose p = pose(female, row.slash, f);
      cairo_save(cr);
      cairo_translate(cr, f * cell, row.y);
      rect(cr, 0, 0, cell, cell);
      // The clip keeps a pose from spilling into neighbouring cells.
      cairo_clip(cr);
      if (row.left) {
        cairo_translate(cr, cell, 0);
        cairo_scale(cr, -1, 1);
      }
      // Layers paint in vector order, so later ones sit on top.
      for (const Layer& layer : layers) layer(cr, p);
      cairo_restore(cr);
    }
  cairo_destroy(cr);
  return s;
}

void write_sheet(const std::string& path, const std::vector<Layer>& layers, bool female) {
  // The directory is everything before the last '/' in the path.
  make_dirs(path.substr(0, path.rfind('/')));
  cairo_surface_t* s = sheet(layers, female);
  write_png(s, path);
  cairo_surface_destroy(s);
}

// A coloured copy of a white layer, for the human icons.
Layer tinted(Layer layer, Rgb c) {
  // The layer is drawn into a group first. A copy is then multiplied by the colour and painted
  // through the first drawing as a mask, so the tint lands only where the layer drew and
  // transparent pixels stay transparent.
  return [layer, c](cairo_t* cr, const Pose& p) {
    cairo_push_group(cr);
    layer(cr, p);
    cairo_pattern_t* drawn = cairo_pop_group(cr);
    cairo_push_group(cr);
    cairo_set_source(cr, drawn);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    set(cr, c);
    cairo_paint(cr);
    cairo_pattern_t* colored = cairo_pop_group(cr);
    cairo_set_source(cr, colored);
    cairo_mask(cr, drawn);
    cairo_pattern_destroy(colored);
    cairo_pattern_destroy(drawn);
  };
}

}  // namespace

void write_characters(const Output& out) {
  // Each piece of clothing or armour gets its own sheet per gender, so the game can stack any
  // combination over the same skeleton.
  const std::string dir = out.dir + "/lpc-sprites/";
  const std::vector<std::pair<std::string, Rgb>> skins = {{"dark", hex(0x7a4a2a)},
                                                          {"dark2", hex(0x5a3420)},
                                                          {"light", hex(0xf4d0b0)},
                                                          {"tanned", hex(0xd89a6a)},
                                                          {"tanned2", hex(0xb8784a)}};
  const std::vector<std::string> styles = {
      "bangs",     "bangsshort", "jewfro",    "longknot",  "messy2",     "page2",    "plain",    "princess",
      "shoulderl", "unkempt",    "bangslong", "bedhead",   "long",       "loose",    "mohawk",   "parted",
      "ponytail",  "shorthawk",  "shoulderr", "xlong",     "bangslong2", "bunches",  "longhawk", "messy1",
      "page",      "pixie",      "ponytail2", "shortknot", "swoop",      "xlongknot"};
  // Every sheet in this loop is written once as male and once as female, using the matching pose.
  for (bool female : {false, true}) {
    std::string g = female ? "female" : "male";
    for (auto& [name, skin] : skins) write_sheet(dir + "body/" + g + "/" + name + ".png", {body(skin)}, female);
    write_sheet(dir + "torso/plate/chest_" + g + ".png", {plate_chest()}, female);
    write_sheet(dir + "torso/plate/arms_" + g + ".png", {plate_arms()}, female);
    write_sheet(dir + "legs/armor/" + g + "/metal_pants_" + g + ".png", {plate_legs()}, female);
    write_sheet(dir + "feet/armor/" + g + "/metal_boots_" + g + ".png", {shoes(steel, 1.15)}, female);
    write_sheet(dir + "hands/gloves/" + g + "/metal_gloves_" + g + ".png", {gloves(steel, false)}, female);
    write_sheet(dir + "torso/chain/mail_" + g + ".png", {chainmail()}, female);
    for (const std::string& style : styles)
      write_sheet(dir + "hair/" + g + "/" + style + "/white.png", {hair(style)}, female);
    write_sheet(dir + "head/helms/" + g + "/chainhat_" + g + ".png", {helm(hex(0x9aa0a8), false, false)}, female);
    write_sheet(dir + "head/helms/" + g + "/golden_helm_" + g + ".png", {helm(hex(0xe8c040), true, true)}, female);
    write_sheet(dir + "head/helms/" + g + "/metal_helm_" + g + ".png", {helm(steel, true, false)}, female);
    write_sheet(dir + "head/hoods/" + g + "/cloth_hood_" + g + ".png", {hood(hex(0x6a8a4a), false)}, female);
    write_sheet(dir + "head/hoods/" + g + "/chain_hood_" + g + ".png", {hood(hex(0x9aa0a8), true)}, female);
    write_sheet(dir + "legs/pants/" + g + "/white_pants_" + g + ".png", {pants(white)}, female);
    write_sheet(dir + "feet/shoes/" + g + "/maroon_shoes_" + g + ".png", {shoes(hex(0x6a2a20))}, female);
    write_sheet(dir + "weapons/right hand/" + g + "/dagger_" + g + ".png", {weapon("dagger")}, female);
    write_sheet(dir + "weapons/right hand/" + g + "/spear_" + g + ".png", {weapon("spear")}, female);
    write_sheet(dir + "belt/cloth/" + g + "/white_cloth_" + g + ".png", {belt()}, female);
    write_sheet(dir + "hands/bracers/" + g + "/leather_bracers_" + g + ".png", {gloves(hex(0x8a5a30), true)}, female);
  }
  // These three sheets exist in one variant only.
  write_sheet(dir + "weapons/right hand/either/recurvebow.png", {weapon("bow")}, false);
  write_sheet(dir + "torso/shirts/longsleeve/male/white_longsleeve.png", {shirt(true)}, false);
  write_sheet(dir + "torso/shirts/sleeveless/female/white_sleeveless.png", {shirt(false)}, true);

  // The four human icons: whole characters in a few colours.
  const struct {
    bool female;
    Rgb skin, shirt_c, pants_c, hair_c;
    const char* style;
  } humans[] = {{false, hex(0xd89a6a), hex(0x3a7ad8), hex(0x5a4a3a), hex(0x4a3020), "plain"},
                {true, hex(0xf4d0b0), hex(0xd84a3a), hex(0x3a4a6a), hex(0xe8c060), "ponytail"},
                {false, hex(0x7a4a2a), hex(0x4aa84a), hex(0x6a5a4a), hex(0x1a1410), "bedhead"},
                {true, hex(0xb8784a), hex(0xe8b030), hex(0x4a3a5a), hex(0x8a3a20), "bangslong"}};
  // Human i goes to sprites/human{i}.png. Shoes are untinted, while shirt, trousers and hair get
  // that human's colours.
  for (int i = 0; i < 4; ++i) {
    auto& h = humans[i];
    write_sheet(out.dir + "/sprites/human" + std::to_string(i) + ".png",
                {body(h.skin), shoes(hex(0x6a2a20)), tinted(shirt(!h.female), h.shirt_c),
                 tinted(pants(white), h.pants_c), tinted(hair(h.style), h.hair_c)},
                h.female);
  }
}
