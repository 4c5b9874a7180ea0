// The play screen on the recording display: the fixed order of a frame, the keys and the wheel,
// and the turns feeding its state; then in a real window, the god-mode key lighting every lot.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include <unistd.h>

#include "client/assets/drawing.h"
#include "client/display/input_event.h"
#include "client/display/recording_display.h"
#include "client/effects/stars.h"
#include "client/interactions/building_menu.h"
#include "client/interactions/move_camera_interaction.h"
#include "client/interactions/planet_menu.h"
#include "client/interactions/unit_interaction.h"
#include "client/notices/event_boxes.h"
#include "client/popups/popup.h"
#include "client/process/settings.h"
#include "client/process/state_printout.h"
#include "client/screens/game_screens.h"
#include "client/screens/play_screen.h"
#include "client/shell/app.h"
#include "client/test_screen.h"
#include "client/toolkit/skinned_button.h"
#include "client/world/camera.h"
#include "fixtures/test_game.h"
#include "game/building.h"
#include "game/colony.h"
#include "game/game.h"
#include "game/game_config.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/rich_text.h"
#include "game/sight.h"
#include "game/story.h"
#include "game/unit.h"
#include "lib/random.h"

namespace {

// A control that leaves a mark of its own among the recorded draws, with the projection then.
class MarkingControl : public Control {
 public:
  explicit MarkingControl(std::string mark) : mark(std::move(mark)) {}
  void draw(Display& display) override {
    auto& recording = dynamic_cast<RecordingDisplay&>(display);
    DrawCall call;
    call.op = mark;
    call.x = recording.viewport[2];
    call.y = recording.viewport[3];
    recording.calls.push_back(call);
  }
  std::string mark;
};

// A new game of two nations on the recording display, as the shell makes it, generated once for
// all the tests here. Each test gets a play screen of its own on that game, with the view the
// shell gives a new game, and the settings and god mode as they were: whatever the order of the
// tests, none sees the boxes, popup, gesture or view another left.
App& recorded_app() {
  static App* app = [] {
    seed_random(11);
    auto* made = new App();
    made->display = new RecordingDisplay(1920, 1080);
    made->assets_dir = VELMORA_ASSET_DIR;
    made->add_players = add_idle_players;
    made->screens = new GameScreens();
    testing::internal::CaptureStdout();
    made->window_created();
    GameConfig* config = made->default_config();
    config->n_nations = 2;
    made->new_game(config);
    testing::internal::GetCapturedStdout();
    return made;
  }();
  static const Camera start_view = *app->play_screen->camera;
  static const ClientSettings start_settings = settings();
  settings() = start_settings;
  god_see_everything = false;
  app->play_screen = new PlayScreen(*app, app->display, app->assets, app->game_, app->game_->local_nation, &settings());
  *app->play_screen->camera = start_view;
  app->camera = app->play_screen->camera;
  app->game_screen = app->play_screen;
  app->screen = app->play_screen;
  return *app;
}

RecordingDisplay& recording(App& app) { return *dynamic_cast<RecordingDisplay*>(app.display); }

bool press(PlayScreen& screen, const std::string& key) { return screen.input(new KeyEvent(key, true)); }
bool release(PlayScreen& screen, const std::string& key) { return screen.input(new KeyEvent(key, false)); }

TEST(PlayScreen, AFrameIsPaintedInItsFixedOrder) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  RecordingDisplay& display = recording(app);
  Opengles1Image* cloud = display.image_from_pixels(4, 4, std::vector<std::uint8_t>(64, 255).data());
  screen.add_cloud(cloud, screen.local_nation->units.at(0)->walk_node->lot, 50);
  screen.popup = new MarkingControl("popup");
  screen.event_list->add(new MarkingControl("event list"));
  display.calls.clear();
  screen.draw(display);

