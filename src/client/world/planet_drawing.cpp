/*
 * Draws a planet as the local nation knows it. draw_atmo draws the halo for the planet's known
 * density. visit then draws, in order: biome items and fences on lots, buildings, resources lying
 * on seen lots, the disc, known underground veins, building markers, and finally the panel. The
 * fog state of each lot decides whether a thing is skipped or drawn under a tint. Each switch_seen
 * is paired with a reset_seen after the draw. Most items are first checked against the view by
 * taking their surface point and the radius their image covers.
 */
#include "client/world/planet_drawing.h"

#include <algorithm>
#include <cmath>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/tile_set_font.h"
#include "client/world/camera.h"
#include "client/world/halo.h"
#include "client/world/planet_placement.h"
#include "client/world/world_drawer.h"
#include "game/building.h"
#include "game/ecology.h"
#include "game/fog_of_war.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/resources.h"
#include "game/sight.h"
#include "lib/numbers.h"
#include "velmora_story/velmora_story.h"

// A lot counts as seen only when the nation sees it at low height; otherwise memory of the lot
// decides between remembered and hidden.
FogState fog_state(const Nation& nation, Lot* lot) {
  if (nation.sees(lot, Height::low())) return FogState::seen;
  return nation.remembers(lot) ? FogState::remembered : FogState::hidden;
}

// Seen keeps full white, so nothing changes. Remembered halves the colour but stays opaque. Hidden
// leaves the switch and gets the fully transparent tint that shows() relies on.
Color fog_tint(FogState state) {
  switch (state) {
    case FogState::seen:
      return Color{1, 1, 1, 1};
    case FogState::remembered:
      return Color{0.5, 0.5, 0.5, 1};
    case FogState::hidden:
      break;
  }
  return Color{0.5, 0.5, 0.5, 0};
}

FogState planet_fog_state(const Nation& nation, Planet* planet) {
  if (nation.sees_planet(planet)) return FogState::seen;
  return nation.memory_of(planet) != nullptr ? FogState::remembered : FogState::hidden;
}

// The current density is the fallback when the planet is neither seen nor remembered; draw_atmo
// returns before asking for a hidden planet.
std::int64_t known_density(const Nation& nation, Planet* planet) {
  if (nation.sees_planet(planet)) return planet->atmo_density;
  MemoryOfPlanet* memory = nation.memory_of(planet);
  return memory != nullptr ? memory->atmo_density : planet->atmo_density;
}

Color atmo_color(std::int64_t density, bool remembered) {
  const auto d = static_cast<double>(density);
  Color c;
  if (density > 900) {
    c = Color{0, 1, 1, 1};
  } else if (density > 550) {
    double g = 0.6 + 0.4 * (d - 550) / 350;
    c = Color{0, g, g, 1};
  } else if (density > 450) {
    c = Color{0.6 * (1 - (d - 450) / 100), 0.6, 0.6, 1};
  } else {
    double g = 0.1 + 0.5 * d / 450;
    c = Color{0.6, g, g, d / 450};
  }
  if (remembered) c = Color{c.red * 0.6, c.green * 0.6, c.blue * 0.6, 0.3};
  return c;
}

// Rises linearly from 0.7 at density 0 to 1.0 at 750 and stays there. For example, 375 gives 0.85.
double disc_brightness(std::int64_t density) {
  return density < 750 ? 0.7 + 0.3 * static_cast<double>(density) / 750 : 1.0;
}

namespace {

// Whether anything drawn under the tint of the lot's state can show: a hidden lot's tint is
// fully transparent, which leaves blended images invisible.
bool shows(FogState state, const Opengles1Image* image) { return state != FogState::hidden || image->blended == 0; }

// The radius of the circle an image covers at the scale, about its centre.
double image_reach(const Opengles1Image* image, double scale) {
  // Half the scaled diagonal is the distance from the centre to a corner. A 64 by 48 image at
  // scale 0.5 reaches 80 * 0.5 / 2 = 20.
  return std::hypot(static_cast<double>(image->width), static_cast<double>(image->height)) * scale / 2;
}

// A building is drawn where the nation sees at least one of its lots.
bool sees_some_lot(const Nation& nation, const Building& building) {
  // A building with no lots is never drawn.
  for (Lot* lot : building.lots)
    if (nation.sees(lot, Height::low())) return true;
  return false;
}

}  // namespace

