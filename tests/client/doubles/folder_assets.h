// The image catalogue's files from a folder (its path ending in a slash), decoded by the display
// at scale 0.5 as the game loads them. For the tools that draw with the real assets: a missing
// image stops the program with its name.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "client/assets/drawing.h"
#include "client/display/display.h"

class FolderAssets : public AssetFiles {
 public:
  FolderAssets(Display& display, std::string dir) : display(display), dir(std::move(dir)) {}
  Opengles1Image* load_image(const std::string& path) override {
    Opengles1Image* image = display.load_image_file(dir + path);
    if (image == nullptr) {
      std::fprintf(stderr, "missing %s\n", path.c_str());
      std::exit(1);
    }
    image->set_scale(0.5);
    return image;
  }
  std::string load_text(const std::string& path) override {
    std::ifstream in(dir + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  Display& display;
  std::string dir;
};
