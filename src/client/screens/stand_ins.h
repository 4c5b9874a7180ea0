// The smallest form of the play screen that lets the shell run a game; it goes when the real one
// is built.
#pragma once

#include "client/shell/screen.h"

class App;
class Camera;
class ClientSettings;
class Display;
class Game;
class GameTurn;
class Nation;
class Opengles1Image;
class TileSetFont;

// The planets as fans shaded by what the local nation knows, and its units as dots; the wheel
// zooms about the pointer and escape opens the main menu.
class PlayScreen : public Screen {
 public:
  PlayScreen(App& app, Game* game, Nation* local_nation);
  void draw(Display& display) override;
  bool input(InputEvent* event) override;
  void update_from_turn(GameTurn*) override {}

  App& app;
  Game* game;
  Nation* local_nation;
  Camera* camera;
  ClientSettings* settings = nullptr;

 private:
  Opengles1Image* disc_ = nullptr;
  Opengles1Image* dot_ = nullptr;
};