// fog_state takes a non-const lot, hence the cast.
void WorldDrawer::switch_seen(const Lot* lot) { switch_seen(fog_state(*game->local_nation, const_cast<Lot*>(lot))); }

void WorldDrawer::switch_seen(FogState state) {
  // A seen state leaves the current colour as it is. Callers still call reset_seen after every
  // draw.
  if (state != FogState::seen) display->color2(fog_tint(state));
}

void WorldDrawer::reset_seen() { display->reset_color(); }

// A remembered planet uses its remembered density and dimmed tints. The clean-air band is drawn
// only above density 10, and the vacuum band is always drawn.
void WorldDrawer::draw_atmo(Planet& planet) {
  const Nation& local = *game->local_nation;
  FogState state = planet_fog_state(local, &planet);
  if (state == FogState::hidden) return;
  const bool remembered = state == FogState::remembered;
  const Position p = camera->logic_to_screen(planet.position);
  const std::int64_t d = known_density(local, &planet);
  const auto x = static_cast<double>(p.x), y = static_cast<double>(p.y);
  const Color vacuum_tint = remembered ? Color{0.6, 0.6, 0.6, 0.3} : Color{1, 1, 1, 1};
  std::optional<Color> clean_tint;
  // At density 10 or less, clean_tint stays empty and only the vacuum band is drawn.
  if (d > 10) clean_tint = atmo_color(d, remembered);
  const auto radius = static_cast<double>(planet.radius) * master_scale;
  if (halo_drawn_as_images(radius, camera->zoom)) {
    // Each image over the band it tints: the gradient's colours come from the images, so a few
    // chords do.
    const double s = (radius + 60 * master_scale) / 512;
    // A small disc's edge is sampled from few texels: the hole keeps a pixel and a half clear of it.
    const double hole = std::max(0.0, std::min(radius * disc_opaque_fraction, radius - 1.5 / camera->zoom));
    // Drawn from the small copies, at the atlas images' size.
    if (halo_images_.vacuum == nullptr) halo_images_ = make_halo_images(*display, halo_image_size);
    // The small copies get a scale multiplied by the atlas width over their own width, so they
    // cover the same screen size as the atlas image at scale s. For example, an atlas width of
    // 1024 and a copy width of 256 at s 0.5 give a copy scale of 2.
    const double width = assets->atmo_vacuum()->width;
    Opengles1Image* vacuum = halo_images_.vacuum;
    Opengles1Image* clean = halo_images_.clean;
    vacuum->set_scale(s * width / static_cast<double>(vacuum->width));
    clean->set_scale(s * width / static_cast<double>(clean->width));
    display->color2(vacuum_tint);
    // The ring radii are fractions of the atlas width. The outer 512 image pixels land at radius +
    // 60 * master_scale on screen, matching s. The inner radius is the hole converted back into
    // image pixels.
    display->blit_ring(vacuum, x, y, hole / s / width, 512 / width, 40);
    if (clean_tint) {
      display->color2(*clean_tint);
      display->blit_ring(clean, x, y, hole / s / width, 512.0 / width, 40);
    }
    // Both tints were set on the display, so the colour is reset before the early return.
    display->reset_color();
    return;
  }
  // Otherwise draw_halo draws with the same two tints.
  draw_halo(*display, x, y, radius, camera->zoom, vacuum_tint, clean_tint);
}