  std::vector<DrawCall>& calls = display.calls;
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front().op, "clear");
  // The star field of a 1920 x 1080 window, fixed on the screen, then the sun.
  ASSERT_NE(screen.stars, nullptr);
  EXPECT_EQ(screen.stars->stars.size(), 864u);
  const std::vector<Opengles1Image*>& star_images = screen.assets->star();
  std::size_t at = 1;
  for (const Star& star : screen.stars->stars) {
    ASSERT_LT(at, calls.size());
    EXPECT_TRUE(std::count(star_images.begin(), star_images.end(), calls[at].image) == 1);
    EXPECT_DOUBLE_EQ(calls[at].x, screen.camera->view_of_window(star.position.x, star.position.y).x);
    ++at;
  }
  ASSERT_LT(at, calls.size());
  EXPECT_EQ(calls[at].image, screen.assets->sun());
  EXPECT_FLOAT_EQ(screen.assets->sun()->scale, static_cast<float>(0.5 / screen.camera->zoom));
  EXPECT_DOUBLE_EQ(calls[at].x, static_cast<double>(screen.camera->dx) / 50.0);
  // As a disc, its transparent corners left out: no vertex beyond the chords round the circle shown.
  EXPECT_EQ(calls[at].op, "blit_ring");
  for (std::size_t i = 0; i < calls[at].xyz.size() / 3; ++i)
    EXPECT_LE(std::hypot(calls[at].xyz[3 * i] - 0.5, calls[at].xyz[3 * i + 1] - 0.5), sun_shown_fraction * 1.002);
  // The world, then the particles, tinted by their opacity; then at window scale the popup at
  // the top left and the event list.
  auto cloud_at = std::find_if(calls.begin(), calls.end(), [&](const DrawCall& c) { return c.image == cloud; });
  ASSERT_NE(cloud_at, calls.end());
  EXPECT_GT(cloud_at - calls.begin(), static_cast<std::ptrdiff_t>(at) + 1);  // the world between
  EXPECT_LT(cloud_at->tint.alpha, 1.0);
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].op, "popup");
  EXPECT_DOUBLE_EQ(calls[calls.size() - 2].x, 1920);
  EXPECT_EQ(calls.back().op, "event list");
  EXPECT_EQ(screen.popup->left, 32);
  EXPECT_EQ(screen.popup->top, 32);
  EXPECT_EQ(display.current_color().alpha, 1.0);
  screen.popup = nullptr;
  screen.event_list->children.clear();
}

TEST(PlayScreen, OptionAndDebuggingKeys) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  ClientSettings& s = *screen.settings;
  s.sound_fx_level = 50;
  EXPECT_TRUE(press(screen, "f"));
  EXPECT_EQ(s.sound_fx_level, 0);
  EXPECT_TRUE(press(screen, "f"));
  EXPECT_EQ(s.sound_fx_level, 100);
  bool hints = s.show_hints;
  EXPECT_TRUE(press(screen, "h"));
  EXPECT_EQ(s.show_hints, !hints);
  EXPECT_TRUE(press(screen, "h"));
  EXPECT_EQ(s.show_hints, hints);

  EXPECT_FALSE(god_see_everything);
  EXPECT_TRUE(press(screen, "g"));
  EXPECT_TRUE(god_see_everything);
  EXPECT_TRUE(press(screen, "g"));
  EXPECT_FALSE(god_see_everything);

  // m: 200 wood and 200 of the first food into every colony of the local nation.
  Story& story = *screen.game->story;
  std::vector<std::int64_t> wood, food;
  for (Colony* colony : screen.local_nation->colonies) {
    wood.push_back(colony->wares[story.wood()]);
    food.push_back(colony->wares[story.food()->alternatives.front()]);
  }
  EXPECT_TRUE(press(screen, "m"));
  for (std::size_t i = 0; i < screen.local_nation->colonies.size(); ++i) {
    Colony* colony = screen.local_nation->colonies[i];
    EXPECT_EQ(colony->wares[story.wood()], wood[i] + 200);
    EXPECT_EQ(colony->wares[story.food()->alternatives.front()], food[i] + 200);
  }

  // Releases of those keys go on to the pointer dispatch without a line; a key the screen does
  // not use is printed on its press and its release: F12 too, unless the state printout is on.
  const char* state_key = std::getenv("VELMORA_STATE_KEY");
  std::string saved_state_key = state_key != nullptr ? state_key : "";
  unsetenv("VELMORA_STATE_KEY");
  testing::internal::CaptureStdout();
  EXPECT_FALSE(release(screen, "g"));
  EXPECT_FALSE(release(screen, "escape"));
  EXPECT_FALSE(press(screen, "x"));
  EXPECT_FALSE(release(screen, "f1"));
  EXPECT_FALSE(press(screen, "f12"));
  EXPECT_FALSE(release(screen, "f12"));
  EXPECT_EQ(testing::internal::GetCapturedStdout(),
            "Unknown SDL key input \"x\"\nUnknown SDL key input \"f1\"\nUnknown SDL key input \"f12\"\n"
            "Unknown SDL key input \"f12\"\n");
  setenv("VELMORA_STATE_KEY", "1", 1);
  testing::internal::CaptureStdout();
  EXPECT_TRUE(press(screen, "f12"));
  EXPECT_FALSE(release(screen, "f12"));
  std::string printout = testing::internal::GetCapturedStdout();
  EXPECT_EQ(printout, screen.state_printout().text()) << "F12 prints the screen's state, and only that";
  if (state_key != nullptr)
    setenv("VELMORA_STATE_KEY", saved_state_key.c_str(), 1);
  else
    unsetenv("VELMORA_STATE_KEY");
  screen.event_list->children.clear();  // the keys' boxes, which later tests do not expect
}

