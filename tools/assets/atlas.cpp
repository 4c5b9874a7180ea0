// The drawing atlas: every named piece drawn into one image, at the rectangles the drawing code
// relies on where it relies on them and packed elsewhere, with the table of rectangles beside
// it and a contact sheet for reviewers.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>

#include "art.h"
#include "client/assets/unread_pieces.h"

namespace {

// The fixed "sun" rectangle at (4024, 1200) with size 2968 ends at exactly 6992 by 4168, so it
// fills the bottom-right corner and these sizes cannot shrink without moving it.
constexpr int atlas_width = 6992;
constexpr int atlas_height = 4168;
constexpr int gap = 2;  // transparent pixels between packed pieces, so filtering never bleeds

// One catalogue entry: a name and how many frames the drawing code indexes under it.
struct Piece {
  std::string name;
  int frames;  // 0 for a single image
};

// Each entry in drawing_pieces.h expands through the two macros into one push, so the list follows
// the header's order, and a single image gets 0 frames.
std::vector<Piece> catalogue() {
  std::vector<Piece> pieces;
#define VELMORA_PIECE(name) pieces.push_back({#name, 0});
#define VELMORA_PIECES(name, frames) pieces.push_back({#name, frames});
#include "client/assets/drawing_pieces.h"
#undef VELMORA_PIECE
#undef VELMORA_PIECES
  return pieces;
}

struct Rect {
  int x = 0, y = 0, w = 0, h = 0;
  // True when the two rectangles come closer than pad on both axes. For example, with pad 2, a at
  // x 0 and w 10 leaves b at x 12 clear (12 < 12 fails), while b at x 11 overlaps.
  bool overlaps(const Rect& o, int pad) const {
    return x < o.x + o.w + pad && o.x < x + w + pad && y < o.y + o.h + pad && o.y < y + h + pad;
  }
};

// Rectangles that drawing code or sizes elsewhere depend on: (name, frame) -> rectangle.
std::map<std::pair<std::string, int>, Rect> fixed_rects() {
  // Fixed rectangles are claimed before any packing, so they hold even where they sit between
  // packed pieces.
  std::map<std::pair<std::string, int>, Rect> fixed = {
      {{"air", 0}, {436, 1240, 32, 20}},
      {{"but", 0}, {396, 740, 480, 448}},
      {{"atmo_clean", 0}, {2336, 132, 1028, 1028}},
      {{"grassy_planet", 0}, {1300, 156, 1036, 1036}},
      {{"sun", 0}, {4024, 1200, 2968, 2968}},
      {{"pigeon", 0}, {1020, 2972, 52, 40}},
      {{"pigeon", 1}, {1020, 3024, 52, 36}},
      {{"pigeon", 2}, {1020, 3076, 52, 36}},
      {{"scaffolding", 0}, {568, 2216, 32, 100}},
      {{"scaffolding", 1}, {524, 2220, 32, 100}},
      {{"scaffolding", 2}, {452, 2224, 52, 92}},
      {{"scaffolding", 3}, {348, 2216, 84, 140}},
  };
  // The seven rank frames share one size rule: frame 0 is 20 wide and the rest are 28. For
  // example, frame 3 becomes {1232, 1368, 28, 32}.
  const int rank_x[] = {1316, 1288, 1260, 1232, 1204, 1176, 1144};
  const int rank_y[] = {1388, 1380, 1376, 1368, 1368, 1368, 1368};
  const int rank_h[] = {16, 20, 24, 32, 36, 40, 40};
  for (int i = 0; i < 7; ++i) fixed[{"rank", i}] = {rank_x[i], rank_y[i], i == 0 ? 20 : 28, rank_h[i]};
  return fixed;
}

// Catalogue names allowed to have no picture; each frame of them points at the one shared blank.
const std::set<std::string> unread(std::begin(unread_pieces), std::end(unread_pieces));

struct Placed {
  std::string name;
  int frame;  // -1 for a single image
  Rect rect;
  const Art* art;  // null for the shared blank
};

// The smallest rectangle of the piece (from its corner) holding every pixel at least a quarter
// opaque: what a press on the piece is measured against; empty when nothing shows.
Rect drawn_part(cairo_surface_t* atlas, const Rect& piece) {
  // Pixels are read straight from the ARGB32 buffer as 32-bit words, so the surface must be
  // flushed first, and alpha sits in the top byte.
  const unsigned char* data = cairo_image_surface_get_data(atlas);
  const int stride = cairo_image_surface_get_stride(atlas);
  int left = piece.w, top = piece.h, right = -1, bottom = -1;
  for (int y = 0; y < piece.h; ++y) {
    const auto* row = reinterpret_cast<const std::uint32_t*>(data + static_cast<std::size_t>(piece.y + y) * stride);
    for (int x = 0; x < piece.w; ++x)
      if ((row[piece.x + x] >> 24) >= 64) {
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
  }
  // No pixel passed, so right stayed -1. If only pixels x 3..5 on row 2 pass, the result is {3, 2,
  // 3, 1}.
  if (right < 0) return Rect{0, 0, 0, 0};
  return Rect{left, top, right - left + 1, bottom - top + 1};
}

// First fit, tallest first, scanning rows from the top left.
bool place(std::vector<Rect>& taken, Rect& r) {
  // Candidate rows step by 4 pixels, so every packed piece starts on a y that is a multiple of 4.
  // The caller's sort supplies the tallest-first order.
  for (int y = 0; y + r.h <= atlas_height; y += 4) {
    int x = 0;
    while (x + r.w <= atlas_width) {
      Rect candidate{x, y, r.w, r.h};
      const Rect* blocker = nullptr;
      for (const Rect& t : taken)
        if (candidate.overlaps(t, gap)) {
          blocker = &t;
          break;
        }
      if (!blocker) {
        r = candidate;
        taken.push_back(r);
        return true;
      }
      // Jumping to the blocker's right edge plus the gap clears that blocker exactly. The scan
      // then tests again from there until the row runs out of width.
      x = blocker->x + blocker->w + gap;
    }
  }
  // On failure r and taken are left untouched.
  return false;
}

void write_contact_sheet(const std::vector<Placed>& placed, cairo_surface_t* atlas, const std::string& path) {
  // Each cell is 150 pixels square with a 30-pixel label strip below it, 14 cells to a row.
  const int cell = 150, label = 30, columns = 14;
  std::vector<const Placed*> shown;
  for (const Placed& p : placed) shown.push_back(&p);
  // Drawn pieces by name, then the blank ones.
  std::sort(shown.begin(), shown.end(), [](const Placed* a, const Placed* b) {
    // When exactly one of the two is blank, a comes first only if b is the blank.
    if (!a->art != !b->art) return !b->art;
    return a->name != b->name ? a->name < b->name : a->frame < b->frame;
  });
  // Rounds up, so 30 pieces need 3 rows.
  int rows = (static_cast<int>(shown.size()) + columns - 1) / columns;
  cairo_surface_t* sheet = cairo_image_surface_create(CAIRO_FORMAT_RGB24, columns * cell, rows * (cell + label));
  cairo_t* cr = cairo_create(sheet);
  set(cr, hex(0x30343c));
  cairo_paint(cr);
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const Placed& p = *shown[i];
    double x0 = static_cast<double>((i % columns) * cell), y0 = static_cast<double>((i / columns) * (cell + label));
    // A checkerboard shows what is transparent.
    for (int cy = 0; cy < cell; cy += 10)
      for (int cx = 0; cx < cell; cx += 10) {
        rect(cr, x0 + cx, y0 + cy, 10, 10);
        fill(cr, ((cx + cy) / 10) % 2 ? hex(0x9aa0a8) : hex(0x7a8088));
      }
    const Rect& r = p.rect;
    // Fits the piece into 142 pixels but never enlarges past 3x. A 32x20 piece gets min(4.44, 7.1,
    // 3) = 3, and the 2968-pixel sun about 0.048.
    double k = std::min({(cell - 8.0) / r.w, (cell - 8.0) / r.h, 3.0});
    cairo_save(cr);
    cairo_translate(cr, x0 + (cell - r.w * k) / 2, y0 + (cell - r.h * k) / 2);
    cairo_scale(cr, k, k);
    cairo_rectangle(cr, 0, 0, r.w, r.h);
    cairo_clip(cr);
    // Offsetting the source by the rectangle's corner puts that corner at the clipped origin.
    cairo_set_source_surface(cr, atlas, -r.x, -r.y);
    // Nearest filtering keeps enlarged pixels sharp, while a smoothing filter serves the shrunken
    // ones.
    cairo_pattern_set_filter(cairo_get_source(cr), k >= 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
    cairo_paint(cr);
    cairo_restore(cr);
    std::string name = p.frame < 0 ? p.name : p.name + "[" + std::to_string(p.frame) + "]";
    if (!p.art) name += " (blank)";
    text(cr, name, x0 + 4, y0 + cell + 13, 11, hex(0xffffff), false);
    text(cr, std::to_string(r.w) + "x" + std::to_string(r.h), x0 + 4, y0 + cell + 26, 10, hex(0xb0b8c0), false);
  }
  cairo_destroy(cr);
  write_png(sheet, path);
  cairo_surface_destroy(sheet);
}

}  // namespace

void write_atlas(const Output& out) {
  ArtMap art;
  add_world_art(art);
  add_building_art(art);
  add_item_art(art);
  add_unit_art(art);
  add_ui_art(art);

  // Everything is built first, then checked against the catalogue, then packed, then drawn and
  // written.
  auto fixed = fixed_rects();
  std::vector<Placed> placed;
  std::vector<Rect> taken;
  // Fixed rectangles enter the taken list even when their piece later turns out missing, so
  // packing always leaves them free.
  for (auto& [key, r] : fixed) taken.push_back(r);
  // The blank is packed at most once, and only if some unread piece needs it.
  Rect blank{0, 0, 4, 4};
  bool blank_placed = false;
  int missing = 0;
  std::vector<Placed> to_pack;
  for (const Piece& piece : catalogue()) {
    // Single images count as one frame here, while their Placed frame stays -1.
    int frames = std::max(piece.frames, 1);
    auto found = art.find(piece.name);
    if (found == art.end()) {
      if (!unread.count(piece.name)) {
        std::fprintf(stderr, "no picture for %s\n", piece.name.c_str());
        ++missing;
        continue;
      }
      if (!blank_placed) {
        place(taken, blank);
        blank_placed = true;
      }
      for (int f = 0; f < frames; ++f) placed.push_back({piece.name, piece.frames ? f : -1, blank, nullptr});
      continue;
    }
    // An array must supply exactly its catalogue frame count, and a single image exactly one
    // picture.
    if (static_cast<int>(found->second.size()) != frames) {
      std::fprintf(stderr, "%s has %zu frames, %d expected\n", piece.name.c_str(), found->second.size(), frames);
      ++missing;
      continue;
    }
    for (int f = 0; f < frames; ++f) {
      const Art& a = found->second[f];
      auto fixed_rect = fixed.find({piece.name, f});
      if (fixed_rect != fixed.end()) {
        placed.push_back({piece.name, piece.frames ? f : -1, fixed_rect->second, &a});
      } else {
        to_pack.push_back({piece.name, piece.frames ? f : -1, Rect{0, 0, a.w, a.h}, &a});
      }
    }
  }
  // Reports pictures whose name no catalogue entry used.
  for (auto& [name, frames] : art)
    if (std::none_of(placed.begin(), placed.end(), [&](const Placed& p) { return p.name == name; }) &&
        std::none_of(to_pack.begin(), to_pack.end(), [&](const Placed& p) { return p.name == name; })) {
      std::fprintf(stderr, "picture %s is no piece of the catalogue\n", name.c_str());
      ++missing;
    }
  // Every mismatch is printed before this point. Setting VELMORA_ASSETS_PARTIAL continues with the
  // pieces that matched instead of exiting.
  if (missing && !getenv("VELMORA_ASSETS_PARTIAL")) std::exit(1);

  // Tallest first, then widest. Being stable, ties keep catalogue order, so the same inputs give
  // the same layout.
  std::stable_sort(to_pack.begin(), to_pack.end(), [](const Placed& a, const Placed& b) {
    return a.rect.h != b.rect.h ? a.rect.h > b.rect.h : a.rect.w > b.rect.w;
  });
  for (Placed& p : to_pack) {
    if (!place(taken, p.rect)) {
      std::fprintf(stderr, "no room left in the atlas for %s\n", p.name.c_str());
      std::exit(1);
    }
    placed.push_back(p);
  }

  // A new cairo image surface starts fully transparent, so gaps and blank rectangles stay empty.
  cairo_surface_t* atlas = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, atlas_width, atlas_height);
  cairo_t* cr = cairo_create(atlas);
  for (const Placed& p : placed) {
    if (!p.art) continue;
    cairo_save(cr);
    cairo_translate(cr, p.rect.x, p.rect.y);
    cairo_rectangle(cr, 0, 0, p.rect.w, p.rect.h);
    // The clip keeps each picture inside its own rectangle, so it cannot paint over a neighbour.
    cairo_clip(cr);
    p.art->draw(cr, p.rect.w, p.rect.h);
    cairo_restore(cr);
  }
  cairo_destroy(cr);

