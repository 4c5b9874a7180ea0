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
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size * size * 4), 255);
  return display.image_from_pixels(size, size, pixels.data());
}

// A white disc with a soft edge, 64 pixels across.
Opengles1Image* white_disc(Display& display) {
  std::vector<std::uint8_t> pixels;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      double d = std::hypot(x + 0.5 - 32, y + 0.5 - 32);
      double alpha = d < 31 ? 1.0 : d < 32 ? 32 - d : 0.0;
      for (int c = 0; c < 3; ++c) pixels.push_back(255);
      pixels.push_back(static_cast<std::uint8_t>(alpha * 255));
    }
  return display.image_from_pixels(64, 64, pixels.data());
}

}  // namespace

void SplashScreen::draw(Display& display) {
  static Opengles1Image* bar = nullptr;
  if (bar == nullptr) bar = white_square(display, 1);
  double w = static_cast<double>(display.width()), h = static_cast<double>(display.height());
  display.set_viewport(0, 0, w, h);
  display.clear(0, 0, 0);
  if (progress != nullptr && progress->max_ticks > 0) {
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
  if (auto* key = dynamic_cast<KeyEvent*>(event)) start = !key->is_down && key->name == "return";
  if (auto* button = dynamic_cast<PointerButtonEvent*>(event)) {
    double w = static_cast<double>(app.display->width()), h = static_cast<double>(app.display->height());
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

PlayScreen::PlayScreen(App& app, Game* game, Nation* local_nation)
    : app(app), game(game), local_nation(local_nation), camera(new Camera(app.display)) {
  game->local_nation = local_nation;
  app.camera = camera;
}

void PlayScreen::draw(Display& display) {
  if (disc_ == nullptr) disc_ = white_disc(display), dot_ = white_square(display, 4);
  display.set_viewport(0, 0, static_cast<double>(static_cast<std::int64_t>(display.width() / camera->zoom)),
                       static_cast<double>(static_cast<std::int64_t>(display.height() / camera->zoom)));
  display.clear(0, 0, 0);
  for (Planet* planet : game->planets) {
    disc_->set_scale(static_cast<double>(planet->radius) / 32.0);
    Position at = camera->logic_to_screen(planet->position);
    display.blit_planet(disc_, static_cast<double>(at.x), static_cast<double>(at.y), planet, local_nation, 1.0);
  }
  for (Unit* unit : local_nation->units) {
    if (unit->walk_node == nullptr) continue;
    Position at = camera->logic_to_screen(unit->walk_node->position);
    display.blit_centered(dot_, static_cast<double>(at.x), static_cast<double>(at.y));
  }
}

bool PlayScreen::input(InputEvent* event) {
  if (auto* key = dynamic_cast<KeyEvent*>(event)) {
    if (key->is_down && key->name == "escape") {
      app.open_main_menu();
      return true;
    }
    return false;
  }
  if (auto* button = dynamic_cast<PointerButtonEvent*>(event)) {
    if (button->button == 4 || button->button == 5) {
      camera->zoom_at(button->button == 4,
                      Position(static_cast<std::int64_t>(button->x), static_cast<std::int64_t>(button->y)));
      return true;
    }
  }
  return false;
}
