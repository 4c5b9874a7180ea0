// The application shell in the test process: frame pacing and statistics on a clock the test
// drives, input, new games, the settings record and its store, and missing images.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <SDL/SDL_ttf.h>
#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/process/data_store.h"
#include "client/process/program.h"
#include "client/process/settings.h"
#include "client/shell/app.h"
#include "client/shell/screen.h"
#include "client/world/camera.h"

#include "client/doubles/skins_for_test.h"
#include "client/screens/game_screens.h"
#include "client/screens/main_menu_screen.h"
#include "client/screens/new_game_screen.h"
#include "client/screens/play_screen.h"
#include "client/toolkit/border_images.h"
#include "client/toolkit/number_input.h"
#include "client/toolkit/text_button.h"
#include "fixtures/test_game.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/progress.h"
#include "game/unit.h"
#include "lib/random.h"

namespace {

// A frame's three lapses answer the time outside the frame core (the swap and the input), then
// the frame's own duration, then nothing (after the sleep); sleeps add up.
class ScriptedClock : public FrameClock {
 public:
  // frame_us is called with a running frame index, starting at 0, and gives that frame core's
  // length in microseconds; outside_us is the same for every frame and defaults to 0.
  explicit ScriptedClock(std::function<std::int64_t(std::int64_t)> frame_us, std::int64_t outside_us = 0)
      : frame_us(std::move(frame_us)), outside_us(outside_us) {}
  // Counting every call mod 3 fixes the answer order, so frame_core must ask for its three lapses
  // in that order each frame; the microseconds are split into whole seconds and leftover
  // nanoseconds, so 40000 us becomes {0, 40000000} and 1500000 us becomes {1, 500000000}.
  ClockTime lapse() override {
    std::int64_t step = lapses++ % 3;
    if (step == 2) return ClockTime{};
    std::int64_t us = step == 0 ? outside_us : frame_us(frame++);
    return ClockTime{us / 1000000, (us % 1000000) * 1000};
  }
  // Both the total and the count are kept, so tests can check how often a frame slept as well as
  // for how long.
  void sleep(const ClockTime& duration) override {
    slept_ns += duration.seconds * 1000000000 + duration.nanoseconds;
    ++sleeps;
  }

  std::function<std::int64_t(std::int64_t)> frame_us;
  std::int64_t outside_us;
  // Counts every lapse call, which picks the step; frame counts only the frame-length answers, so
  // the lambda sees 0, 1, 2 and so on, one per frame.
  std::int64_t lapses = 0;
  std::int64_t frame = 0;
  std::int64_t slept_ns = 0;
  std::int64_t sleeps = 0;
};

// Counts draws and inputs; input returns true, so the screen takes every event it is given.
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

// Only text ended by a newline becomes a line: "a\nb" gives {"a"}, and empty text gives no lines,
// which suits captured output whose lines each end in '\n'.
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
  // 401 calls. The expectations show a line printed at the first call, with nothing measured yet,
  // and one after each full group of 200 frames.
  for (int frame = 0; frame <= 400; ++frame) app.frame_core(display);
  std::vector<std::string> lines = lines_of(testing::internal::GetCapturedStdout());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "avg: 0us, min: 0us, max: 0us, slept 0%");
  // The first 200 frames are 199 of 10 ms and one of 40 ms: (199 * 10000 + 40000) / 200 = 10150
  // us.
  EXPECT_EQ(lines[1], "avg: 10150us, min: 10000us, max: 40000us, slept 99%");
  EXPECT_EQ(lines[2], "avg: 5000us, min: 5000us, max: 5000us, slept 100%");
  EXPECT_EQ(screen->draws, 401);
  EXPECT_EQ(app.frame_count, 401);
  // Each frame shorter than 33 ms sleeps for the rest of it; the 40 ms one does not sleep.
  EXPECT_EQ(clock->sleeps, 400);
  // With a 33 ms period, the 199 other 10 ms frames (indices 0 to 199 but 5) sleep 23 ms each, and
  // the 201 frames of 5 ms (indices 200 to 400) sleep 28 ms each.
  EXPECT_EQ(clock->slept_ns, 199LL * 23000000 + 201LL * 28000000);

  // Without a screen nothing happens.
  app.screen = nullptr;
  // The call is made once more after clearing the screen; frame_count stays at 401.
  app.frame_core(display);
  EXPECT_EQ(app.frame_count, 401);
}

