// The smallest forms of the splash, the asset catalogue, the menus and the play screen that let
// the shell start, run its loop and run a game. Each goes when the real one is built.
#pragma once

#include <optional>
#include <string>

#include "client/shell/screen.h"
#include "client/assets/splash_images.h"
#include "game/progress.h"

class App;
class Camera;
class ClientSettings;
class Display;
class Game;
class GameTurn;
class Nation;
class Opengles1Image;
class TileSetFont;


// A black frame with the progress bar along the bottom; it presents itself.
class SplashScreen : public Screen {
 public:
  explicit SplashScreen(SplashImages* assets) : assets(assets) {}
  void draw(Display& display) override;
  bool input(InputEvent*) override { return false; }

  SplashImages* assets;
  ProgressListener* progress = nullptr;
};

// Prints its progress lines and redraws the splash at each step.
class SplashProgress : public ProgressListener {
 public:
  SplashProgress(std::int64_t max_ticks, SplashScreen* splash_screen, Display* display)
      : ProgressListener(max_ticks), splash_screen(splash_screen), display(display) {
    splash_screen->progress = this;
  }
  void tick(std::optional<std::string> message = std::nullopt) override;

  SplashScreen* splash_screen;
  Display* display;
};

// One button in the middle: a release on it (or the return key) starts the default game, or
// goes back to the running one.
class MainMenuScreen : public Screen {
 public:
  explicit MainMenuScreen(App& app) : app(app) {}
  void draw(Display& display) override;
  bool input(InputEvent* event) override;

  App& app;
};

// The planets as fans shaded by what the local nation knows, and its units as dots; the wheel
// zooms about the pointer and escape opens the main menu.
class PlayScreen : public Screen {
 public:
  PlayScreen(App& app, Game* game, Nation* local_nation);
  void draw(Display& display) override;
  bool input(InputEvent* event) override;
  void update_from_turn(GameTurn*) override {}

  App& app;
  Game* game;
  Nation* local_nation;
  Camera* camera;
  ClientSettings* settings = nullptr;

 private:
  Opengles1Image* disc_ = nullptr;
  Opengles1Image* dot_ = nullptr;
};
