// Planets, their halos, the sun and stars, what grows on planets and what lies under them.
#include <cmath>

#include "art.h"

namespace {

// Colours from the outside in: the surface ring, the soil band, the rock body, then mantle and
// core, which are blended in the centre gradient.
struct PlanetLook {
  Rgb surface, soil, rock, mantle, core;
};

// A closed ring path whose radius wobbles around r.
void wobbly_circle(cairo_t* cr, double cx, double cy, double r, double amp, Rng& rng) {
  // The radius is two sines with random phases and lobe counts (k1 starts at 3, k2 at 7). Their
  // weights add to 1, so the ring stays within r ± amp.
  double p1 = rng.real(0, 6.28), p2 = rng.real(0, 6.28);
  int k1 = 3 + rng.below(4), k2 = 7 + rng.below(6);
  // 361 points from 0° to 360°. Whole-number lobe counts make the last point meet the first.
  for (int i = 0; i <= 360; ++i) {
    double a = i * M_PI / 180;
    double rr = r + amp * (0.6 * std::sin(k1 * a + p1) + 0.4 * std::sin(k2 * a + p2));
    double x = cx + rr * std::cos(a), y = cy + rr * std::sin(a);
    if (i == 0)
      cairo_move_to(cr, x, y);
    else
      cairo_line_to(cr, x, y);
  }
  cairo_close_path(cr);
}

// The planet's radius is fixed at 512 px, whatever the frame size. Strata, boulders, `extra` and
// the soil edge all draw from the one rng, seeded by the name, in that order.
void planet(cairo_t* cr, double s, const PlanetLook& L, const std::string& seed,
            const std::function<void(cairo_t*, double c, double R, Rng&)>& extra) {
  Rng rng(seed);
  const double c = s / 2, R = 512;
  // The gradient runs from a core and mantle blend at the centre, through mantle, to rock, and to
  // a darker rock at the rim.
  radial(cr, c, c, 0, R,
         {{0, L.core.mix(L.mantle, 0.35)},
          {0.12, L.mantle},
          {0.4, L.mantle.mix(L.rock, 0.7)},
          {0.6, L.rock},
          {1, L.rock.shade(0.85)}});
  circle(cr, c, c, R);
  cairo_fill(cr);
  // The save and clip keep the strata, boulders, `extra` art and shading inside the disc. The
  // restore comes before the rim outline, so the outline is not clipped.
  cairo_save(cr);
  circle(cr, c, c, R);
  cairo_clip(cr);
  // Strata, lighter and darker in turn.
  for (int i = 0; i < 7; ++i) {
    // Seven strata from 0.42R to 0.87R, that is, radius 215 to 445 for R = 512.
    double r = R * (0.42 + 0.075 * i);
    wobbly_circle(cr, c, c, r, 10, rng);
    // Odd strata are lighter and even ones darker, at alpha 0.45 and 9 to 17 px wide.
    stroke(cr, (i % 2 ? L.rock.shade(1.15) : L.rock.shade(0.8)).alpha(0.45), 9 + rng.real(0, 8));
  }
  // Boulders in the rock.
  for (int i = 0; i < 70; ++i) {
    // Seventy boulders between 0.45R and 0.9R, each 8 to 22 px across and flattened to 0.5 to 0.9
    // of that.
    double a = rng.real(0, 2 * M_PI), r = rng.real(0.45, 0.9) * R, sz = rng.real(8, 22);
    ellipse(cr, c + r * std::cos(a), c + r * std::sin(a), sz, sz * rng.real(0.5, 0.9));
    fill(cr, (rng.below(2) ? L.rock.shade(0.7) : L.rock.shade(1.2)).alpha(0.55));
  }
  // `extra` runs before the soil and surface, so those two cover whatever it draws near the rim.
  extra(cr, c, R, rng);
  // The soil under the surface and the surface itself.
  circle(cr, c, c, R);
  wobbly_circle(cr, c, c, R - 44, 6, rng);
  // With the full circle and the wobbly circle R-44 in one path, even-odd fills only the band
  // between them, about 44 ± 6 px thick.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  fill(cr, L.soil);
  circle(cr, c, c, R);
  // The same even-odd trick paints the 16 px surface ring over the outer part of the soil band.
  circle(cr, c, c, R - 16);
  fill(cr, L.surface);
  // The fill rule is reset, since fills after this expect the winding rule.
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
  // Light from the upper left.
  radial(cr, c - R * 0.35, c - R * 0.35, 0, R * 1.5,
         {{0, hex(0xffffff, 0.16)}, {0.6, hex(0xffffff, 0)}, {1, hex(0x000000, 0.25)}});
  // The highlight centre sits 0.35R up and left, and its gradient spans 1.5R. It is white there,
  // clear by 0.6 of the span, and darkens towards the far rim.
  circle(cr, c, c, R);
  cairo_fill(cr);
  cairo_restore(cr);
  // The outline is drawn after the restore, at R-1 so its 3 px width straddles the edge.
  circle(cr, c, c, R - 1);
  stroke(cr, L.surface.shade(0.55), 3);
}

void lava_veins(cairo_t* cr, double c, double R, Rng& rng, const Rgb& color) {
  // Nine veins, each starting at 0.15R at a random angle and stepping 30 to 60 px outwards, with a
  // little angle jitter, until past 0.85R. For R = 512 that is 76.8 to 435.2 px, or 6 to 12
  // segments.
  for (int i = 0; i < 9; ++i) {
    double a = rng.real(0, 2 * M_PI), r = R * 0.15;
    cairo_move_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    while (r < R * 0.85) {
      r += rng.real(30, 60);
      a += rng.real(-0.2, 0.2);
      cairo_line_to(cr, c + r * std::cos(a), c + r * std::sin(a));
    }
    stroke(cr, color.alpha(0.35), 14);
    cairo_move_to(cr, c, c);
  }
  // Clears the point left by the last move_to, so the caller's next shape starts from an empty
  // path.
  cairo_new_path(cr);
}

void add_planets(ArtMap& art) {
  // Each planet is one 1036 px square frame, which leaves 6 px around the 512 radius. The lambda
  // copies the look, the name (also the seed) and `extra`.
  auto add = [&](const std::string& name, PlanetLook look, std::function<void(cairo_t*, double, double, Rng&)> extra) {
    art[name] = {{1036, 1036, [=](cairo_t* cr, double w, double) { planet(cr, w, look, name, extra); }}};
  };
  // A no-op `extra` for planets without markings.
  auto none = [](cairo_t*, double, double, Rng&) {};
  add("grassy_planet", {hex(0x5aa83a), hex(0x7a5230), hex(0x8a7460), hex(0xc8703a), hex(0xffd070)}, none);
  add("snowy_planet", {hex(0xf4f8ff), hex(0x8aa6c0), hex(0x7d8a9a), hex(0x6a8cc0), hex(0xcfe8ff)},
      [](cairo_t* cr, double c, double R, Rng& rng) {
        // Thirty translucent light-blue triangles, between 0.5R and 0.85R.
        for (int i = 0; i < 30; ++i) {
          double a = rng.real(0, 2 * M_PI), r = rng.real(0.5, 0.85) * R;
          poly(cr, {c + r * std::cos(a), c + r * std::sin(a) - 14, c + r * std::cos(a) + 10, c + r * std::sin(a) + 8,
                    c + r * std::cos(a) - 10, c + r * std::sin(a) + 8});
          fill(cr, hex(0xdff2ff, 0.5));
        }
      });
  add("sandy_planet", {hex(0xe8c872), hex(0xc89a50), hex(0xb48a5a), hex(0xd0603a), hex(0xffc060)}, none);
  add("savanna_planet", {hex(0xb8b040), hex(0x9a6a34), hex(0x9a7a58), hex(0xc8603a), hex(0xffc870)}, none);
  add("volcanic_planet", {hex(0x4a3a38), hex(0x3a2a28), hex(0x54403c), hex(0xd04010), hex(0xffb020)},
      [](cairo_t* cr, double c, double R, Rng& rng) { lava_veins(cr, c, R, rng, hex(0xff6a10)); });
  add("irradiated_planet", {hex(0x8a9a40), hex(0x5a5a3a), hex(0x6a6a58), hex(0x70b030), hex(0xd8ff60)},
      [](cairo_t* cr, double c, double R, Rng& rng) {
        lava_veins(cr, c, R, rng, hex(0x9aff30));
        // After the veins come 14 glows of 20 to 40 px radius, placed between 0.4R and 0.85R.
        for (int i = 0; i < 14; ++i) {
          double a = rng.real(0, 2 * M_PI), r = rng.real(0.4, 0.85) * R;
          glow(cr, c + r * std::cos(a), c + r * std::sin(a), rng.real(20, 40), hex(0xb0ff40, 0.5));
        }
      });
}

// Halos are white, so the drawing tints them with the colour of the air.
void halo(cairo_t* cr, double s, const Rgb& c, double strength) {
  // The gradient radius is fixed at 512 in a 1028 frame, leaving 2 px spare on each side.
  // `strength` scales every stop's alpha, and the last stop is clear.
  double m = s / 2;
  radial(cr, m, m, 0, 512,
         {{0, c.alpha(0.85 * strength)},
          {0.45, c.alpha(0.7 * strength)},
          {0.7, c.alpha(0.4 * strength)},
          {0.88, c.alpha(0.14 * strength)},
          {1, c.alpha(0)}});
  circle(cr, m, m, 512);
  cairo_fill(cr);
}

void add_sky(ArtMap& art) {
  // The three halos differ only in colour and strength.
  art["atmo_clean"] = {{1028, 1028, [](cairo_t* cr, double w, double) { halo(cr, w, hex(0xffffff), 1.0); }}};
  art["atmo_vacuum"] = {{1028, 1028, [](cairo_t* cr, double w, double) { halo(cr, w, hex(0x6070a0), 0.45); }}};
  art["atmo_polluted"] = {{1028, 1028, [](cairo_t* cr, double w, double) { halo(cr, w, hex(0x9a8050), 0.9); }}};
  // The sun's gradient spans the whole half width c = 1484. It is white at the centre, warm by
  // 13%, and fades to clear at the edge.
  art["sun"] = {{2968, 2968, [](cairo_t* cr, double w, double) {
                   double c = w / 2;
                   radial(cr, c, c, 0, c,
                          {{0, hex(0xffffff)},
                           {0.09, hex(0xfff8d0)},
                           {0.13, hex(0xffe070, 0.9)},
                           {0.2, hex(0xffb040, 0.45)},
                           {0.4, hex(0xff8020, 0.15)},
                           {0.7, hex(0xff6010, 0.05)},
                           {1, hex(0xff6010, 0)}});
                   circle(cr, c, c, c);
                   cairo_fill(cr);
                   Rng rng("sun");
                   // 24 rays 15° apart (π/12), each jittered by up to 0.05 rad.
                   for (int i = 0; i < 24; ++i) {  // faint rays
                     double a = i * M_PI / 12 + rng.real(-0.05, 0.05), len = c * rng.real(0.45, 0.8);
                     // Each ray is a thin triangle: its base spans ±0.04 rad at radius 150, and
                     // its tip lies at 45% to 80% of c.
                     cairo_move_to(cr, c + 150 * std::cos(a - 0.04), c + 150 * std::sin(a - 0.04));
                     cairo_line_to(cr, c + len * std::cos(a), c + len * std::sin(a));
                     cairo_line_to(cr, c + 150 * std::cos(a + 0.04), c + 150 * std::sin(a + 0.04));
                     cairo_close_path(cr);
                     // The ray's gradient runs from radius 150 to the tip, so each ray fades out
                     // towards its end.
                     radial(cr, c, c, 150, len, {{0, hex(0xffe8a0, 0.25)}, {1, hex(0xffe8a0, 0)}});
                     cairo_fill(cr);
                   }
                 }}};
  std::vector<Art> stars;
  // Five styles, the first two white. The lambda copies the whole array.
  const Rgb colors[] = {hex(0xffffff), hex(0xffffff), hex(0xa8c8ff), hex(0xfff0a0), hex(0xffb0a0)};
  for (int i = 0; i < 5; ++i)
    stars.push_back({24, 24, [i, colors](cairo_t* cr, double w, double) {
                       double c = w / 2;
                       Rgb col = colors[i];
                       // Style 4 gets a smaller glow and a smaller core.
                       glow(cr, c, c, i == 4 ? 6 : 10, col.alpha(0.6));
                       // Odd styles (1 and 3) add a four-pointed sparkle.
                       if (i % 2) {  // a sparkle
                         // The sparkle's points reach within 0.5 px of each frame edge, and its
                         // waist is ±1.6 px around the centre.
                         poly(cr, {c, 0.5, c + 1.6, c - 1.6, w - 0.5, c, c + 1.6, c + 1.6, c, w - 0.5, c - 1.6, c + 1.6,
                                   0.5, c, c - 1.6, c - 1.6});
                         fill(cr, col);
                       }
                       circle(cr, c, c, i == 4 ? 1.8 : 2.6);
                       fill(cr, hex(0xffffff));
                     }});
  art["star"] = stars;
}

// --- Plants: the ground is the middle line.
void trunk(cairo_t* cr, double x, double g, double top, double wid, const Rgb& c) {
  // A tapered quad: `wid` half-width at the base, 0.6 of it at `top`. The base sits 1 px below the
  // ground so no gap shows at the ground line.
  poly(cr, {x - wid, g + 1, x - wid * 0.6, top, x + wid * 0.6, top, x + wid, g + 1});
  ink_shaded(cr, c, top, g);
}

void leaf_ball(cairo_t* cr, double x, double y, double r, const Rgb& c) {
  circle(cr, x, y, r);
  // The gradient is lit from the upper left. fill_preserve keeps the circle for the outline
  // stroke.
  radial(cr, x - r * 0.4, y - r * 0.4, 0, r * 1.3, {{0, c.shade(1.3)}, {1, c.shade(0.75)}});
  cairo_fill_preserve(cr);
  stroke(cr, c.shade(0.4), 1.2);
}

Art leaved_tree(int v, bool burned) {
  // The frame is 40 by 124 with the ground at y 62. A burned tree gets bare branches and returns
  // before any leaves.
  return {40, 124, [v, burned](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            Rgb wood = burned ? hex(0x2a2420) : hex(0x7a5032);
            trunk(cr, x, g, g - 30, 3.5, wood);
            if (burned) {
              line(cr, x, g - 26, x - 9, g - 42, wood, 2.5);
              line(cr, x, g - 30, x + 8, g - 48, wood, 2.5);
              line(cr, x + 3, g - 40, x + 12, g - 44, wood, 1.5);
              return;
            }
            Rgb leaf = v == 0 ? hex(0x4c9a34) : v == 1 ? hex(0x66a83a) : hex(0x3f8a3c);
            // The crown rises 4 px per variant.
            double top = g - 48 - v * 4;
            // Variant 2 has one tall oval crown. The others stack two side balls under a top ball
            // that grows 2 px in radius per variant.
            if (v == 2) {
              ellipse(cr, x, top + 4, 14, 20);
              radial(cr, x - 5, top - 4, 0, 24, {{0, leaf.shade(1.3)}, {1, leaf.shade(0.75)}});
              cairo_fill_preserve(cr);
              stroke(cr, leaf.shade(0.4), 1.2);
            } else {
              leaf_ball(cr, x - 8, top + 10, 10, leaf);
              leaf_ball(cr, x + 8, top + 10, 10, leaf);
              leaf_ball(cr, x, top, 12 + v * 2, leaf);
            }
            // Only variant 1 gets apples: four of them 5 px apart, alternating between two rows 7
            // px apart.
            if (v == 1)
              for (int i = 0; i < 4; ++i) {  // apples
                circle(cr, x - 8 + i * 5, top + 6 + (i % 2) * 7, 1.8);
                fill(cr, hex(0xd83a2a));
              }
          }};
}

Art conifer_tree(int v, bool snowy, bool burned) {
  return {36, 128, [v, snowy, burned](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            trunk(cr, x, g, g - 14, 3, burned ? hex(0x2a2420) : hex(0x6a4428));
            if (burned) {
              // The burned conifer has a bare pole to g-50 and four pairs of twigs, each pair 8 px
              // higher and 1 px shorter than the last.
              line(cr, x, g - 10, x, g - 50, hex(0x2a2420), 3);
              for (int i = 0; i < 4; ++i) {
                line(cr, x, g - 20 - i * 8, x - 8 + i, g - 26 - i * 8, hex(0x2a2420), 1.6);
                line(cr, x, g - 22 - i * 8, x + 8 - i, g - 28 - i * 8, hex(0x2a2420), 1.6);
              }
              return;
            }
            Rgb green = v == 1 ? hex(0x2f7a46) : v == 2 ? hex(0x3a8a4a) : hex(0x286a3c);
            // Variant 2 has four tiers, the others three. The tree's height is 50 + 5v.
            int tiers = 3 + (v == 2);
            double height = 50 + v * 5, base = g - 10;
            for (int t = 0; t < tiers; ++t) {
              // Tier bases step up by height/(tiers + 0.5) and the half-width shrinks 3 px per
              // tier. Each apex sits height/tiers + 6 above its base, so the tiers overlap. For v
              // = 0: step ≈ 14.3, tier 0 spans g-10 to g-32.7, and tier 2 spans g-38.6 to g-61.2
              // with half-width 9.
              double tb = base - t * height / (tiers + 0.5), half = 15 - t * 3;
              double tt = tb - height / tiers - 6;
              poly(cr, {x - half, tb, x, tt, x + half, tb});
              ink_shaded(cr, green, tt, tb);
              if (snowy) {
                // The snow cap covers the upper half of the tier, with a notched lower edge. A
                // white line marks the tier's base.
                poly(cr,
                     {x - half * 0.5, tt + (tb - tt) * 0.5, x, tt, x + half * 0.5, tt + (tb - tt) * 0.5, x + half * 0.2,
                      tt + (tb - tt) * 0.42, x, tt + (tb - tt) * 0.55, x - half * 0.25, tt + (tb - tt) * 0.42});
                fill(cr, hex(0xf8fcff));
                line(cr, x - half + 1, tb - 1, x + half - 1, tb - 1, hex(0xf8fcff), 2);
              }
            }
          }};
}

Art palm_tree(int v, bool burned) {
  return {52, 124, [v, burned](cairo_t* cr, double w, double h) {
            // The base moves 3 px right per variant. The lean (v-1)*6 tips variant 0 left by 6 and
            // variant 2 right by 6.
            double g = h / 2, x = w / 2 - 4 + v * 3, lean = (v - 1) * 6.0;
            double topx = x + lean, topy = g - 50 + v * 3;
            // The trunk narrows from 6 px at the ground to 4 px at the crown, following the lean.
            cairo_move_to(cr, x - 3, g + 1);
            cairo_curve_to(cr, x - 2, g - 20, topx - 6, topy + 14, topx - 2, topy);
            cairo_line_to(cr, topx + 2, topy);
            cairo_curve_to(cr, topx - 2, topy + 14, x + 2, g - 20, x + 3, g + 1);
            cairo_close_path(cr);
            ink(cr, burned ? hex(0x2a2420) : hex(0x9a7040), 1.1);
            if (!burned)
              for (double t = 0.15; t < 0.95; t += 0.12) {
                double yy = g + (topy - g) * t;
                double xx = x + (topx - x) * t * t;
                line(cr, xx - 2.5, yy, xx + 2.5, yy - 1, hex(0x6a4828), 0.8);
              }
            Rgb frond = burned ? hex(0x2a2420) : (v == 2 ? hex(0x4a9a30) : hex(0x3c8c3a));
            int n = burned ? 3 : 6;
            for (int i = 0; i < n; ++i) {
              // Frond angles spread over the upper half circle at (i + 0.5)·π/n, so none lies
              // flat. For n = 6 they run from π + π/12 to π + 11π/12. A burned palm has three,
              // rotated 0.4 rad.
              double a = M_PI + (i + 0.5) * M_PI / n + (burned ? 0.4 : 0);
              // Each frond's end droops 10 px below its circle point.
              double ex = topx + 22 * std::cos(a), ey = topy + 22 * std::sin(a) + 10;
              cairo_move_to(cr, topx, topy);
              cairo_curve_to(cr, topx + 12 * std::cos(a), topy + 14 * std::sin(a) - 6, ex, ey - 8, ex, ey);
              cairo_curve_to(cr, ex - 2, ey - 4, topx + 10 * std::cos(a), topy + 10 * std::sin(a) - 1, topx, topy + 3);
              cairo_close_path(cr);
              ink(cr, frond, 1);
            }
            // Three coconuts, 3 px apart, under the crown.
            if (!burned)
              for (int i = 0; i < 3; ++i) {
                circle(cr, topx - 3 + i * 3, topy + 4, 2.4);
                ink(cr, hex(0x7a5020), 0.8);
              }
          }};
}

Art bamboo(int v) {
  return {36, 124, [v](cairo_t* cr, double w, double h) {
            double g = h / 2;
            // Seeded per variant, so each variant keeps its own stalk layout.
            Rng rng("bamboo" + std::to_string(v));
            int n = 3 + v;
            for (int i = 0; i < n; ++i) {
              // Stalks are spread evenly from x = 6 to w-6, then jittered ±2. For v = 0 and w = 36
              // the three stalks stand at about 6, 18 and 30. Their heights range from 38 to 56.
              double x = 6 + i * (w - 12) / (n - 1) + rng.real(-2, 2), top = g - rng.real(38, 56);
              rect(cr, x - 2, top, 4, g - top + 1);
              ink_shaded(cr, hex(0x8cbc4a), top, g, 1);
              // Nodes every 9 px, from 9 above the ground up to 3 px below the top.
              for (double y = g - 9; y > top + 3; y -= 9) line(cr, x - 2.5, y, x + 2.5, y, hex(0x4a7a28), 1.2);
              for (int k = 0; k < 2; ++k) {
                // Two leaves per stalk, 12 px apart. (i + k) % 2 alternates their side between
                // leaves and between stalks.
                double ly = top + 4 + k * 12, dir = (i + k) % 2 ? 1 : -1;
                poly(cr, {x, ly, x + dir * 11, ly - 4, x + dir * 11.5, ly - 2});
                ink(cr, hex(0x5aa83a), 0.8);
              }
            }
          }};
}

Art umbrella_tree(int v) {
  return {72, 96, [v](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            // The crown rises 4 px per variant.
            double top = g - 32 - v * 4;
            cairo_move_to(cr, x - 3, g + 1);
            // The trunk curves left to the crown, and a branch runs up to its right.
            cairo_curve_to(cr, x - 2, g - 14, x - 6, top + 10, x - 10, top + 3);
            cairo_line_to(cr, x - 6, top + 3);
            cairo_curve_to(cr, x, top + 10, x + 2, g - 12, x + 3, g + 1);
            cairo_close_path(cr);
            ink(cr, hex(0x6a4a2a), 1);
            line(cr, x - 1, top + 14, x + 12, top + 3, hex(0x6a4a2a), 2.2);
            Rgb leaf = v == 1 ? hex(0x7a9a34) : hex(0x6a8a2e);
            // A flat crown, 2 px narrower per variant, with a lighter oval at its upper left.
            ellipse(cr, x, top, 30 - v * 2, 7);
            ink_shaded(cr, leaf, top - 7, top + 7);
            ellipse(cr, x - 8, top - 4, 14, 5);
            fill(cr, leaf.shade(1.2).alpha(0.8));
          }};
}

Art cactus(int v) {
  return {36, 84, [v](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            Rgb green = hex(0x4a9a48);
            // The barrel variant returns early and skips the column and arms.
            if (v == 2) {  // a round barrel cactus
              ellipse(cr, x, g - 9, 11, 10);
              ink_shaded(cr, green, g - 19, g);
              for (int i = -1; i <= 1; ++i) line(cr, x + i * 5, g - 17, x + i * 6, g - 1, green.shade(0.6), 0.8);
              circle(cr, x, g - 19, 2.5);
              fill(cr, hex(0xff70a0));
              return;
            }
            // The column is 36, 30 or 24 px tall for v = 0 or 1, and is rounded at the top.
            double top = g - 36 + v * 6;
            rrect(cr, x - 4.5, top, 9, g - top + 1, 4.5);
            ink_shaded(cr, green, top, g);
            // The left arm is built and stroked twice, 6.5 wide in the shade(0.42) colour and then
            // 4 wide, because each stroke consumes the path. Its top drops 4 px per variant.
            cairo_move_to(cr, x - 4, g - 16);
            cairo_line_to(cr, x - 11, g - 16);
            cairo_line_to(cr, x - 11, g - 28 + v * 4);
            stroke(cr, green.shade(0.42), 6.5);
            cairo_move_to(cr, x - 4, g - 16);
            cairo_line_to(cr, x - 11, g - 16);
            cairo_line_to(cr, x - 11, g - 28 + v * 4);
            stroke(cr, green, 4);
            // Only variant 0 gets a second arm on the right.
            if (v == 0) {
              cairo_move_to(cr, x + 4, g - 22);
              cairo_line_to(cr, x + 10, g - 22);
              cairo_line_to(cr, x + 10, g - 31);
              stroke(cr, green.shade(0.42), 6.5);
              cairo_move_to(cr, x + 4, g - 22);
              cairo_line_to(cr, x + 10, g - 22);
              cairo_line_to(cr, x + 10, g - 31);
              stroke(cr, green, 4);
            }
            line(cr, x, top + 3, x, g - 2, green.shade(0.7), 0.8);
          }};
}

Art ice_spike(int v) {
  return {32, 76, [v](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            // Per variant: each spike's x offset from the centre, and (next table) its height.
            const double tips[3][3] = {{-7, 0, 7}, {-6, 2, 8}, {-8, -1, 6}};
            const double hs[3][3] = {{20, 34, 16}, {14, 28, 22}, {26, 18, 12}};
            for (int i = 0; i < 3; ++i) {
              double bx = x + tips[v][i], top = g - hs[v][i];
              // The tip leans a further 0.2 of the offset outwards. For v = 0 and i = 2 the base
              // is at x+7, the tip at x+8.4, and the top at g-16.
              poly(cr, {bx - 5, g + 1, bx + tips[v][i] * 0.2, top, bx + 5, g + 1});
              // A horizontal gradient across each spike's 10 px base, from pale on the left to
              // deeper blue on the right.
              linear(cr, bx - 5, 0, bx + 5, 0,
                     {{0, hex(0xe8f8ff, 0.95)}, {0.5, hex(0xa8dcf8, 0.9)}, {1, hex(0x6ab0e0, 0.9)}});
              cairo_fill_preserve(cr);
              stroke(cr, hex(0x3a78a8), 1);
            }
          }};
}

Art boulder(int v) {
  return {40, 48, [v](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            // Seeded per variant, so each variant keeps its own outline.
            Rng rng("rock" + std::to_string(v));
            int n = v + 1;
            for (int i = 0; i < n; ++i) {
              // Variant v has v + 1 stones, 11 px apart and centred on x. The radius is 11 - 2i,
              // plus 3 for the lone stone of variant 0. For v = 2 the stones sit at x-11, x and
              // x+11 with radii 11, 9 and 7.
              double bx = x + (i - (n - 1) / 2.0) * 11, r = 11 - i * 2 + (v == 0 ? 3 : 0);
              std::vector<double> pts;
              for (int k = 0; k < 8; ++k) {
                // Eight points from π to 2π, the upper half of the outline, each with a radius
                // jittered to 0.8 to 1.1 of r.
                double a = M_PI + k * M_PI / 7;
                double rr = r * rng.real(0.8, 1.1);
                pts.push_back(bx + rr * std::cos(a));
                // The min caps y at g+2, so the ends of the half outline, where the sine is nearly
                // 0, form a flat base.
                pts.push_back(std::min(g + 2, g + 2 + rr * std::sin(a) * 1.1));
              }
              poly(cr, pts);
              ink_shaded(cr, hex(0x9a948c), g - r, g);
            }
          }};
}

Art small_plant(const std::string& kind) {
  return {28, 52, [kind](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            // The Rng is seeded with the kind. A kind not listed below draws nothing.
            Rng rng(kind);
            if (kind == "grass") {
              for (int i = 0; i < 9; ++i) {
                // Nine blades 2.7 px apart, from x = 3 to 24.6. Each is 7 to 13 px tall, and its
                // tip leans up to ±3 px.
                double bx = 3 + i * 2.7, top = g - rng.real(7, 13);
                cairo_move_to(cr, bx - 1.2, g + 1);
                double tip = bx + rng.real(-3, 3);
                cairo_curve_to(cr, bx, g - 4, bx, g - 4, tip, top);
                cairo_curve_to(cr, bx + 0.5, g - 4, bx + 0.5, g - 4, bx + 1.2, g + 1);
                ink(cr, i % 2 ? hex(0x5aae3a) : hex(0x72c048), 0.6);
              }
            } else if (kind == "wheat") {
              for (int i = 0; i < 6; ++i) {
                // Six stalks 4 px apart, 18 to 24 px tall, each topped by an ear.
                double bx = 4 + i * 4, top = g - rng.real(18, 24);
                line(cr, bx, g + 1, bx + 1, top + 6, hex(0xb89a40), 1);
                ellipse(cr, bx + 1, top + 3, 1.8, 5);
                ink(cr, hex(0xe8c858), 0.6);
              }
            } else if (kind == "pineapple") {
              // The fruit is a shaded oval, crossed by three slanting lines and crowned by five
              // leaves that are shorter towards the sides.
              ellipse(cr, x, g - 7, 6, 7.5);
              ink_shaded(cr, hex(0xe8a830), g - 15, g);
              for (int i = -1; i <= 1; ++i)
                line(cr, x - 5, g - 9 + i * 3.5, x + 5, g - 5 + i * 3.5, hex(0xa86818), 0.6);
              for (int i = -2; i <= 2; ++i) {
                poly(cr, {x - 1.5, g - 14, x + i * 3.2, g - 24 + std::abs(i) * 2.5, x + 1.5, g - 14});
                ink(cr, hex(0x4a9a3a), 0.6);
              }
            } else if (kind == "rice") {
              // A strip of water along the ground, with five stalks bent over at the top.
              rect(cr, 1, g - 2, w - 2, 3);
              fill(cr, hex(0x70a8d0, 0.8));
              for (int i = 0; i < 5; ++i) {
                double bx = 4 + i * 5;
                line(cr, bx, g, bx - 1, g - 14, hex(0x6aaa3a), 1.2);
                line(cr, bx - 1, g - 14, bx + 3, g - 10, hex(0xd8c870), 1.6);
              }
            } else if (kind == "hemp") {
              line(cr, x, g + 1, x, g - 22, hex(0x4a7a2a), 1.4);
              for (int k = 0; k < 3; ++k)
                for (int i = 0; i < 5; ++i) {
                  // Three whorls of five leaves over the upper half circle, 7 px apart. Each
                  // whorl's leaves are 2 px shorter than the one below.
                  double a = M_PI + (i + 0.5) * M_PI / 5, y = g - 8 - k * 7, len = 8 - k * 2;
                  line(cr, x, y, x + len * std::cos(a), y + len * std::sin(a), hex(0x4a9a2a), 1.4);
                }
            } else if (kind == "cotton") {
              line(cr, x, g + 1, x, g - 14, hex(0x6a5030), 1.2);
              line(cr, x, g - 8, x - 6, g - 14, hex(0x6a5030), 1);
              line(cr, x, g - 9, x + 6, g - 15, hex(0x6a5030), 1);
              // Three bolls on the ends of the stem and its two branches.
              for (auto [bx, by] : std::initializer_list<std::pair<double, double>>{{-6, -15}, {6, -16}, {0, -16}}) {
                circle(cr, x + bx, g + by, 3.4);
                ink(cr, hex(0xfcfcf4), hex(0x9a9a90), 0.8);
              }
            }
          }};
}

Art crater(bool red) {
  return {44, 32, [red](cairo_t* cr, double w, double h) {
            double g = h / 2, x = w / 2;
            Rgb rock = red ? hex(0x5a3a32) : hex(0x8a8478);
            // A rim of rock rising at both ends, dipping to g-1 in the middle.
            poly(cr, {2, g + 1, 8, g - 7, 14, g - 5, 16, g - 1, 28, g - 1, 30, g - 6, 36, g - 8, w - 2, g + 1});
            ink_shaded(cr, rock, g - 8, g);
            // The red crater adds a glow, a small bright pool on the ground line and a puff of
            // smoke above.
            if (red) {
              glow(cr, x, g, 9, hex(0xff7020, 0.9));
              ellipse(cr, x, g, 6, 2);
              fill(cr, hex(0xffd040));
              smoke_puff(cr, x + 2, g - 10, 3, hex(0x707070, 0.6));
            }
          }};
}

// --- Deposits under the surface: drawn fading downwards from their top edge.
Art deposit(const std::string& kind) {
  return {48, 48, [kind](cairo_t* cr, double w, double h) {
            Rng rng(kind);
            double x = w / 2, y = h / 2 - 4;
            // A dark pit, 21 by 15, under every deposit. Its gradient fades out at radius 22.
            ellipse(cr, x, y, 21, 15);
            radial(cr, x, y, 0, 22, {{0, hex(0x2a2018, 0.85)}, {0.8, hex(0x3a3024, 0.7)}, {1, hex(0x3a3024, 0)}});
            cairo_fill(cr);
            // Scatters n irregular hexagons of radius about r. Their centres lie within 11 px of
            // the pit centre, stretched 1.3 across and squashed 0.8 down, so within 14.3 by 8.8.
            // The lambda shares the rng by reference.
            auto nuggets = [&](const Rgb& c, int n, double r) {
              for (int i = 0; i < n; ++i) {
                double a = rng.real(0, 2 * M_PI), d = rng.real(0, 11);
                double nx = x + d * std::cos(a) * 1.3, ny = y + d * std::sin(a) * 0.8;
                std::vector<double> pts;
                for (int k = 0; k < 6; ++k) {
                  // Corners are 60° apart, each jittered ±0.3 rad and set to 0.7 to 1.1 of r.
                  double aa = k * M_PI / 3 + rng.real(-0.3, 0.3), rr = r * rng.real(0.7, 1.1);
                  pts.push_back(nx + rr * std::cos(aa));
                  pts.push_back(ny + rr * std::sin(aa));
                }
                poly(cr, pts);
                ink_shaded(cr, c, ny - r, ny + r, 0.8);
              }
            };
            // Water and oil share one pool shape. Only the gradient, the outline and the strength
            // of the highlight differ.
            if (kind == "deep_water" || kind == "deep_oil") {
              bool oil = kind == "deep_oil";
              ellipse(cr, x, y + 2, 16, 9);
              linear(cr, 0, y - 7, 0, y + 11,
                     {{0, oil ? hex(0x4a4050) : hex(0x7ac8f8)}, {1, oil ? hex(0x0a0810) : hex(0x1a58b0)}});
              cairo_fill_preserve(cr);
              stroke(cr, oil ? hex(0x000000) : hex(0x0a3a80), 1);
              ellipse(cr, x - 5, y - 1, 5, 1.6);
              fill(cr, hex(0xffffff, oil ? 0.35 : 0.6));
            } else if (kind == "deep_magma") {
              ellipse(cr, x, y + 2, 16, 9);
              // A radial gradient, hot at the centre and dark red at the edge, with a faint glow
              // over it.
              radial(cr, x, y + 2, 0, 16, {{0, hex(0xffe060)}, {0.5, hex(0xff8010)}, {1, hex(0xa02008)}});
              cairo_fill(cr);
              glow(cr, x, y, 14, hex(0xffa030, 0.4));
            } else if (kind == "deep_iron") {
              nuggets(hex(0xa86a50), 7, 4);
            } else if (kind == "deep_gold") {
              nuggets(hex(0xf0c030), 7, 3.5);
            } else if (kind == "deep_coal") {
              nuggets(hex(0x33302e), 8, 4);
            } else if (kind == "deep_stone") {
              nuggets(hex(0xa8a298), 6, 5);
            } else if (kind == "deep_library") {
              for (int i = 0; i < 6; ++i) {
                // Six books 4.4 px apart. Every other one is 1 px shorter, and the colours cycle
                // every three.
                rect(cr, x - 13 + i * 4.4, y - 6 + (i % 2), 3.8, 13 - (i % 2));
                ink(cr, i % 3 == 0 ? hex(0xa83a2a) : i % 3 == 1 ? hex(0x2a5aa8) : hex(0x3a8a3a), 0.7);
              }
              // The shelf line runs under the books.
              line(cr, x - 15, y + 7.5, x + 15, y + 7.5, hex(0x6a4a2a), 2);
            }
          }};
}

}  // namespace

