/*
 * Draws a minimal splash and main menu from a one-pixel white image, tinted and stretched, with no
 * artwork. SplashScreen::draw paints a black frame with a progress bar and presents it, and
 * SplashProgress::tick redraws it after each step. The main menu draws one centred 240 by 60
 * button labelled by whether a game runs. Its input starts or resumes a game on a release over the
 * button or on return.
 */
#include "client/screens/stand_ins.h"

#include <cmath>
#include <string>
#include <vector>

#include "client/world/camera.h"
#include "client/shell/app.h"
#include "client/display/display.h"
#include "client/display/input_event.h"
#include "client/assets/tile_set_font.h"
#include "game/game.h"
#include "game/move_graph/move_graph.h"
#include "game/nation.h"
#include "game/planet.h"
#include "game/unit.h"

namespace {

Opengles1Image* white_square(Display& display, std::int64_t size) {
  // Four bytes per pixel, all 255: opaque white, so colour() alone sets the tint.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
  return display.image_from_pixels(size, size, pixels.data());
}

}  // namespace

void SplashScreen::draw(Display& display) {
  // Static, so it is made on the first draw and kept for every later one.
  static Opengles1Image* bar = nullptr;
  if (bar == nullptr) bar = white_square(display, 1);
  double w = static_cast<double>(display.width()), h = static_cast<double>(display.height());
  display.set_viewport(0, 0, w, h);
  display.clear(0, 0, 0);
  if (progress != nullptr && progress->max_ticks > 0) {
    // The bar's width is the share of ticks done: 5 of 10 on 800 pixels reaches 400.
    double right = w * static_cast<double>(progress->ticks) / static_cast<double>(progress->max_ticks);
    display.color(0.3, 0.6, 0.9, 1);
    display.blit_stretched(bar, 0, h - 128, 0, h - 96, right, h - 96, right, h - 128);
    display.reset_color();
  }
  display.finish();
}

void SplashProgress::tick(std::optional<std::string> message) {
  ProgressListener::tick(std::move(message));
  if (splash_screen != nullptr && display != nullptr) splash_screen->draw(*display);
}

void MainMenuScreen::draw(Display& display) {
  static Opengles1Image* button = nullptr;
  if (button == nullptr) button = white_square(display, 1);
  double w = static_cast<double>(display.width()), h = static_cast<double>(display.height());
  display.clear(0.04, 0.04, 0.12);
  display.color(0.2, 0.35, 0.6, 1);
  display.blit_stretched(button, w / 2 - 120, h / 2 - 30, w / 2 - 120, h / 2 + 30, w / 2 + 120, h / 2 + 30,
                         w / 2 + 120, h / 2 - 30);
  display.reset_color();
  if (app.font != nullptr) {
    const std::string label = app.game() != nullptr ? "Resume game" : "New game";
    display.text(label, app.font, w / 2 - app.font->text_width(label) / 2, h / 2 - 10);
  }
}

bool MainMenuScreen::input(InputEvent* event) {
  bool start = false;
  // Only the release of return counts; its press is ignored.
  if (auto* key = dynamic_cast<KeyEvent*>(event)) start = !key->is_down && key->name == "return";
  if (auto* button = dynamic_cast<PointerButtonEvent*>(event)) {
    double w = static_cast<double>(app.display->width()), h = static_cast<double>(app.display->height());
    // The hit area matches the drawn quad: on 1280 by 720, x in 520 to 760 and y in 330 to 390.
    start = !button->is_down && button->button == 1 && std::abs(button->x - w / 2) <= 120 &&
            std::abs(button->y - h / 2) <= 30;
  }
  if (!start) return false;
  if (app.game() != nullptr)
    app.resume_game();
  else
    app.new_game(nullptr);
  return true;
}
