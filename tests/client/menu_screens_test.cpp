// The splash, the main menu and the new-game screen on the recording display: what the splash
// draws, the menus' anchors and items, and what each button does through the services.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "client/assets/drawing.h"
#include "client/assets/splash_images.h"
#include "client/build_assets.h"
#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/display/tile_set_font.h"
#include "client/screens/main_menu_screen.h"
#include "client/screens/new_game_screen.h"
#include "client/screens/splash_screen.h"
#include "client/shell/services.h"
#include "client/toolkit/number_input.h"
#include "client/toolkit/separator.h"
#include "client/toolkit/text_button.h"
#include "client/toolkit/vertical_menu.h"
#include "game/game.h"
#include "game/game_config.h"
#include "lib/random.h"

namespace {

// Services that only record what the screens ask for.
class FakeServices : public Services {
 public:
  // The config pointer is kept so the test can read the numbers the new-game screen launched with.
  void new_game(GameConfig* config) override {
    calls.push_back("new_game");
    launched = config;
  }
  void resume_game() override { calls.push_back("resume_game"); }
  void show_new_game_menu() override { calls.push_back("show_new_game_menu"); }
  void open_main_menu() override { calls.push_back("open_main_menu"); }
  // A null game gives the shorter main menu; setting running to a game adds the resume and save
  // entries.
  Game* game() const override { return running; }
  // Each call returns a fresh config of eight nations, one of them the player's. The nation count
  // matches the new-game screen's starting value of 8.
  GameConfig* default_config() override {
    auto* config = new GameConfig();
    config->n_nations = 8;
    config->n_player_nations = 1;
    return config;
  }
  // The status is recorded in place of ending the test process.
  void end_program(int status) override { calls.push_back("end_program " + std::to_string(status)); }