TEST(PlayScreen, HeldDirectionKeysPanEachTurnAndOppositeOnesCancel) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  Camera& camera = *screen.camera;
  std::int64_t dx = camera.dx, dy = camera.dy;
  EXPECT_TRUE(press(screen, "right"));
  EXPECT_TRUE(press(screen, "a"));  // left
  EXPECT_TRUE(press(screen, "up"));
  screen.update_from_turn(screen.game->last_turn);
  EXPECT_EQ(camera.dx, dx);
  EXPECT_EQ(camera.dy, dy + 25);
  EXPECT_TRUE(release(screen, "a"));
  EXPECT_TRUE(release(screen, "up"));
  EXPECT_TRUE(press(screen, "s"));  // down
  screen.update_from_turn(screen.game->last_turn);
  EXPECT_EQ(camera.dx, dx - 25);
  EXPECT_EQ(camera.dy, dy);
  EXPECT_TRUE(release(screen, "right"));
  EXPECT_TRUE(release(screen, "s"));
  screen.update_from_turn(screen.game->last_turn);
  EXPECT_EQ(camera.dx, dx - 25);
  camera.dx = dx;
}

TEST(PlayScreen, TheWheelZoomsAboutThePointerWithinBounds) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  Camera& camera = *screen.camera;
  Camera saved = camera;
  camera.zoom = 1.0;
  // A wheel step is a press and a release: two steps in, the world point under the pointer
  // staying under it.
  Position under = camera.screen_to_logic(Position(300, 200));
  EXPECT_TRUE(screen.input(new PointerButtonEvent(300.7, 200.2, 4, true)));
  EXPECT_TRUE(screen.input(new PointerButtonEvent(300.7, 200.2, 4, false)));
  EXPECT_NEAR(camera.zoom, 1.21, 1e-9);
  Position after = camera.screen_to_logic(Position(300, 200));
  EXPECT_NEAR(static_cast<double>(after.x), static_cast<double>(under.x), 2);
  EXPECT_NEAR(static_cast<double>(after.y), static_cast<double>(under.y), 2);
  for (int step = 0; step < 200; ++step) screen.input(new PointerButtonEvent(10, 10, 4, true));
  EXPECT_LE(camera.zoom, PlayScreen::max_zoom);
  EXPECT_GT(camera.zoom, PlayScreen::max_zoom / 1.2);
  for (int step = 0; step < 400; ++step) screen.input(new PointerButtonEvent(10, 10, 5, true));
  EXPECT_GE(camera.zoom, PlayScreen::min_zoom);
  EXPECT_LT(camera.zoom, PlayScreen::min_zoom * 1.2);
  // Other buttons and motion go on to the pointer dispatch: with no gesture a motion is not
  // taken, a press starts one.
  screen.current_interaction = nullptr;
  EXPECT_FALSE(screen.input(new PointerMotionEvent(10, 10, false)));
  EXPECT_TRUE(screen.input(new PointerButtonEvent(10, 10, 1, true)));
  EXPECT_NE(screen.current_interaction, nullptr);
  screen.current_interaction = nullptr;
  camera.dx = saved.dx, camera.dy = saved.dy, camera.zoom = saved.zoom;
}

