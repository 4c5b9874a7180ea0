// The program's asset folder: the image catalogue's files as the game reads them.
#pragma once

#include <string>

#include "client/assets/drawing.h"

class Display;

// Images decoded by the display at scale 0.5, and text files, from the folder (its path ending
// in "/"). A file missing, or not an image where an image is asked, ends the program with the
// asset error line naming it.
class AssetFolder : public AssetFiles {
 public:
  AssetFolder(Display* display, std::string dir) : display(display), dir(std::move(dir)) {}
  Opengles1Image* load_image(const std::string& path) override;
  std::string load_text(const std::string& path) override;
  // The file below the folder.
  std::string file(const std::string& path) const;

  Display* display;
  std::string dir;
};
