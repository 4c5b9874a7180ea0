#include "client/assets/splash_images.h"

#include "client/display/display.h"
#include "client/assets/drawing.h"

void SplashImages::load_all(App& app) { load_all(asset_files(app)); }

void SplashImages::load_all(AssetFiles& files) {
  main_image = files.load_image("images/splash.png");
  splash_creator = main_image->subimage(126, 204, 320, 50);
  splash_progress = main_image->subimage(0, 0, 602, 66);
  const int titles[5][4] = {{4, 68, 716, 138}, {6, 264, 544, 126}, {0, 532, 628, 126}, {0, 696, 550, 122}, {0, 844, 744, 126}};
  for (auto& r : titles) splash_title.push_back(main_image->subimage(r[0], r[1], r[2], r[3]));
  const int subtitles[5][4] = {{808, 414, 496, 74}, {808, 500, 540, 88}, {808, 594, 456, 88}, {808, 688, 516, 88}, {808, 782, 606, 74}};
  for (auto& r : subtitles) subtitle.push_back(main_image->subimage(r[0], r[1], r[2], r[3]));
  font = load_default_font(files);
}
