// The start-up's images on the real window (run it under a display, scripts/with_display): the
// splash images and font, the catalogue and the widget skins, loaded as the shell loads them up
// to the main menu, with every file decoded at once through SDL_image (as the start-up did) and
// with each PNG's pixels left for its texture's first draw (as it does now). The third case adds
// what the first new game then reads: the atlas. Processor time of the whole process, every
// thread.
#include <GLES/gl.h>
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "client/assets/asset_folder.h"
#include "client/assets/drawing.h"
#include "client/assets/splash_images.h"
#include "client/display/opengles1_display.h"
#include "client/toolkit/border_images.h"

namespace {

enum class Loading { every_file, pixels_at_first_draw, then_the_atlas };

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
  display->set_lazy_files(loading != Loading::every_file);
  AssetFolder files(display, VELMORA_ASSET_DIR);
  for (auto _ : state) {
    GLuint first = 0;
    glGenTextures(1, &first);
    auto* splash = new SplashImages();
    splash->load_all(files);
    auto* images = new DrawingImages(files);
    load_control_skins(files);
    if (loading == Loading::then_the_atlas) display->load_pixels(images->main_image);
    glFinish();
    state.PauseTiming();
    // The textures of this pass go, so that the passes do not pile up hundreds of megabytes.
    GLuint last = 0;
    glGenTextures(1, &last);
    for (GLuint texture = first; texture <= last; ++texture) glDeleteTextures(1, &texture);
    state.ResumeTiming();
  }
  display->set_lazy_files(true);
}

BENCHMARK_CAPTURE(BM_StartUpImages, every_file_decoded, Loading::every_file)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpImages, pixels_at_first_draw, Loading::pixels_at_first_draw)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);
BENCHMARK_CAPTURE(BM_StartUpImages, pixels_at_first_draw_then_the_atlas, Loading::then_the_atlas)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Iterations(3);

}  // namespace
