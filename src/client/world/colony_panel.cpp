/*
 * Builds, sizes and draws the colony statistics panel. collect refills the reused lines from the
 * planet's colonies. advance turns the line count and widest text into a scale and a half-height,
 * and the planet's histories take one sample of each per call. draw converts that layout to window
 * pixels at a clamped factor, moves it inside the window and draws each line, restoring the font
 * and icon scales it changes.
 */
#include "client/world/colony_panel.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "client/assets/drawing.h"
#include "client/display/display.h"
#include "client/display/tile_set_font.h"
#include "client/effects/stock_histories.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/resources.h"
#include "lib/fatal.h"

double panel_scale(std::int64_t radius, std::int64_t n, double w) {
  // Example: radius 100 gives 70 of room, and three lines give 70 / 24, capped at 1.25; a widest
  // line of 160 lowers it to 2 × 70 / 160 = 0.875. Small planets get at least 20; with no lines
  // the division gives infinity and the cap applies.
  const std::int64_t a = std::max<std::int64_t>(4 * radius / 5 - 10, 20);
  const double area = static_cast<double>(a);
  double s = std::min(area / (8.0 * static_cast<double>(n)), 1.25);
  if (w > 0) s = std::min(s, 2 * area / w);
  return s;
}

// Example: at s = 1 the step is 12 (the tightening), at s = 2 it is 20 (the scaled normal
// advance).
double panel_advance(double s) { return std::max(22 - 10 / s, panel_normal_advance * s); }

double panel_half_height(Planet& planet, double h, std::int64_t tick) {
  double avg = h;
  if (!planet.y_offset_history.is_empty()) {
    avg = planet.y_offset_history.average();
    if (avg > h) {
      // A shrink (average above h) is first only noted. For the next 90 ticks the average is fed
      // back instead of h, so the history holds; after that h goes in and the average falls toward
      // it. Growth clears the note at once.
      if (!planet.y_is_smaller_since)
        planet.y_is_smaller_since = tick;
      else if (tick < *planet.y_is_smaller_since + 90)
        h = avg;
    } else if (avg < h) {
      planet.y_is_smaller_since.reset();
    }
  }
  planet.y_offset_history.add(h);
  // This is the average before this frame's sample; with an empty history it is h.
  return avg;
}

StatLine& ColonyPanel::add_line(Opengles1Image* icon) {
  // Lines are appended only when the reused ones run out, so their strings keep their buffers;
  // collect resets count, not the vector.
  if (count == lines.size()) lines.emplace_back(std::string());
  StatLine& line = lines[count++];
  line.icon = icon;
  return line;
}

void ColonyPanel::collect(Planet& planet, Game& game) {
  count = 0;
  Nation* local = game.local_nation;
  for (Colony* colony : planet.colonies) {
    if (colony->nation != local) {
      add_line(nullptr).text.assign(colony->nation->name);
      continue;
    }
    std::int64_t starving = normalized_starving(*colony);
    if (starving == 1) add_line(nullptr).text.assign("Starving ");
    if (starving == 2) add_line(nullptr).text.assign("Starving!");
    // One list kept for every panel: its room is reused from frame to frame.
    static ActiveWares* moved = new ActiveWares();
    active(colony->wares, *moved);
    for (const auto& [resource, average] : *moved) {
      if (resource->item_image == nullptr) {
        std::printf("item_image of %s null\n", resource->name.c_str());
        VFATAL("a resource of the colony panel has no item image");
      }
      char digits[24];
      auto result = std::to_chars(digits, digits + sizeof digits, average);
      add_line(resource->item_image).text.assign(digits, result.ptr);
    }
  }
}

PanelLayout ColonyPanel::advance(Planet& planet, std::int64_t tick) {
  double w = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const StatLine& line = lines[i];
    double width = panel_normal_advance * static_cast<double>(line.text.size());
    // A ware line's width counts twice in the width limit of panel_scale.
    w = std::max(w, line.icon != nullptr ? 2 * width : width);
  }
  const auto n = static_cast<std::int64_t>(count);
  planet.scale_history.add(panel_scale(planet.radius, n, w));
  const double s = planet.scale_history.average();
  return PanelLayout{s, panel_half_height(planet, static_cast<double>(n) * panel_line_height * s * 0.5, tick)};
}

