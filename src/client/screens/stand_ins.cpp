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