  std::vector<std::string> calls;
  Game* running = nullptr;
  GameConfig* launched = nullptr;
};

// The static lambda runs once, so the font loads on the first call only. The static BuildAssets
// outlives the returned font.
TileSetFont* build_font() {
  static TileSetFont* font = [] {
    static BuildAssets files;
    return load_default_font(files);
  }();
  return font;
}

// What the menu holds, top to bottom: button labels, "-" for a separator.
std::vector<std::string> items_of(VerticalMenu* menu) {
  std::vector<std::string> items;
  for (Control* child : menu->children) {
    if (auto* button = dynamic_cast<TextButton*>(child))
      items.push_back(button->label);
    else if (auto* input = dynamic_cast<NumberInput*>(child))
      items.push_back(input->label);
    else if (dynamic_cast<Separator*>(child) != nullptr)
      items.push_back("-");
  }
  return items;
}

// A release (pressed false) five pixels inside the control's top-left corner; button 1 is the
// primary one.
PointerButtonEvent* release_over(Control* control, std::int64_t button = 1) {
  return new PointerButtonEvent(static_cast<double>(control->left + 5), static_cast<double>(control->top + 5), button,
                                false);
}

// At 1920 wide the menu is 240 plus an 8-pixel border each side, so left is (1920 - 256) / 2 =
// 832. Top is (1080 - 480 - 16 - 30) / 2 = 277 for both menus, though their heights differ. The
// first child sits at 832 + 8 and 277 + 8.
TEST(MenuScreens, MainMenuWithAndWithoutAGameAtOneAnchor) {
  FakeServices services;
  MainMenuScreen without(services, build_font(), 1920, 1080);
  without.init();
  EXPECT_EQ(items_of(without.menu), (std::vector<std::string>{"New game", "Load a game", "-", "Join a game",
                                                              "Host a game", "-", "Options", "Exit"}));
  services.running = new Game();
  MainMenuScreen with(services, build_font(), 1920, 1080);
  with.init();
  EXPECT_EQ(items_of(with.menu),
            (std::vector<std::string>{"Resume game", "Quick save game", "Save game", "-", "New game", "Load a game",
                                      "-", "Join a game", "Host a game", "-", "Options", "Exit"}));
  for (MainMenuScreen* screen : {&without, &with}) {
    EXPECT_EQ(screen->menu->left, 832);
    EXPECT_EQ(screen->menu->top, 277);
    Control* first = screen->menu->children.front();
    EXPECT_EQ(first->left, 840);
    EXPECT_EQ(first->top, 285);
    for (Control* child : screen->menu->children) {
      EXPECT_EQ(child->width, 240);
      EXPECT_EQ(child->height, dynamic_cast<Separator*>(child) != nullptr ? 10 : 60);
    }
  }
  // What does nothing yet is dim.
  for (TextButton* button :
       {with.quick_save_game, with.save_game, with.load_game, with.join_game, with.host_game, with.options})
    EXPECT_TRUE(button->dimmed) << button->label;
  for (TextButton* button : {with.resume_game, with.new_game, with.quit}) EXPECT_FALSE(button->dimmed) << button->label;
  // With a game: nine buttons of 60 and three separators of 10 inside an 8-pixel border.
  EXPECT_EQ(with.menu->height, 9 * 60 + 3 * 10 + 16);
  // Above Exit are eight buttons and three separators: 285 + 480 + 30 = 795.
  EXPECT_EQ(with.quit->top, 285 + 8 * 60 + 3 * 10);

  // A smaller window centres the same way.
  MainMenuScreen small(services, build_font(), 800, 600);
  small.init();
  // The same formulas at 800 by 600 give left 272 and top 37.
  EXPECT_EQ(small.menu->left, (800 - 240 - 16) / 2);
  EXPECT_EQ(small.menu->top, (600 - 480 - 16 - 30) / 2);
}

// Each case presses, moves one pixel and releases with the same pointer button. Only button 1 on a
// live button reaches the services; the dimmed buttons call nothing even then.
TEST(MenuScreens, MainMenuButtonsAnswerThePrimaryButtonOnly) {
  FakeServices services;
  services.running = new Game();
  struct Case {
    const char* what;
    TextButton* MainMenuScreen::*button;
    std::int64_t pointer_button;
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"resume", &MainMenuScreen::resume_game, 1, {"resume_game"}},
      {"new game", &MainMenuScreen::new_game, 1, {"show_new_game_menu"}},
      {"quick save", &MainMenuScreen::quick_save_game, 1, {}},
      {"save", &MainMenuScreen::save_game, 1, {}},
      {"load", &MainMenuScreen::load_game, 1, {}},
      {"join", &MainMenuScreen::join_game, 1, {}},
      {"host", &MainMenuScreen::host_game, 1, {}},
      {"options", &MainMenuScreen::options, 1, {}},
      {"exit, right button", &MainMenuScreen::quit, 3, {}},
      {"exit, wheel up", &MainMenuScreen::quit, 4, {}},
      {"exit, wheel down", &MainMenuScreen::quit, 5, {}},
      {"exit, middle button", &MainMenuScreen::quit, 2, {}},
  };
  for (const Case& c : cases) {
    services.calls.clear();
    // A new screen for each case, so no press state carries from one case to the next.
    MainMenuScreen screen(services, build_font(), 1920, 1080);
    screen.init();
    Control* button = screen.*(c.button);
    screen.input(new PointerButtonEvent(static_cast<double>(button->left + 5), static_cast<double>(button->top + 5),
                                        c.pointer_button, true));
    screen.input(
        new PointerMotionEvent(static_cast<double>(button->left + 6), static_cast<double>(button->top + 5), false));
    screen.input(release_over(button, c.pointer_button));
    EXPECT_EQ(services.calls, c.calls) << c.what;
  }

