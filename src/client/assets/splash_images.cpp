/*
 * Loads the splash sheet once and takes from it, by pixel rectangle, the creator line, the
 * progress-bar texture, five titles and five subtitles, then makes the shared font.
 */
#include "client/assets/splash_images.h"

#include "client/assets/drawing.h"
#include "client/display/display.h"

void SplashImages::load_all(AssetFiles& files) {
  const char* path = "images/splash.png";
  main_image = files.load_image(path);
  splash_creator = cut_inside(main_image, path, "creator", {126, 204, 320, 50});
  splash_progress = cut_inside(main_image, path, "progress", {0, 0, 602, 66});
  const AtlasRect titles[5] = {
      {4, 68, 716, 138}, {6, 264, 544, 126}, {0, 532, 628, 126}, {0, 696, 550, 122}, {0, 844, 744, 126}};
  // The titles keep the order of the rectangles, so splash_title[0] is the one at (4, 68); the
  // subtitles likewise.
  for (const AtlasRect& r : titles) splash_title.push_back(cut_inside(main_image, path, "title", r));
  const AtlasRect subtitles[5] = {
      {808, 414, 496, 74}, {808, 500, 540, 88}, {808, 594, 456, 88}, {808, 688, 516, 88}, {808, 782, 606, 74}};
  for (const AtlasRect& r : subtitles) subtitle.push_back(cut_inside(main_image, path, "subtitle", r));
  font = load_default_font(files);
}
