// Draws every image, font sheet and sound of the game into an asset folder:
//   velmora_assets <asset folder> [<contact sheet>]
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
  double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("assets written to %s in %.1f s\n", out.dir.c_str(), seconds);
  return 0;
}