  make_dirs(out.dir + "/images");
  write_png(atlas, out.dir + "/images/drawing.png");
  // One line per rectangle; an array's frames follow each other in frame order.
  std::ofstream table(out.dir + "/images/drawing.txt");
  table << "# piece x y width height, in pixels of images/drawing.png, then the part that shows something (left top "
           "width height from the piece's corner); arrays list their frames in order\n";
  std::vector<const Placed*> ordered;
  for (const Placed& p : placed) ordered.push_back(&p);
  std::sort(ordered.begin(), ordered.end(), [](const Placed* a, const Placed* b) {
    return a->name != b->name ? a->name < b->name : a->frame < b->frame;
  });
  // Pending drawing must reach the pixel buffer before drawn_part reads it.
  cairo_surface_flush(atlas);
  for (const Placed* p : ordered) {
    table << p->name << ' ' << p->rect.x << ' ' << p->rect.y << ' ' << p->rect.w << ' ' << p->rect.h;
    // Blank entries get only the four rectangle numbers.
    if (p->art) {
      const Rect d = drawn_part(atlas, p->rect);
      table << ' ' << d.x << ' ' << d.y << ' ' << d.w << ' ' << d.h;
    }
    table << '\n';
  }
  // The stream's state covers every earlier write, so one check catches any failed line.
  if (!table) {
    std::fprintf(stderr, "cannot write the atlas table\n");
    std::exit(1);
  }
  if (!out.contact_sheet.empty()) write_contact_sheet(placed, atlas, out.contact_sheet);
  cairo_surface_destroy(atlas);
}
