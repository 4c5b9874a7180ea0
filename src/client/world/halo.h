// A planet's atmosphere halo as the geometry it tints: the vacuum halo and the clean-air halo
// over it, drawn together as one ring of coloured triangles from under the disc's edge to the
// halos' rim, each vertex carrying the colour the two images give there. The images are
// radial gradients that are transparent at their corners and hidden under the disc at their
// middle, so blending them whole would spend most of its work where nothing changes.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "lib/color.h"

class Display;
class Opengles1Image;

// The halos' opacity at the fraction t of their radius (0 at the middle, 1 at the rim), for a
// halo of full strength: the gradient the halo images are drawn with.
double halo_profile(double t);
// The vacuum halo's strength beside the clean-air halo's, and its colour.
inline constexpr double vacuum_halo_strength = 0.45;
inline const Color vacuum_halo_rgb{0x60 / 255.0, 0x70 / 255.0, 0xa0 / 255.0, 1};

// The colour of the two halos blended together at the fraction t of their radius: the vacuum
// halo under its tint, then the clean-air halo under its tint when there is one. Drawn over a
// pixel it gives what the two images drawn one after the other give.
Color halo_color(double t, const Color& vacuum_tint, const std::optional<Color>& clean_tint);

// The part of a planet's radius its disc covers with opaque pixels all round, whatever the
// thermal range: the halos leave that circle out.
inline constexpr double disc_opaque_fraction = 504.0 / 512.0;

// Whether the halos of a planet of the radius are small enough at the zoom to be drawn as their
// two images over the band they tint: there a few chords do, where the ring of colours needs
// many, and what is filled counts less than how many triangles.
inline bool halo_drawn_as_images(double radius, double zoom) { return (radius + 60) * zoom < 256; }

// Draws the halos of a planet of the radius (drawing units) centred on (x, y), as seen at the
// zoom (window pixels per drawing unit).
void draw_halo(Display& display, double x, double y, double radius, double zoom, const Color& vacuum_tint,
               const std::optional<Color>& clean_tint);

// Copies of the two halo images (vacuum, then clean air) at `size` pixels square instead of
// the atlas's 1028, drawn from the same gradient: a small halo sampled from the atlas reads
// texels spread over a megabyte for each pixel it blends, which the software renderer pays for.
// Their scale is set where they are drawn (the atlas's image's scale x 1028 / size).
struct HaloImages {
  Opengles1Image* vacuum = nullptr;
  Opengles1Image* clean = nullptr;
};
HaloImages make_halo_images(Display& display, std::int64_t size);
// The size the drawing uses: a texel of it spans about eight of the atlas's, and a halo drawn
// as images is at most 512 pixels across, where the gradient's kinks blur by less than a level.
inline constexpr std::int64_t halo_image_size = 130;
// The pixels of the two images side by side, two transparent columns between them.
std::vector<std::uint8_t> halo_image_pixels(std::int64_t size);
