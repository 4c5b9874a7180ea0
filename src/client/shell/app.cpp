#include "client/shell/app.h"

#include <unistd.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <SDL/SDL_ttf.h>

#include "client/assets/asset_folder.h"
#include "client/assets/assets.h"
#include "client/assets/drawing.h"
#include "client/assets/sound.h"
#include "client/assets/splash_images.h"
#include "client/display/display.h"
#include "client/display/egl_window.h"
#include "client/display/input_event.h"
#include "client/display/opengles1_display.h"
#include "client/process/settings.h"
#include "client/shell/screen.h"
#include "client/toolkit/border_images.h"
#include "game/ecology.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/progress.h"
#include "game/unit.h"
#include "game/wildlife.h"
#include "lib/fatal.h"
#include "lib/memory.h"
#include "lib/random.h"
#include "lib/time_stats.h"
#include "velmora_story/velmora_story.h"

namespace {

// DISPLAY as the user gave it, for the line that says it led nowhere; anything but plain
// printable characters shows as '?', so that no control code reaches the terminal.
std::string shown_display() {
  const char* value = std::getenv("DISPLAY");
  if (value == nullptr || *value == '\0') return "DISPLAY is not set";
  std::string shown = "DISPLAY=";
  for (const char* c = value; *c != '\0'; ++c) shown += *c >= ' ' && *c <= '~' ? *c : '?';
  return shown;
}

ClockTime from_nanoseconds(std::int64_t ns) { return ClockTime{ns / 1000000000, ns % 1000000000}; }

}  // namespace

void init_font_library() {
  if (TTF_WasInit() != 0) return;
  if (TTF_Init() != 0) {
    std::printf("TTF_Init: %s\n", TTF_GetError());
    exit_program(2);
  }
}

ClockTime FrameClock::lapse() {
  ClockTime now = monotonic_now();
  std::int64_t elapsed = now.in_nanoseconds() - last_.in_nanoseconds();
  last_ = now;
  return from_nanoseconds(elapsed);
}

void FrameClock::sleep(const ClockTime& duration) { sleep_seconds(duration.to_seconds()); }

int App::main() {
  // The quit signals are caught by main before anything else.
  ignore_broken_pipes();
  {
    // Up to the main menu nothing is held that a quit must finish or save (the settings store
    // survives an end in the middle of its write), and the steps take seconds on a busy
    // machine: the wait for the display above all, then the window, the assets.
    QuitAtOnce starting;
    seed_random(static_cast<std::uint64_t>(std::time(nullptr)));
    settings().save();
    set_up_assets_dir();
    if (!start_x_video()) {
      log_error("no X display could be opened (" + shown_display() +
                "): start the game inside an X session, or set DISPLAY to a running X server, for example "
                "DISPLAY=:0");
      return 1;
    }
    display = new Opengles1Display(settings().resolution_x, settings().resolution_y, program_name());
    window_created();
  }
  run_loop();
  return 0;
}

void App::set_up_assets_dir() {
  // The executable's real path, whatever name or PATH search started it.
  char path[PATH_MAX];
  ssize_t length = readlink("/proc/self/exe", path, sizeof(path) - 1);
  VASSERT(length > 0);
  std::string executable(path, static_cast<std::size_t>(length));
  assets_dir = executable.substr(0, executable.find_last_of('/')) + "/../assets/";
  // Sounds are played from the same folder, wherever the game was started from.
  Sound::folder = assets_dir;
}

AssetFiles& App::files() { return *new AssetFolder(display, assets_dir); }

Opengles1Image* App::load_image(const std::string& path) { return files().load_image(path); }