TEST(Shell, TheSleepMakesTheWholeFramePeriodIncludingTheSwapAndTheInput) {
  App app;
  RecordingDisplay display(1920, 1080);
  // 12 ms of swap and input outside each frame core, 10 ms frames and one of 25 ms.
  auto* clock = new ScriptedClock([](std::int64_t frame) -> std::int64_t { return frame == 3 ? 25000 : 10000; }, 12000);
  app.clock = clock;
  app.screen = new CountingScreen();
  testing::internal::CaptureStdout();
  // Ten frames stay below 200, so only the first statistics line is printed.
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
  // With no screen, input returns false.
  EXPECT_FALSE(app.input(new KeyEvent("a", true)));  // no screen
  auto* screen = new CountingScreen();
  app.screen = screen;
  EXPECT_TRUE(app.input(new PointerMotionEvent(3, 4, false)));
  EXPECT_EQ(screen->inputs, 1);
  EXPECT_FALSE(app.quit);
  // A quit event returns true and sets the flag without reaching the screen: its input count stays
  // at 1.
  EXPECT_TRUE(app.input(new QuitEvent()));
  EXPECT_TRUE(app.quit);
  EXPECT_EQ(screen->inputs, 1);

  // Button 3 reads as secondary, and a button event is not minor.
  PointerButtonEvent right(1, 2, 3, true);
  EXPECT_TRUE(right.is_secondary());
  EXPECT_FALSE(right.is_minor());
  // A motion event with its flag set is both minor and pressed.
  PointerMotionEvent drag(1, 2, true);
  EXPECT_TRUE(drag.is_minor());
  EXPECT_TRUE(drag.pressed());
  // A one-letter key name gives that character; a named key such as "escape" gives none.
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
  // A fixed seed makes the generated game, and so the camera position checked below, the same on
  // every run.
  seed_random(7);
  App app;
  auto* display = new RecordingDisplay(1920, 1080);
  app.display = display;
  // VELMORA_ASSET_DIR comes from the build as a preprocessor definition.
  app.assets_dir = VELMORA_ASSET_DIR;  // the generated assets of the build
  app.add_players = add_idle_players;
  app.screens = new GameScreens();
  app.clock = new ScriptedClock([](std::int64_t) { return 1000; });
  testing::internal::CaptureStdout();
  // Start-up prints its own two-step progress; new_game prints a separate count of 63 steps.
  app.window_created();
  GameConfig* config = app.default_config();
  config->n_nations = 2;
  app.new_game(config);
  std::string output = testing::internal::GetCapturedStdout();
  EXPECT_NE(output.find("Progress (1/2): Unpacking game assets\nProgress (2/2): Unpacking UI assets\n"),
            std::string::npos);
  EXPECT_NE(output.find("Progress (1/63): Consolidating assets and story\nProgress (2/63): Generating game\n"),
            std::string::npos);
  EXPECT_NE(output.find("Progress (63/63): Starting the game\n"), std::string::npos);

  Game* game = app.game();
  ASSERT_NE(game, nullptr);
  ASSERT_NE(app.play_screen, nullptr);
  EXPECT_EQ(app.screen, app.play_screen);
  // The local nation is expected to be the second of the two nations.
  EXPECT_EQ(game->local_nation, game->nations[1]);
  EXPECT_EQ(app.camera, app.play_screen->camera);
  EXPECT_EQ(app.play_screen->settings, &settings());
  // The camera is on the first unit at zoom 6: it shows at the window's middle.
  Camera* camera = app.camera;
  EXPECT_DOUBLE_EQ(camera->zoom, 6.0);
  Unit* first = game->local_nation->units.at(0);
  const PositionF window = camera->window_of_world(first->walk_node->position.to_f());
  // The window is 1920 by 1080, so its middle is (960, 540); 6 pixels of slack is allowed for the
  // unit's position.
  EXPECT_NEAR(window.x, 960, 6);
  EXPECT_NEAR(window.y, 540, 6);

  std::int64_t tick = game->tick;
  testing::internal::CaptureStdout();
  // One frame on the play screen and one on the menu each advance the game by a tick, so the game
  // keeps running while the menu is shown.
  app.frame_core(*display);
  app.open_main_menu();
  app.frame_core(*display);
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(game->tick, tick + 2);
  EXPECT_NE(dynamic_cast<MainMenuScreen*>(app.screen), nullptr);
  // Index 2 of the viewport holds 1920, the window's width, while the menu is up.
  EXPECT_DOUBLE_EQ(display->viewport[2], 1920);
  app.resume_game();
  EXPECT_EQ(app.screen, app.play_screen);
}

