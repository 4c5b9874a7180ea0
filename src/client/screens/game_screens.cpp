/*
 * Builds each screen the shell asks for, from the app's font, window size, assets and game. The
 * play screen is also recorded on the app, together with its camera, and that camera is placed and
 * zoomed before the screen is handed back.
 */
#include "client/screens/game_screens.h"

#include <optional>

#include "client/process/settings.h"
#include "client/screens/main_menu_screen.h"
#include "client/screens/new_game_screen.h"
#include "client/screens/play_screen.h"
#include "client/screens/splash_screen.h"
#include "client/shell/app.h"
#include "client/world/camera.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/unit.h"

ScreenMaker::Splash GameScreens::splash(App& app, std::int64_t max_ticks) {
  auto* screen = new SplashScreen(app.splash_assets);
  // The progress gets the same splash screen it reports to, and the tick count it counts toward.
  return {screen, new SplashProgress(max_ticks, screen, app.display)};
}

Screen* GameScreens::main_menu(App& app) {
  auto* menu = new MainMenuScreen(app, app.font, app.window_width(), app.window_height());
  // init must follow construction: it lays the buttons out, and what it shows depends on whether a
  // game exists at that moment.
  menu->init();
  return menu;
}

Screen* GameScreens::new_game_menu(App& app) {
  auto* menu = new NewGameScreen(app, app.font, app.window_width(), app.window_height());
  menu->init();
  return menu;
}

Screen* GameScreens::play_screen(App& app, Nation* local) {
  auto* screen = new PlayScreen(app, app.display, app.assets, app.game(), local, &settings());
  app.play_screen = screen;
  app.camera = screen->camera;
  // Centres on the first local unit that stands on a walk node; when there is none, the camera
  // keeps the play screen's own placement.
  for (Unit* unit : local->units) {
    if (unit->walk_node == nullptr) continue;
    screen->camera->center_on(unit->walk_node->position, *app.display);
    break;
  }
  // The zoom of 6.0 comes after the centring and is given no anchor point.
  screen->camera->zoom_at_custom(6.0, std::nullopt);
  return screen;
}
