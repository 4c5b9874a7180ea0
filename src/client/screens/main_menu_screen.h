// The main menu: a vertical menu of text buttons at a fixed anchor, whose first three entries
// (resume, quick save, save) show only while a game exists.
#pragma once

#include "client/screens/menu_screen.h"

class TextButton;
class VerticalMenu;

class MainMenuScreen : public MenuScreen {
 public:
  MainMenuScreen(Services& services, const TileSetFont* font, std::int64_t screen_width, std::int64_t screen_height);

  // Lays the menu out: the anchor counts eight buttons and three separators, whatever shows.
  void init();
  // A release of the primary button over one of the buttons.
  void hit(Control* button, InputEvent* event) override;

  VerticalMenu* menu = nullptr;
  TextButton* resume_game;
  TextButton* quick_save_game;
  TextButton* save_game;
  TextButton* new_game;
  TextButton* load_game;
  TextButton* join_game;
  TextButton* host_game;
  TextButton* options;
  TextButton* quit;
};
