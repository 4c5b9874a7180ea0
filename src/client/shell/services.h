// What screens, interactions and the drawing code ask of the shell, without depending on it.
#pragma once

class Game;
class GameConfig;

class Services {
 public:
  virtual ~Services() = default;

  // Creates, generates and starts a game and shows its play screen; null: the default one.
  virtual void new_game(GameConfig* config) = 0;
  // Shows the running game's play screen again.
  virtual void resume_game() = 0;
  virtual void show_new_game_menu() = 0;
  // Shows a new main menu and prints the statistics so far.
  virtual void open_main_menu() = 0;
  // The running game, or null.
  virtual Game* game() const = 0;
  // 8 computer nations, 1 player nation, a new catalogue, the generation defaults.
  virtual GameConfig* default_config() = 0;
  // Ends the program at once with the status, nothing saved (the main menu's "Exit").
  virtual void end_program(int status);
};
