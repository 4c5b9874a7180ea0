// The build's assets decoded into the test window's textures, at scale 0.5 as the game loads them.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

#include "client/assets/drawing.h"
#include "client/test_screen.h"

class WindowAssets : public AssetFiles {
 public:
  Opengles1Image* load_image(const std::string& path) override {
    Opengles1Image* image = test_screen().load_image_file(std::string(VELMORA_ASSET_DIR) + path);
    EXPECT_NE(image, nullptr) << path;
    image->set_scale(0.5);
    return image;
  }
  std::string load_text(const std::string& path) override {
    std::ifstream in(std::string(VELMORA_ASSET_DIR) + path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
};
