/*
 * Gives each nation its controllers after the factories are copied from the configuration. The
 * first non-nature nation met gets the local human, each later one an AI from a randomly chosen
 * factory. Nature's nation, the list's first, gets the nature factory's player, so
 * populate_ai_factories must run before the assignment.
 */
#include "game/player.h"

#include "game/game.h"
#include "game/nation.h"
#include "lib/fatal.h"
#include "lib/random.h"

void Game::generate_players(const GameConfig& config) { populate_ai_factories(config); }

void Game::populate_ai_factories(const GameConfig& config) {
  ai_factories = config.ai_factories;
  nature_factory = config.nature_factory;
}

void Game::assign_ais_to_all_nations_exept_one_local() {
  VASSERT(!ai_factories.empty());
  bool first = true;
  for (Nation* nation : nations) {
    if (nation == nature) continue;
    // Only the first nation the loop reaches is human; every other draws its factory anew.
    Player* player = first ? new LocalHumanPlayer() : random_element(ai_factories)->create();
    first = false;
    player->nations.push_back(nation);
    nation->players.push_back(player);
    players.push_back(player);
  }
  assign_nature();
}

void Game::assign_nature() {
  if (nature_factory == nullptr) VFATAL("Missing value: the configuration has no nature player");
  Player* player = nature_factory->create();
  Nature* nation = nature_nation();
  player->nations.push_back(nation);
  nation->players.push_back(player);
  players.push_back(player);
}

Nature* Game::nature_nation() const {
  VASSERT(!nations.empty());
  return cast_not_null<Nature>(nations.front());
}
