#include "client/world/halo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "client/display/display.h"
#include "lib/numbers.h"

namespace {

// The halo images' gradient (tools/assets): opacity at fractions of the radius, linear between.
struct Stop {
  double t, alpha;
};
constexpr std::array<Stop, 5> profile = {{{0, 0.85}, {0.45, 0.7}, {0.7, 0.4}, {0.88, 0.14}, {1, 0}}};
// The halos' radius beyond the planet's, in world units.
constexpr double rim_beyond_surface = 60;

}  // namespace

double halo_profile(double t) {
  if (t <= 0) return profile.front().alpha;
  for (std::size_t i = 1; i < profile.size(); ++i)
    if (t <= profile[i].t) {
      const Stop& a = profile[i - 1];
      const Stop& b = profile[i];
      return a.alpha + (b.alpha - a.alpha) * (t - a.t) / (b.t - a.t);
    }
  return 0;
}

Color halo_color(double t, const Color& vacuum_tint, const std::optional<Color>& clean_tint) {
  // At the rim the colour is that just inside it, so that it does not darken on the way out.
  const double p = std::max(halo_profile(t), 1e-9);
  // "Over" twice, in premultiplied colour: the vacuum halo, then the clean one on it.
  const double av = p * vacuum_halo_strength * vacuum_tint.alpha;
  double r = vacuum_halo_rgb.red * vacuum_tint.red * av, g = vacuum_halo_rgb.green * vacuum_tint.green * av,
         b = vacuum_halo_rgb.blue * vacuum_tint.blue * av, a = av;
  if (clean_tint) {
    const double ac = p * clean_tint->alpha;
    r = clean_tint->red * ac + r * (1 - ac);
    g = clean_tint->green * ac + g * (1 - ac);
    b = clean_tint->blue * ac + b * (1 - ac);
    a = ac + a * (1 - ac);
  }
  if (a <= 0) return Color{0, 0, 0, 0};
  return Color{r / a, g / a, b / a, halo_profile(t) > 0 ? a : 0};
}

void draw_halo(Display& display, double x, double y, double radius, double zoom, const Color& vacuum_tint,
               const std::optional<Color>& clean_tint) {
  const double rim = radius + rim_beyond_surface;
  const double rim_pixels = rim * zoom;
  // Rings at the gradient's stops and a sixteenth of the radius apart at most, where the
  // colour of the two halos together bends from a straight line by a fraction of a level; as
  // many chords as keep them within a third of a pixel of their circles, and no fewer than 64:
  // on a small halo the gradient is steep, a pixel apart makes levels.
  constexpr double step = 1.0 / 16;
  const double inner = radius * disc_opaque_fraction / rim;
  constexpr std::int64_t most = 40;
  std::array<double, most> radii;
  std::array<Color, most> colors;
  std::int64_t rings = 0;
  auto add = [&](double t) {
    radii[static_cast<std::size_t>(rings)] = t * rim;
    colors[static_cast<std::size_t>(rings)] = halo_color(t, vacuum_tint, clean_tint);
    ++rings;
  };
  add(inner);
  std::size_t next_stop = 0;
  for (double t = inner; t < 1 && rings < most - 1;) {
    double to = std::min(1.0, t + step);
    while (next_stop < profile.size() && profile[next_stop].t <= t) ++next_stop;
    if (next_stop < profile.size() && profile[next_stop].t < to) to = profile[next_stop].t;
    add(to);
    t = to;
  }
  const double half_chord = std::acos(std::max(0.0, 1 - 0.33 / std::max(rim_pixels, 1.0)));
  const auto segments =
      std::clamp<std::int64_t>(static_cast<std::int64_t>(std::ceil(PI / half_chord / 8)) * 8, 64, 512);
  display.fill_ring(x, y, radii.data(), colors.data(), rings, segments);
}

namespace {
// Between the two images: the filter never mixes them.
constexpr std::int64_t halo_gap = 2;
}  // namespace

std::vector<std::uint8_t> halo_image_pixels(std::int64_t size) {
  constexpr std::int64_t gap = halo_gap;
  const std::int64_t w = 2 * size + gap;
  std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * size * 4), 0);
  // The atlas's images: 1028 pixels with the gradient's centre at 514 and its rim at 512.
  const double atlas_pixels = 1028.0 / static_cast<double>(size);
  auto paint = [&](std::int64_t left, const Color& rgb, double strength) {
    for (std::int64_t y = 0; y < size; ++y)
      for (std::int64_t x = 0; x < size; ++x) {
        const double dx = (static_cast<double>(x) + 0.5) * atlas_pixels - 514;
        const double dy = (static_cast<double>(y) + 0.5) * atlas_pixels - 514;
        const double alpha = std::round(255 * strength * halo_profile(std::hypot(dx, dy) / 512));
        std::uint8_t* p = &rgba[static_cast<std::size_t>((y * w + left + x) * 4)];
        p[0] = static_cast<std::uint8_t>(std::lround(rgb.red * 255));
        p[1] = static_cast<std::uint8_t>(std::lround(rgb.green * 255));
        p[2] = static_cast<std::uint8_t>(std::lround(rgb.blue * 255));
        p[3] = static_cast<std::uint8_t>(alpha);
      }
  };
  paint(0, vacuum_halo_rgb, vacuum_halo_strength);
  paint(size + gap, Color{1, 1, 1, 1}, 1);
  return rgba;
}

HaloImages make_halo_images(Display& display, std::int64_t size) {
  // In one texture, so that they share a batch.
  std::vector<std::uint8_t> rgba = halo_image_pixels(size);
  Opengles1Image* both = display.image_from_pixels(2 * size + halo_gap, size, rgba.data());
  return HaloImages{both->subimage(0, 0, size, size), both->subimage(size + halo_gap, 0, size, size)};
}
