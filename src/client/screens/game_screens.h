// The game's screens as the shell asks for them: the splash, the main menu, the new-game menu
// and the play screen. The program gives one to the shell at start.
#pragma once

#include "client/shell/screen.h"

class GameScreens : public ScreenMaker {
 public:
  Splash splash(App& app, std::int64_t max_ticks) override;
  Screen* main_menu(App& app) override;
  Screen* new_game_menu(App& app) override;
  Screen* play_screen(App& app, Nation* local) override;
};
