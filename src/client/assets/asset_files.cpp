// The image catalogue's files come from the application's asset folder.
#include <fstream>
#include <sstream>

#include "client/shell/app.h"
#include "client/assets/drawing.h"

namespace {

// Serves the catalogue's files through the App: images come from App::load_image, and text is read
// whole from the path App::asset_file gives.
class AppFiles : public AssetFiles {
 public:
  explicit AppFiles(App& app) : app(app) {}
  Opengles1Image* load_image(const std::string& path) override { return app.load_image(path); }
  std::string load_text(const std::string& path) override {
    std::ifstream in(app.asset_file(path));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  App& app;
};

}  // namespace

// Each call creates a new AppFiles bound to app.
AssetFiles& asset_files(App& app) { return *new AppFiles(app); }

DrawingImages::DrawingImages(App& app) : DrawingImages(asset_files(app)) {}