// A quit signal while a new game is generated ends the program there, with status 0, rather
// than seconds later when the game is made.
TEST(Shell, AQuitSignalWhileAGameIsGeneratedEndsItThere) {
  // Raises SIGTERM on the "Generating game" message, the second of the new game's 63 steps, before
  // the game is made.
  class QuitOnGenerating : public ProgressListener {
   public:
    using ProgressListener::ProgressListener;
    void tick(std::optional<std::string> message) override {
      if (message == "Generating game") std::raise(SIGTERM);
    }
  };
  class QuitWhenGenerating : public GameScreens {
   public:
    // Keeps the rest of the splash from GameScreens and swaps only its progress listener, built
    // with the same max_ticks.
    Splash splash(App& app, std::int64_t max_ticks) override {
      Splash made = GameScreens::splash(app, max_ticks);
      made.progress = new QuitOnGenerating(max_ticks);
      return made;
    }
  };
  App app;
  app.display = new RecordingDisplay(1920, 1080);
  app.assets_dir = VELMORA_ASSET_DIR;
  app.add_players = add_idle_players;
  app.screens = new QuitWhenGenerating();
  testing::internal::CaptureStdout();
  // The start-up output is captured only to keep it off the test's output.
  app.window_created();
  testing::internal::GetCapturedStdout();
  GameConfig* config = app.default_config();
  config->n_nations = 2;
  // EXPECT_EXIT runs the block in a child process. If new_game returned, _Exit(3) would end it
  // with status 3, so status 0 shows the quit handler installed by catch_quit_signals ended the
  // process during generation.
  EXPECT_EXIT(
      {
        catch_quit_signals();
        app.new_game(config);
        std::_Exit(3);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Shell, WindowCreatedLoadsTheSkinsAndOpensTheMainMenu) {
  App app;
  auto* display = new RecordingDisplay(1920, 1080);
  app.display = display;
  app.assets_dir = VELMORA_ASSET_DIR;
  app.screens = new GameScreens();
  SkinsForTest no_skins;
  testing::internal::CaptureStdout();
  app.window_created();
  testing::internal::GetCapturedStdout();
  // window_created has initialised SDL_ttf.
  EXPECT_NE(TTF_WasInit(), 0);
  // The skins load after the UI assets tick, the last images of start-up.
  std::vector<std::string> last(display->loaded.end() - 2, display->loaded.end());
  EXPECT_EQ(last,
            (std::vector<std::string>{app.assets_dir + "controls/default.png", app.assets_dir + "controls/green.png"}));
  ASSERT_NE(control_skins().default_skin, nullptr);
  EXPECT_EQ(control_skins().default_skin->border, 8);
  EXPECT_EQ(app.green_control_background(), control_skins().green);
  std::size_t loaded_at_start = display->loaded.size();
  app.green_control_background();
  EXPECT_EQ(display->loaded.size(), loaded_at_start);  // kept, not loaded again

  auto* menu = dynamic_cast<MainMenuScreen*>(app.screen);
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->font, app.font);
  // A button-1 event 3 px inside the button's top-left corner lands on the button.
  menu->input(new PointerButtonEvent(static_cast<double>(menu->new_game->left + 3),
                                     static_cast<double>(menu->new_game->top + 3), 1, false));
  auto* new_game = dynamic_cast<NewGameScreen*>(app.screen);
  ASSERT_NE(new_game, nullptr);
  // The new game screen starts with 55 planets, as default_config gives.
  EXPECT_EQ(new_game->n_planets->number(), 55);
  new_game->input(new PointerButtonEvent(static_cast<double>(new_game->back_to_menu->left + 3),
                                         static_cast<double>(new_game->back_to_menu->top + 3), 1, false));
  EXPECT_NE(dynamic_cast<MainMenuScreen*>(app.screen), nullptr);
  EXPECT_NE(app.screen, menu);  // made anew

  // The green skin alone, at its first use, when start-up did not load it.
  control_skins() = ControlSkins();
  std::size_t loaded = display->loaded.size();
  BorderImageSet* green = app.green_control_background();
  ASSERT_NE(green, nullptr);
  // Only the green image is loaded, once; the second call below returns the kept set.
  EXPECT_EQ(display->loaded.size(), loaded + 1);
  EXPECT_EQ(display->loaded.back(), app.assets_dir + "controls/green.png");
  EXPECT_EQ(app.green_control_background(), green);
}

// The settings store under a configuration directory of the test's own.
class SettingsStore : public testing::Test {
 protected:
  // The folder is named with the process id and emptied first, and XDG_CONFIG_HOME is saved and
  // pointed at it, so each test stores settings in its own new place.
  void SetUp() override {
    directory = std::filesystem::temp_directory_path() / ("velmora_settings_" + std::to_string(getpid()));
    std::filesystem::remove_all(directory);
    const char* old = std::getenv("XDG_CONFIG_HOME");
    // An empty saved value is treated as unset: TearDown then unsets the variable instead of
    // restoring it empty.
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

// The exact JSON of a ClientSettings with its built-in values; the tests compare stored text with
// this byte for byte.
const char* const built_in_json =
    "{\"__kind\": \"obj\", \"__id\": 0, \"__class\": \"ClientSettings\", \"show_hints\": true, \"resolution_x\": 1920, "
    "\"resolution_y\": 1080, \"sound_fx_level\": 50}";

// The rows of a store file, read with SQLite itself.
std::vector<std::pair<std::string, std::string>> rows_of(const std::string& path) {
  std::vector<std::pair<std::string, std::string>> rows;
  sqlite3* db = nullptr;
  // The open is read-only, so reading a store never creates one; a failed prepare, such as with no
  // data_store table, returns no rows.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK) << path;
  sqlite3_stmt* statement = nullptr;
  if (sqlite3_prepare_v2(db, "SELECT key, value FROM data_store", -1, &statement, nullptr) == SQLITE_OK)
    while (sqlite3_step(statement) == SQLITE_ROW)
      rows.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)),
                        reinterpret_cast<const char*>(sqlite3_column_text(statement, 1)));
  // sqlite3_finalize accepts a null statement, so this also runs when prepare failed.
  sqlite3_finalize(statement);
  sqlite3_close(db);
  return rows;
}