void App::window_created() {
  VASSERT(display != nullptr && screens != nullptr);
  {
    // Loading holds nothing to finish: a quit signal need not wait for its end.
    QuitAtOnce loading;
    init_font_library();
    splash_assets = new SplashImages();
    splash_assets->load_all(files());
    ScreenMaker::Splash splash = screens->splash(*this, 2);
    screen = splash.screen;
    screen->draw(*display);
    splash.progress->tick("Unpacking game assets");
    assets = new DrawingImages(files());
    assets->font = splash_assets->font;
    font = splash_assets->font;
    splash.progress->tick("Unpacking UI assets");
    load_control_skins(files());
  }
  open_main_menu();
}

BorderImageSet* App::green_control_background() {
  ControlSkins& skins = control_skins();
  if (skins.green == nullptr) skins.green = load_skin(files(), green_skin_path);
  return skins.green;
}

bool App::input(InputEvent* event) {
  if (dynamic_cast<QuitEvent*>(event) != nullptr) {
    quit = true;
    return true;
  }
  return screen != nullptr && screen->input(event);
}

void App::frame_core(Display& on) {
  if (screen == nullptr) return;
  // Since the previous frame's sleep ended: that frame's buffer swap and this frame's input.
  ClockTime outside = clock->lapse();
  const ClockTime frame_start = monotonic_now();
  FrameClock stopwatch;
  screen->draw(on);
  time_stats()["frame_core draw"].register_duration(stopwatch.lapse());
  if (game_ != nullptr) {
    GameTurn* turn = game_->do_turn();
    time_stats()["frame_core game.do_turn"].register_duration(stopwatch.lapse());
    screen->update_from_turn(turn);
    time_stats()["frame_core update_from_turn"].register_duration(stopwatch.lapse());
    event_stats.register_turn(*turn);
  }
  // Pictures not read yet (from the main menu's first frame on, those the splash and the menu do
  // not show) are decoded beside the frames by threads of their own; what they have decoded goes
  // into textures here, in the time the frame would sleep, so that a game finds them all read.
  on.read_pictures_ahead(spare_time(outside, frame_start) - picture_margin);
  // A collection due soon runs here, in time the frame would sleep, rather than inside a later
  // turn or drawing; it counts in the frame's time.
  if (collect_in_spare_time(spare_time(outside, frame_start)))
    time_stats()["frame_core collection"].register_duration(stopwatch.lapse());
  ClockTime dt = clock->lapse();
  std::int64_t dt_us = dt.seconds * 1000000 + dt.nanoseconds / 1000;
  if (frame_count % frame_group == 0) {
    std::printf("avg: %lldus, min: %lldus, max: %lldus, slept %lld%%\n",
                static_cast<long long>(frame_dt_sum / frame_group), static_cast<long long>(frame_dt_min),
                static_cast<long long>(frame_dt_max), static_cast<long long>(frame_slept * 100 / frame_group));
    frame_dt_sum = frame_dt_max = frame_dt_min = dt_us;
    frame_slept = 0;
  } else {
    frame_dt_sum += dt_us;
    frame_dt_max = std::max(frame_dt_max, dt_us);
    frame_dt_min = std::min(frame_dt_min, dt_us);
  }
  ++frame_count;
  time_stats()["frame_core"].register_duration(dt);
  // The sleep makes the whole period target_dt: from the end of one sleep to the end of the
  // next, with the swap and the input inside it.
  std::int64_t busy_ns = outside.in_nanoseconds() + dt.in_nanoseconds();
  if (busy_ns < target_dt) {
    ++frame_slept;
    clock->sleep(from_nanoseconds(target_dt - busy_ns));
  }
  clock->lapse();
}

std::int64_t App::spare_time(const ClockTime& outside, const ClockTime& frame_start) const {
  return target_dt - outside.in_nanoseconds() - elapsed_since(frame_start).in_nanoseconds();
}

void App::run_loop() {
  while (!quit && !quit_signalled()) {
    for (InputEvent* event : display->poll_events()) input(event);
    if (display != nullptr) {
      display->begin();
      frame_core(*display);
      display->finish();
    }
  }
}