  // "Exit" prints the event's kind as a fixed word, then ends the program with status 0.
  services.calls.clear();
  MainMenuScreen screen(services, build_font(), 1920, 1080);
  screen.init();
  testing::internal::CaptureStdout();
  // A release over Exit with no press before it is enough to end the program.
  screen.input(release_over(screen.quit));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "exit PointerButtonEvent\n");
  EXPECT_EQ(services.calls, std::vector<std::string>{"end_program 0"});
}

// This menu is centred on its own height: four rows of 60, one separator of 10 and the 16 of
// border make 266, and (1080 - 266) / 2 = 407. The launch button sits at 415 + 120 + 10 = 545.
TEST(MenuScreens, NewGameScreenLaunchesWithTheChosenNumbers) {
  FakeServices services;
  NewGameScreen screen(services, build_font(), 1920, 1080);
  screen.init();
  EXPECT_EQ(items_of(screen.menu),
            (std::vector<std::string>{"Number of planets", "Number of nations", "-", "Launch game", "Back to menu"}));
  EXPECT_EQ(screen.menu->left, 832);
  EXPECT_EQ(screen.menu->top, 407);
  EXPECT_EQ(screen.n_planets->left, 840);
  EXPECT_EQ(screen.n_planets->top, 415);
  EXPECT_EQ(screen.launch_game->top, 415 + 2 * 60 + 10);
  // The starting values are 55 planets and 8 nations.
  EXPECT_EQ(screen.n_planets->number(), 55);
  EXPECT_EQ(screen.n_nations->number(), 8);

  // Launching at once: the defaults.
  screen.input(release_over(screen.launch_game));
  ASSERT_EQ(services.calls, std::vector<std::string>{"new_game"});
  EXPECT_EQ(services.launched->n_planets, 55);
  EXPECT_EQ(services.launched->n_nations, 8);
  EXPECT_EQ(services.launched->n_player_nations, 1);

  // Typed numbers: the pointer passes over the planets, then the nations on its way to the
  // button; the digits land where they were typed, and past the bounds the bound holds.
  services.calls.clear();
  NewGameScreen typed(services, build_font(), 1920, 1080);
  typed.init();
  // Moving the pointer over a number input chooses which one the typed keys go to.
  auto over = [&](Control* control) {
    typed.input(
        new PointerMotionEvent(static_cast<double>(control->left + 20), static_cast<double>(control->top + 20), false));
  };
  auto type = [&](const std::string& keys) {
    for (char key : keys) {
      typed.input(new KeyEvent(std::string(1, key), true));
      typed.input(new KeyEvent(std::string(1, key), false));
    }
  };
  over(typed.n_planets);
  type("0");  // 550: more than fit
  // A number above the bound reads as the bound.
  EXPECT_EQ(typed.n_planets->number(), max_planets);
  typed.input(new KeyEvent("backspace", false));
  typed.input(new KeyEvent("backspace", false));
  type("1");  // below the minimum counts as the minimum
  EXPECT_EQ(typed.n_planets->number(), min_planets);
  typed.input(new KeyEvent("backspace", false));
  type("53");
  over(typed.n_nations);
  typed.input(new KeyEvent("backspace", false));
  type("3");
  over(typed.launch_game);
  EXPECT_EQ(typed.n_planets->text, "53");
  EXPECT_EQ(typed.n_nations->text, "3");
  // A release with the right button over Launch does nothing.
  typed.input(new PointerButtonEvent(static_cast<double>(typed.launch_game->left + 5),
                                     static_cast<double>(typed.launch_game->top + 5), 3, false));
  EXPECT_TRUE(services.calls.empty());
  typed.input(release_over(typed.launch_game));
  ASSERT_EQ(services.calls, std::vector<std::string>{"new_game"});
  EXPECT_EQ(services.launched->n_planets, 53);
  EXPECT_EQ(services.launched->n_nations, 3);

  services.calls.clear();
  // Back to menu reaches the services as open_main_menu.
  typed.input(release_over(typed.back_to_menu));
  EXPECT_EQ(services.calls, std::vector<std::string>{"open_main_menu"});
}

