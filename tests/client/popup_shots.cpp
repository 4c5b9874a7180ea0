// Opens a window and shows one popup of the catalogue at (32, 32), as the play screen does, for
// a few seconds, so that it can be looked at or dumped:
// popup_shots resource|process|concept|building|material.
#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "client/assets/assets.h"
#include "client/assets/drawing.h"
#include "client/display/opengles1_display.h"
#include "client/display/tile_set_font.h"
#include "client/doubles/folder_assets.h"
#include "client/popups/popup.h"
#include "client/popups/rule_popups.h"
#include "client/toolkit/border_images.h"
#include "lib/memory.h"
#include "velmora_story/velmora_story.h"

int main(int argc, char** argv) {
  const std::string which = argc > 1 ? argv[1] : "resource";
  auto* display = new Opengles1Display(800, 600, "popup");
  FolderAssets files(*display, VELMORA_ASSET_DIR);
  auto* images = new DrawingImages(files);
  TileSetFont* font = load_default_font(files);
  load_control_skins(files);
  VelmoraStory* story = new_velmora_story();
  associate_images(*story, nullptr, *images);

  const NamedRule* rule = which == "process"    ? static_cast<const NamedRule*>(story->craft_plank())
                          : which == "concept"  ? static_cast<const NamedRule*>(story->concept_colony)
                          : which == "building" ? static_cast<const NamedRule*>(story->farm0())
                          : which == "material" ? static_cast<const NamedRule*>(story->material())
                                                : static_cast<const NamedRule*>(story->food());
  Popup* popup = to_popup(rule, *story, font);
  popup->left = popup->top = 32;
  for (int frame = 0; frame < 100; ++frame) {
    display->begin();
    display->set_viewport(0, 0, 800, 600);
    display->clear(0.05, 0.05, 0.15);
    popup->draw(*display);
    display->finish();
    display->poll_events();
    if (frame == 2) {
      std::printf("shown\n");  // the moment to dump the window
      std::fflush(stdout);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(33));
  }
  return 0;
}
