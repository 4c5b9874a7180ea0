/*
 * Builds the main menu's buttons, lays them out in a vertical menu, and turns activations of three
 * of them (exit, resume and new game) into service calls. The constructor makes every button, but
 * only init adds them to the menu, so init must run before the menu can show.
 */
#include "client/screens/main_menu_screen.h"

#include <cstdio>

#include "client/display/input_event.h"
#include "client/shell/services.h"
#include "client/toolkit/separator.h"
#include "client/toolkit/text_button.h"
#include "client/toolkit/vertical_menu.h"

// Every button is made, shown or not, so hit can compare the control it is given against any of
// them.
MainMenuScreen::MainMenuScreen(Services& services, const TileSetFont* font, std::int64_t screen_width,
                               std::int64_t screen_height)
    : MenuScreen(services, font, screen_width, screen_height),
      resume_game(new TextButton("Resume game", font, this)),
      quick_save_game(new TextButton("Quick save game", font, this)),
      save_game(new TextButton("Save game", font, this)),
      new_game(new TextButton("New game", font, this)),
      load_game(new TextButton("Load a game", font, this)),
      join_game(new TextButton("Join a game", font, this)),
      host_game(new TextButton("Host a game", font, this)),
      options(new TextButton("Options", font, this)),
      quit(new TextButton("Exit", font, this)) {
  // Saving, loading, network play and options do nothing yet: shown dim.
  for (TextButton* button : {quick_save_game, save_game, load_game, join_game, host_game, options})
    button->dimmed = true;
}

void MainMenuScreen::init() {
  // The anchor always counts eight buttons, three separators and two borders. For example, with a
  // 1080-pixel screen, a button height of 40, a separator height of 10 and a border of 8, the top
  // is (1080 - 320 - 16 - 30) / 2 = 357, even when only five buttons and two separators show.
  menu = new VerticalMenu((screen_width - but_width - 2 * border) / 2,
                          (screen_height - 8 * but_height - 2 * border - 3 * sep_height) / 2, border);
  add(menu);
  auto button = [&](TextButton* item) {
    item->set_rect(0, 0, but_width, but_height);
    menu->add(item);
  };
  auto separator = [&]() {
    auto* item = new Separator();
    item->set_rect(0, 0, but_width, sep_height);
    menu->add(item);
  };
  // This part is decided once, when the menu is laid out; a game made later does not add these
  // buttons to this menu.
  if (services.game() != nullptr) {
    button(resume_game);
    button(quick_save_game);
    button(save_game);
    separator();
  }
  button(new_game);
  button(load_game);
  separator();
  button(join_game);
  button(host_game);
  separator();
  button(options);
  button(quit);
}

void MainMenuScreen::hit(Control* button, InputEvent* event) {
  // Any event that is not an activation is ignored. Buttons other than the three below fall
  // through and do nothing.
  if (!is_activation(event)) return;
  if (button == quit) {
    // The event's own kind word, the same on every build.
    std::printf("exit %s\n", event->class_name().c_str());
    // Flushed before ending the program, so the line is out before the process goes.
    std::fflush(stdout);
    services.end_program(0);
  } else if (button == resume_game) {
    services.resume_game();
  } else if (button == new_game) {
    services.show_new_game_menu();
  }
}
