// A scene drawn from the generated files as the game shows them at its start zoom (one atlas
// pixel is three window pixels): buildings, plants, animals, items and tinted characters on a
// stretch of ground, so that a reviewer sees the pieces together at their real sizes.
#include <cmath>
#include <fstream>
#include <sstream>

#include "art.h"

namespace {

struct Rect {
  int x, y, w, h;
};

std::map<std::string, std::vector<Rect>> read_table(const std::string& file) {
  std::map<std::string, std::vector<Rect>> table;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string name;
    Rect r{};
    fields >> name >> r.x >> r.y >> r.w >> r.h;
    table[name].push_back(r);
  }
  return table;
}

// Paints a w x h region of the source centred at (x, y), optionally multiplied by a colour.
void paint(cairo_t* cr, cairo_surface_t* source, int sx, int sy, int w, int h, double x, double y,
           const Rgb* tint = nullptr) {
  cairo_save(cr);
  cairo_translate(cr, x - w / 2.0, y - h / 2.0);
  cairo_rectangle(cr, 0, 0, w, h);
  cairo_clip(cr);
  if (!tint) {
    cairo_set_source_surface(cr, source, -sx, -sy);
    cairo_paint(cr);
  } else {
    cairo_push_group(cr);
    cairo_set_source_surface(cr, source, -sx, -sy);
    cairo_paint(cr);
    cairo_set_operator(cr, CAIRO_OPERATOR_MULTIPLY);
    set(cr, *tint);
    cairo_paint(cr);
    cairo_pattern_t* colored = cairo_pop_group(cr);
    cairo_set_source(cr, colored);
    cairo_mask_surface(cr, source, -sx, -sy);
    cairo_pattern_destroy(colored);
  }
  cairo_restore(cr);
}

}  // namespace

void write_scene_preview(const Output& out, const std::string& path) {
  auto table = read_table(out.dir + "/images/drawing.txt");
  cairo_surface_t* atlas = cairo_image_surface_create_from_png((out.dir + "/images/drawing.png").c_str());
  const double zoom = 3;
  const int w = 620, h = 200, g = 150;
  cairo_surface_t* scene =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(w * zoom), static_cast<int>(h * zoom));
  cairo_t* cr = cairo_create(scene);
  cairo_scale(cr, zoom, zoom);
  linear(cr, 0, 0, 0, g, {{0, hex(0x05060c)}, {1, hex(0x141c30)}});
  cairo_paint(cr);
  Rng rng("preview");
  for (int i = 0; i < 60; ++i) {
    const Rect& star = table["star"][static_cast<std::size_t>(rng.below(5))];
    double sx = rng.real(0, w), sy = rng.real(0, g - 60), k = rng.real(0.2, 0.5);
    cairo_save(cr);
    cairo_translate(cr, sx, sy);
    cairo_scale(cr, k, k);
    paint(cr, atlas, star.x, star.y, star.w, star.h, 0, 0);
    cairo_restore(cr);
  }
  // The ground: a grassy planet's rim, seen from close.
  rect(cr, 0, g, w, h - g);
  linear(cr, 0, g, 0, h,
         {{0, hex(0x5aa83a)}, {0.06, hex(0x5aa83a)}, {0.08, hex(0x7a5230)}, {0.5, hex(0x8a7460)}, {1, hex(0x6a5a4a)}});
  cairo_fill(cr);
  auto piece = [&](const std::string& name, double x, double y, std::size_t frame = 0) {
    const Rect& r = table.at(name).at(frame);
    paint(cr, atlas, r.x, r.y, r.w, r.h, x, y);
  };
  // Plants and buildings stand on the ground line; the fence marks a farmed lot.
  double x = 14;
  for (auto [name, frame] :
       std::initializer_list<std::pair<const char*, int>>{{"leaved", 0}, {"leaved", 2}, {"conifer", 1}, {"leaved", 1}})
    piece(name, x += 11, g, static_cast<std::size_t>(frame));
  for (const char* name : {"center", "government_center", "flat_basement", "lumber_camp", "farm", "tower",
                           "factory_astro", "well", "marketplace"}) {
    const Rect& r = table.at(name)[0];
    x += r.w / 2.0 + 4;
    piece(name, x, g);
    if (std::string(name) == "flat_basement")
      for (int i = 1; i <= 3; ++i)
        piece(i == 2 ? "flat_occupied" : i == 3 ? "flat_working" : "flat_empty", x, g - (-1 + 9 * i) * 2);
    if (std::string(name) == "flat_basement") piece("flat_roof", x, g - (9 * 3 + 6) * 2);
    x += r.w / 2.0;
  }
  for (int i = 0; i < 3; ++i) piece("fence", x + 8 + i * 16, g);
  for (int i = 0; i < 3; ++i) piece("wheat", x + 8 + i * 16, g);
  // Animals face right; items lie on the ground.
  piece("cow", 60, g);
  piece("wood", 140, g - 8);
  piece("rock", 150, g - 8);
  // Humans of two nations, their clothes and hair tinted, standing 14 units above the ground.
  struct Human {
    double x;
    std::string body, hair;
    Rgb nation, hair_color;
    int frame;
    bool female;
  };
  const Human humans[] = {{100, "light", "plain", hex(0x3a6ae0), hex(0x5a3a20), 1, false},
                          {118, "tanned", "ponytail", hex(0x3a6ae0), hex(0xe0c060), 3, true},
                          {260, "dark", "bangslong", hex(0xd83a3a), hex(0x1a1410), 0, true}};
  for (const Human& human : humans) {
    std::string gender = human.female ? "female" : "male";
    std::string dir = out.dir + "/lpc-sprites/";
    auto sheet = [&](const std::string& file) { return cairo_image_surface_create_from_png((dir + file).c_str()); };
    std::vector<std::pair<cairo_surface_t*, const Rgb*>> layers = {
        {sheet("body/" + gender + "/" + human.body + ".png"), nullptr},
        {sheet("feet/shoes/" + gender + "/maroon_shoes_" + gender + ".png"), nullptr},
        {sheet(human.female ? "torso/shirts/sleeveless/female/white_sleeveless.png"
                            : "torso/shirts/longsleeve/male/white_longsleeve.png"),
         &human.nation},
        {sheet("legs/pants/" + gender + "/white_pants_" + gender + ".png"), &human.nation},
        {sheet("hair/" + gender + "/" + human.hair + "/white.png"), &human.hair_color}};
    for (auto& [surface, tint] : layers) {
      paint(cr, surface, human.frame * 64, 704, 64, 64, human.x, g - 28, tint);
      cairo_surface_destroy(surface);
    }
  }
  cairo_destroy(cr);
  write_png(scene, path);
  cairo_surface_destroy(scene);
  cairo_surface_destroy(atlas);
}