void ColonyPanel::draw(Display& display, TileSetFont& font, const PanelLayout& layout, const PositionF& c,
                       const Camera& camera, const std::optional<WindowDisc>& keep_out) {
  // The world's projection: view units to window pixels.
  const double w = static_cast<double>(display.width()), h = static_cast<double>(display.height());
  const double sx = camera.scale_x(), sy = camera.scale_y();
  const double f = std::clamp(layout.scale * sx, panel_least_factor, panel_most_factor);
  const double advance = panel_advance(f);
  // Every size here is in window pixels at factor f, except image_scale, which is divided by sx
  // because images are scaled in view units before the projection multiplies by sx.
  const double image_scale = panel_image_scale * f / sx;  // of glyphs and icons, in view units
  const double glyph_w = static_cast<double>(font.cell_width) * image_scale * sx;
  const double glyph_h = static_cast<double>(font.cell_height) * image_scale * sy;
  const double line_height = panel_line_height * f;
  // Where a line's text starts from the anchor: a ware's at it, any other line's centred on it.
  auto text_start = [&](const StatLine& line) {
    return line.icon != nullptr ? 0 : -advance * static_cast<double>(line.text.size()) / 2;
  };

  // What this frame draws, in window pixels from the panel's anchor: the middle of the text lines
  // (where a ware's text starts) and the top of the first line.
  double left = 0, right = 0, up = 0, down = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const StatLine& line = lines[i];
    const double y = line_height * static_cast<double>(i);
    // The last glyph counts its full cell width, the others only the advance; an empty line adds
    // height but no width.
    const double text_w = line.text.empty() ? 0 : advance * static_cast<double>(line.text.size() - 1) + glyph_w;
    const double start = text_start(line);
    left = std::min(left, start);
    right = std::max(right, start + text_w);
    down = std::max(down, y + glyph_h);
    if (line.icon != nullptr) {
      const double icon_w = line.icon->width * master_scale * image_scale * sx;
      const double icon_h = line.icon->height * master_scale * image_scale * sy;
      left = std::min(left, -panel_icon_left * f - icon_w / 2);
      up = std::min(up, y + panel_icon_down * f - icon_h / 2);
      down = std::max(down, y + panel_icon_down * f + icon_h / 2);
    }
  }
  // The anchor over the planet's centre, the top where the smoothed height puts it, then moved
  // the least to bring what is drawn whole into the window (centred when it cannot be).
  auto into = [](double v, double low, double high, double size) {
    const double least = panel_edge_room - low, most = size - panel_edge_room - high;
    // Example: in an 800-pixel window with left -50 and right 100, the anchor may lie between 54
    // and 696; an anchor at 900 moves to 696, so the right edge is at 796, 4 pixels inside. A
    // panel wider than the room is centred.
    return least > most ? (size - low - high) / 2 : std::clamp(v, least, most);
  };
  // The layout's half-height is in pixels at layout.scale; dividing by it and multiplying by f
  // gives pixels at this frame's factor.
  const double half_height = layout.half_height / layout.scale * f;
  const PositionF anchor = camera.window_of_world(c);
  const double x = into(anchor.x, left, right, w);
  const double top = into(anchor.y - half_height, up, down, h);
  if (keep_out) {
    // The panel box's nearest point to the disc's centre: if it lies inside the disc, the two meet
    // and nothing is drawn.
    const double nx = std::clamp(keep_out->x, x + left, x + right);
    const double ny = std::clamp(keep_out->y, top + up, top + down);
    if (std::hypot(nx - keep_out->x, ny - keep_out->y) < keep_out->radius) return;
  }

  const double old_hspace = font.hspace;
  // The first glyph's scale stands for all of them, or 0.5 with none; these font settings are put
  // back after the loop.
  const double old_scale = font.glyphs.empty() ? 0.5 : static_cast<double>(font.glyphs.front()->scale);
  for (Opengles1Image* glyph : font.glyphs) glyph->set_scale(image_scale);
  font.hspace = advance / sx - static_cast<double>(font.cell_width);

  double y = top;
  for (std::size_t i = 0; i < count; ++i) {
    const StatLine& line = lines[i];
    if (line.icon != nullptr) {
      const double icon_scale = line.icon->scale;
      line.icon->set_scale(master_scale * image_scale);
      // Placed by its corner: blit_centered rounds its half size down to whole view units.
      const PositionF middle = camera.view_of_window(x - panel_icon_left * f, y + panel_icon_down * f);
      display.blit(line.icon, middle.x - line.icon->scaled_width() / 2, middle.y - line.icon->scaled_height() / 2);
      line.icon->set_scale(icon_scale);
    }
    const PositionF start = camera.view_of_window(x + text_start(line), y);
    display.text(line.text, &font, start.x, start.y);
    y += line_height;
  }

  font.hspace = old_hspace;
  for (Opengles1Image* glyph : font.glyphs) glyph->set_scale(old_scale);
}