TEST(PlayScreen, SpaceCyclesThroughTheUnitsOnWalkNodesAndStopsAtTheLast) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  std::vector<Unit*> walking;
  for (Unit* unit : screen.local_nation->units)
    if (unit->walk_node != nullptr) walking.push_back(unit);
  ASSERT_FALSE(walking.empty());
  screen.last_centered_unit = nullptr;
  for (std::size_t press_count = 0; press_count < walking.size() + 2; ++press_count) {
    EXPECT_TRUE(press(screen, "space"));
    Unit* expected = walking[std::min(press_count, walking.size() - 1)];
    EXPECT_EQ(screen.last_centered_unit, expected) << "press " << press_count;
    const Camera& camera = *screen.camera;
    PositionF window = camera.window_of_world(expected->walk_node->position.to_f());
    EXPECT_NEAR(window.x, 960, 2 * camera.zoom);
  }
}

TEST(PlayScreen, EscapeOpensTheMainMenuWhileTheGameRunsOn) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  testing::internal::CaptureStdout();
  EXPECT_TRUE(press(screen, "escape"));
  testing::internal::GetCapturedStdout();
  EXPECT_NE(app.screen, static_cast<Screen*>(&screen));
  app.resume_game();
  EXPECT_EQ(app.screen, static_cast<Screen*>(&screen));
}

TEST(PlayScreen, EndingAGestureClearsIt) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  screen.current_interaction = reinterpret_cast<Interaction*>(&screen);  // any gesture: never used
  screen.clear_interaction();
  EXPECT_EQ(screen.current_interaction, nullptr);
}

// The gesture a press started, by its kind.
std::string gesture_of(PlayScreen& screen) {
  Interaction* current = screen.current_interaction;
  if (current == nullptr) return "none";
  if (dynamic_cast<PlanetMenuInteraction*>(current) != nullptr) return "planet";
  if (dynamic_cast<DefaultUnitInteraction*>(current) != nullptr) return "unit";
  if (dynamic_cast<MoreInteraction*>(current) != nullptr) return "building";
  if (dynamic_cast<MoveCameraInteraction*>(current) != nullptr) return "camera";
  return "other";
}

// The window pixel of a world point.
std::pair<double, double> pixel_of(const Camera& camera, const Position& world) {
  const PositionF window = camera.window_of_world(world.to_f());
  return {window.x, window.y};
}

// The world point 20 units further out from the planet's centre than the point.
Position outward(const Planet* planet, const Position& from) {
  double angle = planet->position.angle_with(from);
  double distance = std::sqrt(static_cast<double>(planet->position.squared_dist_with(from))) + 20.0;
  return Position(planet->position.x + static_cast<std::int64_t>(std::lround(distance * std::cos(angle))),
                  planet->position.y + static_cast<std::int64_t>(std::lround(distance * std::sin(angle))));
}

bool inside_a_planet(Game& game, const Position& at) {
  for (Planet* planet : game.planets)
    if (planet->radius * planet->radius > planet->position.squared_dist_with(at)) return true;
  return false;
}

// A control that takes every pointer event.
class Greedy : public Control {
 public:
  bool input(InputEvent*) override { return ++taken, true; }
  int taken = 0;
};

