// The application shell in the test process: frame pacing and statistics on a clock the test
// drives, input, new games, the settings record and its store, and missing images.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "client/world/camera.h"
#include "client/shell/app.h"
#include "client/shell/data_store.h"
#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/shell/screen.h"
#include "client/shell/settings.h"
#include "client/screens/play_screen.h"
#include "client/screens/stand_ins.h"
#include "fixtures/test_game.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/unit.h"
#include "lib/random.h"

namespace {

// A frame's three lapses answer the time outside the frame core (the swap and the input), then
// the frame's own duration, then nothing (after the sleep); sleeps add up.
class ScriptedClock : public FrameClock {
 public:
  explicit ScriptedClock(std::function<std::int64_t(std::int64_t)> frame_us, std::int64_t outside_us = 0)
      : frame_us(std::move(frame_us)), outside_us(outside_us) {}
  ClockTime lapse() override {
    std::int64_t step = lapses++ % 3;
    if (step == 2) return ClockTime{};
    std::int64_t us = step == 0 ? outside_us : frame_us(frame++);
    return ClockTime{us / 1000000, (us % 1000000) * 1000};
  }
  void sleep(const ClockTime& duration) override {
    slept_ns += duration.seconds * 1000000000 + duration.nanoseconds;
    ++sleeps;
  }

  std::function<std::int64_t(std::int64_t)> frame_us;
  std::int64_t outside_us;
  std::int64_t lapses = 0;
  std::int64_t frame = 0;
  std::int64_t slept_ns = 0;
  std::int64_t sleeps = 0;
};

class CountingScreen : public Screen {
 public:
  void draw(Display&) override { ++draws; }
  bool input(InputEvent*) override {
    ++inputs;
    return true;
  }
  int draws = 0;
  int inputs = 0;
};

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
    lines.push_back(text.substr(start, end - start));
  return lines;
}

TEST(Shell, FrameStatisticsEveryTwoHundredFrames) {
  App app;
  RecordingDisplay display(1920, 1080);
  // 10 ms frames with one of 40 ms in the first group, then 5 ms frames.
  auto* clock = new ScriptedClock([](std::int64_t frame) -> std::int64_t {
    if (frame == 5) return 40000;
    return frame < 200 ? 10000 : 5000;
  });
  app.clock = clock;
  auto* screen = new CountingScreen();
  app.screen = screen;
  testing::internal::CaptureStdout();
  for (int frame = 0; frame <= 400; ++frame) app.frame_core(display);
  std::vector<std::string> lines = lines_of(testing::internal::GetCapturedStdout());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "avg: 0us, min: 0us, max: 0us, slept 0%");
  EXPECT_EQ(lines[1], "avg: 10150us, min: 10000us, max: 40000us, slept 99%");
  EXPECT_EQ(lines[2], "avg: 5000us, min: 5000us, max: 5000us, slept 100%");
  EXPECT_EQ(screen->draws, 401);
  EXPECT_EQ(app.frame_count, 401);
  // Each frame shorter than 33 ms sleeps for the rest of it; the 40 ms one does not sleep.
  EXPECT_EQ(clock->sleeps, 400);
  EXPECT_EQ(clock->slept_ns, 199LL * 23000000 + 201LL * 28000000);

  // Without a screen nothing happens.
  app.screen = nullptr;
  app.frame_core(display);
  EXPECT_EQ(app.frame_count, 401);
}

TEST(Shell, TheSleepMakesTheWholeFramePeriodIncludingTheSwapAndTheInput) {
  App app;
  RecordingDisplay display(1920, 1080);
  // 12 ms of swap and input outside each frame core, 10 ms frames and one of 25 ms.
  auto* clock = new ScriptedClock([](std::int64_t frame) -> std::int64_t { return frame == 3 ? 25000 : 10000; },
                                  12000);
  app.clock = clock;
  app.screen = new CountingScreen();
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 10; ++frame) app.frame_core(display);
  std::string out = testing::internal::GetCapturedStdout();
  // The statistics still count the frame core alone.
  EXPECT_EQ(lines_of(out)[0], "avg: 0us, min: 0us, max: 0us, slept 0%");
  // 33 - 12 - 10 = 11 ms, except for the 25 ms frame, which has nothing left to sleep.
  EXPECT_EQ(clock->sleeps, 9);
  EXPECT_EQ(clock->slept_ns, 9LL * 11000000);
}

