// What the computer players give a new game: the factories of the computer nation players and
// of the nature player. The program, the headless runner and the tests hand them to the game
// through its configuration; the model itself never names them.
#pragma once

class GameConfig;

void add_computer_players(GameConfig& config);