TEST(PlayScreen, APointerEventGoesToTheFirstThatTakesIt) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  Game& game = *screen.game;
  Camera& camera = *screen.camera;
  Camera saved = camera;
  camera.zoom = 1.0;
  // The game starts with no colony: one founded across the planet from the first unit.
  Unit* first = screen.local_nation->units.at(0);
  ASSERT_NE(first->walk_node, nullptr);
  Planet* home = first->walk_node->lot->planet;
  if (screen.local_nation->colonies.empty()) {
    std::vector<Lot*>& lots = home->lots;
    std::size_t at = std::find(lots.begin(), lots.end(), first->walk_node->lot) - lots.begin();
    found_test_colony(game, screen.local_nation, lots[(at + lots.size() / 2) % lots.size()]);
  }
  Colony* colony = screen.local_nation->colonies.at(0);
  camera.center_on(home->position, *camera.display);

  // One of the player's units and one of the player's buildings with no unit near, each 20
  // units outward from where it stands, off the planet's disc; and open space.
  Unit* own = nullptr;
  Position by_unit;
  for (Unit* unit : screen.local_nation->units) {
    if (unit->walk_node == nullptr) continue;
    by_unit = outward(home, unit->walk_node->position);
    if (!inside_a_planet(game, by_unit)) {
      own = unit;
      break;
    }
  }
  ASSERT_NE(own, nullptr);
  Building* building = nullptr;
  Position by_building;
  for (Building* candidate : colony->buildings) {
    by_building = outward(home, candidate->position());
    if (!inside_a_planet(game, by_building) &&
        unit_under_pointer(game, PressSpot{by_building, by_building.to_f(), camera.zoom}) == nullptr) {
      building = candidate;
      break;
    }
  }
  ASSERT_NE(building, nullptr);
  std::pair<double, double> open{-1, -1};
  for (double y = 5; y < 1080 && open.first < 0; y += 50)
    for (double x = 5; x < 1920 && open.first < 0; x += 50) {
      Position at = camera.screen_to_logic(Position(static_cast<std::int64_t>(x), static_cast<std::int64_t>(y)));
      if (!inside_a_planet(game, at) && unit_under_pointer(game, press_spot(camera, x, y)) == nullptr) open = {x, y};
    }
  ASSERT_GE(open.first, 0);

  struct Case {
    const char* name;
    std::pair<double, double> pixel;
    const char* gesture;
  };
  const Case cases[] = {
      {"the centre of the player's planet", pixel_of(camera, home->position), "planet"},
      {"beside the player's unit", pixel_of(camera, by_unit), "unit"},
      {"beside the player's building", pixel_of(camera, by_building), "building"},
      {"open space", open, "camera"},
  };
  for (const Case& k : cases) {
    screen.current_interaction = nullptr;
    camera.selected.clear();
    EXPECT_TRUE(screen.input(new PointerButtonEvent(k.pixel.first, k.pixel.second, 1, true))) << k.name;
    EXPECT_EQ(gesture_of(screen), k.gesture) << k.name;
  }
  EXPECT_EQ(camera.selected.size(), 0u);  // the last press selected nothing
  // The building's menu is the pressed building's.
  screen.current_interaction = nullptr;
  screen.input(
      new PointerButtonEvent(pixel_of(camera, by_building).first, pixel_of(camera, by_building).second, 1, true));
  ASSERT_EQ(gesture_of(screen), "building");
  EXPECT_EQ(dynamic_cast<MoreInteraction*>(screen.current_interaction)->target(), building);

  // A gesture in progress keeps the events that would start another: the drag moves the view
  // even over the planet.
  screen.current_interaction = nullptr;
  screen.input(new PointerButtonEvent(open.first, open.second, 1, true));
  ASSERT_EQ(gesture_of(screen), "camera");
  std::int64_t dx = camera.dx;
  std::pair<double, double> planet_pixel = pixel_of(camera, home->position);
  EXPECT_TRUE(screen.input(new PointerMotionEvent(planet_pixel.first, planet_pixel.second, true)));
  EXPECT_NE(camera.dx, dx);
  EXPECT_EQ(gesture_of(screen), "camera");
  screen.current_interaction = nullptr;
  camera.center_on(home->position, *camera.display);

  // A release on a link of the popup opens the linked rule's popup, not a gesture.
  auto* popup = new Popup(to_o("Title"), to_o("Body"), screen.assets->font);
  popup->set_rect(32, 32, 300, 100);
  popup->links.emplace_back(game.story->wood(), 40, 60, 50, 16);
  screen.popup = popup;
  EXPECT_TRUE(screen.input(new PointerButtonEvent(45, 65, 1, false)));
  ASSERT_NE(screen.popup, nullptr);
  EXPECT_NE(screen.popup, popup);
  EXPECT_EQ(gesture_of(screen), "none");
  // A press inside the popup starts nothing behind it.
  screen.popup = popup;
  EXPECT_TRUE(screen.input(new PointerButtonEvent(200, 100, 1, true)));
  EXPECT_EQ(gesture_of(screen), "none");
  screen.popup = nullptr;

  // The screen's child controls come before everything.
  auto* greedy = new Greedy();
  screen.event_list->add(greedy);
  std::pair<double, double> centre = pixel_of(camera, home->position);
  EXPECT_TRUE(screen.input(new PointerButtonEvent(centre.first, centre.second, 1, true)));
  EXPECT_EQ(greedy->taken, 1);
  EXPECT_EQ(gesture_of(screen), "none");
  screen.event_list->children.clear();
  camera.dx = saved.dx, camera.dy = saved.dy, camera.zoom = saved.zoom;
  camera.selected = saved.selected;
}

