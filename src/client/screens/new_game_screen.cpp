/*
 * Builds the new-game menu and acts on its buttons. The constructor makes the two number inputs
 * and two text buttons. init stacks them in a centred vertical menu with a separator and fills the
 * numbers from the default configuration. hit copies the numbers into a fresh default
 * configuration when Launch game is activated.
 */
#include "client/screens/new_game_screen.h"

#include "client/shell/services.h"
#include "client/toolkit/number_input.h"
#include "client/toolkit/separator.h"
#include "client/toolkit/text_button.h"
#include "client/toolkit/vertical_menu.h"
#include "game/game_config.h"

NewGameScreen::NewGameScreen(Services& services, const TileSetFont* font, std::int64_t screen_width,
                             std::int64_t screen_height)
    : MenuScreen(services, font, screen_width, screen_height),
      n_planets(new NumberInput("Number of planets", font, min_planets, max_planets)),
      n_nations(new NumberInput("Number of nations", font, min_nations, max_nations)),
      launch_game(new TextButton("Launch game", font, this)),
      back_to_menu(new TextButton("Back to menu", font, this)) {}

void NewGameScreen::init() {
  // The height counts four button rows, the separator and two borders; in a 1280 by 720 window the
  // menu starts at x = (1280 - 240 - 16) / 2 = 512 and y = (720 - 240 - 16 - 10) / 2 = 227.
  menu = new VerticalMenu((screen_width - but_width - 2 * border) / 2,
                          (screen_height - 4 * but_height - 2 * border - sep_height) / 2, border);
  add(menu);
  for (Control* item : {static_cast<Control*>(n_planets), static_cast<Control*>(n_nations)}) {
    item->set_rect(0, 0, but_width, but_height);
    menu->add(item);
  }
  auto* separator = new Separator();
  separator->set_rect(0, 0, but_width, sep_height);
  menu->add(separator);
  for (TextButton* item : {launch_game, back_to_menu}) {
    item->set_rect(0, 0, but_width, but_height);
    menu->add(item);
  }
  GameConfig* defaults = services.default_config();
  n_planets->set_number(defaults->n_planets);
  n_nations->set_number(defaults->n_nations);
}

void NewGameScreen::hit(Control* button, InputEvent* event) {
  // Events that are not activations do nothing here.
  if (!is_activation(event)) return;
  if (button == launch_game) {
    // The configuration of a default game (a new catalogue, the computer players) with the
    // chosen numbers and one player nation.
    GameConfig* config = services.default_config();
    config->n_planets = n_planets->number();
    config->n_nations = n_nations->number();
    // n_nations counts only the computer nations, so the player's nation is set apart as one.
    config->n_player_nations = 1;
    services.new_game(config);
  } else if (button == back_to_menu) {
    services.open_main_menu();
  }
}
