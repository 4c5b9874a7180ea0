/*
 * Draws the splash frame and redraws it on each progress step. draw_frame centres the pieces on
 * the window and draws the bar and the version text; draw presents the result.
 * SplashProgress::tick records the step, then checks the window and redraws through the screen it
 * was bound to.
 */
#include "client/screens/splash_screen.h"

#include "client/assets/splash_images.h"
#include "client/display/display.h"
#include "client/display/tile_set_font.h"
#include "client/process/settings.h"
#include "lib/fatal.h"
#include "lib/random.h"

void SplashScreen::draw(Display& display) {
  draw_frame(display);
  display.finish();
}

void SplashScreen::draw_frame(Display& display) {
  // At least one title and one subtitle must be loaded.
  VASSERT(assets != nullptr && !assets->splash_title.empty() && !assets->subtitle.empty());
  const std::int64_t w = display.width(), h = display.height();
  Opengles1Image* title = assets->splash_title[0];
  // Full size: the pieces were loaded at half scale like every image.
  title->set_scale(1.0);
  assets->splash_creator->set_scale(1.0);
  assets->splash_progress->set_scale(1.0);
  // The splash may follow the play screen's zoomed projection.
  display.set_viewport(0, 0, static_cast<double>(w), static_cast<double>(h));
  display.clear(0, 0, 0);
  if (splash_subtitle == nullptr) {
    splash_subtitle = random_element(assets->subtitle);
    splash_subtitle->set_scale(1.0);
  }
  // The halving is done on integers, so a width of 1025 centres at 512.
  const double cx = static_cast<double>(w / 2), cy = static_cast<double>(h / 2);
  display.blit_centered(title, cx, cy);
  display.blit_centered(splash_subtitle, cx, cy + 96);
  display.blit_centered(assets->splash_creator, cx, cy + 256);
  if (progress != nullptr && progress->max_ticks > 0) {
    // The bar's right edge is the share of ticks done: 3 of 12 on a 1280-pixel window reaches 320.
    // The max_ticks check keeps the division off zero.
    const double right =
        static_cast<double>(w) * static_cast<double>(progress->ticks) / static_cast<double>(progress->max_ticks);
    const double bar_top = static_cast<double>(h - 128), bar_bottom = static_cast<double>(h - 96);
    display.blit_stretched(assets->splash_progress, 0, bar_top, 0, bar_bottom, right, bar_bottom, right, bar_top);
  }
  if (assets->font != nullptr) {
    display.color(0, 0.66, 0, 1);
    display.text(app_version, assets->font, 32, static_cast<double>(h) - assets->font->line_height() - 32);
    display.reset_color();
  }
}

void SplashProgress::tick(std::optional<std::string> message) {
  ProgressListener::tick(std::move(message));
  if (display == nullptr) return;
  // A closed window ends the program before any drawing.
  display->end_if_closed();
  if (splash_screen != nullptr) splash_screen->draw(*display);
}