TEST(MenuScreens, BoundsHoldTheDefaultsAndAPlanetPerNation) {
  // Each nation, the player's included, needs a planet of its own.
  EXPECT_GE(min_planets, max_nations + 1);
  // At least one nation must be allowed.
  EXPECT_GE(min_nations, 1);
  GameConfig defaults;
  EXPECT_LE(defaults.n_planets, max_planets);
  EXPECT_GE(defaults.n_planets, min_planets);
  EXPECT_GE(8, min_nations);
  EXPECT_LE(8, max_nations);
}

TEST(MenuScreens, SplashDrawsTitleSubtitleCreatorBarAndGreenVersion) {
  // The seed makes whatever the splash picks at random the same on every run.
  seed_random(3);
  static BuildAssets files;
  auto* images = new SplashImages();
  images->load_all(files);
  RecordingDisplay display(1920, 1080);
  SplashScreen splash(images);
  splash.draw(display);
  // One draw finishes one frame and clears to black first.
  EXPECT_EQ(display.frames_finished, 1);
  ASSERT_GE(display.calls.size(), 5u);
  EXPECT_EQ(display.calls[0].op, "clear");
  EXPECT_EQ(display.calls[0].tint, (Color{0, 0, 0, 1}));
  // Centred at full size: the title on the middle, the subtitle 96 and the creator 256 below.
  EXPECT_EQ(display.calls[1].image, images->splash_title[0]);
  EXPECT_DOUBLE_EQ(display.calls[1].x, 960 - 358);
  EXPECT_DOUBLE_EQ(display.calls[1].y, 540 - 69);
  Opengles1Image* subtitle = splash.splash_subtitle;
  ASSERT_NE(subtitle, nullptr);
  EXPECT_EQ(display.calls[2].image, subtitle);
  EXPECT_FLOAT_EQ(subtitle->scale, 1.0f);
  EXPECT_DOUBLE_EQ(display.calls[2].y, 540 + 96 - subtitle->height / 2);
  EXPECT_EQ(display.calls[3].image, images->splash_creator);
  EXPECT_DOUBLE_EQ(display.calls[3].x, 960 - 160);
  EXPECT_DOUBLE_EQ(display.calls[3].y, 540 + 256 - 25);
  // No listener yet: no bar. The version text follows in green, at 32 from the left and bottom.
  EXPECT_EQ(display.calls[4].op, "blit");
  EXPECT_DOUBLE_EQ(display.calls[4].x, 32);
  EXPECT_DOUBLE_EQ(display.calls[4].y, 1080 - 32 - 32);
  EXPECT_EQ(display.calls[4].tint, (Color{0, 0.66, 0, 1}));
  EXPECT_EQ(display.calls.size(), 5u + 3u);
  EXPECT_EQ(display.current_color(), (Color{1, 1, 1, 1}));

  // Each tick redraws with the bar grown; the subtitle stays the one drawn first.
  SplashProgress progress(2, &splash, &display);
  testing::internal::CaptureStdout();
  for (double right : {960.0, 1920.0}) {
    display.calls.clear();
    progress.tick("step");
    // With a listener, the stretched bar takes index 4, ahead of the version text.
    ASSERT_EQ(display.calls[4].op, "blit_stretched");
    EXPECT_EQ(display.calls[4].image, images->splash_progress);
    EXPECT_EQ(display.calls[4].xyz, (std::vector<float>{0, 952, 0, 0, 984, 0, static_cast<float>(right), 984, 0,
                                                        static_cast<float>(right), 952, 0}));
    EXPECT_EQ(display.calls[2].image, subtitle);
  }
  // Each tick prints its step count and name and finishes one more frame: one from the first draw
  // and two ticks make 3.
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "Progress (1/2): step\nProgress (2/2): step\n");
  EXPECT_EQ(display.frames_finished, 3);
}

}  // namespace
