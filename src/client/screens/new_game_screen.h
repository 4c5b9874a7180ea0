// The new-game screen: the numbers of planets and of computer nations, then "Launch game" or
// "Back to menu". Both numbers keep to what generation can place, and the screen shows the
// bounds beside each number.
#pragma once

#include "client/screens/menu_screen.h"

class NumberInput;
class TextButton;
class VerticalMenu;

// The numbers a new game may be given. Every planet is formed in the universe's disc and every
// nation, the player's included, starts on a planet of its own that can feed and house it.
inline constexpr std::int64_t min_planets = 20;
inline constexpr std::int64_t max_planets = 70;
inline constexpr std::int64_t min_nations = 1;  // computer nations, besides the player's
inline constexpr std::int64_t max_nations = 10;

class NewGameScreen : public MenuScreen {
 public:
  NewGameScreen(Services& services, const TileSetFont* font, std::int64_t screen_width, std::int64_t screen_height);

  // Lays the screen out and fills in the defaults of a new game.
  void init();
  // A release of the primary button over one of the buttons.
  void hit(Control* button, InputEvent* event) override;

  VerticalMenu* menu = nullptr;
  NumberInput* n_planets;
  NumberInput* n_nations;
  TextButton* launch_game;
  TextButton* back_to_menu;
};
