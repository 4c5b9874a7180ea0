// Draws every image, font sheet and sound of the game into an asset folder:
//   velmora_assets <asset folder> [<contact sheet>]
// With a contact sheet, a scene at the start zoom is written beside it (<sheet>_scene.png).
// Everything is drawn from code with fixed seeds, so two runs write the same files.
#include <chrono>
#include <cstdio>
#include <thread>

#include "art.h"

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: %s <asset folder> [<contact sheet>]\n", argv[0]);
    return 2;
  }
  Output out{argv[1], argc > 2 ? argv[2] : ""};
  make_dirs(out.dir);
  auto start = std::chrono::steady_clock::now();
  // The parts share nothing but the font faces, so they are drawn side by side.
  std::thread atlas([&] { write_atlas(out); });
  std::thread characters([&] { write_characters(out); });
  std::thread screens([&] { write_font_and_screens(out); });
  write_sounds(out);
  screens.join();
  characters.join();
  atlas.join();
  if (!out.contact_sheet.empty()) {
    std::string sheet = out.contact_sheet;
    write_scene_preview(out, sheet.substr(0, sheet.rfind('.')) + "_scene.png");
  }
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assets written to %s in %.1f s\n", out.dir.c_str(), seconds);
  return 0;
}
