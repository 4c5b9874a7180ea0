// The one stand-in for the asset files: the image catalogue's files from a folder (its path
// ending in a slash), decoded by the given display at scale 0.5 as the game loads them. The tests
// read the build's folder on the recording display (build_assets.h) or into the test window
// (window_assets.h); the tools read another folder. A missing image stops the program with its
// name rather than drawing nothing.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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
    // The recording display makes an image of any path: the file must be there all the same.
    Opengles1Image* image = std::filesystem::exists(dir + path) ? display.load_image_file(dir + path, path) : nullptr;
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
