// The soak of the drawing: every frame of a long default game, played by the computer nations
// through the shell's own frame, drawn onto the recording display, with the passages and gates
// that units are crossing demolished under them, god mode and the zoom switched now and then.
// No assertion may fail and no error line may be written.
//
// CI plays a short game; VELMORA_DRAWN_SOAK_FRAMES sets the length (for example 20000).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/screens/game_screens.h"
#include "client/screens/play_screen.h"
#include "client/shell/app.h"
#include "client/world/camera.h"
#include "client/world/unit_motion.h"
#include "game/ais/computer_players.h"
#include "game/building.h"
#include "game/building_orders.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/passages.h"
#include "game/planet.h"
#include "game/sight.h"
#include "game/unit.h"
#include "lib/random.h"

namespace {

// The frame's sleep is skipped: the soak runs as fast as it can.
class NoSleepClock : public FrameClock {
 public:
  void sleep(const ClockTime&) override {}
};

bool is_passage_or_gate(const Building* building) {
  return dynamic_cast<const PassageBuilding*>(building) != nullptr ||
         dynamic_cast<const GateBuilding*>(building) != nullptr;
}

// Orders the demolition of every passage and gate standing at either end of a step that a
// unit is taking now; answers how many.
std::int64_t demolish_under_crossing_units(Game& game) {
  std::int64_t ordered = 0;
  for (Nation* nation : game.nations)
    for (Unit* unit : nation->units) {
      std::optional<UnitStep> step = current_step(*unit, game.tick);
      if (!step || step->node == nullptr || step->next == nullptr) continue;
      for (MoveNode* node : {step->node, step->next}) {
        Building* building = node->lot != nullptr ? node->lot->occupied_by : nullptr;
        if (building == nullptr || building->destroyed || !is_passage_or_gate(building)) continue;
        // Natural passages belong to no nation: an order of no nation takes them down.
        Nation* owner = building->nation;
        (owner != nullptr ? owner : game.local_nation)
            ->orders.push_back(new DestroyOrder(owner, building->planet, building));
        ++ordered;
      }
    }
  return ordered;
}

TEST(DrawnSoak, EveryFrameOfADefaultGameDrawsWithoutAFault) {
  std::int64_t frames = 600;
  if (const char* length = std::getenv("VELMORA_DRAWN_SOAK_FRAMES")) frames = std::atoll(length);
  seed_random(3);
  App app;
  auto* display = new RecordingDisplay(1920, 1080);
  app.display = display;
  app.assets_dir = VELMORA_ASSET_DIR;
  app.add_players = add_computer_players;
  app.screens = new GameScreens();
  app.clock = new NoSleepClock();
  testing::internal::CaptureStderr();
  testing::internal::CaptureStdout();
  app.window_created();
  app.new_game(nullptr);
  PlayScreen& screen = *app.play_screen;
  Camera& camera = *screen.camera;
  double start_zoom = camera.zoom;
  std::int64_t demolitions = 0;
  for (std::int64_t frame = 0; frame < frames; ++frame) {
    if (frame % 10 == 0) demolitions += demolish_under_crossing_units(*app.game());
    if (frame % 150 == 75) screen.input(new KeyEvent("g", true));
    if (frame % 200 == 100) camera.zoom_at_custom(camera.zoom == start_zoom ? 0.4 : start_zoom, std::nullopt);
    if (frame % 50 == 0) screen.input(new KeyEvent("space", true));
    display->calls.clear();
    display->begin();
    app.frame_core(*display);
    display->finish();
  }
  god_see_everything = false;
  std::string output = testing::internal::GetCapturedStdout();
  std::string errors = testing::internal::GetCapturedStderr();
  EXPECT_EQ(errors, "");
  EXPECT_EQ(output.find(" error"), std::string::npos);
  std::printf("%lld frames drawn, %lld demolitions ordered under crossing units\n", static_cast<long long>(frames),
              static_cast<long long>(demolitions));
}

}  // namespace