TEST(Shell, QuitEventSetsTheQuitFlagOtherEventsGoToTheScreen) {
  App app;
  EXPECT_FALSE(app.input(new KeyEvent("a", true)));  // no screen
  auto* screen = new CountingScreen();
  app.screen = screen;
  EXPECT_TRUE(app.input(new PointerMotionEvent(3, 4, false)));
  EXPECT_EQ(screen->inputs, 1);
  EXPECT_FALSE(app.quit);
  EXPECT_TRUE(app.input(new QuitEvent()));
  EXPECT_TRUE(app.quit);
  EXPECT_EQ(screen->inputs, 1);

  PointerButtonEvent right(1, 2, 3, true);
  EXPECT_TRUE(right.is_secondary());
  EXPECT_FALSE(right.is_minor());
  PointerMotionEvent drag(1, 2, true);
  EXPECT_TRUE(drag.is_minor());
  EXPECT_TRUE(drag.pressed());
  EXPECT_EQ(KeyEvent("g", true).character(), 'g');
  EXPECT_EQ(KeyEvent("escape", true).character(), std::nullopt);
}

TEST(Shell, DefaultConfiguration) {
  App app;
  GameConfig* config = app.default_config();
  EXPECT_EQ(config->n_nations, 8);
  EXPECT_EQ(config->n_player_nations, 1);
  EXPECT_EQ(config->n_planets, 55);
  EXPECT_NE(config->story, nullptr);
}

TEST(Shell, NewGameShowsItsPlayScreenAndTurnsGoOnBehindTheMenu) {
  seed_random(7);
  App app;
  auto* display = new RecordingDisplay(1920, 1080);
  app.display = display;
  app.assets_dir = VELMORA_ASSET_DIR;  // the generated assets of the build
  app.add_players = add_idle_players;
  app.clock = new ScriptedClock([](std::int64_t) { return 1000; });
  testing::internal::CaptureStdout();
  app.window_created();
  GameConfig* config = app.default_config();
  config->n_nations = 2;
  app.new_game(config);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Progress (1/2): Unpacking game assets\nProgress (2/2): Unpacking UI assets\n"), std::string::npos);
  EXPECT_NE(output.find("Progress (1/62): Consolidating assets and story\nProgress (2/62): Generating game\n"),
            std::string::npos);

  Game* game = app.game();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(app.play_screen, nullptr);
  EXPECT_EQ(app.screen, app.play_screen);
  EXPECT_EQ(game->local_nation, game->nations[1]);
  EXPECT_EQ(app.camera, app.play_screen->camera);
  EXPECT_EQ(app.play_screen->settings, &settings());
  // The camera is on the first unit at zoom 6: it shows at the window's middle.
  Camera* camera = app.camera;
  EXPECT_DOUBLE_EQ(camera->zoom, 6.0);
  Unit* first = game->local_nation->units.at(0);
  Position view = camera->logic_to_screen(first->walk_node->position);
  EXPECT_NEAR(static_cast<double>(view.x) * camera->zoom, 960, 6);
  EXPECT_NEAR(static_cast<double>(view.y) * camera->zoom, 540, 6);

  std::int64_t tick = game->tick;
  testing::internal::CaptureStdout();
  app.frame_core(*display);
  app.open_main_menu();
  app.frame_core(*display);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(game->tick, tick + 2);
  EXPECT_NE(dynamic_cast<MainMenuScreen*>(app.screen), nullptr);
  EXPECT_DOUBLE_EQ(display->viewport[2], 1920);
  app.resume_game();
  EXPECT_EQ(app.screen, app.play_screen);
}

