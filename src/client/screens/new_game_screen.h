// The new-game screen: the numbers of planets and of computer nations, then "Launch game" or
// "Back to menu". Both numbers keep to what generation can place, and the screen shows the
// bounds beside each number.
#pragma once

#include "client/screens/menu_screen.h"

class NumberInput;
class TextButton;
class VerticalMenu;

// The numbers a new game may be given, from what generation can place. Nations start only on
// planets with breathable air, 30 lots or more and both wood and food, and the climates that
// make them are dealt at random: below 30 planets a universe may hold none, and the player's
// nation would start with nothing. Above 55 the planets crowd the universe's disc and more and
// more of them find no room. Generation names eleven nations, the player's included.
inline constexpr std::int64_t min_planets = 30;
inline constexpr std::int64_t max_planets = 55;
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
