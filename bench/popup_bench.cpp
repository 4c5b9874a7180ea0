// The help popup as the play screen shows it: laid out and drawn again at every frame, and built
// anew each time the player follows a link.
#include <benchmark/benchmark.h>

#include <vector>

#include "client/assets/drawing.h"
#include "client/display/recording_display.h"
#include "client/display/tile_set_font.h"
#include "client/popups/popup.h"
#include "client/popups/rule_popups.h"
#include "velmora_story/velmora_story.h"

namespace {

// Draws nothing: only the layout is measured.
class NullDisplay : public RecordingDisplay {
 public:
  NullDisplay() : RecordingDisplay(1920, 1080) {}
  void blit(const Opengles1Image* image, double x, double y) override {
    benchmark::DoNotOptimize(image);
    benchmark::DoNotOptimize(x + y);
  }
};

// The program's font cut from a blank sheet of its size.
TileSetFont* blank_font(Display& display) {
  std::vector<std::uint8_t> pixels(512 * 128 * 4, 255);
  auto* font = new TileSetFont(display.image_from_pixels(512, 128, pixels.data()), 32, 32, default_font_chars());
  font->init();
  font->hspace = -22;
  return font;
}

// The food popup: a generic resource used by three processes in five buildings, 16 links.
void BM_DrawPopup(benchmark::State& state) {
  NullDisplay display;
  TileSetFont* font = blank_font(display);
  VelmoraStory* story = new_velmora_story();
  Popup* popup = to_popup(story->food(), *story, font);
  popup->left = popup->top = 32;
  for (auto _ : state) popup->draw(display);
  state.counters["links"] = static_cast<double>(popup->links.size());
}
BENCHMARK(BM_DrawPopup);

void BM_BuildPopup(benchmark::State& state) {
  NullDisplay display;
  TileSetFont* font = blank_font(display);
  VelmoraStory* story = new_velmora_story();
  for (auto _ : state) benchmark::DoNotOptimize(to_popup(story->wood(), *story, font));
}
BENCHMARK(BM_BuildPopup);

}  // namespace
