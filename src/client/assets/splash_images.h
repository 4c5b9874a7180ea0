// The images of the splash screen, cut from "images/splash.png", and the bitmap font that every
// screen writes with.
#pragma once

#include <vector>

class AssetFiles;
class Opengles1Image;
class TileSetFont;

class SplashImages {
 public:
  // Loads the splash image and cuts its pieces, then makes the font.
  void load_all(AssetFiles& files);

  Opengles1Image* main_image = nullptr;
  Opengles1Image* splash_creator = nullptr;
  Opengles1Image* splash_progress = nullptr;  // the texture of the progress bar
  std::vector<Opengles1Image*> splash_title;  // five; the screen draws the first
  std::vector<Opengles1Image*> subtitle;      // five; each screen draws one at random
  TileSetFont* font = nullptr;
};
