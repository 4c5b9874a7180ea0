/*
 * Resolves a path below the folder's directory and loads it; a path that is missing or not a
 * regular file, or an image the display refuses, ends the program through asset_error.
 */
#include "client/assets/asset_folder.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>

#include "client/display/display.h"
#include "client/process/program.h"
#include "lib/fatal.h"

std::string AssetFolder::file(const std::string& path) const {
  // Plain concatenation, so dir must end in "/": "assets/" + "images/a.png" gives
  // "assets/images/a.png".
  std::string file = dir + path;
  struct stat status;
  if (stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) asset_error(path, "does not exists.");
  return file;
}

Opengles1Image* AssetFolder::load_image(const std::string& path) {
  VASSERT(display != nullptr);
  Opengles1Image* image = display->load_image_file(file(path), path);
  // A damaged file is the folder's fault, not the program's: the one line, and no trace.
  if (image == nullptr) asset_error(path, display->refusal);
  image->set_scale(0.5);
  return image;
}

std::string AssetFolder::load_text(const std::string& path) {
  // file() runs first, so a missing text file stops the program before any read.
  std::ifstream in(file(path));
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}