// Non-plant items and plants on the story's rocky land or ice forest are drawn at half the master
// scale. Other plants scale by their size percent, so size 150 gives 0.75 * master_scale.
void WorldDrawer::draw_biome(Planet& planet, Lot& lot) {
  BiomeItem* item = lot.biome_item;
  if (item == nullptr || item->rule->image == nullptr) return;
  Opengles1Image* image = item->rule->image;
  double scale = master_scale * 0.5;
  if (auto* plant = dynamic_cast<Plant*>(item)) {
    auto* story = dynamic_cast<VelmoraStory*>(game->story);
    const Rule* biome_rule = lot.biome != nullptr ? lot.biome->rule : nullptr;
    const bool fixed_size =
        story != nullptr && (biome_rule == story->rocky_land() || biome_rule == story->ice_forest());
    if (!fixed_size) scale = master_scale * (static_cast<double>(plant->size) / 100) * 0.5;
  }
  image->set_scale(scale);
  // The item's world point is on the surface at the lot's angle, with the offsets truncated to
  // whole units.
  const Position at = camera->logic_to_screen(Position(
      planet.position.x + static_cast<std::int64_t>(std::cos(lot.angle) * static_cast<double>(planet.radius)),
      planet.position.y + static_cast<std::int64_t>(std::sin(lot.angle) * static_cast<double>(planet.radius))));
  // Turning by a quarter turn past the lot's angle stands the image on the surface.
  display->blit_rotated(image, static_cast<double>(at.x), static_cast<double>(at.y), lot.angle + PI / 2);
}

// The triangle sits 10 units inside the surface, on the side opposite the given angle. The health
// bar sits 14 units further in and shows only when a health value of at most 99 is passed, so full
// health draws none. An owner's colour is used, or grey when there is no nation.
void WorldDrawer::draw_indicator(Planet& planet, double angle, Nation* nation, bool selected,
                                 std::optional<std::int64_t> health) {
  const auto r1 = static_cast<double>(planet.radius - 10);
  const PositionF centre = planet.position.to_f();
  const PositionF p1 =
      camera->logic_to_screen_f(PositionF{centre.x - std::cos(angle) * r1, centre.y - std::sin(angle) * r1});
  if (nation != nullptr)
    display->color2(nation->color);
  else
    display->color(0.66, 0.66, 0.66, 1);
  display->blit_rotated(assets->triangle(), p1.x, p1.y, angle - PI / 2);
  if (selected) display->blit_rotated(assets->triangle_selected(), p1.x, p1.y, angle - PI / 2);
  if (health && *health <= 99) {
    const double r2 = r1 - 14;
    const PositionF p2 =
        camera->logic_to_screen_f(PositionF{centre.x - std::cos(angle) * r2, centre.y - std::sin(angle) * r2});
    display->blit_health(assets->health_bar(), p2.x, p2.y, angle - PI / 2, *health);
  }
  display->reset_color();
}