TEST(PlayScreen, TheKeysBoxesSlideInAndTheirXDismissesThem) {
  App& app = recorded_app();
  PlayScreen& screen = *app.play_screen;
  RecordingDisplay& display = recording(app);
  screen.event_list->children.clear();
  // One box per key: pressed again, g says the latest in its box.
  const std::int64_t sound = screen.settings->sound_fx_level;
  EXPECT_TRUE(press(screen, "g"));
  EXPECT_TRUE(press(screen, "f"));
  EXPECT_TRUE(press(screen, "g"));
  EXPECT_TRUE(press(screen, "f"));
  ASSERT_EQ(screen.event_list->children.size(), 2u);
  auto* first = dynamic_cast<SimpleEventBox*>(screen.event_list->children[0]);
  auto* second = dynamic_cast<SimpleEventBox*>(screen.event_list->children[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(first->text.plain(), "Disactivated god mode");
  EXPECT_EQ(second->text.plain().substr(0, 16), "FX Volume set to");
  screen.settings->sound_fx_level = sound;
  // They fall from above the window into the stack at the bottom right.
  EXPECT_LT(first->top, 0);
  for (int frame = 0; frame < 200; ++frame) screen.draw(display);
  EXPECT_EQ(first->top, 1080 - event_height_space);
  EXPECT_EQ(second->top, 1080 - 2 * event_height_space);
  EXPECT_EQ(first->left, 1920 - event_width - 8);

  // The X of the first, pressed and released, takes it away; the second then falls into its slot.
  SkinnedButton* x = first->dismiss_button();
  double bx = static_cast<double>(x->left + x->width / 2), by = static_cast<double>(x->top + x->height / 2);
  EXPECT_TRUE(screen.input(new PointerButtonEvent(bx, by, 1, true)));
  EXPECT_TRUE(screen.input(new PointerButtonEvent(bx, by, 1, false)));
  ASSERT_EQ(screen.event_list->children.size(), 1u);
  EXPECT_EQ(screen.event_list->children[0], second);
  EXPECT_EQ(screen.current_interaction, nullptr);
  for (int frame = 0; frame < 200; ++frame) screen.draw(display);
  EXPECT_EQ(second->top, 1080 - event_height_space);
  screen.event_list->children.clear();
}

// The shell on the test window with the game's own images, up to its main menu.
App* app_on_test_screen() {
  auto* app = new App();
  app->display = &test_screen();
  app->assets_dir = VELMORA_ASSET_DIR;
  app->add_players = add_idle_players;
  app->screens = new GameScreens();
  testing::internal::CaptureStdout();
  app->window_created();
  testing::internal::GetCapturedStdout();
  return app;
}

// A small new game of two nations, as the shell starts it.
void new_small_game(App& app) {
  GameConfig* config = app.default_config();
  config->n_nations = 2;
  testing::internal::CaptureStdout();
  app.new_game(config);
  testing::internal::GetCapturedStdout();
}

// From the main menu's first frame, the pictures it does not show are read in the time the frames
// would sleep; a new game started before they are all read reads the rest before its first turn,
// its bar counting them and full only at the end; no frame of the game reads one.
TEST(PlayScreenOnScreen, EveryPictureIsReadAheadOrBeforeTheGameAndNoneInPlay) {
  Opengles1Display& display = test_screen();
  App* app = app_on_test_screen();
  EXPECT_GE(display.unread_pictures(), 100);  // of the program's 116: the splash's are read
  testing::internal::CaptureStdout();
  // The main menu's frames, for as long as it takes a loaded machine.
  for (int frame = 0; display.unread_pictures() > 0 && frame < 20000; ++frame) {
    display.begin();
    app->frame_core(display);
    display.finish();
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(display.unread_pictures(), 0) << "read ahead";

  App* hurried = app_on_test_screen();
  const std::int64_t unread = display.unread_pictures();
  EXPECT_GE(unread, 100);
  GameConfig* config = hurried->default_config();
  config->n_nations = 2;
  testing::internal::CaptureStdout();
  hurried->new_game(config);
  const std::string progress = testing::internal::GetCapturedStdout();
  EXPECT_EQ(display.unread_pictures(), 0) << "before the first turn";
  // The pictures are steps of the bar: the last step, after them, fills it.
  const std::int64_t steps = config->generate_ticks() + 2 + unread + 1;
  EXPECT_NE(progress.find("Progress (" + std::to_string(steps) + "/" + std::to_string(steps) + "): Starting the game"),
            std::string::npos)
      << progress;
  EXPECT_EQ(progress.find("Unexpected total ticks"), std::string::npos) << progress;
  testing::internal::CaptureStdout();
  for (int frame = 0; frame < 10; ++frame) {
    display.begin();
    hurried->frame_core(display);
    display.finish();
  }
  testing::internal::GetCapturedStdout();
  EXPECT_EQ(display.unread_pictures(), 0) << "in play";
}

// The game's own images in the test window, a small new game, and a planet the local nation
// has never seen filling the window.
TEST(PlayScreenOnScreen, GodModeLightsEveryLot) {
  seed_random(5);
  Opengles1Display& display = test_screen();
  App* app = app_on_test_screen();
  new_small_game(*app);
  PlayScreen& screen = *app->play_screen;
  Nation* local = screen.local_nation;
  Planet* unknown = nullptr;
  for (Planet* planet : screen.game->planets)
    if (!local->sees_planet(planet) && !local->memory_of_planets.contains(planet) && planet->radius >= 40) {
      unknown = planet;
      break;
    }
  ASSERT_NE(unknown, nullptr);
  Camera& camera = *screen.camera;
  camera.zoom_at_custom(static_cast<double>(screen_size) / (2.6 * static_cast<double>(unknown->radius)), std::nullopt);
  camera.center_on(unknown->position, display);

  // Points on a ring inside the planet's surface, all round it: a planet never seen is not
  // drawn, so the sun and the stars show there; with god mode, its lots do.
  auto ring = [&] {
    display.begin();
    screen.draw(display);
    std::vector<Rgb> pixels;
    for (int k = 0; k < 16; ++k) {
      double angle = k * 3.14159265 / 8;
      double r = 0.8 * static_cast<double>(unknown->radius) * camera.zoom;
      pixels.push_back(pixel_at(display, static_cast<std::int64_t>(128 + r * std::cos(angle)),
                                static_cast<std::int64_t>(128 + r * std::sin(angle))));
    }
    return pixels;
  };
  std::vector<Rgb> hidden = ring();
  EXPECT_TRUE(press(screen, "g"));
  std::vector<Rgb> lit = ring();
  EXPECT_TRUE(press(screen, "g"));
  std::vector<Rgb> hidden_again = ring();
  int unchanged = 0;
  for (std::size_t k = 0; k < hidden.size(); ++k) {
    EXPECT_NE(lit[k], hidden[k]) << "point " << k;
    unchanged += hidden_again[k] == hidden[k];
  }
  EXPECT_GE(unchanged, 15);  // a star may flash on one of them
  display.finish();
}

}  // namespace
