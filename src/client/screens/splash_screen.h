// The splash screen: the title, a subtitle drawn at random, the creator line, the progress bar
// and the version text. It is drawn by start-up, by each new game and by every progress step,
// outside the main loop, so it presents each frame itself.
#pragma once

#include <optional>
#include <string>

#include "client/shell/screen.h"
#include "game/progress.h"

class Display;
class Opengles1Image;
class SplashImages;

class SplashScreen : public Screen {
 public:
  explicit SplashScreen(SplashImages* assets) : assets(assets) {}
  void init(SplashImages* new_assets) { assets = new_assets; }

  // One complete frame, presented.
  void draw(Display& display) override;
  // The frame without presenting it.
  void draw_frame(Display& display);
  bool input(InputEvent*) override { return false; }

  SplashImages* assets;
  ProgressListener* progress = nullptr;
  // Drawn at random on the first draw, then kept.
  Opengles1Image* splash_subtitle = nullptr;
};

// The progress listener of start-up and new games: prints its lines, then redraws the splash so
// the bar shows each step at once; a window closed meanwhile ends the program.
class SplashProgress : public ProgressListener {
 public:
  SplashProgress(std::int64_t max_ticks, SplashScreen* splash_screen, Display* display)
      : ProgressListener(max_ticks), splash_screen(splash_screen), display(display) {
    if (splash_screen != nullptr) splash_screen->progress = this;
  }
  void tick(std::optional<std::string> message = std::nullopt) override;

  SplashScreen* splash_screen;
  Display* display;
};
