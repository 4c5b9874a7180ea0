// A screen: what the shell draws each frame and hands input events and shown turns to; and the
// maker of the screens, which the program gives the shell at start, so that the shell knows the
// screens through these two only.
#pragma once

#include <cstdint>

class App;
class Display;
class GameTurn;
class InputEvent;
class Nation;
class ProgressListener;

class Screen {
 public:
  virtual ~Screen() = default;
  virtual void draw(Display& display) = 0;
  // Whether the event was consumed.
  virtual bool input(InputEvent* event) = 0;
  // The turn the running game just played, while this screen is the one shown.
  virtual void update_from_turn(GameTurn*) {}
};

class ScreenMaker {
 public:
  virtual ~ScreenMaker() = default;
  // A splash screen on the application's splash images, and the progress listener that prints
  // each of max_ticks steps and redraws the splash with its bar.
  struct Splash {
    Screen* screen;
    ProgressListener* progress;
  };
  virtual Splash splash(App& app, std::int64_t max_ticks) = 0;
  virtual Screen* main_menu(App& app) = 0;
  virtual Screen* new_game_menu(App& app) = 0;
  // The play screen of the running game for the local nation, its camera centred on the
  // nation's first unit standing on a walk node, at zoom 6; it also becomes the application's
  // play_screen, and its camera the application's camera.
  virtual Screen* play_screen(App& app, Nation* local) = 0;
};