TEST_F(SettingsStore, TheRecordIsStoredAsItsExactJsonText) {
  ClientSettings record;
  EXPECT_EQ(record.to_json(), built_in_json);
  record.save();
  // The second save replaces the same "client_settings" row, leaving one row.
  record.save();  // replaces the row
  // The store lives at XDG_CONFIG_HOME / program name / data_store.db.
  std::string path = (directory / program_name() / "data_store.db").string();
  auto rows = rows_of(path);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].first, "client_settings");
  EXPECT_EQ(rows[0].second, built_in_json);

  ClientSettings changed;
  changed.show_hints = false;
  changed.sound_fx_level = 0;
  changed.save();
  // Changed fields come back as saved, and untouched ones keep their defaults, such as
  // resolution_x 1920.
  ClientSettings loaded = ClientSettings::try_to_load();
  EXPECT_FALSE(loaded.show_hints);
  EXPECT_EQ(loaded.sound_fx_level, 0);
  EXPECT_EQ(loaded.resolution_x, 1920);

  // Texts go in as they are, quotes and all.
  DataStore store(path);
  // The key and value are stored verbatim, quotes and SQL words included; the next read shows the
  // table still holds the settings row.
  store.write("it's", "say \"hi\"; DROP TABLE data_store; --");
  EXPECT_EQ(store.read("it's"), "say \"hi\"; DROP TABLE data_store; --");
  EXPECT_EQ(store.read("client_settings"), changed.to_json());
}

