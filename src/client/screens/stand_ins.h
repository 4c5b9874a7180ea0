// The smallest forms of the splash and the menus that let the shell start, run its loop and
// start a game. Each goes when the real one is built.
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