void add_world_art(ArtMap& art) {
  add_planets(art);
  add_sky(art);
  // The three variants are pushed in v order, so a list's index is its variant.
  for (int v = 0; v < 3; ++v) {
    art["leaved"].push_back(leaved_tree(v, false));
    art["conifer"].push_back(conifer_tree(v, false, false));
    art["snowy_conifer"].push_back(conifer_tree(v, true, false));
    art["palmtree"].push_back(palm_tree(v, false));
    art["bamboo_forest"].push_back(bamboo(v));
    art["umbrella"].push_back(umbrella_tree(v));
    art["cactus"].push_back(cactus(v));
    art["ice_spike"].push_back(ice_spike(v));
    art["big_rock"].push_back(boulder(v));
  }
  // The burned trees have one frame each, taken from a single variant.
  art["burned_leaved"] = {leaved_tree(0, true)};
  art["burned_conifer"] = {conifer_tree(0, false, true)};
  art["burned_palmtree"] = {palm_tree(1, true)};
  // Each kind name is both the map key and the plant's Rng seed.
  for (const char* kind : {"grass", "wheat", "pineapple", "rice", "hemp", "cotton"}) art[kind] = {small_plant(kind)};
  art["crater"] = {crater(false)};
  art["red_crater"] = {crater(true)};
  // Each deposit's kind is both its map key and its Rng seed.
  for (const char* kind :
       {"deep_water", "deep_iron", "deep_gold", "deep_coal", "deep_oil", "deep_magma", "deep_stone", "deep_library"})
    art[kind] = {deposit(kind)};
}