TEST_F(SettingsStore, AStoreThatCannotBeOpenedLogsOneLineAndDoesNothing) {
  // A plain file where the folder should be means the store's folder cannot be made, so opening
  // fails.
  std::ofstream(directory.string()) << "a file where the directory should be";
  testing::internal::CaptureStderr();
  ClientSettings().save();
  std::string logged = testing::internal::GetCapturedStderr();
  std::string path = (directory / program_name() / "data_store.db").string();
  EXPECT_EQ(logged, program_name() + " error: Data store unavaible, cannot load/save data. (at '" + path +
                        "' with 'unable to open database file')\n");
  testing::internal::CaptureStderr();
  // After the failure, loading gives the defaults, so show_hints is still true.
  EXPECT_FALSE(ClientSettings::try_to_load().show_hints == false);
  testing::internal::GetCapturedStderr();
}

// Where the store goes for each environment and program name, read back from the folder it
// went to: a temporary folder that is also the working directory, so that a store written
// under a relative directory shows up there too.
TEST(SettingsStorePath, FollowsTheBaseDirectoryRulesAndNeverTheRoot) {
  namespace fs = std::filesystem;
  const fs::path top = fs::temp_directory_path() / ("velmora_store_path_" + std::to_string(getpid()));
  const fs::path old_cwd = fs::current_path();
  const std::string old_name = program_name();
  // Keeps unset apart from empty, which the cases below treat differently.
  auto saved = [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
  };
  const std::optional<std::string> old_home = saved("HOME"), old_config = saved("XDG_CONFIG_HOME");
  // Restores a variable to exactly what it was: set to its text, or unset.
  auto set = [](const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  };
  // The expected line when neither variable names an absolute folder; the program name is put in
  // front of it.
  const std::string no_base =
      " error: Data store unavaible, cannot load/save data. (neither XDG_CONFIG_HOME nor HOME names an absolute "
      "directory)\n";
  struct Case {
    const char* what;
    std::optional<std::string> config_home;  // "@" stands for the test's folder
    std::optional<std::string> home;
    std::string started_as;
    std::string expected;  // below the folder, empty: no store anywhere
  };
  // A relative or empty XDG_CONFIG_HOME falls back to HOME/.config; a relative HOME gives no
  // store. Program names whose last part is "..", "." or empty become "velmora", while
  // "/opt/games/velmora-beta" keeps its last part.
  const Case cases[] = {
      {"absolute XDG_CONFIG_HOME", "@/xdg", "@/home", "velmora", "xdg/velmora/data_store.db"},
      {"XDG_CONFIG_HOME unset", std::nullopt, "@/home", "velmora", "home/.config/velmora/data_store.db"},
      {"XDG_CONFIG_HOME empty", "", "@/home", "velmora", "home/.config/velmora/data_store.db"},
      {"XDG_CONFIG_HOME relative", "xdg", "@/home", "velmora", "home/.config/velmora/data_store.db"},
      {"both unset", std::nullopt, std::nullopt, "velmora", ""},
      {"both empty", "", "", "velmora", ""},
      {"HOME relative", std::nullopt, "home", "velmora", ""},
      {"XDG_CONFIG_HOME a file", "@/file", "@/home", "velmora", ""},
      {"name ..", "@/xdg", "@/home", "/usr/games/..", "xdg/velmora/data_store.db"},
      {"name .", "@/xdg", "@/home", ".", "xdg/velmora/data_store.db"},
      {"name empty", "@/xdg", "@/home", "bin/", "xdg/velmora/data_store.db"},
      {"ordinary name", "@/xdg", "@/home", "/opt/games/velmora-beta", "xdg/velmora-beta/data_store.db"},
  };
  // Each case starts from a new folder holding a plain file named "file", with the folder as
  // working directory, so a store written under a relative path would be found here.
  for (const Case& c : cases) {
    fs::remove_all(top);
    fs::create_directories(top);
    std::ofstream(top / "file") << "not a directory";
    fs::current_path(top);
    // Only values beginning with '@' are rewritten: "@/xdg" becomes the folder followed by "/xdg".
    auto place = [&](const std::optional<std::string>& value) -> std::optional<std::string> {
      if (!value || value->rfind('@', 0) != 0) return value;
      return top.string() + value->substr(1);
    };
    set("XDG_CONFIG_HOME", place(c.config_home));
    set("HOME", place(c.home));
    set_program_name(c.started_as);
    testing::internal::CaptureStderr();
    ClientSettings().save();
    std::string logged = testing::internal::GetCapturedStderr();
    // The working directory and environment are restored before anything is checked.
    fs::current_path(old_cwd);
    set("XDG_CONFIG_HOME", old_config);
    set("HOME", old_home);

    std::vector<std::string> stores;
    // Every data_store.db anywhere under the folder is collected, to show there is exactly one and
    // where it is.
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(top))
      if (entry.path().filename() == "data_store.db") stores.push_back(fs::relative(entry.path(), top).string());
    if (c.expected.empty()) {
      // The message, and so front(), is built only when the check fails, that is when the list is
      // not empty.
      EXPECT_TRUE(stores.empty()) << c.what << ": " << stores.front();
      EXPECT_EQ(std::count(logged.begin(), logged.end(), '\n'), 1) << c.what << ": " << logged;
    } else {
      EXPECT_EQ(stores, std::vector<std::string>{c.expected}) << c.what;
      EXPECT_EQ(logged, "") << c.what;
      if (stores.size() == 1) {
        auto rows = rows_of((top / c.expected).string());
        EXPECT_EQ(rows.size(), 1u) << c.what;
      }
    }
    // The "@/file" case fails at opening the store rather than at choosing a folder, so its line
    // differs; only its line count is checked.
    if (c.expected.empty() && c.config_home != "@/file") {
      EXPECT_EQ(logged, program_name() + no_base) << c.what;
    }
  }
  set_program_name(old_name);
  fs::remove_all(top);
}

