// The game: one window, the main loop, its screens, and the computer players handed to every new game.
#include <cstdio>

#include "client/screens/game_screens.h"
#include "client/shell/app.h"
#include "game/ais/computer_players.h"
#include "lib/fatal.h"
#include "lib/memory.h"

int main(int argc, char** argv) {
  // First of all: a quit signal while the collector is prepared is kept for the start-up, which
  // then ends at once with status 0 (the signal's own end would give no status).
  catch_quit_signals();
  install_signal_handlers();
  prepare_collector();
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  if (argc > 0 && argv[0] != nullptr) set_program_name(argv[0]);
  auto* app = new App();
  app->add_players = add_computer_players;
  app->screens = new GameScreens();
  exit_program(app->main());
}