GameConfig* App::default_config() {
  auto* config = new GameConfig();
  config->n_nations = 8;
  config->n_player_nations = 1;
  config->story = new_velmora_story();
  if (add_players) add_players(*config);
  return config;
}

void App::new_game(GameConfig* config) {
  VASSERT(assets != nullptr && splash_assets != nullptr && display != nullptr && screens != nullptr);
  if (config == nullptr) config = default_config();
  // The bar counts the pictures still unread after the generation's steps, and is full once the
  // game is ready to show.
  const std::int64_t unread = display->unread_pictures(), unread_bytes = display->unread_picture_bytes();
  ScreenMaker::Splash splash = screens->splash(*this, config->generate_ticks() + 2 + unread + 1);
  screen = splash.screen;
  screen->draw(*display);
  Game* game = nullptr;
  {
    // Nothing is saved at the end, so a quit signal need not wait for the new game either.
    QuitAtOnce generating;
    splash.progress->tick("Consolidating assets and story");
    associate_images(*config->story, this, *assets);
    splash.progress->tick("Generating game");
    game = new Game();
    game->generate_entry(*config, splash.progress);
    game_ = game;
    game_screen = nullptr;
    play_screen = nullptr;
    game->assign_ais_to_all_nations_exept_one_local();
    add_to_game_for_debug();
    // Whatever pictures are still unread after the time on the menus and the generation are read
    // here, behind the splash, its bar moving with each: no frame of the game reads one.
    ClockTime drawn_at = monotonic_now();
    const std::int64_t before_pictures = splash.progress->max_ticks - 1 - unread;
    display->read_every_picture([&](std::int64_t left) {
      // Each picture counts as its share of the bytes to read, so that the bar moves while a large
      // one is read (the atlas is nearly half of them).
      const std::int64_t share = unread_bytes > 0 ? unread * display->unread_picture_bytes() / unread_bytes : left;
      const std::int64_t to_go = left == 0 ? 0 : std::max<std::int64_t>(1, share);
      splash.progress->ticks = before_pictures + unread - to_go;
      if (elapsed_since(drawn_at).in_nanoseconds() < target_dt) return;
      display->end_if_closed();
      screen->draw(*display);
      drawn_at = monotonic_now();
    });
    game->do_turn();
    // Generation leaves tens of megabytes of garbage: collected here, a collection does not fall
    // inside a turn of the running game.
    collect_now();
    // Said, not drawn: the game's first frame follows at once.
    splash.progress->ProgressListener::tick("Starting the game");
  }
  game_screen = screens->play_screen(*this, game->nations[1]);
  screen = game_screen;
}

void App::add_to_game_for_debug() {
  for (Planet* planet : game_->planets) {
    Lot* lot = random_element(planet->lots);
    if (!planet->entities().empty()) continue;
    if (random_int(2) != 0) continue;
    std::vector<SpawnerRule*>& spawners = planet->thermal_range()->spawners;
    if (spawners.empty()) continue;
    SpawnerRule* spawner = random_element(spawners);
    if (spawner->can_build_at(*game_, planet, lot, nullptr)) spawner->build(*game_->last_turn, lot, game_->nature);
  }
}

void App::resume_game() {
  if (game_screen != nullptr) screen = game_screen;
}

void App::show_new_game_menu() {
  VASSERT(screens != nullptr);
  screen = screens->new_game_menu(*this);
}

std::int64_t App::window_width() const { return display != nullptr ? display->width() : settings().resolution_x; }

std::int64_t App::window_height() const { return display != nullptr ? display->height() : settings().resolution_y; }

void App::open_main_menu() {
  VASSERT(screens != nullptr);
  screen = screens->main_menu(*this);
  if (display != nullptr)
    display->set_viewport(0, 0, static_cast<double>(display->width()), static_cast<double>(display->height()));
  event_stats.print_info();
  std::printf("%s\n", time_stats().to_s().c_str());
}
