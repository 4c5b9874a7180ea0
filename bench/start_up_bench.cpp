// The start-up's images on the real window (run it under a display, scripts/with_display): the
// splash images and font, the catalogue and the widget skins, loaded as the shell loads them up
// to the main menu, with every picture read into its texture as its image is made (as the
// start-up once did) and with each picture left unread (as it is up to the main menu now). The
// third case then reads every picture, on the thread that reads ahead and on this one, as the
// time on the menus and the first new game do. Processor time of the whole process, every thread.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "client/assets/asset_folder.h"
#include "client/assets/drawing.h"
#include "client/assets/splash_images.h"
#include "client/display/opengles1_display.h"
#include "client/toolkit/border_images.h"

namespace {

enum class Loading { every_picture_at_load, headers_only, then_every_picture };

Opengles1Display* window() {
  static Opengles1Display* display =
      std::getenv("DISPLAY") != nullptr ? new Opengles1Display(1920, 1080, "start-up benchmark") : nullptr;
  return display;
}

void BM_StartUpImages(benchmark::State& state, Loading loading) {
  Opengles1Display* display = window();
  if (display == nullptr) {
    state.SkipWithError("no X display: run it through scripts/with_display");
    return;
  }
  display->set_read_at_load(loading == Loading::every_picture_at_load);
  AssetFolder files(display, VELMORA_ASSET_DIR);
  for (auto _ : state) {
    GLuint first = 0;
    glGenTextures(1, &first);
    auto* splash = new SplashImages();
    splash->load_all(files);
    new DrawingImages(files);
    load_control_skins(files);
    if (loading == Loading::then_every_picture) {
      display->read_pictures_ahead(0);
      display->read_every_picture();
    }
    glFinish();
    state.PauseTiming();
    // The textures of this pass go, so that the passes do not pile up hundreds of megabytes; a
    // texture goes only once its picture is read.
    display->read_every_picture();
    GLuint last = 0;
    glGenTextures(1, &last);
    for (GLuint texture = first; texture <= last; ++texture) glDeleteTextures(1, &texture);
    state.ResumeTiming();
  }
  display->set_read_at_load(false);
}

BENCHMARK_CAPTURE(BM_StartUpImages, every_picture_read_at_load, Loading::every_picture_at_load)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpImages, headers_only, Loading::headers_only)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpImages, headers_then_every_picture_read, Loading::then_every_picture)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