// A store another writer holds locked, or a read-only one: the line gives SQLite's own reason.
TEST_F(SettingsStore, AFailedSaveSaysWhy) {
  // The first save creates the store that the second connection then locks.
  ClientSettings().save();
  std::string path = (directory / program_name() / "data_store.db").string();
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // BEGIN IMMEDIATE takes the write lock at once, so the save fails with SQLite's "database is
  // locked".
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  testing::internal::CaptureStderr();
  ClientSettings().save();
  std::string logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(logged, program_name() + " error: Data store cannot save 'client_settings': database is locked\n");
  // Rolling back releases the lock before the read-only case.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // File modes do not stop root: the read-only case needs an ordinary user.
  if (geteuid() == 0) return;
  // Only the owner's read bit is left, so SQLite opens the file but refuses to write.
  std::filesystem::permissions(path, std::filesystem::perms::owner_read);
  testing::internal::CaptureStderr();
  ClientSettings().save();
  logged = testing::internal::GetCapturedStderr();
  EXPECT_EQ(logged, program_name() +
                        " error: Data store cannot save 'client_settings': attempt to write a readonly database\n");
}

TEST(ShellDeathTest, AMissingImageEndsTheProgramWithStatusOne) {
  App app;
  app.display = new RecordingDisplay(64, 64);
  app.assets_dir = "/nonexistent/assets/";
  // The pattern is anchored at both ends, so stderr must be this one line and nothing else.
  EXPECT_EXIT(app.load_image("images/drawing.png"), testing::ExitedWithCode(1),
              "^" + program_name() + " error: asset <images/drawing.png> does not exists.\n$");
}

TEST(Shell, ImagesLoadAtHalfScaleFromTheAssetsDirectory) {
  App app;
  auto* display = new RecordingDisplay(64, 64);
  app.display = display;
  std::filesystem::path directory =
      std::filesystem::temp_directory_path() / ("velmora_assets_" + std::to_string(getpid()));
  std::filesystem::create_directories(directory / "images");
  // One byte is enough here: the display records the path it was asked to load, and the path is
  // what is checked.
  std::ofstream(directory / "images" / "a.png") << "x";
  app.assets_dir = directory.string() + "/";
  Opengles1Image* image = app.load_image("images/a.png");
  EXPECT_FLOAT_EQ(image->scale, 0.5f);
  EXPECT_EQ(display->loaded.at(0), directory.string() + "/images/a.png");
  std::filesystem::remove_all(directory);

  // set_up_assets_dir replaces the assets folder set above.
  app.set_up_assets_dir();
  // "/../assets/" is 11 characters, and "/tests/../assets/" is 17, so the path ends with the
  // latter.
  EXPECT_EQ(app.assets_dir.substr(app.assets_dir.size() - 11), "/../assets/");
  EXPECT_EQ(app.assets_dir.find("/tests/../assets/"), app.assets_dir.size() - 17);
}

}  // namespace
