// Draws the world of a generated default game as the player sees it, on the real display, and
// saves the window after a number of turns: a look at the drawing for whoever changes it.
//   world_view <asset dir> <out.ppm> [turns] [zoom] [seed] [nation] [g]
// The nation whose view is drawn is the player's (1) unless given; g lets it see everything.
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "client/assets/assets.h"
#include "client/assets/drawing.h"
#include "client/display/opengles1_display.h"
#include "client/doubles/counting_display.h"
#include "client/doubles/folder_assets.h"
#include "client/world/camera.h"
#include "client/world/world_drawer.h"
#include "fixtures/default_game.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/nation.h"
#include "game/sight.h"
#include "game/unit.h"

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: world_view <asset dir> <out.ppm> [turns] [zoom] [seed]\n");
    return 2;
  }
  const int turns = argc > 3 ? std::atoi(argv[3]) : 100;
  const double zoom = argc > 4 ? std::atof(argv[4]) : 6.0;
  const std::uint64_t seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 7;
  auto* display = new Opengles1Display(1920, 1080, "world view");
  FolderAssets files(*display, std::string(argv[1]) + "/");
  auto* images = new DrawingImages();
  images->load_all(files);
  images->font = load_default_font(files);

  seed_random(seed);
  GameConfig config;
  config.story = new_velmora_story();
  config.n_nations = 8;
  config.n_player_nations = 1;
  add_computer_players(config);
  associate_images(*config.story, nullptr, *images);
  auto* game = new Game();
  game->generate_entry(config, new SilentProgress());
  game->assign_ais_to_all_nations_exept_one_local();
  game->local_nation = game->nations[argc > 6 ? static_cast<std::size_t>(std::atoi(argv[6])) : 1];
  if (argc > 7) god_see_everything = true;
  game->do_turn();
  for (int i = 0; i < turns; ++i) game->do_turn();

  Camera camera(display);
  if (!game->local_nation->colonies.empty())
    camera.center_on(game->local_nation->colonies.front()->center->position(), *display);
  else
    for (Unit* unit : game->local_nation->units)
      if (unit->walk_node != nullptr) {
        camera.center_on(unit->walk_node->position, *display);
        break;
      }
  camera.zoom_at_custom(zoom, std::nullopt);
  WorldDrawer drawer(display, images, &camera, game);
  // The last frames are timed: the drawing of the world alone, the display's calls included.
  const int frames = 50;
  double drawing = 0;
  for (int i = 0; i <= frames; ++i) {
    display->begin();
    display->set_viewport(0, 0, camera.view_width(), camera.view_height());
    display->clear(0, 0, 0);
    auto began = std::chrono::steady_clock::now();
    drawer.draw_world();
    if (i > 0) drawing += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
    if (i == frames) {
      std::vector<std::uint8_t> rgba = display->read_pixels(0, 0, 1920, 1080);
      std::ofstream out(argv[2], std::ios::binary);
      out << "P6\n1920 1080\n255\n";
      for (std::size_t p = 0; p < rgba.size(); p += 4) out.write(reinterpret_cast<const char*>(&rgba[p]), 3);
    }
    display->finish();
    game->do_turn();
  }
  std::printf("world drawn in %.2f ms a frame on average over %d frames\n", drawing / frames, frames);
  CountingDisplay counting;
  Camera same = camera;
  same.display = &counting;
  WorldDrawer alone(&counting, images, &same, game);
  auto began = std::chrono::steady_clock::now();
  for (int i = 0; i < frames; ++i) alone.draw_world();
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - began).count();
  std::printf("without the display: %.2f ms and %lld draws a frame\n", ms / frames,
              static_cast<long long>(counting.draws / frames));
  return 0;
}