// The settings store under a configuration directory of the test's own.
class SettingsStore : public testing::Test {
 protected:
  void SetUp() override {
    directory = std::filesystem::temp_directory_path() / ("velmora_settings_" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    if (old != nullptr) old_config_home = old;
    setenv("XDG_CONFIG_HOME", directory.c_str(), 1);
  }
  void TearDown() override {
    if (old_config_home.empty())
      unsetenv("XDG_CONFIG_HOME");
    else
      setenv("XDG_CONFIG_HOME", old_config_home.c_str(), 1);
    std::filesystem::remove_all(directory);
  }

  std::filesystem::path directory;
  std::string old_config_home;
};

const char* const built_in_json =
    "{\"__kind\": \"obj\", \"__id\": 0, \"__class\": \"ClientSettings\", \"show_hints\": true, \"resolution_x\": 1920, "
    "\"resolution_y\": 1080, \"sound_fx_level\": 50}";

// The rows of a store file, read with SQLite itself.
std::vector<std::pair<std::string, std::string>> rows_of(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM data_store", -1, &statement, nullptr) == SQLITE_OK)
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

TEST_F(SettingsStore, TheRecordIsStoredAsItsExactJsonText) {
  ClientSettings record;
  EXPECT_EQ(record.to_json(), built_in_json);
  record.save();
  record.save();  // replaces the row
  std::string path = (directory / program_name() / "data_store.db").string();
  auto rows = rows_of(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, "client_settings");
  EXPECT_EQ(rows[0].second, built_in_json);

  ClientSettings changed;
  changed.show_hints = false;
  changed.sound_fx_level = 0;
  changed.save();
  ClientSettings loaded = ClientSettings::try_to_load();
  EXPECT_FALSE(loaded.show_hints);
  EXPECT_EQ(loaded.sound_fx_level, 0);
  EXPECT_EQ(loaded.resolution_x, 1920);

  // Texts go in as they are, quotes and all.
  DataStore store(path);
  store.write("it's", "say \"hi\"; DROP TABLE data_store; --");
  EXPECT_EQ(store.read("it's"), "say \"hi\"; DROP TABLE data_store; --");
  EXPECT_EQ(store.read("client_settings"), changed.to_json());
}

TEST_F(SettingsStore, AStoreThatCannotBeOpenedLogsOneLineAndDoesNothing) {
  std::ofstream(directory.string()) << "a file where the directory should be";
  testing::internal::CaptureStderr();
  ClientSettings().save();
  std::string logged = testing::internal::GetCapturedStderr();
  std::string path = (directory / program_name() / "data_store.db").string();
  EXPECT_EQ(logged, program_name() + " error: Data store unavaible, cannot load/save data. (at '" + path +
                        "' with 'unable to open database file')\n");
  testing::internal::CaptureStderr();
  EXPECT_FALSE(ClientSettings::try_to_load().show_hints == false);
  testing::internal::GetCapturedStderr();
}

TEST(ShellDeathTest, AMissingImageEndsTheProgramWithStatusOne) {
  App app;
  app.display = new RecordingDisplay(64, 64);
  app.assets_dir = "/nonexistent/assets/";
  EXPECT_EXIT(app.load_image("images/drawing.png"), testing::ExitedWithCode(1),
              "^" + program_name() + " error: asset <images/drawing.png> does not exists.\n$");
}

TEST(Shell, ImagesLoadAtHalfScaleFromTheAssetsDirectory) {
  App app;
  auto* display = new RecordingDisplay(64, 64);
  app.display = display;
  std::filesystem::path directory = std::filesystem::temp_directory_path() / ("velmora_assets_" + std::to_string(getpid()));
  std::filesystem::create_directories(directory / "images");
  std::ofstream(directory / "images" / "a.png") << "x";
  app.assets_dir = directory.string() + "/";
  Opengles1Image* image = app.load_image("images/a.png");
  EXPECT_FLOAT_EQ(image->scale, 0.5f);
  EXPECT_EQ(display->loaded.at(0), directory.string() + "/images/a.png");
  std::filesystem::remove_all(directory);

  app.set_up_assets_dir();
  EXPECT_EQ(app.assets_dir.substr(app.assets_dir.size() - 11), "/../assets/");
  EXPECT_EQ(app.assets_dir.find("/tests/../assets/"), app.assets_dir.size() - 17);
}

}  // namespace
