// The application shell: start-up, the window, the main loop with one game turn per drawn frame
// and a 33 ms frame period, frame statistics, new games and the switching of screens.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "client/process/program.h"
#include "client/shell/services.h"
#include "game/event_statistics.h"
#include "lib/clock.h"

class AssetFiles;
class BorderImageSet;
class Camera;
class Display;
class DrawingImages;
class GameConfig;
class InputEvent;
class Opengles1Image;
class PlayScreen;
class Screen;
class ScreenMaker;
class SplashImages;
class TileSetFont;

// Starts the font library once; a failure prints its reason and ends the program with status 2.
void init_font_library();

// The frame clock: the time since its previous lapse, and a sleep; tests give their own. A frame
// takes three lapses: at its start (the time outside the frame core since the last sleep), after
// the draw and the turn, and after its sleep.
class FrameClock {
 public:
  virtual ~FrameClock() = default;
  virtual ClockTime lapse();
  virtual void sleep(const ClockTime& duration);

 private:
  ClockTime last_ = monotonic_now();
};

class App : public Services {
 public:
  // Sys::main: seeds the random generator, saves the settings, opens the window, runs the loop
  // until the quit flag is set and answers the exit status.
  int main();

  // --- Framework steps
  // The assets directory: next to the directory of the executable, "/../assets/".
  void set_up_assets_dir();
  // Once, after the window exists: splash, assets, then the main menu.
  void window_created();
  // One input event: a quit event sets the quit flag; any other goes to the current screen.
  bool input(InputEvent* event);
  // One loop pass's frame: draw, one turn of the running game, the pictures still unread read a
  // step further in the time left, statistics, then the sleep that ends the frame period of
  // target_dt (the statistics count the draw and the turn only).
  void frame_core(Display& on);
  // What is left of the frame period after the time outside the frame core and since its start.
  std::int64_t spare_time(const ClockTime& outside, const ClockTime& frame_start) const;
  // Kept from the spare time when pictures are put into textures: what a step may run over.
  static constexpr std::int64_t picture_margin = 3000000;  // nanoseconds
  // Passes until the quit flag is set: the pending input, then one frame.
  void run_loop();
  // The framework's frame cap is off: the shell paces frames itself.
  std::int64_t maximum_fps() const { return 0; }

  // The files of the assets directory, read through the display.
  AssetFiles& files();
  // An image below the assets directory, at scale 0.5. A missing file, or one that is not an
  // image, ends the program with status 1.
  Opengles1Image* load_image(const std::string& path);

  // The window's size, or the settings' before the window exists.
  std::int64_t window_width() const;
  std::int64_t window_height() const;
  // The green skin of notices, loaded at its first use and kept.
  BorderImageSet* green_control_background();

  // --- Services
  void new_game(GameConfig* config) override;
  void resume_game() override;
  void show_new_game_menu() override;
  void open_main_menu() override;
  Game* game() const override { return game_; }
  GameConfig* default_config() override;
  // Wild-animal spawners on empty planets, with even odds, at every new game.
  void add_to_game_for_debug();

  // --- Fields
  // Makes every screen; given at start (by the program, or a test).
  ScreenMaker* screens = nullptr;
  Screen* screen = nullptr;
  Game* game_ = nullptr;
  DrawingImages* assets = nullptr;
  SplashImages* splash_assets = nullptr;
  // The running game's play screen, as the shell shows it again, and as itself for the tests and
  // tools (the maker sets it).
  Screen* game_screen = nullptr;
  PlayScreen* play_screen = nullptr;
  EventStatistics event_stats;
  std::int64_t target_dt = 33000000;  // nanoseconds
  FrameClock* clock = new FrameClock();
  std::int64_t frame_count = 0;
  std::int64_t frame_group = 200;
  std::int64_t frame_dt_sum = 0;  // microseconds
  std::int64_t frame_dt_max = 0;
  std::int64_t frame_dt_min = 0;
  std::int64_t frame_slept = 0;
  TileSetFont* font = nullptr;
  Camera* camera = nullptr;  // the play screen's, set by the maker
  Display* display = nullptr;
  bool quit = false;
  std::string assets_dir;
  // Gives a new game's configuration its computer players (the program's, which the client
  // never names).
  std::function<void(GameConfig&)> add_players;
};