void WorldDrawer::visit(Planet& planet) {
  Nation& local = *game->local_nation;
  if (planet_fog_state(local, &planet) == FogState::hidden) return;
  Opengles1Image* disc = planet.thermal_range()->image;
  // The disc image's 512-pixel radius is scaled to the planet's radius.
  disc->set_scale(static_cast<double>(planet.radius) / 512 * master_scale);

  // What stands on a lot is skipped where it cannot reach into the window: the lot's surface
  // point is compared with the reach of the images drawn there, a few units off it.
  for (Lot* lot : planet.lots) {
    // Lots with occupied_by set draw neither a biome item nor a fence here.
    if (lot->occupied_by != nullptr) continue;
    // A reach of 0 means neither a fence nor a biome image is present, and such lots are skipped
    // below.
    double reach = lot->used_by != nullptr ? image_reach(assets->fence(), 0.5 * master_scale) : 0;
    if (lot->biome_item != nullptr && lot->biome_item->rule->image != nullptr)
      reach = std::max(reach, image_reach(lot->biome_item->rule->image, 0.51 * master_scale));
    // Four extra units of margin around the images' reach.
    if (reach == 0 || !in_view(screen_position_for(planet, *camera, lot->angle, 0.0), reach + 4)) continue;
    const FogState state = fog_state(local, lot);
    // A biome item is drawn only when the lot also has a biome.
    if (lot->biome != nullptr && lot->biome_item != nullptr && lot->biome_item->rule->image != nullptr &&
        shows(state, lot->biome_item->rule->image)) {
      switch_seen(state);
      draw_biome(planet, *lot);
      reset_seen();
    }
    if (lot->used_by != nullptr && shows(state, assets->fence())) {
      switch_seen(state);
      Opengles1Image* fence = assets->fence();
      fence->set_scale(0.5 * master_scale);
      draw_at(planet, *display, fence, *camera, *lot);
      reset_seen();
    }
  }

  for (Building* building : planet.buildings) {
    // A building is drawn when some lot is seen, but its tint comes from its first lot. A building
    // seen only through a later lot, with its first lot remembered, is therefore drawn grey.
    if (!sees_some_lot(local, *building)) continue;
    switch_seen(building->lots.front());
    // Buildings inside the view are drawn through the visitor; the others through
    // draw_out_of_view.
    if (building_in_view(*building))
      building->accept(*this);
    else
      draw_out_of_view(*building);
    reset_seen();
  }

  for (Lot* lot : planet.lots) {
    // Ground resources show only on lots seen now, never on remembered ones.
    if (lot->resource_on_ground == nullptr || !local.sees(lot, Height::low())) continue;
    Opengles1Image* image = lot->resource_on_ground->rule->item_image;
    if (image == nullptr) continue;
    const PositionF at = screen_position_for(planet, *camera, lot->angle, 4.0);
    if (!in_view(at, image_reach(image, image->scale) + 1)) continue;
    // The lot is seen here, so switch_seen changes nothing; the reset still follows.
    switch_seen(lot);
    display->blit_rotated(image, at.x, at.y, lot->angle + PI / 2);
    reset_seen();
  }

  const PositionF c = camera->logic_to_screen_f(planet.position.to_f());
  // A large disc is drawn unblended within its circle (512 image pixels of radius), which is
  // opaque, and blended only on its rim; a small one at once, as it costs less than a draw more.
  const double k = disc_brightness(planet.atmo_density);
  // Above 160 screen pixels of radius, the disc is split into an opaque inner part up to
  // disc_opaque_fraction of 512 image pixels and a blended rim out to 516.
  if (static_cast<double>(planet.radius) * camera->zoom > 160) {
    const auto width = static_cast<double>(disc->width);
    display->blit_planet_disc(disc, c.x, c.y, &planet, &local, k, disc_opaque_fraction * 512 / width, 516 / width);
  } else {
    display->blit_planet(disc, c.x, c.y, &planet, &local, k);
  }

  for (UndergroundResource* vein : planet.underground_resources) {
    bool known = false;
    for (Lot* lot : vein->lots)
      if (local.sees(lot, Height::low()) || local.remembers(lot)) {
        known = true;
        break;
      }
    if (!known) continue;
    // The midpoint angle between the vein's first and last lots, 16 units below the surface.
    const double a = half_angle(vein->lots.first->angle, vein->lots.last->angle);
    const PositionF at = screen_position_for(planet, *camera, a, -16.0);
    Opengles1Image* image = vein->resource->vein_image;
    if (image == nullptr) continue;
    // The scale is set before the view test because image_reach reads image->scale.
    image->set_scale(0.5 * master_scale);
    if (!in_view(at, image_reach(image, image->scale) + 1)) continue;
    display->blit_rotated_half(image, at.x, at.y, a + PI / 2);
  }

  // The reaches of both triangles plus 2, taken at their current scales.
  const double marker_reach = image_reach(assets->triangle(), assets->triangle()->scale) +
                              image_reach(assets->triangle_selected(), assets->triangle_selected()->scale) + 2;
  for (Building* building : planet.buildings) {
    const double m = half_angle(building->lots.front()->angle, building->lots.back()->angle);
    // The marker point is tested against the view before the building's sight test.
    if (!in_view(screen_position_for(planet, *camera, m, -10.0), marker_reach)) continue;
    if (!sees_some_lot(local, *building)) continue;
    switch_seen(building->lots.front());
    draw_indicator(*building, std::nullopt);
    reset_seen();
  }

  advance_panel(planet, true);
}

// The panel is collected and advanced on every call, even when not drawn or when there is no font.
// Drawing needs both the drawn flag and a font.
void WorldDrawer::advance_panel(Planet& planet, bool drawn) {
  panel_.collect(planet, *game);
  // With nothing collected, neither advance nor draw runs.
  if (panel_.count == 0) return;
  const PanelLayout layout = panel_.advance(planet, shown_tick());
  if (drawn && assets->font != nullptr)
    panel_.draw(*display, *assets->font, layout, planet.position.to_f(), *camera, panel_keep_out);
}
